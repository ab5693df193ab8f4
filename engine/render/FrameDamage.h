#pragma once
// The part of a frame that differs from the frame before it, found by comparing the two draw
// lists: a renderer that keeps its last picture redraws only that box. Items are compared
// with the clip in force at them and their texture's contents (id and version), so the
// answer needs no tracking in the scene graph; every pixel outside the box is drawn by the
// same items in the same order in both frames. An upright rectangle that every renderer puts
// on whole pixels (wholePixelBox) is compared by those pixels: a node gliding by a fraction of
// a pixel a frame changes the picture only in the frames where it lands on another pixel.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawGeometry.h"
#include "engine/render/DrawList.h"

namespace eng {

// The smallest box holding both (an empty one does not count).
PixelBox unite(const PixelBox& a, const PixelBox& b);

// The frame pixels an item can touch: its corners' bounds grown by a pixel (filtering and
// rounding), cut to the clip in force (null: none) and to the frame. Empty for clips.
PixelBox itemPixelBox(const FrameMapping& frame, const DrawItem& item, const PixelBox* clip, const PixelBox& whole);

// Whether the renderers draw this item on exactly the whole pixels *pixels, its corners'
// fractions aside: an unturned, unmirrored rectangle along the pixel axes (exactly), with a
// whole-texel source when textured.
bool snapsToWholePixels(const FrameMapping& frame, const DrawItem& item, PixelBox* pixels);

class FrameDamage {
public:
    // Above this share of the frame a partial redraw saves too little: the whole frame then.
    static constexpr float kWholeShare = 0.5f;

    // The box to redraw for this list over a frame of width x height pixels, and the list
    // remembered for the next call: empty when nothing changed, the whole frame on the first
    // call, after invalidate(), on a new frame size or design, or when the change is large.
    PixelBox update(const DrawList& list, Size design, int width, int height);
    // The next update redraws everything (a lost or resized surface, a picture shown elsewhere).
    void invalidate() { valid_ = false; }
    // Whether the last update's box is the whole frame.
    bool wasWhole() const { return whole_; }

private:
    struct Entry {
        DrawItem item;
        std::uint64_t textureId = 0, textureVersion = 0;
        PixelBox clip;
        bool clipped = false;
        PixelBox box;
        bool snapped = false; // drawn on `pixels`, whatever its corners' fractions
        PixelBox pixels;
        bool sameAs(const Entry& o) const;
    };
    static std::vector<Entry> entriesOf(const DrawList& list, const FrameMapping& frame, const PixelBox& whole,
                                        const Size* letterbox);

    std::vector<Entry> last_;
    Size design_;
    int width_ = 0, height_ = 0;
    bool valid_ = false, whole_ = false;
};

} // namespace eng
