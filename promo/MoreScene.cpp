/*
 * Shows the more-games screen: a grid of twelve framed app icons over a background, with close,
 * more and start buttons. The layer builds itself at once when MoreManager is ready, otherwise it
 * asks again each frame until it is. Building copies a random choice of apps into iconSlots, and
 * each icon button carries its slot number, by which a press finds the package to hand to the
 * host. Close, start and the Back key all lead to the main menu. The key listener is made once but
 * registered only while the layer is on stage.
 */
#include "promo/MoreScene.h"

#include <algorithm>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "widgets/FocusWalk.h"
#include "widgets/PictureButton.h"
#include "widgets/Screens.h"

namespace {

constexpr const char* kTag = "more";

// Where the grid and the bottom buttons go, by screen kind (fractions of the window).
struct MoreLayout {
    int columns, rows;
    float originX, originY; // the first cell's lower-left corner
    float columnStep, rowStep;
    float buttonY; // the bottom line of the more and start buttons
};
// Columns times rows must stay kMoreIconSlots (6 x 2 and 3 x 4 both give 12), because build()
// indexes iconSlots by cell without a range check.
constexpr MoreLayout kLayouts[2] = {
    {6, 2, 0.03f, 0.25f, 0.159f, 0.285f, 0.027f},  // wide
    {3, 4, 0.047f, 0.164f, 0.328f, 0.179f, 0.02f}, // tall
};

constexpr float kPulseScale = 1.03f;
constexpr float kPulseSeconds = 0.35f;
constexpr float kPulsePause = 0.01f;

// A picture button whose pressed image is tinted blue-grey; null when it cannot be made.
eng::RefPtr<eng::MenuItem> moreButton(const std::string& file, eng::MenuCallback onPress)
{
    // The button itself is silent; the menu callbacks play the press sound.
    return widgets::makePictureButton(file, 0, widgets::PressSound::Silent, std::move(onPress),
                                      MoreScene::kPressedTint);
}

// Puts a button in a menu of its own at the parent's origin.
void addInOwnMenu(eng::Node* parent, eng::MenuItem* item)
{
    if (auto menu = eng::Menu::create({item}))
        parent->addChild(menu);
}

} // namespace

MoreScene::MoreScene()
{
    keyListener = eng::KeyListener::create();
    if (keyListener)
        keyListener->onKeyRelease = [this](eng::KeyCode key, eng::Event* event) { onKeyRelease(key, event); };
    // The host is told as soon as the layer is constructed, before any picture is built or the
    // catalogue is known to be ready.
    hNetworkMessage* host = hNetworkMessage::SharedInstance();
    host->JniMessage(hostmsg::kMoreGamesScreen, 0);
    host->JniMessage(hostmsg::kPopupClosed, 0);
}

eng::RefPtr<eng::Scene> MoreScene::scene() { return screens::sceneHolding(create().get()); }

eng::RefPtr<MoreScene> MoreScene::create() { return eng::makeRef<MoreScene>(); }

bool MoreScene::init()
{
    if (!eng::Layer::init())
        return false;
    widgets::walkFocus(this); // over whatever the screen shows when the keys come
    if (MoreManager::getInstance()->ready) {
        build();
        return true;
    }
    // Callers open this screen only once the catalogue is ready; opened directly (a start
    // target), it stays empty until then and builds itself in the first frame that it is.
    eng::logInfo(kTag, "the more-games catalogue is not ready yet; the screen waits for it");
    schedule(
        [this](float) {
            if (!MoreManager::getInstance()->ready)
                return;
            // Stopped before building, so that build() runs once; a second run would lay another
            // set of nodes over the first.
            unschedule(kWaitKey);
            build();
        },
        kWaitKey);
    return true;
}

void MoreScene::onEnter()
{
    eng::Layer::onEnter();
    // The registration is held in a member and released in onExit, so Back reaches this layer only
    // between the two calls.
    if (keyListener)
        keyRegistration = eng::Director::getInstance()->getInputDispatcher()->addScopedNodeListener(keyListener, this);
}

void MoreScene::onExit()
{
    keyRegistration.reset();
    eng::Layer::onExit();
}

