// The hint button: the search is a board rule; here each hint found is shown as copies of its
// cards, each with a frame, sliding to where they could go, one hint after another. The real
// cards never move.
#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/VarnelGameScene.h"
#include "game/board/BoardHints.h"
#include "progress/DisplayChoice.h"

namespace {

constexpr float kHintWait = 0.5f; // before the slide and again after it
constexpr float kHintSlide = 0.5f;
constexpr int kHintCardZ = 301; // + the card's row; its frame one below
constexpr const char* kHintFrame = "game/game_img_select.png";

eng::RefPtr<CardInfo> recordOf(const board::CardAt& c)
{
    return CardInfo::createWithCardInfo(c.suit, c.number, c.column, c.row);
}

eng::RefPtr<StackGameData> hintRecord(const board::Hint& hint)
{
    CardInfoVector a, b;
    for (const board::CardAt& c : hint.cards)
        a.append(recordOf(c));
    for (const board::CardAt& c : hint.below)
        b.append(recordOf(c));
    return StackGameData::createWithUndoData(&a, &b);
}

// Every card of the record lies on the board and every landing slot is inside the grid, so
// the pictures and the slide targets exist.
bool isShowable(const StackGameData& hint)
{
    if (hint.infoA.empty() || hint.infoA.size() != hint.infoB.size())
        return false;
    for (std::size_t m = 0; m < hint.infoA.size(); ++m) {
        const CardInfo* a = hint.infoA.at(m);
        const CardInfo* b = hint.infoB.at(m);
        if (!a || !b || !board::isCardInRange(a->nSuit, a->nNumber) || !board::isSlotInGrid(a->nColumn, a->nRow) ||
            !board::isSlotInGrid(b->nColumn, b->nRow + 1))
            return false;
    }
    return true;
}

eng::RefPtr<eng::Sprite> pictureOr(const std::string& file)
{
    auto sprite = eng::Sprite::create(file);
    return sprite ? sprite : eng::Sprite::create();
}

} // namespace

void VarnelGameScene::HintButtonCallback()
{
    if (isTouching || getChildByTag(Tag_Hint))
        return;
    hintList.clear();
    for (const board::Hint& hint : board::findHints(boardGrid))
        if (auto record = hintRecord(hint))
            hintList.append(record);
    // No move onto a last card: the next move of a winning line, wherever it goes.
    if (hintList.empty())
        if (auto record = solverHint())
            hintList.append(record);
    if (hintList.empty()) {
        showWarning(Warning_NotHint);
        return;
    }
    ++hintNumber;
    HintCardMove();
}

void VarnelGameScene::HintPerpendicularSave(CardInfo* last)
{
    if (!last)
        return;
    std::vector<board::Hint> hints;
    board::appendRunHints(boardGrid, {last->nSuit, last->nNumber, last->nColumn, last->nRow}, hints);
    for (const board::Hint& hint : hints)
        if (auto record = hintRecord(hint))
            hintList.append(record);
}

void VarnelGameScene::HintCardMove()
{
    eng::RefPtr<StackGameData> hint;
    while (!hintList.empty() && !hint) {
        hint = hintList.front();
        hintList.erase(0);
        if (!isShowable(*hint)) {
            eng::logWarn("game", "hint skipped: a card or its target lies outside the board");
            hint = nullptr;
        }
    }
    if (!hint)
        return;
    for (std::size_t m = 0; m < hint->infoA.size(); ++m) {
        const CardInfo* a = hint->infoA.at(m);
        const CardInfo* b = hint->infoB.at(m);
        const eng::Vec2 from = cardPosition[a->nColumn][a->nRow];
        const eng::Vec2 to = cardPosition[b->nColumn][b->nRow + 1];

        auto copy = pictureOr(cardFile(a->nSuit, a->nNumber));
        copy->setPosition(from);
        addChild(copy, a->nRow + kHintCardZ, Tag_Hint);
        auto frame = pictureOr(kHintFrame);
        frame->setPosition(from);
        addChild(frame, a->nRow + kHintCardZ - 1, Tag_Hint);

        // The bottom card's copy starts the next hint once this one is over.
        const bool chains = m == 0;
        copy->runAction(eng::Sequence::create(
            {eng::DelayTime::create(display::seconds(kHintWait)), eng::MoveTo::create(display::seconds(kHintSlide), to),
             eng::DelayTime::create(display::seconds(kHintWait)), eng::CallFuncN::create([this, chains](eng::Node* n) {
                 HintImgKill(n);
                 if (chains)
                     HintCardMove();
             })}));
        frame->runAction(eng::Sequence::create({eng::DelayTime::create(display::seconds(kHintWait)),
                                                eng::MoveTo::create(display::seconds(kHintSlide), to),
                                                eng::DelayTime::create(display::seconds(kHintWait)),
                                                eng::CallFuncN::create([this](eng::Node* n) { HintImgKill(n); })}));
    }
}

void VarnelGameScene::endHintDisplay()
{
    hintList.clear();
    removeChildrenByTag(Tag_Hint);
}

void VarnelGameScene::HintImgKill(eng::Node* picture)
{
    if (picture)
        picture->removeFromParent();
}
