// Actions that change one property of the node over their duration.
#include <cmath>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace eng {
namespace {
// The difference is taken as int, so falling values work: 200 to 100 at t = 0.25 gives 200 - 25 =
// 175. The cast drops the fraction. t has to stay within 0 to 1, or the result may not fit a byte;
// callers set the end value themselves once t reaches 1.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t)
{
    return static_cast<std::uint8_t>(from + (to - from) * t);
}
} // namespace

// MoveTo / MoveBy ------------------------------------------------------------

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 to)
{
    auto a = RefPtr<MoveTo>::adopt(new MoveTo());
    a->setDuration(duration);
    a->to_ = to;
    return a;
}

void MoveTo::startWithTarget(Node* t)
{
    FiniteTimeAction::startWithTarget(t);
    // Both start equal, so the first update sees an outside movement only if something moved the
    // node after this point.
    previous_ = from_ = t->getPosition();
    delta_ = to_ - from_;
}

void MoveTo::update(float t)
{
    if (!target_)
        return;
    // Whatever moved the node since the last update is added to the start point, so simultaneous
    // movements add up. Going from 0 to 100, the node is put at 50 at t = 0.5; if something pushes
    // it to 53, from_ becomes 3 and t = 0.6 gives 63.
    from_ += target_->getPosition() - previous_;
    // The last step lands exactly on to_, which drops any outside movement gathered in from_.
    previous_ = t >= 1 ? to_ : from_ + delta_ * t;
    target_->setPosition(previous_);
}

ActionPtr MoveTo::clone() const { return MoveTo::create(duration_, to_); }

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta)
{
    auto a = RefPtr<MoveBy>::adopt(new MoveBy());
    a->setDuration(duration);
    a->delta_ = delta;
    return a;
}

void MoveBy::startWithTarget(Node* t)
{
    FiniteTimeAction::startWithTarget(t);
    previous_ = from_ = t->getPosition();
}

void MoveBy::update(float t)
{
    if (!target_)
        return;
    from_ += target_->getPosition() - previous_;
    // Unlike MoveTo, the end is relative to from_, so outside movement is kept: a push of 3 during
    // a move by 100 from 0 ends at 103.
    previous_ = t >= 1 ? from_ + delta_ : from_ + delta_ * t;
    target_->setPosition(previous_);
}

ActionPtr MoveBy::clone() const { return MoveBy::create(duration_, delta_); }

// JumpBy / JumpTo ------------------------------------------------------------

RefPtr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps)
{
    auto a = RefPtr<JumpBy>::adopt(new JumpBy());
    a->setDuration(duration);
    a->delta_ = delta;
    a->height_ = height;
    // At least one jump is needed: with 0, frac in update would stay 0 and the node would move
    // without an arc.
    a->jumps_ = jumps > 0 ? jumps : 1;
    return a;
}

void JumpBy::startWithTarget(Node* t)
{
    FiniteTimeAction::startWithTarget(t);
    previous_ = from_ = t->getPosition();
}

void JumpBy::update(float t)
{
    if (!target_)
        return;
    from_ += target_->getPosition() - previous_;
    if (t >= 1) {
        previous_ = from_ + delta_;
    } else {
        // frac is the progress within the current jump and 4 * frac * (1 - frac) is a parabola
        // that peaks at 1. With 2 jumps, t = 0.75 gives 1.5, so frac is 0.5 and the node is
        // height_ above the straight path.
        float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
        float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
        previous_ = from_ + Vec2(delta_.x * t, y);
    }
    target_->setPosition(previous_);
}

ActionPtr JumpBy::clone() const { return JumpBy::create(duration_, delta_, height_, jumps_); }

RefPtr<JumpTo> JumpTo::create(float duration, Vec2 to, float height, int jumps)
{
    auto a = RefPtr<JumpTo>::adopt(new JumpTo());
    a->setDuration(duration);
    a->to_ = to;
    a->height_ = height;
    a->jumps_ = jumps > 0 ? jumps : 1;
    return a;
}

void JumpTo::startWithTarget(Node* t)
{
    JumpBy::startWithTarget(t);
    // Has to follow the base call, which sets from_. Working delta_ out at each start makes a
    // restarted jump aim at to_ from the node's current place.
    delta_ = to_ - from_;
}

void JumpTo::update(float t)
{
    JumpBy::update(t);
    // The base update ends at from_ + delta_, which includes outside movement, so the node is set
    // to the exact goal here. previous_ is changed with it, or another update would take the
    // correction for outside movement.
    if (target_ && t >= 1) {
        previous_ = to_;
        target_->setPosition(to_);
    }
}

