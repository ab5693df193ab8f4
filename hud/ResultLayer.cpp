// NOT-BUILT-YET: the result overlay's class, its button actions and the classic layout. This is a
// stand-in with the shared pieces the stage layout uses (darkening, share button, button
// actions); the classic result replaces it.
#include "hud/ResultLayer.h"

#include <new>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "hud/GameUI.h"
#include "widgets/PictureButton.h"
#include "widgets/Screens.h"

ResultLayer::ResultLayer() { hNetworkMessage::SharedInstance()->analytics_Event("RESULT", "VIEW", "RESULT_VIEW"); }

eng::RefPtr<ResultLayer> ResultLayer::createWithClassicMode(int time)
{
    auto layer = eng::RefPtr<ResultLayer>::adopt(new (std::nothrow) ResultLayer());
    if (!layer || !layer->initWithClassicMode(time))
        return nullptr;
    return layer;
}

bool ResultLayer::initWithClassicMode(int) { return eng::Layer::init(); }

GameUI* ResultLayer::gameScene() const { return dynamic_cast<GameUI*>(getParent()); }

void ResultLayer::addDarkening(unsigned char alpha)
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    for (int i = 0; i < 2; ++i) {
        auto dark = eng::LayerColor::create(eng::Color4B(0, 0, 0, alpha));
        if (!dark)
            continue;
        auto item = eng::MenuItem::createWithNode(dark, nullptr);
        auto menu = item ? eng::Menu::create({item.get()}) : nullptr;
        if (!menu)
            continue;
        item->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        item->setPosition(0, 0);
        menu->setPosition(win.width / 2, win.height / 2);
        addChild(menu, 0);
    }
}

void ResultLayer::addShareButton(float x, float y)
{
    auto share = widgets::makePictureButton("result/result_img_share.png", Button_Share, widgets::PressSound::Silent,
                                            [this](eng::MenuItem* sender) { StageButtonCallback(sender); });
    if (!share)
        return;
    share->setOpacity(0);
    share->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(0.7f, eng::Vec2(0, -15)), eng::MoveBy::create(0.7f, eng::Vec2(0, 15))})));
    auto menu = eng::Menu::create({share.get()});
    if (!menu)
        return;
    menu->setPosition(x, y);
    addChild(menu, 10);
    shareMenu = menu.get();
}

void ResultLayer::StageButtonCallback(eng::Ref* sender)
{
    widgets::playPressSound();
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (isBusy || !item || item->getUserData() > Button_Next)
        return;
    const int id = item->getUserData();
    auto later = [this, id] {
        isBusy = true;
        hNetworkMessage::SharedInstance()->JniMessage(104, 0);
        runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFuncN::create([this, id](eng::Node* n) {
                                             delayEventAction(n, id);
                                         })}));
    };
    GameUI* scene = gameScene();
    switch (id) {
    case Button_NewGame:
    case Button_Menu:
    case Button_StageSelect:
        later();
        break;
    case Button_Retry:
    case Button_Next:
        if (!scene)
            return;
        scene->setIsPlayable(true);
        if (id == Button_Retry)
            scene->RetryGame();
        else
            scene->NextStage();
        removeFromParent();
        break;
    case Button_Share:
        hNetworkMessage::SharedInstance()->JniMessage(84, 0);
        hNetworkMessage::SharedInstance()->analytics_Event("RESULT", "CLICK", "RESULT_SHARED");
        break;
    }
}

void ResultLayer::delayEventAction(eng::Node*, int what)
{
    switch (what) {
    case Button_NewGame:
        if (GameUI* scene = gameScene()) {
            scene->setIsPlayable(true);
            scene->CardReset();
        }
        removeFromParent();
        break;
    case Button_Menu:
        screens::replaceWith(Screen::MainMenu);
        break;
    case Button_StageSelect:
        screens::replaceWith(Screen::StageSelect);
        break;
    case 6:
        hNetworkMessage::SharedInstance()->JniMessage(104, 0);
        break;
    }
}
