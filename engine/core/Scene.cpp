/*
 * Builds the scene and layer nodes that screens are made of. Each init runs its base init first
 * and stops if that fails, then sizes the node from the director's design size, which must
 * therefore be set before a node is created. LayerColor goes through Layer::init, then replaces
 * the size and adds a fill.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"
#include "engine/render/DrawList.h"

namespace eng {

RefPtr<Scene> Scene::create() { return makeRef<Scene>(); }

bool Scene::init()
{
    if (!Node::init())
        return false;
    setContentSize(Director::getInstance()->getDesignSize());
    return true;
}

RefPtr<Layer> Layer::create() { return makeRef<Layer>(); }

bool Layer::init()
{
    if (!Node::init())
        return false;
    setContentSize(Director::getInstance()->getDesignSize());
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

RefPtr<LayerColor> LayerColor::create(Color4B color)
{
    Size s = Director::getInstance()->getDesignSize();
    return create(color, s.width, s.height);
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height)
{
    return adoptInit(new (std::nothrow) LayerColor(), &LayerColor::initWithColor, color, width, height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height)
{
    if (!Layer::init())
        return false;
    // Has to follow Layer::init, which would otherwise overwrite this size with the design size.
    setContentSize(Size(width, height));
    color_ = Color3B(color.r, color.g, color.b);
    opacity_ = color.a;
    return true;
}

void LayerColor::draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color)
{
    // opacity is the displayed opacity, which already includes the fill's own alpha.
    out.addRect(world, Rect(0, 0, contentSize_.width, contentSize_.height), Color4B(color, opacity));
}

} // namespace eng