// Built from to_ rather than from delta_, which depends on where this action's node stood at its
// start.
ActionPtr JumpTo::clone() const { return JumpTo::create(duration_, to_, height_, jumps_); }

// ScaleTo --------------------------------------------------------------------

RefPtr<ScaleTo> ScaleTo::create(float duration, float s) { return create(duration, s, s); }

RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy)
{
    auto a = RefPtr<ScaleTo>::adopt(new ScaleTo());
    a->setDuration(duration);
    a->toX_ = sx;
    a->toY_ = sy;
    return a;
}

void ScaleTo::startWithTarget(Node* t)
{
    FiniteTimeAction::startWithTarget(t);
    // Read at the start rather than at creation, so the action continues from the scale the node
    // has by then.
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!target_)
        return;
    // Each update writes a value computed from the stored start, so scale changes made by others
    // during the run are overwritten, not added as in the moves.
    if (t >= 1)
        target_->setScale(toX_, toY_);
    else
        target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

ActionPtr ScaleTo::clone() const { return ScaleTo::create(duration_, toX_, toY_); }

// FadeTo / FadeIn / FadeOut ----------------------------------------------------

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity)
{
    auto a = RefPtr<FadeTo>::adopt(new FadeTo());
    a->setDuration(duration);
    a->to_ = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* t)
{
    FiniteTimeAction::startWithTarget(t);
    from_ = t->getOpacity();
}

void FadeTo::update(float t)
{
    // The end value is set directly, so rounding cannot leave it short. Before that fractions are
    // cut: 255 to 0 at t = 0.5 gives 127.
    if (target_)
        target_->setOpacity(t >= 1 ? to_ : lerpByte(from_, to_, t));
}

ActionPtr FadeTo::clone() const { return FadeTo::create(duration_, to_); }

RefPtr<FadeIn> FadeIn::create(float duration)
{
    auto a = RefPtr<FadeIn>::adopt(new FadeIn());
    a->setDuration(duration);
    // Only the end value is fixed; the fade begins at the opacity the node has when the action
    // starts, so a node already at 255 shows no change.
    a->to_ = 255;
    return a;
}

ActionPtr FadeIn::clone() const { return FadeIn::create(duration_); }

RefPtr<FadeOut> FadeOut::create(float duration)
{
    auto a = RefPtr<FadeOut>::adopt(new FadeOut());
    a->setDuration(duration);
    a->to_ = 0;
    return a;
}

ActionPtr FadeOut::clone() const { return FadeOut::create(duration_); }

// TintTo ---------------------------------------------------------------------

RefPtr<TintTo> TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    auto a = RefPtr<TintTo>::adopt(new TintTo());
    a->setDuration(duration);
    a->to_ = Color3B(r, g, b);
    return a;
}

void TintTo::startWithTarget(Node* t)
{
    FiniteTimeAction::startWithTarget(t);
    from_ = t->getColor();
}

void TintTo::update(float t)
{
    if (!target_)
        return;
    // The channels are blended one by one, each cut to a whole byte, and the exact colour is set
    // at the end.
    if (t >= 1)
        target_->setColor(to_);
    else
        target_->setColor(
            Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
}

ActionPtr TintTo::clone() const { return TintTo::create(duration_, to_.r, to_.g, to_.b); }

// RotateBy -------------------------------------------------------------------

RefPtr<RotateBy> RotateBy::create(float duration, float degrees)
{
    auto a = RefPtr<RotateBy>::adopt(new RotateBy());
    a->setDuration(duration);
    a->delta_ = degrees;
    return a;
}

void RotateBy::startWithTarget(Node* t)
{
    FiniteTimeAction::startWithTarget(t);
    // Taken anew at each start, so running the action again turns the node further by delta_.
    from_ = t->getRotation();
}

void RotateBy::update(float t)
{
    // Progress above 1 is held at 1, so the node never turns past delta_. The angle is not wrapped
    // here: 350 plus 20 is passed on as 370.
    if (target_)
        target_->setRotation(from_ + delta_ * (t >= 1 ? 1.0f : t));
}

ActionPtr RotateBy::clone() const { return RotateBy::create(duration_, delta_); }

// DelayTime ------------------------------------------------------------------

RefPtr<DelayTime> DelayTime::create(float duration)
{
    auto a = RefPtr<DelayTime>::adopt(new DelayTime());
    a->setDuration(duration);
    return a;
}

ActionPtr DelayTime::clone() const { return DelayTime::create(duration_); }

} // namespace eng
