// The two items of a stage game. Their buttons arm them: a dark layer over the board and
// pulsing markers; the next touch uses or disarms them (the touch handlers). The line-up item
// re-orders the touched column by number; the move item lets the next drop onto a last card
// ignore colour, number and free space (CardInfoChange and the drop onto a card).
#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/VarnelGameScene.h"
#include "game/board/BoardLineUp.h"
#include "game/board/SlotCode.h"
#include "progress/DisplayChoice.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"

namespace {

constexpr std::uint8_t kOverlayAlpha = 100;
constexpr int kOverlayZ = 5;
constexpr float kPulseHalf = 1.0f;
constexpr float kJumpTime = 0.2f;
constexpr float kJumpHeight = 5;
constexpr float kHomeCheckDelay = 0.4f;

eng::RefPtr<eng::Action> pulse(std::uint8_t low, std::uint8_t high)
{
    return eng::RepeatForever::create(eng::Sequence::create({eng::FadeTo::create(display::seconds(kPulseHalf), low),
                                                             eng::FadeTo::create(display::seconds(kPulseHalf), high)}));
}

// A stored count may be anything; an item is there only while its count is above 0.
bool itemLeft(int count, const char* item)
{
    if (count > 0)
        return true;
    eng::logWarn("game", "%s item pressed with a count of %d; nothing armed", item, count);
    return false;
}

} // namespace

void VarnelGameScene::firstItemUseCallback(eng::Ref*)
{
    hSound::sharedInstand()->Sound_Effect("sound/03.ogg");
    if (!itemLeft(hGameControl::shareInstance()->itemLineUpCount, "line-up"))
        return;
    if (auto layer = eng::LayerColor::create(eng::Color4B(0, 0, 0, kOverlayAlpha)))
        addChild(layer, kOverlayZ, Tag_LineUpOverlay);
    for (int c = 0; c < board::kColumns; ++c) {
        const board::CardAt last = board::lastCardOfColumn(boardGrid, c);
        if (!last.hasCard())
            continue;
        // Below the last card; a full column gets its marker over row 19 instead.
        const int row = std::min(last.row, board::kLastRow - 1);
        auto marker = eng::Sprite::create("game/game_item_line.png");
        if (!marker)
            continue;
        marker->setPosition(cardPosition[c][row + 1] + eng::Vec2(0, 7));
        addChild(marker, 200 + row, Tag_LineUpMarker);
        marker->runAction(pulse(200, 255));
    }
    menuItmeAllDisable();
}

void VarnelGameScene::secondItemUseCallback(eng::Ref*)
{
    hSound::sharedInstand()->Sound_Effect("sound/03.ogg");
    if (!itemLeft(hGameControl::shareInstance()->itemMoveCount, "move"))
        return;
    itemMode = kItemModeMove;
    if (auto layer = eng::LayerColor::create(eng::Color4B(0, 0, 0, kOverlayAlpha)))
        addChild(layer, kOverlayZ, Tag_MoveOverlay);
    menuItmeAllDisable();
    auto addMarker = [this](int column, int row, int z) {
        auto marker = eng::Sprite::create("game/game_item_move.png");
        if (!marker)
            return;
        marker->setPosition(cardPosition[column][row]);
        marker->setOpacity(150);
        addChild(marker, z, Tag_MoveMarker);
        marker->runAction(pulse(80, 150));
    };
    for (int c = 0; c < board::kColumns; ++c) {
        const board::CardAt last = board::lastCardOfColumn(boardGrid, c);
        if (last.hasCard())
            addMarker(c, last.row, 100 + last.row);
    }
    for (int c = 0; c < board::kReserveCells; ++c) {
        const board::CardAt card = board::cardAt(boardGrid, c, 0);
        if (!card.hasCard())
            continue;
        addMarker(c, 0, 100);
        // Above the dark layer, as the cards of the columns are.
        cardSprite[card.suit][card.number]->setLocalZOrder(10);
    }
}

void VarnelGameScene::itemCardSort(int column)
{
    CardInfoVector a, b;
    const std::vector<board::CardAt> order = board::lineUpOrder(boardGrid, column);
    for (std::size_t j = 0; j < order.size(); ++j) {
        const board::CardAt& q = order[j];
        const int row = static_cast<int>(j) + 1;
        board::setSlot(boardGrid, column, row, q.suit, q.number);
        a.append(CardInfo::createWithCardInfo(q.suit, q.number, column, row));
        b.append(CardInfo::createWithCardInfo(-2, -2, column, q.row));
    }
    pushUndoRecord(a, b);
    itemUseCardMove();
}

void VarnelGameScene::itemUseCardMove()
{
    menuItmeAllDisable();
    // All at once: up to the top of the column, then down into the new row.
    sendPicturesToGrid([this](int c, int r) {
        return eng::Sequence::create(
            {eng::JumpTo::create(display::seconds(kJumpTime), cardPosition[c][1], kJumpHeight, 1),
             eng::JumpTo::create(display::seconds(kJumpTime), cardPosition[c][r], kJumpHeight, 1)});
    });
    auto check = eng::Sequence::create({eng::DelayTime::create(display::seconds(kHomeCheckDelay)),
                                        eng::CallFunc::create([this] { homeCellMoveCheck(0); })});
    check->setTag(kHomeCheckTag);
    runAction(check);
}
