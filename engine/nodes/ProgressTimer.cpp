/*
 * Draws the left part of a sprite's picture, as wide as the current percentage. The sprite is not
 * added as a child: it is only held, and its texture, colour and opacity are read at each draw, so
 * its own position and scale have no effect.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>

#include "engine/core/FrameChange.h"
#include "engine/core/NodeRecordWriter.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"

namespace eng {

RefPtr<ProgressTimer> ProgressTimer::create(Sprite* sprite)
{
    return adoptInit(new (std::nothrow) ProgressTimer(), &ProgressTimer::initWithSprite, sprite);
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite_ = sprite;
    // The size is copied once, so a later resize of the sprite does not reach the bar.
    setContentSize(sprite ? sprite->getContentSize() : Size(0, 0));
    percent_ = 0;
    return true;
}

void ProgressTimer::setPercentage(float p)
{
    if (!(p >= 0)) // also NaN
        p = 0;
    percent_ = std::min(p, 100.f);
    FrameChange::mark();
}

void ProgressTimer::describe(NodeRecordWriter& out) const
{
    Node::describe(out);
    out.writeFloat("percent", percent_);
}

void ProgressTimer::draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color)
{
    Texture* tex = sprite_ ? sprite_->getTexture() : nullptr;
    const float f = percent_ / 100;
    if (!tex || f <= 0 || contentSize_.width <= 0 || contentSize_.height <= 0)
        return;
    // The sprite's own tint and opacity apply on top of the bar's.
    const Color3B sc = sprite_->getColor();
    const Color4B tint(std::uint8_t(color.r * sc.r / 255), std::uint8_t(color.g * sc.g / 255),
                       std::uint8_t(color.b * sc.b / 255), std::uint8_t(opacity * sprite_->getOpacity() / 255));
    // Texture and box are cut by the same fraction, so the picture is uncovered rather than
    // squeezed: at 25 percent a texture 200 wide shows its left 50 pixels on a quarter of the bar.
    out.addQuad(tex, Rect(0, 0, float(tex->width()) * f, float(tex->height())), world,
                Rect(0, 0, contentSize_.width * f, contentSize_.height), tint);
}

} // namespace eng
