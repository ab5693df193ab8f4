#pragma once
// Scene (root of a screen) and the layer types screens are made of.
#include "engine/core/Node.h"

namespace eng {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

// A full-screen node (content size = the design size) that cascades opacity and colour.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }
};

// A layer filled with one RGBA colour, any size.
class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create(Color4B color); // full design size
    static RefPtr<LayerColor> create(Color4B color, float width, float height);
    bool initWithColor(Color4B color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }
    void draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color) override;
};

} // namespace eng
