/*
 * Records drawing as a flat list of items, appended in call order. Corners are transformed as they
 * are added, so the list carries no matrices, while clip rectangles go in unchanged as markers
 * between the items they enclose.
 */
#include "engine/render/DrawList.h"

namespace eng {
namespace {
// Keeps four separate points because a rotated rectangle no longer fits a Rect; their order is the
// one DrawItem documents.
void setCorners(DrawItem& item, const Affine& world, const Rect& local)
{
    item.corners[0] = world.apply({local.minX(), local.minY()});
    item.corners[1] = world.apply({local.maxX(), local.minY()});
    item.corners[2] = world.apply({local.maxX(), local.maxY()});
    item.corners[3] = world.apply({local.minX(), local.maxY()});
}
} // namespace

void DrawList::addQuad(const Texture* tex, const Rect& source, const Affine& world, const Rect& local, Color4B color)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    // A plain pointer: the texture must stay alive until the list has been consumed.
    item.texture = tex;
    item.source = source;
    item.color = color;
    setCorners(item, world, local);
    items_.push_back(item);
}

void DrawList::addRect(const Affine& world, const Rect& local, Color4B color)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.color = color;
    setCorners(item, world, local);
    items_.push_back(item);
}

void DrawList::pushClip(const Rect& designRect)
{
    DrawItem item;
    item.kind = DrawItem::Kind::PushClip;
    item.clip = designRect;
    items_.push_back(item);
}

void DrawList::popClip()
{
    DrawItem item;
    item.kind = DrawItem::Kind::PopClip;
    items_.push_back(item);
}

} // namespace eng
