// The two HUD layouts around the board: classic (clock, card, undo and move counters) and
// stage (stage plate, rating star slots, bars and counters).
#include <algorithm>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "hud/GameUI.h"
#include "hud/HudNodes.h"
#include "progress/NationSprite.h"
#include "progress/hGameControl.h"
#include "widgets/Picture.h"
#include "widgets/TextFit.h"

namespace {

constexpr float kCounterInset = 3; // from the box's sides; a line's height already has room above the digits
constexpr float kCounterMinFontSize = 14;
constexpr float kStageNumberMinFontSize = 10;

// A counter's place: inside its info box (or plate) of `boxSize` centred at `boxAt`.
widgets::TextPlace placeIn(eng::Label* label, eng::Vec2 boxAt, eng::Size boxSize, float minFontSize)
{
    // Without a label there is nothing to place, and its position must not be read below.
    if (!label)
        return {};
    // Turns the centre into a corner: a box of 180 by 40 centred at (320, 814) starts at (230,
    // 794).
    const eng::Rect box(boxAt.x - boxSize.width / 2, boxAt.y - boxSize.height / 2, boxSize.width, boxSize.height);
    // The label's own position goes in because a counter sits off its box's centre: the undo count
    // is 40 to the right of it.
    eng::Size around = widgets::boxAround(label->getPosition(), box, 0);
    // The inset is taken from both sides, 6 in all: a width of 100 becomes 94, and one of 4
    // becomes 0 instead of negative.
    around.width = std::max(0.0f, around.width - 2 * kCounterInset);
    return {around, minFontSize, 1};
}

// A picture that could not be loaded counts as 0 by 0, so the layout goes on and the text is left
// with no width to fit into.
eng::Size sizeOf(const eng::Sprite* picture) { return picture ? picture->getContentSize() : eng::Size(0, 0); }

} // namespace

// Creates the nodes that timerSchedule and the count functions write to later. Until it has run,
// the clock's digit labels are null and timerSchedule passes over them. Unlike the stage layout it
// does not tick the clock or reset the counters itself; the labels show their starting texts until
// the first update.
void GameUI::setClassicModeUI()
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    auto* control = hGameControl::shareInstance();

    widgets::addPicture(this, "game/game_ui_background_0.png", eng::Vec2(0.5f * w, 0.5f * h), -1);
    widgets::addPicture(this, "game/game_ui_time.png", eng::Vec2(0.5f * w, h - 102), 0);

    // This sprite is only measured, never added. The boxes stand one box width plus 5 apart: with
    // a width of 180 in a window 640 wide, their centres are at 135, 320 and 505.
    auto probe = eng::Sprite::create("game/game_ui_infobox.png");
    const float boxW = probe ? probe->getContentSize().width : 0;
    const eng::Size boxSize = sizeOf(probe.get());
    const eng::Vec2 boxA(0.5f * w - (boxW + 5), h - 146), boxB(0.5f * w, h - 146), boxC(0.5f * w + boxW + 5, h - 146);
    widgets::addPicture(this, "game/game_ui_infobox.png", boxA, 0);
    widgets::addPicture(this, localisedPicture("game/game_text_card.png"), eng::Vec2(boxA.x - 40, boxA.y + 7), 0);
    widgets::addPicture(this, "game/game_ui_infobox.png", boxB, 0);
    widgets::addPicture(this, localisedPicture("game/game_text_undo.png"), eng::Vec2(boxB.x - 40, boxB.y + 7), 0);
    widgets::addPicture(this, "game/game_ui_infobox.png", boxC, 0);
    widgets::addPicture(this, localisedPicture("game/game_text_move.png"), eng::Vec2(boxC.x - 40, boxC.y + 7), 0);

    // Any stored value other than 1 counts as 0, so the file name built from it is one of two.
    const int side = control->homeCellPosition == 1 ? 1 : 0;
    widgets::addPicture(this, localisedPicture(hud::format("game/game_ui_cardzone_%d.png", side)),
                        eng::Vec2(0.5f * w, h - 216), 0);

    auto makeClockLabel = [this](eng::Vec2 at) -> eng::LabelAtlas* {
        auto l = eng::LabelAtlas::create("00", "game/game_ui_timenumber.png", 15, 25, '0');
        if (!l)
            return nullptr;
        // Anchored at the lower right corner, the digits end at the given point and the horizontal
        // scale widens them to the left. Two digits take 2 * 15 * 1.1 = 33 units.
        l->setAnchorPoint(eng::Vec2(1, 0));
        l->setScaleX(1.1f);
        l->setPosition(at);
        addChild(l, 1);
        return l.get();
    };
    hourLabel = makeClockLabel(eng::Vec2(0.5f * w - 37, h - 114));
    // The colon stands in the gap to the next pair of digits: the hours end at 37 left of the
    // centre, the colon is at 28 left, and the minutes begin at 15 - 33, which is 18 left.
    if (hourLabel)
        widgets::addPicture(this, "result/result_img_colon.png",
                            eng::Vec2(hourLabel->getPositionX() + 9, hourLabel->getPositionY() + 12), 0);
    minuteLabel = makeClockLabel(eng::Vec2(0.5f * w + 15, h - 114));
    if (minuteLabel)
        widgets::addPicture(this, "result/result_img_colon.png",
                            eng::Vec2(minuteLabel->getPositionX() + 9, minuteLabel->getPositionY() + 12), 0);
    secondLabel = makeClockLabel(eng::Vec2(0.5f * w + 68, h - 114));

    cardCountLabel = hud::addLabel(this, "52", "Courier", 32, eng::Vec2(0.5f * w - 120, h - 146), 1);
    undoCountLabel = hud::addLabel(this, "0", "Courier", 32, eng::Vec2(0.5f * w + 40, h - 146), 1);
    moveCountLabel = hud::addLabel(this, "0", "Courier", 32, eng::Vec2(0.5f * w + 190, h - 146), 1);
    // Each label is tied to its place once it exists, because placeIn reads its position. Later
    // texts go through these fitted members and not straight to the labels, which keeps a long
    // number inside its box.
    cardCountText = {cardCountLabel, placeIn(cardCountLabel, boxA, boxSize, kCounterMinFontSize)};
    undoCountText = {undoCountLabel, placeIn(undoCountLabel, boxB, boxSize, kCounterMinFontSize)};
    moveCountText = {moveCountLabel, placeIn(moveCountLabel, boxC, boxSize, kCounterMinFontSize)};
}

