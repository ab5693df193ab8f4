#pragma once
// Whether what a frame shows may have changed since the platform last drew one: node
// setters, children added or removed, actions stepping, label texts, scene changes and input
// mark it; the platform takes it before drawing and skips drawing and presenting a frame
// that nothing changed. A mark too many costs one frame; a missing mark leaves the window
// behind, so whatever changes what draws marks it. Engine thread only.
namespace eng {

class FrameChange {
public:
    static void mark() { changed_ = true; }
    static bool isMarked() { return changed_; }
    // The mark, cleared: marks made while the frame is drawn count for the next one.
    static bool take()
    {
        const bool was = changed_;
        changed_ = false;
        return was;
    }

private:
    static inline bool changed_ = true; // the first frame always draws
};

} // namespace eng
