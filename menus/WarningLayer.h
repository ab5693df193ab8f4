#pragma once
// A short message strip over the board that fades out by itself: no more hints, the
// card cannot be moved, or not enough room for the move.
#include <string>

#include "engine/core/Scene.h"

// A fixed underlying type: a number from outside the table (a caller's mistake) is still a value.
enum _warningmsg : int {
    Warning_NotHint = 0,
    Warning_DontMove = 1,
    Warning_NotSpaceCell = 2,
};

class WarningLayer : public eng::Layer {
public:
    static eng::RefPtr<WarningLayer> createWithWarningMsg(_warningmsg msg);
    bool initWithWarningMsg(_warningmsg msg);
    // The same strip with a text of the caller's (the host's notices).
    static eng::RefPtr<WarningLayer> createWithText(const std::string& text, float fontSize);
    bool initWithText(const std::string& text, float fontSize);
    const char* typeName() const override { return "WarningLayer"; }
    void removeLayer();

    // Seconds from creation until the layer removes itself.
    static constexpr float kLifetime = 1.5f;
};
