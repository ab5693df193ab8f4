// The stage layout of the result overlay: the record against the stage's mission for time,
// undos and moves, one star for each criterion met, the big stars flying in, the retry, stage
// select and next buttons, and the stars stored as the stage's result.
#include <algorithm>
#include <string>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "hud/HudNodes.h"
#include "hud/ResultLayer.h"
#include "progress/DisplayChoice.h"
#include "progress/NationSprite.h"
#include "progress/SpokenWords.h"
#include "progress/StageRating.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"
#include "widgets/FocusWalk.h"
#include "widgets/KeyTriggers.h"
#include "widgets/Picture.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"
#include "widgets/TextFit.h"

namespace {

constexpr const char* kFont = "Helvetica";
constexpr const char* kBigStarOn = "result/result_img_bigstarenable.png";
constexpr const char* kBigStarOff = "result/result_img_bigstardisable.png";
constexpr const char* kRule = "result/result_bg_line.png";
constexpr eng::Color3B kGrey100(100, 100, 100);
constexpr eng::Color3B kGrey150(150, 150, 150);
constexpr int kFlyingStarTag = 10;
// Also the height of the boxes the figures are fitted into, so a fitted figure keeps to its own
// row.
constexpr float kRowPitch = 50;
constexpr float kFigureGap = 10; // from a figure to the slash or the panel's edge
constexpr float kFigureMinFontSize = 14;

eng::Label* addText(eng::Node* parent, const std::string& text, float size, eng::Color3B colour, eng::Vec2 at)
{
    eng::Label* label = hud::addLabel(parent, text, kFont, size, at, 0);
    if (label)
        label->setColor(colour);
    return label;
}

// Minutes and seconds of a time, as its UTC calendar breakdown gives them (whole hours dropped).
std::string minutesSeconds(int seconds)
{
    // With the hour dropped, 3725 seconds (1 h 2 min 5 s) reads 02:05; a time below 0 reads 00:00.
    const ResultLayer::ClockParts parts = ResultLayer::clockParts(seconds);
    return hud::format("%02d:%02d", parts.minutes, parts.seconds);
}

} // namespace

// Fails only when initOverlay does; a button that cannot be made merely leaves out the menu.
bool ResultLayer::initWithStageMode(int stage, int time, int undos, int moves)
{
    if (!initOverlay(150))
        return false;
    spoken::say(spoken::screenName(SpokenScreen::StageGame, stage, spoken::currentLanguage()) + ". " +
                spoken::won(time, spoken::currentLanguage()));
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    auto* control = hGameControl::shareInstance();

    widgets::addPicture(this, localisedPicture("result/result_text_result.png"), eng::Vec2(0.5f * w, 0.85f * h), 0);
    // Dull stars 80 left of the centre, on it and 80 right of it. StarAni lands the bright ones on
    // the same spots, so both places must change together.
    for (int i = -1; i <= 1; ++i)
        widgets::addPicture(this, kBigStarOff, eng::Vec2(0.5f * w + 80 * i, 0.78f * h), 0);
    if (auto panel = widgets::makePopupPanel(eng::Size(400, 300))) {
        panel->setPosition(0.5f * w, 0.5f * h + 30);
        addChild(panel, 0);
    }
    // Each figure, and its column's heading, fits between the slash and its other neighbour.
    const widgets::TextPlace recordPlace{eng::Size(2 * (0.13f * w - kFigureGap), kRowPitch), kFigureMinFontSize, 1};
    const float panelRight = 0.5f * w + 200;
    // The column is centred 0.11 w right of the slash, and the nearer of slash and panel edge
    // limits it. With w = 480 the slash is 52.8 away and the edge 440 - 374.4 = 65.6, so the half
    // width is 42.8. From a w of about 513 the edge is the nearer one.
    const float missionHalf = std::min(0.11f * w, panelRight - 0.78f * w) - kFigureGap;
    const widgets::TextPlace missionPlace{eng::Size(2 * missionHalf, kRowPitch), kFigureMinFontSize, 1};
    widgets::fitLabel(addText(this, "Record", 34, kGrey100, eng::Vec2(0.54f * w, 0.6f * h + 30)), recordPlace);
    addText(this, "/", 34, kGrey100, eng::Vec2(0.67f * w, 0.6f * h + 30));
    widgets::fitLabel(addText(this, "Mission", 26, kGrey150, eng::Vec2(0.78f * w, 0.6f * h + 27)), missionPlace);
    widgets::addPicture(this, kRule, eng::Vec2(0.5f * w, 0.58f * h + 30), 0);

    // mission and earned are both indexed 0 for time, 1 for undos and 2 for moves; the rows below
    // rely on that order.
    const stagerating::ResultStars rating = stagerating::resultStars(stage, time, undos, moves);
    // Set before StarAni and saveStageResult below, which both work from the member.
    starCount = rating.count;
    struct Row {
        const char* caption;
        std::string record, mission;
        bool star;
        float ruleY; // the rule under the row
    };
    const Row rows[3] = {
        {"Time", minutesSeconds(time), minutesSeconds(rating.mission[0]), rating.earned[0], 0.49f * h + 30},
        {"Undo", hud::format("%d", undos), hud::format("%d", rating.mission[1]), rating.earned[1], 0.43f * h + 30},
        {"Move", hud::format("%d", moves), hud::format("%d", rating.mission[2]), rating.earned[2], -1},
    };
    // y grows upwards, so the rows step down by the pitch: with h = 800 they sit at 446, 396 and
    // 346.
    float y = 0.52f * h + 30;
    for (const Row& row : rows) {
        addText(this, row.caption, 32, kGrey100, eng::Vec2(0.3f * w, y));
        widgets::fitLabel(addText(this, row.record, 32, kGrey100, eng::Vec2(0.54f * w, y)), recordPlace);
        addText(this, "/", 32, kGrey100, eng::Vec2(0.67f * w, y));
        widgets::fitLabel(addText(this, row.mission, 26, kGrey150, eng::Vec2(0.78f * w, y)), missionPlace);
        widgets::addPicture(
            this, row.star ? "result/result_img_smallstarenable.png" : "result/result_img_smallstardisable.png",
            eng::Vec2(0.3f * w - 60, y + 4), 0);
        if (row.ruleY >= 0)
            widgets::addPicture(this, kRule, eng::Vec2(0.5f * w, row.ruleY), 0);
        y -= kRowPitch;
    }

    auto retry = makeButton(nationSpriteFile("language/popup_button_retry"), Button_Retry);
    auto select = makeButton(nationSpriteFile("language/mainmenu_button_stageselect"), Button_StageSelect);
    auto next = makeButton(localisedPicture("result/result_button_next.png"), Button_Next);
    // All three or none: the menu, the focus walk and the Enter key use the items without a
    // further check.
    if (retry && select && next) {
        // A following stage that cannot be opened is no next stage either.
        if (!control->isStagePlayable(stage + 1))
            widgets::setButtonLive(next.get(), false);
        auto menu = eng::Menu::create({retry.get(), select.get(), next.get()});
        if (menu) {
            menu->alignItemsVerticallyWithPadding(20);
            menu->setPosition(0.5f * w, 0.18f * h);
            addChild(menu, 0);
        }
        // Enter presses Next, or Retry while Next cannot be pressed.
        widgets::walkFocus(this, next.get());
        widgets::pressOnKey(this, eng::KeyCode::Enter, retry.get());
    }
    // Starts transparent; StarAni sets its fade-in going, so this has to come first.
    addShareButton(0.88f * w, 0.765f * h);
    hud::holdKeysBelow(this);

    hNetworkMessage::SharedInstance()->analytics_Event("RESULT", "VIEW", "RESULT_VIEW");
    StarAni();
    // Stored at once, not when the stars have landed, so leaving during the animation does not
    // lose the result.
    control->saveStageResult(stage, starCount);
    // The count is kept in the game control and so outlasts this layer. Two showings leave it at 1
    // and 2; the third makes it 3, which resets it and queues the notification.
    if (++control->stageResultShowCount > 2) {
        control->stageResultShowCount = 0;
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(display::seconds(0.1f)),
             eng::CallFuncN::create([this](eng::Node* n) { delayEventAction(n, kEveryThirdResult); })}));
    }
    return true;
}

