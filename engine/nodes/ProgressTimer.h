#pragma once
#include "engine/core/Node.h"

namespace eng {

class Sprite;

// A horizontal bar that shows its picture filled from the left up to `percent`.
class ProgressTimer : public Node {
public:
    static RefPtr<ProgressTimer> create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    const char* typeName() const override { return "ProgressTimer"; }
    void describe(NodeRecordWriter& out) const override;
    void draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color) override;
    void setPercentage(float p); // clamped to 0..100
    float getPercentage() const { return percent_; }
    Sprite* getSprite() const { return sprite_.get(); }

protected:
    RefPtr<Sprite> sprite_;
    float percent_ = 0;
};

} // namespace eng
