/*
 * Draws one texture as a single quad. Creation from a file or a texture ends in initWithTexture,
 * whose setTexture call also sets the content size that draw later fills. Without a texture
 * nothing is drawn.
 */
#include "engine/nodes/Sprite.h"

#include "engine/core/NodeRecordWriter.h"
#include "engine/render/DrawList.h"

namespace eng {

RefPtr<Sprite> Sprite::create(const std::string& file)
{
    return adoptInit(new (std::nothrow) Sprite(), &Sprite::initWithFile, file);
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture)
{
    return adoptInit(new (std::nothrow) Sprite(), &Sprite::initWithTexture, texture);
}

RefPtr<Sprite> Sprite::create() { return createWithTexture(nullptr); }

bool Sprite::initWithFile(const std::string& file)
{
    // A picture that cannot be loaded still gives a (0 x 0) sprite; the cache logs it once.
    file_ = file;
    return initWithTexture(TextureCache::getInstance()->addImage(file));
}

bool Sprite::initWithTexture(Texture* texture)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture* t)
{
    texture_ = t;
    // Replaces any size set earlier.
    setContentSize(t ? t->size() : Size(0, 0));
}

void Sprite::describe(NodeRecordWriter& out) const
{
    Node::describe(out);
    out.writeString("file", file_);
}

void Sprite::draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color)
{
    if (!texture_ || contentSize_.width <= 0 || contentSize_.height <= 0)
        return;
    const Size s = contentSize_;
    // Mirrored by a negative width from the right edge: 40 wide runs x from 40 to 0, within the
    // same bounds.
    const Rect local = flipX_ ? Rect(s.width, 0, -s.width, s.height) : Rect(0, 0, s.width, s.height);
    // The whole texture is the source, so another content size stretches it.
    out.addQuad(texture_.get(), Rect(0, 0, float(texture_->width()), float(texture_->height())), world, local,
                Color4B(color, opacity));
}

} // namespace eng
