/*
 * Finds the box of pixels to redraw by comparing this frame's draw list with the one remembered
 * from the last update. entriesOf flattens a list into self-contained entries, each with the clip
 * in force, the texture's id and version and the pixels it can touch; update then skips the equal
 * entries at both ends and unites the boxes of what differs between. The answer is relative to the
 * previous call, so a renderer has to update once for each picture it keeps, in order, and
 * invalidate when that picture is lost.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace eng {

PixelBox unite(const PixelBox& a, const PixelBox& b)
{
    // Without these tests the empty box at 0,0 that update starts from would stretch the damage to
    // the frame's top-left corner.
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    const int r = std::max(a.x + a.w, b.x + b.w), btm = std::max(a.y + a.h, b.y + b.h);
    return PixelBox{l, t, r - l, btm - t};
}

PixelBox itemPixelBox(const FrameMapping& frame, const DrawItem& item, const PixelBox* clip, const PixelBox& whole)
{
    // Clips paint nothing themselves. A changed clip shows in the items drawn under it, whose
    // recorded clip differs.
    if (item.kind != DrawItem::Kind::Quad && item.kind != DrawItem::Kind::Rect)
        return PixelBox{0, 0, 0, 0};
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = frame.toPixels(item.corners[i]);
        minX = i ? std::min(minX, p.x) : p.x;
        maxX = i ? std::max(maxX, p.x) : p.x;
        minY = i ? std::min(minY, p.y) : p.y;
        maxY = i ? std::max(maxY, p.y) : p.y;
    }
    // Far off the frame (or not a number): only the frame matters.
    constexpr float kFar = 1e6f;
    // Negated so that a bound that is not a number also ends here. It has to come before the casts
    // below, as converting a float outside int's range is undefined.
    if (!(minX > -kFar && maxX < kFar && minY > -kFar && maxY < kFar))
        return clip ? intersect(whole, *clip) : whole;
    // Rounded outwards, then one pixel more: 10.2..20.7 covers 9..22.
    const int x0 = int(std::floor(minX)) - 1, y0 = int(std::floor(minY)) - 1;
    const int x1 = int(std::ceil(maxX)) + 1, y1 = int(std::ceil(maxY)) + 1;
    PixelBox box = intersect(whole, PixelBox{x0, y0, x1 - x0, y1 - y0});
    if (clip)
        box = intersect(*clip, box);
    return box;
}

bool snapsToWholePixels(const FrameMapping& frame, const DrawItem& item, PixelBox* pixels)
{
    if (item.kind != DrawItem::Kind::Quad && item.kind != DrawItem::Kind::Rect)
        return false;
    // *pixels is written only when the answer is true; the caller's box stays as it was otherwise.
    const QuadPixels q(frame, item.corners);
    // Exactly along the axes: the SDL renderer's edge lengths (hypot) are then the GL
    // renderer's (ux, -vy), and both cut the same floats to the same integers.
    if (q.uy != 0 || q.vx != 0 || !q.isUpright() || !q.isParallelogram())
        return false;
    if (item.kind == DrawItem::Kind::Quad && item.texture && !isWholePixelRect(item.source))
        return false;
    *pixels = wholePixelBox(q);
    return true;
}

bool FrameDamage::Entry::sameAs(const Entry& o) const
{
    const DrawItem& a = item;
    const DrawItem& b = o.item;
    // The clip counts even when the item itself is unchanged, since it decides which of its pixels
    // show.
    if (a.kind != b.kind || clipped != o.clipped || (clipped && !(clip == o.clip)))
        return false;
    switch (a.kind) {
    case DrawItem::Kind::PushClip:
        return a.clip == b.clip;
    case DrawItem::Kind::PopClip:
        return true;
    case DrawItem::Kind::Quad:
        // entriesOf has cleared the pointers, so the recorded id and version tell pictures apart.
        // Repainting the same texture changes its version and makes the items differ.
        if ((a.texture == nullptr) != (b.texture == nullptr) || textureId != o.textureId ||
            textureVersion != o.textureVersion || !(a.source == b.source))
            return false;
        break;
    case DrawItem::Kind::Rect:
        break;
    }
    if (!(a.color == b.color) || snapped != o.snapped)
        return false;
    // The corners are passed over here: a 20 pixel wide quad moving from x = 10.2 to 10.6 still
    // lands on pixel 10 and counts as the same.
    if (snapped)
        return pixels == o.pixels;
    for (int i = 0; i < 4; ++i)
        if (!(a.corners[i] == b.corners[i]))
            return false;
    return true;
}

std::vector<FrameDamage::Entry> FrameDamage::entriesOf(const DrawList& list, const FrameMapping& frame,
                                                       const PixelBox& whole, const Size* letterbox)
{
    std::vector<Entry> out;
    out.reserve(list.size());
    ClipStack clips;
    // Pushed before any item, so the list's own clips are cut to the design area as well.
    if (letterbox) // the renderers keep the scene inside the design area
        clips.push(frame, Rect(0, 0, letterbox->width, letterbox->height));
    for (const DrawItem& item : list.items()) {
        Entry e;
        e.item = item;
        if (item.kind == DrawItem::Kind::Quad && item.texture) {
            // Read while the texture is still alive; the entry outlives the list it came from.
            e.textureId = item.texture->id();
            e.textureVersion = item.texture->version();
        }
        if (const PixelBox* top = clips.top()) {
            e.clipped = true;
            // Copied, because the pointer leads into the stack's vector and the next push may move
            // it.
            e.clip = *top;
        }
        e.box = itemPixelBox(frame, item, clips.top(), whole);
        e.snapped = snapsToWholePixels(frame, item, &e.pixels);
        // Done after the entry is recorded: a clip takes effect from the item that follows it.
        if (item.kind == DrawItem::Kind::PushClip)
            clips.push(frame, item.clip);
        else if (item.kind == DrawItem::Kind::PopClip)
            clips.pop();
        e.item.texture = nullptr; // never read again: the list's textures may be gone by the next frame
        out.push_back(e);
    }
    return out;
}

PixelBox FrameDamage::update(const DrawList& list, Size design, int width, int height)
{
    const PixelBox whole{0, 0, width, height};
    const FrameMapping frame = FrameMapping::fitted(design, width, height);
    const bool letterboxed = designViewport(design, Size(float(width), float(height))).letterboxed;
    std::vector<Entry> now = entriesOf(list, frame, whole, letterboxed ? &design : nullptr);
    // Worked out before the members below are overwritten with this frame's values.
    const bool fresh = !valid_ || width != width_ || height != height_ || !(design == design_);
    std::vector<Entry> before = std::move(last_);
    last_ = std::move(now);
    valid_ = true;
    width_ = width;
    height_ = height;
    design_ = design;
    // Assumed whole for the early returns; the two partial outcomes at the end reset it.
    whole_ = true;
    if (fresh || width <= 0 || height <= 0)
        return whole;
    const std::vector<Entry>& a = before;
    const std::vector<Entry>& b = last_;
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head].sameAs(b[head]))
        ++head;
    // The letterbox's bars show a copy of the first item.
    if (letterboxed && head == 0 && !(a.empty() && b.empty()))
        return whole;
    std::size_t tail = 0;
    // Stopping at size minus head keeps an entry from being counted at both ends. With X before
    // and X, X now, head is 1 and tail stays 0, leaving one new entry in the middle.
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail].sameAs(b[b.size() - 1 - tail]))
        ++tail;
    PixelBox damage{0, 0, 0, 0};
    const std::size_t aMid = a.size() - head - tail, bMid = b.size() - head - tail;
    // Pairing by position keeps unchanged items between two moved ones out of the damage. The old
    // box is needed along with the new one, to repaint what the item uncovers.
    if (aMid == bMid) {
        // Item for item: a pixel that no differing pair touches sees the same items in order.
        for (std::size_t i = head; i < head + aMid; ++i)
            if (!a[i].sameAs(b[i]))
                damage = unite(unite(damage, a[i].box), b[i].box);
    } else {
        // The counts differ, so positions no longer match and the whole middle of both lists
        // counts. Inserting X into A, B, C after A gives head 1 and tail 2, and just X's box is
        // redrawn.
        for (std::size_t i = head; i < head + aMid; ++i)
            damage = unite(damage, a[i].box);
        for (std::size_t i = head; i < head + bMid; ++i)
            damage = unite(damage, b[i].box);
    }
    damage = intersect(whole, damage);
    // Also reached when the items that changed lie entirely off the frame or are clipped away.
    if (damage.empty()) {
        whole_ = false;
        return PixelBox{0, 0, 0, 0};
    }
    // Multiplied as floats so large frames cannot overflow int. On 1000x600 the limit is 300000
    // pixels, so a 700x500 box redraws everything.
    if (float(damage.w) * float(damage.h) > kWholeShare * float(width) * float(height))
        return whole;
    whole_ = false;
    return damage;
}

} // namespace eng