void MoreScene::build()
{
    _MoreEtcImgInfo pictures;
    MoreManager* more = MoreManager::getInstance();
    // Fills the slots and paths only when the catalogue is ready, which is why init() waits. With
    // fewer than twelve apps the last slots keep what they held.
    more->getIconlist(iconSlots, pictures);
    const MoreLayout& layout = kLayouts[more->screenKind == HALV_SCREEN_WIDE ? 0 : 1];
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;

    // The background fills the window; everything else keeps its shape at the smaller factor.
    float s = 1;
    if (auto background = eng::Sprite::create(pictures.image[MoreEtc_Background])) {
        const eng::Size size = background->getContentSize();
        // A 1000 x 500 window over a 2000 x 2000 picture gives sx 0.5 and sy 0.25, so the
        // background is stretched to fit and s becomes 0.25. An empty size counts as factor 1,
        // avoiding a division by zero; without a background s stays 1.
        const float sx = size.width > 0 ? w / size.width : 1, sy = size.height > 0 ? h / size.height : 1;
        s = std::min(sx, sy);
        background->setPosition(w / 2, h / 2);
        background->setScale(sx, sy);
        addChild(background);
    }

    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < layout.columns; ++c) {
            // Row 1, column 2 is slot 5 on the tall grid (1 * 3 + 2) and slot 8 on the wide one.
            const int slot = r * layout.columns + c;
            auto frame = eng::Sprite::create(pictures.image[MoreEtc_IconFrame]);
            if (!frame)
                continue;
            const eng::Size fs = frame->getContentSize();
            frame->setScale(s);
            // The layout gives a cell's lower-left corner while the frame is placed by its centre,
            // hence the added half size. Tall, window width 1000, column 1: the left edge is 47 +
            // 328 = 375, and a 200 wide frame at s 0.5 has its centre at 425.
            frame->setPosition(w * layout.originX + float(c) * w * layout.columnStep + s * fs.width / 2,
                               h * layout.originY + float(r) * h * layout.rowStep + s * fs.height / 2);
            addChild(frame);

            const _IconInfo& app = iconSlots[slot];
            auto icon = moreButton(app.image, [this](eng::MenuItem* sender) { menuItemsCallback(sender); });
            if (!icon)
                continue;
            // menuItemsCallback reads this number back to find the app.
            icon->setUserData(slot);
            icon->setAnchorPoint(eng::Vec2(0.5f, 1));
            // Hangs the icon from the middle of the frame's top edge. These are the frame's own
            // unscaled coordinates: the icon sits inside it and takes over its scale, so it gets
            // none of its own.
            icon->setPosition(fs.width / 2, fs.height);
            // In a ready catalogue state 1 means installed, no longer that the picture is cached.
            // Only the normal image is dimmed; the button still works.
            if (app.state == 1) {
                if (eng::Node* normal = icon->getNormalImage())
                    normal->setOpacity(kInstalledOpacity);
                if (auto mark = eng::Sprite::create(pictures.image[MoreEtc_GotIt])) {
                    mark->setAnchorPoint(eng::Vec2(0.5f, 0));
                    mark->setPosition(icon->getContentSize().width / 2, 0);
                    icon->addChild(mark);
                }
            }
            addInOwnMenu(frame.get(), icon.get());
        }

    auto onStart = [this](eng::MenuItem* sender) { menuStartCallback(sender); };
    if (auto close = moreButton(pictures.image[MoreEtc_Close], onStart)) {
        close->setAnchorPoint(eng::Vec2(1, 1));
        close->setPosition(w, h);
        close->setScale(s);
        addInOwnMenu(this, close.get());
    }
    if (auto moreGames =
            moreButton(pictures.image[MoreEtc_More], [this](eng::MenuItem* sender) { menuMoreCallback(sender); })) {
        moreGames->setAnchorPoint(eng::Vec2(0, 0));
        moreGames->setPosition(w * layout.originX, h * layout.buttonY);
        moreGames->setScale(s);
        addInOwnMenu(this, moreGames.get());
    }
    if (auto start = moreButton(pictures.image[MoreEtc_Start], onStart)) {
        // Start keeps its centre as anchor, so the pulse grows evenly to all sides, and its
        // position therefore needs the scaled half size.
        const eng::Size ss = start->getContentSize();
        // Mirrors the more button at the right edge, on the same bottom line.
        start->setPosition(w - w * layout.originX - s * ss.width / 2, h * layout.buttonY + s * ss.height / 2);
        start->setScale(s);
        // ScaleTo takes absolute scales, so both targets include s: at s 0.5 the button swings
        // between 0.5 and 0.515, one round lasting 0.71 seconds.
        start->runAction(eng::RepeatForever::create(eng::Sequence::create({
            eng::ScaleTo::create(kPulseSeconds, kPulseScale * s),
            eng::DelayTime::create(kPulsePause),
            eng::ScaleTo::create(kPulseSeconds, s),
        })));
        addInOwnMenu(this, start.get());
    }
}

void MoreScene::menuItemsCallback(eng::MenuItem* sender)
{
    // A missing sender becomes -1, which the range test turns away; the sound plays in either
    // case.
    const int slot = sender ? sender->getUserData() : -1;
    if (slot >= 0 && slot < kMoreIconSlots)
        hNetworkMessage::SharedInstance()->moregameCall(iconSlots[slot].package);
    widgets::playPressSound();
}

void MoreScene::menuStartCallback(eng::MenuItem*)
{
    screens::replaceWith(Screen::MainMenu);
    widgets::playPressSound();
}

void MoreScene::menuMoreCallback(eng::MenuItem*)
{
    hNetworkMessage::SharedInstance()->JniMessage(hostmsg::kMoreGamesStore, 0);
    widgets::playPressSound();
}

void MoreScene::onKeyRelease(eng::KeyCode key, eng::Event* event)
{
    if (key != eng::KeyCode::Back)
        return;
    // Back is used up here, so listeners further on do not act on it too; other keys have already
    // passed through untouched.
    event->stopPropagation();
    screens::replaceWith(Screen::MainMenu);
}
