// The live star rating of a stage game: one star (child tags 10 to 12) and one bar for each of
// time, undos and moves, measured against the stage's limits. The stars shown here use their
// own percentage rule; the stars a won stage earns are counted by the stage result.
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/nodes/ProgressFromTo.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "hud/GameChildTags.h"
#include "hud/GameUI.h"
#include "progress/DisplayChoice.h"
#include "progress/StageRating.h"

namespace {

constexpr const char* kRatingStar = "result/result_img_bigstarenable.png";
constexpr int kBarActionTag = 4501;

struct RatingSlot {
    int starTag;
    float starOffsetX; // from the window's centre
    float barSeconds;
};

constexpr RatingSlot kSlots[3] = {
    {Tag_RatingStarTime, -80, 1.0f},
    {Tag_RatingStarUndo, 0, 0.5f},
    {Tag_RatingStarMove, 80, 1.0f},
};

} // namespace

void GameUI::StageUIReset()
{
    if (!isStageMode())
        return;
    for (const RatingSlot& c : kSlots)
        if (getChildByTag(c.starTag))
            removeChildByTag(c.starTag);
    for (eng::ProgressTimer* bar : {timeBar, undoBar, moveBar})
        if (bar)
            bar->setUserData(0);
}

void GameUI::ratingUpdate(int criterion, int value)
{
    if (!isStageMode() || criterion < 0 || criterion > 2)
        return;
    const RatingSlot& c = kSlots[criterion];
    eng::ProgressTimer* bars[3] = {timeBar, undoBar, moveBar};
    eng::ProgressTimer* bar = bars[criterion];
    int p = stagerating::hudPercentLeft(
        stagerating::limitOf(static_cast<stagerating::Criterion>(criterion), nStageKind), value);

    if (p == 100) {
        if (!getChildByTag(c.starTag)) {
            const eng::Size win = eng::Director::getInstance()->getWinSize();
            auto star = eng::Sprite::create(kRatingStar);
            if (star) {
                star->setPosition(0.5f * win.width + c.starOffsetX, win.height - 101);
                star->setScale(5);
                star->setOpacity(0);
                addChild(star, 1, c.starTag);
                star->runAction(
                    eng::Sequence::create({eng::DelayTime::create(display::seconds(1.0f)),
                                           eng::Spawn::create({eng::ScaleTo::create(display::seconds(0.5f), 0.7f),
                                                               eng::FadeIn::create(display::seconds(0.5f))})}));
            }
        }
    } else if (p <= 0) {
        if (!bar || bar->getUserData() == 0)
            return; // this criterion has already failed
        starDel();
        p = 0;
    }
    if (!bar)
        return;
    // A bar already at p, or on its way there, has nothing new to show: no animation from p to
    // p, which would keep the frames running every second of the game for an unchanged picture
    // (in real time a tick can come a frame before the last fill ends, and each restart would
    // then carry the next).
    if (bar->getUserData() == p && (bar->getActionByTag(kBarActionTag) || bar->getPercentage() == float(p)))
        return;
    // One animation a bar: the newest replaces one still running (the clock ticks every
    // second and its bar takes a second).
    bar->stopActionByTag(kBarActionTag);
    auto fill =
        eng::ProgressFromTo::create(c.barSeconds, static_cast<float>(bar->getUserData()), static_cast<float>(p));
    if (fill) {
        fill->setTag(kBarActionTag);
        bar->runAction(fill);
    }
    bar->setUserData(p);
}

void GameUI::starDel()
{
    const int tag = Tag_RatingStarTime + (getChildByTag(Tag_RatingStarUndo) ? 1 : 0) +
                    (getChildByTag(Tag_RatingStarMove) ? 1 : 0) - (getChildByTag(Tag_RatingStarTime) ? 0 : 1);
    eng::Node* star = getChildByTag(tag);
    if (!star)
        return;
    // A star on its way out no longer counts: a second loss within its second of fading takes
    // the next star, so two criteria failing on one move leave one star, not two.
    star->setTag(-1);
    star->runAction(
        eng::Sequence::create({eng::Spawn::create({eng::ScaleTo::create(display::seconds(1.0f), 1.2f),
                                                   eng::MoveBy::create(display::seconds(1.0f), eng::Vec2(0, 25)),
                                                   eng::FadeOut::create(display::seconds(1.0f)),
                                                   eng::TintTo::create(display::seconds(0.2f), 166, 166, 166)}),
                               eng::CallFuncN::create([this](eng::Node* n) { removeImg(n); })}));
}

void GameUI::removeImg(eng::Node* node)
{
    if (!node)
        return;
    node->stopAllActions();
    if (node->getParent() == this)
        removeChild(node);
}
