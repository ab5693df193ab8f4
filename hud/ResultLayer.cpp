// The result overlay's class, its buttons and share button, and the classic result with the
// statistics. The stage layout lives in ResultLayerStage.cpp.
#include "hud/ResultLayer.h"

#include <ctime>
#include <new>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "hud/GameUI.h"
#include "hud/HudNodes.h"
#include "progress/DisplayChoice.h"
#include "progress/NationSprite.h"
#include "progress/SpokenWords.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"
#include "widgets/FocusWalk.h"
#include "widgets/Picture.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"
#include "widgets/Screens.h"
#include "widgets/StatisticsLayer.h"
#include "widgets/TextFit.h"

namespace {

const eng::Color3B kTextGrey(100, 100, 100);

// Adds a number of at least two digits, 7 as "07", with its lower right corner at `at`. The anchor
// (1, 0) makes the text grow leftwards, so a change of digits or width leaves the right edge in
// place.
eng::LabelAtlas* addClockDigits(eng::Node* parent, int value, eng::Vec2 at, bool widened)
{
    auto digits = eng::LabelAtlas::create(hud::format("%02d", value), "game/game_ui_timenumber.png", 15, 25, '0');
    if (!digits)
        return nullptr;
    digits->setAnchorPoint(eng::Vec2(1, 0));
    if (widened)
        digits->setScaleX(1.1f);
    digits->setPosition(at);
    parent->addChild(digits, 1);
    return digits.get();
}

// A statistics line: its label and its value as two columns over the line's rule, the labels
// flush left and the values flush right, each fitted into its share of the line.
constexpr float kLineWidth = 360; // the rule's width
constexpr float kLineInset = 6;
constexpr float kColumnGap = 12;
constexpr float kLineHeight = 40; // the lines' pitch, 0.05 h
constexpr float kStatFontSize = 30, kStatMinFontSize = 16;

eng::Label* addStatText(eng::Node* parent, const std::string& text, eng::TextHAlign align, float width, eng::Vec2 at)
{
    auto label = widgets::makeFittedLabel(text, "Helvetica", kStatFontSize,
                                          {eng::Size(width, kLineHeight), kStatMinFontSize, 1}, align);
    if (!label)
        return nullptr;
    label->setColor(kTextGrey);
    // The anchor follows the alignment: `at` is the middle of the left edge for a caption and of
    // the right edge for a value, so each column is pinned at its outer end.
    label->setAnchorPoint(eng::Vec2(align == eng::TextHAlign::Left ? 0 : 1, 0.5f));
    label->setPosition(at);
    parent->addChild(label, 0);
    return label.get();
}

void addStatLine(eng::Node* parent, const std::string& caption, const std::string& value, eng::Vec2 centre)
{
    // The rule's 360 less two insets of 6 leaves 348, and less the gap of 12 a room of 336. The
    // caption is offered 0.6 of it, 201.6. The value then gets what the caption really leaves:
    // after a caption 120 wide that is 216, and without a caption label the whole 336.
    const float left = centre.x - kLineWidth / 2 + kLineInset, right = centre.x + kLineWidth / 2 - kLineInset;
    const float room = right - left - kColumnGap;
    eng::Label* label = addStatText(parent, caption, eng::TextHAlign::Left, 0.6f * room, eng::Vec2(left, centre.y));
    const float taken = label ? widgets::textExtent(*label).width : 0;
    addStatText(parent, value, eng::TextHAlign::Right, room - taken, eng::Vec2(right, centre.y));
}

} // namespace

ResultLayer::ResultLayer() { hNetworkMessage::SharedInstance()->analytics_Event("RESULT", "VIEW", "RESULT_VIEW"); }

eng::RefPtr<ResultLayer> ResultLayer::createWithClassicMode(int time)
{
    return eng::adoptInit(new (std::nothrow) ResultLayer(), &ResultLayer::initWithClassicMode, time);
}

eng::RefPtr<ResultLayer> ResultLayer::createWithStageMode(int stage, int time, int undos, int moves)
{
    return eng::adoptInit(new (std::nothrow) ResultLayer(), &ResultLayer::initWithStageMode, stage, time, undos, moves);
}

ResultLayer::ClockParts ResultLayer::clockParts(int seconds)
{
    // The clock reads -1 before its first tick: such a game took no measured time.
    const std::time_t t = seconds > 0 ? seconds : 0;
    // Reads the count of seconds as a time of day on the first day of the epoch: 3725 gives 1, 2
    // and 5. It must be the UTC form, as local time would add the time zone's hours. Hours run
    // from 0 to 23, so 86400 reads as zero again.
    std::tm utc{};
    gmtime_r(&t, &utc);
    return {utc.tm_hour, utc.tm_min, utc.tm_sec};
}

