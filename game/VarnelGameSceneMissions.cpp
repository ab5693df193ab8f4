// Stage missions: the target cards shown when a stage deal ends, and the test that a stage
// game is won, with the success marks on the home cells.
#include "engine/core/Action.h"
#include "engine/nodes/Sprite.h"
#include "game/VarnelGameScene.h"
#include "game/board/SlotCode.h"
#include "progress/DisplayChoice.h"
#include "progress/NationSprite.h"
#include "progress/hGameControl.h"

namespace {

constexpr const char* kTargetMark = "game/game_img_missionselect.png";
constexpr const char* kTargetLabel = "game/game_img_targetcard.png";
constexpr const char* kSuccessMark = "game/game_img_missionsuccess.png";

// A mark centred on a picture, as its child.
void addCentredMark(eng::Node* picture)
{
    auto mark = eng::Sprite::create(kTargetMark);
    if (!mark)
        return;
    const eng::Size size = picture->getContentSize();
    mark->setPosition(size.width / 2, size.height / 2);
    picture->addChild(mark);
}

} // namespace

void VarnelGameScene::MissionCardMove()
{
    const StageRecord* record = hGameControl::shareInstance()->playableStage(nStageKind);
    if (!record)
        return;
    for (int s = 0; s < board::kSuits; ++s) {
        const int t = record->targetNumber[s];
        if (t == -1)
            continue;
        eng::Sprite* target = cardSprite[s][t];
        if (!target)
            continue;
        const board::Slot slot = board::slotOfCode(target->getUserData());
        const eng::Vec2 home = cardPosition[board::kFirstHomeColumn + s][0];
        addCentredMark(target);

        // A stage that deals fewer cards than the deck holds may leave the target undealt at
        // the deck: it has no slot for a copy to start from.
        if (board::isDealtCode(target->getUserData())) {
            auto copy = eng::Sprite::create(cardFile(s, t));
            if (copy) {
                copy->setPosition(cardPosition[slot.column][slot.row]);
                addChild(copy, 100 + slot.row, Tag_MissionCopy);
                addCentredMark(copy);
                copy->runAction(eng::Sequence::create(
                    {eng::DelayTime::create(display::seconds(0.5f)), eng::MoveTo::create(display::seconds(0.5f), home),
                     eng::DelayTime::create(display::seconds(0.5f)),
                     eng::CallFuncN::create([this](eng::Node* n) { MissionCardNextImg(n); })}));
            }
        }
        if (slot.row != 0) {
            auto label = eng::Sprite::create(localisedPicture(kTargetLabel));
            if (label) {
                label->setPosition(home + eng::Vec2(0, 70));
                addChild(label, 3);
                label->runAction(
                    eng::Sequence::create({eng::DelayTime::create(display::seconds(1.0f)),
                                           eng::JumpBy::create(display::seconds(2.0f), eng::Vec2(0, 0), 10, 3),
                                           eng::CallFuncN::create([this](eng::Node* n) { MissionCardNextImg(n); })}));
            }
        }
    }
}

void VarnelGameScene::MissionCardNextImg(eng::Node* picture)
{
    if (!picture)
        return;
    picture->removeAllChildren();
    picture->setLocalZOrder(0);
    // Gone once faded: it is never shown again, and every deal of the scene makes new ones.
    picture->runAction(
        eng::Sequence::create({eng::FadeTo::create(display::seconds(1.0f), 0), eng::RemoveSelf::create()}));
}

bool VarnelGameScene::missionsMet()
{
    const StageRecord* record = hGameControl::shareInstance()->playableStage(nStageKind);
    if (!record)
        return false;
    int done = 0;
    for (int s = 0; s < board::kSuits; ++s) {
        const int t = record->targetNumber[s];
        const int tag = Tag_MissionSuccess + s;
        if (t == -1) {
            ++done;
        } else if (t > board::homeTop(boardGrid, s)) {
            if (getChildByTag(tag))
                removeChildByTag(tag);
        } else {
            ++done;
            if (!getChildByTag(tag)) {
                auto mark = eng::Sprite::create(kSuccessMark);
                if (mark) {
                    mark->setPosition(cardPosition[board::kFirstHomeColumn + s][0]);
                    addChild(mark, 100, tag);
                }
            }
        }
    }
    return done == board::kSuits;
}