// Needs nStageKind set beforehand: it is written on the plate, and the calls at the end choose
// their stage branch by it. The hour, minute, second and card labels are not made here and stay
// null.
void GameUI::setStageModeUI()
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    auto* control = hGameControl::shareInstance();

    widgets::addPicture(this, "game/game_ui_background_1.png", eng::Vec2(0.5f * w, 0.5f * h), -1);
    auto plateProbe = eng::Sprite::create(localisedPicture("game/game_ui_stagebg.png"));
    // Half the width plus 8 keeps the plate's left edge 8 from the side whatever its width in a
    // language: a plate 120 wide is centred at 68.
    const float plateW = plateProbe ? plateProbe->getContentSize().width : 0;
    widgets::addPicture(this, localisedPicture("game/game_ui_stagebg.png"), eng::Vec2(plateW / 2 + 8, h - 108), 0);
    // The number is centred 32 to the right of the plate's centre, so its room is worked out from
    // its own position, as for the counters.
    stageNumberLabel = hud::addLabel(this, hud::format("%d", nStageKind), "font/American Typewriter", 20,
                                     eng::Vec2(plateW / 2 + 40, h - 108), 0);
    if (stageNumberLabel)
        stageNumberLabel->setColor(eng::Color3B(40, 80, 96)); // 4.5:1 on the plate, also to dichromats
    stageNumberText = {stageNumberLabel, placeIn(stageNumberLabel, eng::Vec2(plateW / 2 + 8, h - 108),
                                                 sizeOf(plateProbe.get()), kStageNumberMinFontSize)};
    // Three slots 80 apart around the centre: in a window 640 wide, at 240, 320 and 400.
    for (int i = -1; i <= 1; ++i) {
        auto* slot =
            widgets::addPicture(this, "result/result_img_bigstardisable.png", eng::Vec2(0.5f * w + 80 * i, h - 101), 0);
        if (slot)
            slot->setScale(0.7f);
    }

    auto probe = eng::Sprite::create("game/game_ui_infobox.png");
    const float boxW = probe ? probe->getContentSize().width : 0;
    const eng::Size boxSize = sizeOf(probe.get());
    const eng::Vec2 boxes[3] = {eng::Vec2(0.5f * w - (boxW + 5), h - 146), eng::Vec2(0.5f * w, h - 146),
                                eng::Vec2(0.5f * w + boxW + 5, h - 146)};
    // Captions, boxes and bars share one order: time 0, undos 1, moves 2. It is also the order of
    // ratingUpdate's criteria, so a change to one has to be made in all.
    const char* captions[3] = {"game/game_text_time.png", "game/game_text_undo.png", "game/game_text_move.png"};
    // Pointers to the members, so that the loop can fill in the three bars. A bar that cannot be
    // made leaves its member null.
    eng::ProgressTimer** bars[3] = {&timeBar, &undoBar, &moveBar};
    for (int i = 0; i < 3; ++i) {
        widgets::addPicture(this, "game/game_ui_infobox.png", boxes[i], 0);
        auto barPicture = eng::Sprite::create("game/game_ui_timebar.png");
        auto bar = barPicture ? eng::ProgressTimer::create(barPicture) : nullptr;
        if (bar) {
            bar->setPercentage(0);
            bar->setUserData(0);
            bar->setPosition(boxes[i]);
            addChild(bar, 0);
            *bars[i] = bar.get();
        }
        widgets::addPicture(this, localisedPicture(captions[i]), eng::Vec2(boxes[i].x - 40, boxes[i].y + 7), 0);
    }

    const int side = control->homeCellPosition == 1 ? 1 : 0;
    widgets::addPicture(this, localisedPicture(hud::format("game/game_ui_cardzone_%d.png", side)),
                        eng::Vec2(0.5f * w, h - 216), 0);

    stageTimeLabel = hud::addLabel(this, "00:00", "Courier", 26, eng::Vec2(0.5f * w - 130, h - 150), 1);
    undoCountLabel = hud::addLabel(this, "0", "Courier", 32, eng::Vec2(0.5f * w + 40, h - 146), 1);
    moveCountLabel = hud::addLabel(this, "0", "Courier", 32, eng::Vec2(0.5f * w + 190, h - 146), 1);
    stageTimeText = {stageTimeLabel, placeIn(stageTimeLabel, boxes[0], boxSize, kCounterMinFontSize)};
    undoCountText = {undoCountLabel, placeIn(undoCountLabel, boxes[1], boxSize, kCounterMinFontSize)};
    moveCountText = {moveCountLabel, placeIn(moveCountLabel, boxes[2], boxSize, kCounterMinFontSize)};

    // These come last because they write into the fitted texts and update the ratings, which need
    // the labels and bars above. With nGameTime still at -1 from init, the tick brings the clock
    // to 0 and shows 00:00; on a clock already running it would add a second.
    timerSchedule(0);
    undoCount(0);
    moveCount(0);
}