// The percentage of games won, cut down and not rounded: 2 wins and 1 loss give 66. No wins gives
// 0, even with no games played, and wins without a loss give 100; past those two tests the total
// is at least 2, so the division is never by zero.
int ResultLayer::winRate(int wins, int losses)
{
    if (wins <= 0)
        return 0;
    if (losses <= 0)
        return 100;
    // The sum in a wide type: two large stored counts must not overflow it.
    const float total = static_cast<float>(static_cast<long long>(wins) + losses);
    const float rate = (total - static_cast<float>(losses)) / total * 100;
    // Float rounding can swallow a small count beside a huge one: 1 win against 2,000,000,000
    // losses comes out as 0 here, and the reverse reaches 100 in the test below.
    if (!(rate > 0))
        return 0;
    return rate >= 100 ? 100 : static_cast<int>(rate);
}

// Lays out the classic result and then its buttons. Only a failed initOverlay makes set-up fail;
// the panel, the digits, the statistics texts and the buttons are simply left out when they cannot
// be made, so the overlay can still open.
bool ResultLayer::initWithClassicMode(int time)
{
    if (!initOverlay(120))
        return false;
    spoken::say(spoken::won(time, spoken::currentLanguage()));

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    auto* control = hGameControl::shareInstance();

    widgets::addPicture(this, localisedPicture("result/result_text_result.png"), eng::Vec2(0.5f * w, 0.75f * h), 0);
    if (auto panel = widgets::makePopupPanel(eng::Size(400, 300))) {
        panel->setPosition(0.5f * w, 0.5f * h);
        addChild(panel, 0);
    }
    widgets::addPicture(this, "result/result_bg_timebg.png", eng::Vec2(0.5f * w, 0.6f * h), 0);
    widgets::addPicture(this, localisedPicture("result/popup_text_time.png"), eng::Vec2(w / 3 - 15, 0.6f * h), 0);

    const ClockParts played = clockParts(time);
    // Each x is a number's right edge, and the edges are 53 apart: 17, 70 and 123 from the centre.
    // A colon stands 9 to the right of the hours and of the minutes, in the space before the next
    // number.
    const eng::Vec2 hoursAt(0.5f * w + 17, 0.6f * h - 10);
    addClockDigits(this, played.hours, hoursAt, true);
    const eng::Vec2 colonAt(hoursAt.x + 9, hoursAt.y + 12);
    widgets::addPicture(this, "result/result_img_colon.png", colonAt, 0);
    const eng::Vec2 minutesAt(0.5f * w + 70, hoursAt.y);
    addClockDigits(this, played.minutes, minutesAt, true);
    widgets::addPicture(this, "result/result_img_colon.png", eng::Vec2(minutesAt.x + 9, colonAt.y), 0);
    addClockDigits(this, played.seconds, eng::Vec2(0.5f * w + 123, hoursAt.y), false);

    // Only a won game's real time is a best time; until there is one, none is shown.
    std::string best = "--:--:--";
    if (control->bestTimeKnown) {
        const ClockParts b = clockParts(control->bestTime);
        // hud::format takes at most two numbers, so the seconds are joined on separately.
        best = hud::format("%02d:%02d:", b.hours, b.minutes) + hud::format("%02d", b.seconds);
    }
    // The four lines step down by 0.05 h, from 0.52 to 0.37, and the first three each have a rule
    // 0.025 h below them.
    addStatLine(this, "Best Time", best, eng::Vec2(0.5f * w, 0.52f * h));
    widgets::addPicture(this, "result/result_bg_line.png", eng::Vec2(0.5f * w, 0.495f * h), 0);
    addStatLine(this, "Win", std::to_string(control->winCount), eng::Vec2(0.5f * w, 0.47f * h));
    widgets::addPicture(this, "result/result_bg_line.png", eng::Vec2(0.5f * w, 0.445f * h), 0);
    addStatLine(this, "Lose", std::to_string(control->loseCount), eng::Vec2(0.5f * w, 0.42f * h));
    widgets::addPicture(this, "result/result_bg_line.png", eng::Vec2(0.5f * w, 0.395f * h), 0);
    addStatLine(this, "Wining rate", hud::format("%d%%", winRate(control->winCount, control->loseCount)),
                eng::Vec2(0.5f * w, 0.37f * h));

    auto newGame = makeButton(nationSpriteFile("language/popup_button_newgame"), Button_NewGame);
    auto menu = makeButton(nationSpriteFile("language/popup_button_menu"), Button_Menu);
    // The two buttons share one menu, so if either is missing neither is shown.
    if (newGame && menu) {
        auto buttons = eng::Menu::create({newGame.get(), menu.get()});
        buttons->alignItemsVerticallyWithPadding(30);
        buttons->setPosition(0.5f * w, 0.2f * h);
        addChild(buttons, 0);
        widgets::walkFocus(this, newGame.get());
    }

    addShareButton(0.88f * w, 0.75f * h);
    // Has to come after addShareButton, which sets shareMenu and leaves it fully transparent;
    // without the fade the button would stay unseen.
    fadeInShareButton(0.5f);
    // Across from the share button: the statistics screen, over this result until it is closed.
    auto statistics = widgets::makePictureButton("menu/stats_entry.png", kStatisticsButton, widgets::PressSound::Click,
                                                 [this](eng::MenuItem*) {
                                                     // This press does not pass through
                                                     // StageButtonCallback, so it needs its own isBusy
                                                     // test, and its click sound comes from the button.
                                                     if (!isBusy)
                                                         StatisticsLayer::openOver(this);
                                                 });
    if (statistics)
        widgets::addButtonMenu(this, statistics.get(), eng::Vec2(0.12f * w, 0.75f * h), 10);
    hud::holdKeysBelow(this);

    hNetworkMessage::SharedInstance()->analytics_Event("RESULT", "VIEW", "RESULT_VIEW");
    return true;
}

