/*
 * Shows a logo on white and lets a repeating timer end it. The timer is scheduled first and the
 * content built after it; introTick counts the calls, and the third one messages the host and
 * replaces the scene.
 */
#include "app/IntroScene.h"

#include <new>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "promo/MoreManager.h"
#include "widgets/Screens.h"

// The temporary reference from create() lasts to the end of this expression, so the layer stays
// alive while sceneHolding runs.
eng::RefPtr<eng::Scene> IntroScene::scene() { return screens::sceneHolding(create().get()); }

eng::RefPtr<IntroScene> IntroScene::create()
{
    auto layer = eng::RefPtr<IntroScene>::adopt(new (std::nothrow) IntroScene());
    if (!layer)
        return nullptr;
    // The timer runs from construction; building comes after.
    layer->schedule([raw = layer.get()](float dt) { raw->timer(dt); }, kTimerKey, kTickSeconds);
    if (!layer->init())
        return nullptr;
    return layer;
}

bool IntroScene::init()
{
    if (!eng::Layer::init())
        return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    auto white = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255));
    auto holder = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255));
    if (!white || !holder)
        return false;
    addChild(white);
    // The logo sits at the origin of a layer placed at the window's centre.
    holder->setPosition(win.width / 2, win.height / 2);
    addChild(holder);
    // A logo that cannot be loaded does not fail init: the intro then runs as plain white.
    if (auto logo = eng::Sprite::create("intro/intro_img_ci.png")) {
        logo->setPosition(0, 0);
        holder->addChild(logo);
    }
    return true;
}

void IntroScene::timer(float)
{
    if (introTick < 1)
        return;
    // Starting from 1, the calls see 1, 2 and 3, so the first two return below.
    const int tick = introTick++;
    if (tick < 3)
        return;
    hNetworkMessage* host = hNetworkMessage::SharedInstance();
    host->JniMessage(hostmsg::kBanner, 0);
    host->JniMessage(hostmsg::kPopupClosed, 0);
    introTick = 0;
    screens::replaceWith(MoreManager::getInstance()->isMoreViewOk() ? Screen::MoreGames : Screen::MainMenu);
}
