/*
 * Draws a picture stretched to the node's size while its corners keep theirs, by cutting it into
 * three columns and three rows. Loading fixes the used rectangle and the centre part; draw works
 * out the cuts and their places anew from the current content size, so resizing the node needs no
 * further call.
 */
#include <algorithm>

#include "engine/core/NodeRecordWriter.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"

namespace eng {

RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& file, Rect rect, Rect capInsets)
{
    return adoptInit(new (std::nothrow) Scale9Sprite(), &Scale9Sprite::initWithFile, file, rect, capInsets);
}

RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& file, Rect capInsets)
{
    // The empty rectangle makes initWithFile use the whole texture.
    return create(file, Rect(), capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file, Rect rect, Rect capInsets)
{
    if (!Node::init())
        return false;
    file_ = file;
    texture_ = TextureCache::getInstance()->addImage(file); // logs once when missing
    const Size whole = texture_ ? texture_->size() : Size(0, 0);
    rect_ = (rect.size.width <= 0 || rect.size.height <= 0) ? Rect(0, 0, whole.width, whole.height) : rect;
    insets_ = capInsets;
    // No centre given: the middle third in each direction.
    if (insets_.size.width <= 0 || insets_.size.height <= 0)
        insets_ = Rect(rect_.size.width / 3, rect_.size.height / 3, rect_.size.width / 3, rect_.size.height / 3);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The node starts at the picture's natural size; a caller stretches it by setting another
    // content size afterwards.
    setContentSize(rect_.size);
    return true;
}

void Scale9Sprite::describe(NodeRecordWriter& out) const
{
    Node::describe(out);
    out.writeString("file", file_);
}

void Scale9Sprite::draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color)
{
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0)
        return;
    // Source columns and rows (top-left origin, relative to the used rectangle).
    const float left = std::clamp(insets_.minX(), 0.f, rect_.size.width);
    // Each part is limited to what the parts before it leave, so the three widths are never
    // negative and add up to the rectangle. In a picture 30 wide, a centre starting at 20 and 15
    // wide is cut to 10, and the right part gets 0.
    const float centreW = std::clamp(insets_.size.width, 0.f, rect_.size.width - left);
    const float right = rect_.size.width - left - centreW;
    const float top = std::clamp(insets_.minY(), 0.f, rect_.size.height);
    const float centreH = std::clamp(insets_.size.height, 0.f, rect_.size.height - top);
    const float bottom = rect_.size.height - top - centreH;

    // Destination: the edges keep their size and the centre stretches; when the box is
    // smaller than the edges, the edges shrink in proportion.
    const Size box = contentSize_;
    float sideScaleX = 1, sideScaleY = 1;
    // Edges of 30 and 10 in a box 20 wide give a scale of 0.5, so they are drawn 15 and 5 wide and
    // nothing is left for the centre.
    if (left + right > box.width && left + right > 0)
        sideScaleX = box.width / (left + right);
    if (top + bottom > box.height && top + bottom > 0)
        sideScaleY = box.height / (top + bottom);
    const float dl = left * sideScaleX, dr = right * sideScaleX;
    const float dt = top * sideScaleY, db = bottom * sideScaleY;
    const float dcw = std::max(0.f, box.width - dl - dr), dch = std::max(0.f, box.height - dt - db);

    const float srcX[3] = {rect_.minX(), rect_.minX() + left, rect_.minX() + left + centreW};
    const float srcW[3] = {left, centreW, right};
    const float srcY[3] = {rect_.minY(), rect_.minY() + top, rect_.minY() + top + centreH}; // top to bottom
    const float srcH[3] = {top, centreH, bottom};
    const float dstX[3] = {0, dl, dl + dcw};
    const float dstW[3] = {dl, dcw, dr};
    // With edges of 10 and a box 50 high, the rows start at 40, 10 and 0.
    const float dstY[3] = {db + dch, db, 0}; // bottom-left origin: the top row is highest
    const float dstH[3] = {dt, dch, db};
    const Color4B tint(color, opacity);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Parts without area are skipped, such as the right column when the centre reaches the
            // picture's edge, or the centre when the box is too small.
            if (srcW[col] <= 0 || srcH[row] <= 0 || dstW[col] <= 0 || dstH[row] <= 0)
                continue;
            out.addQuad(texture_.get(), Rect(srcX[col], srcY[row], srcW[col], srcH[row]), world,
                        Rect(dstX[col], dstY[row], dstW[col], dstH[row]), tint);
        }
}

} // namespace eng