eng::RefPtr<eng::MenuItem> ResultLayer::makeButton(const std::string& file, int id)
{
    // Silent, because StageButtonCallback plays the press sound for every button made here.
    return widgets::makePictureButton(file, id, widgets::PressSound::Silent,
                                      [this](eng::MenuItem* sender) { StageButtonCallback(sender); });
}

bool ResultLayer::initOverlay(unsigned char alpha)
{
    if (!eng::Layer::init())
        return false;
    hSound::sharedInstand()->Sound_Effect("sound/08.ogg");
    widgets::addDarkCover(this, alpha);
    return true;
}

void ResultLayer::fadeInShareButton(float delay)
{
    if (shareMenu)
        shareMenu->runAction(eng::Sequence::create(
            {eng::DelayTime::create(display::seconds(delay)), eng::FadeIn::create(display::seconds(0.3f))}));
}

void ResultLayer::addShareButton(float x, float y)
{
    auto share = makeButton("result/result_img_share.png", Button_Share);
    auto menu = share ? eng::Menu::create({share.get()}) : nullptr;
    if (!menu)
        return;
    menu->setPosition(x, y);
    menu->setOpacity(0);
    // The two moves cancel out, so the button bobs 15 down and back without drifting from its
    // place. The fade is a separate action on the same menu and runs beside this endless one.
    menu->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveBy::create(display::seconds(0.7f), eng::Vec2(0, -15)),
                               eng::MoveBy::create(display::seconds(0.7f), eng::Vec2(0, 15))})));
    addChild(menu, 10);
    // Set only once the menu exists, and borrowed from the layer, which holds it as a child;
    // fadeInShareButton tests it before use.
    shareMenu = menu.get();
}

GameUI* ResultLayer::gameScene() const { return dynamic_cast<GameUI*>(getParent()); }

// Retry and next act on the scene at once and then remove the overlay. New game, menu and stage
// select only start the delayed leave, with their own number as the event that delayEventAction
// sorts out. Share leaves the overlay open.
void ResultLayer::StageButtonCallback(eng::Ref* sender)
{
    widgets::playPressSound();
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item || isBusy || item->getUserData() > Button_Next)
        return;
    // Found through the parent, so it is taken before removeFromParent; null under any other kind
    // of parent, in which case retry and next merely close the overlay.
    GameUI* scene = gameScene();
    eng::RefPtr<ResultLayer> keep(this); // closing the overlay may release it
    switch (item->getUserData()) {
    case Button_NewGame:
    case Button_Menu:
    case Button_StageSelect:
        leaveAfterDelay(item->getUserData());
        break;
    case Button_Retry:
        if (scene) {
            scene->setIsPlayable(true);
            scene->RetryGame();
        }
        removeFromParent();
        break;
    case Button_Share:
        hNetworkMessage::SharedInstance()->JniMessage(hostmsg::kShare, 0);
        hNetworkMessage::SharedInstance()->analytics_Event("RESULT", "CLICK", "RESULT_SHARED");
        break;
    case Button_Next:
        if (scene) {
            scene->setIsPlayable(true);
            scene->NextStage();
        }
        removeFromParent();
        break;
    default:
        break;
    }
}

void ResultLayer::delayEventAction(eng::Node*, int what)
{
    // Removing the layer may drop the last reference to it, so this one keeps it alive until the
    // method returns.
    eng::RefPtr<ResultLayer> keep(this);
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
    // Not a button's number: this event only sends a message to the host, and the overlay stays as
    // it is.
    case kEveryThirdResult:
        hNetworkMessage::SharedInstance()->JniMessage(hostmsg::kInterstitial, 0);
        break;
    default:
        break;
    }
}