// Each earned star gets two sprites: one that flies in and stays, and a glow that swells away
// after the landing. Star i starts at (i - 1) * 0.5 and lands 0.7 later, so three stars land at
// 0.7, 1.2 and 1.7 and the last glow ends at 2.2, all before display::seconds converts the times.
void ResultLayer::StarAni()
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    for (int i = 1; i <= starCount; ++i) {
        const eng::Vec2 at(0.5f * w - 80 + 80 * (i - 1), 0.78f * h);
        const float delay = (i - 1) * 0.5f;
        auto star = eng::Sprite::create(kBigStarOn);
        if (star) {
            star->setPosition(at);
            star->setScale(5);
            star->setOpacity(50);
            // In front of the glow at 10, so the settled star stays visible while the glow spreads
            // behind it.
            addChild(star, 11, kFlyingStarTag);
            star->runAction(
                eng::Sequence::create({eng::DelayTime::create(display::seconds(delay)),
                                       eng::Spawn::create({eng::ScaleTo::create(display::seconds(0.7f), 1.0f),
                                                           eng::FadeTo::create(display::seconds(0.7f), 255),
                                                           eng::RotateBy::create(display::seconds(0.7f), 360)}),
                                       eng::CallFuncN::create([this](eng::Node* n) { StarParticle(n); })}));
        }
        auto glow = eng::Sprite::create(kBigStarOn);
        if (glow) {
            glow->setPosition(at);
            addChild(glow, 10);
            // Waits for the moment its star lands, then grows to three times the size while fading
            // out.
            glow->runAction(
                eng::Sequence::create({eng::DelayTime::create(display::seconds(delay + 0.7f)),
                                       eng::Spawn::create({eng::ScaleTo::create(display::seconds(0.5f), 3.0f),
                                                           eng::FadeTo::create(display::seconds(0.5f), 0)}),
                                       eng::CallFuncN::create([this](eng::Node* n) { StarNextAni(n); })}));
        }
    }
    // Gives 0.5, 1, 1.5 or 2 for none to three stars. The last star lands at 0.5 * starCount +
    // 0.2, so the button follows 0.3 later.
    fadeInShareButton(starCount > 0 ? (starCount + 1) * 0.5f : 0.5f);
}

// Runs as the last step of a star's flight. The sound comes first and so plays even when the burst
// cannot be created.
void ResultLayer::StarParticle(eng::Node* star)
{
    if (!star)
        return;
    hSound::sharedInstand()->Sound_Effect("sound/09.ogg");
    auto burst = eng::ParticleSystem::create("effect/stardust.plist");
    if (!burst)
        return;
    // The star is a child of this layer too, so its position can be used unchanged.
    burst->setPosition(star->getPosition());
    burst->setAutoRemoveOnFinish(true);
    addChild(burst, 0);
}

// Takes a glow that has faded out of the layer; the star that flew in stays. A null node, or one
// that is no longer this layer's child, is ignored.
void ResultLayer::StarNextAni(eng::Node* afterGlow)
{
    if (afterGlow && afterGlow->getParent() == this)
        removeChild(afterGlow);
}
