/*
 * Turns touches into button presses. A MenuItem holds up to three image nodes and shows one of
 * them according to its enabled and selected state; a Menu owns one touch listener, registered
 * between onEnter() and onExit(), that follows a single touch at a time. The touch picks an item
 * when it begins, switches that item's pressed look as it moves on and off, and runs the callback
 * only if it ends on the item. Hit testing respects hidden ancestors and clipping scroll views,
 * and small items can have a touch area larger than their picture.
 */
#include "engine/nodes/Menu.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/NodeRecordWriter.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"

namespace eng {

namespace {

constexpr float kDefaultPadding = 5;

// The node itself counts too, and one hidden ancestor is enough to fail; a null node passes.
bool visibleWithAncestors(const Node* n)
{
    for (; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

// Scroll views clip what they hold: a point outside any of them shows nothing of the node.
bool insideClippingAncestors(const Node* n, Vec2 world)
{
    // Starts at the parent, so a node's own clipping is not considered. Nested views must all
    // contain the point, each tested in its own space.
    for (const Node* p = n->getParent(); p; p = p->getParent())
        if (auto* view = dynamic_cast<const ScrollView*>(p)) {
            const Size s = view->getViewSize();
            if (!Rect(0, 0, s.width, s.height).containsPoint(view->convertToNodeSpace(world)))
                return false;
        }
    return true;
}

} // namespace

// ---- MenuItem ----

RefPtr<MenuItem> MenuItem::create(Node* normal, Node* selected, MenuCallback cb)
{
    return create(normal, selected, nullptr, std::move(cb));
}

RefPtr<MenuItem> MenuItem::create(Node* normal, Node* selected, Node* disabled, MenuCallback cb)
{
    return adoptInit(new (std::nothrow) MenuItem(), &MenuItem::initWithImages, normal, selected, disabled,
                     std::move(cb));
}

RefPtr<MenuItem> MenuItem::createWithFiles(const std::string& normal, const std::string& selected,
                                           const std::string& disabled, MenuCallback cb)
{
    // The three RefPtrs keep the sprites alive until the item has taken them as children. An empty
    // selected or disabled name leaves that slot null, and the item falls back to the normal
    // image.
    RefPtr<Sprite> n = Sprite::create(normal);
    RefPtr<Sprite> s = selected.empty() ? nullptr : Sprite::create(selected);
    RefPtr<Sprite> d = disabled.empty() ? nullptr : Sprite::create(disabled);
    return create(n, s, d, std::move(cb));
}

RefPtr<MenuItem> MenuItem::createWithNode(Node* node, MenuCallback cb)
{
    if (!node)
        return create(nullptr, nullptr, nullptr, std::move(cb));
    // The item takes over the node's placement, so wrapping keeps it where it was.
    const Vec2 pos = node->getPosition(), anchor = node->getAnchorPoint();
    // This takes the node away from its old parent and resets its anchor and position to zero, so
    // both had to be read beforehand. The item is not put under the old parent; the caller adds it
    // where it belongs.
    RefPtr<MenuItem> item = create(node, nullptr, nullptr, std::move(cb));
    if (!item)
        return nullptr;
    item->setAnchorPoint(anchor);
    item->setPosition(pos);
    return item;
}

bool MenuItem::initWithImages(Node* normal, Node* selected, Node* disabled, MenuCallback cb)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    callback_ = std::move(cb);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItem::placeImage(Node* image)
{
    if (!image)
        return;
    if (image->getParent() != this) {
        // The old parent may hold the only reference, so this one keeps the node alive between its
        // removal and addChild().
        RefPtr<Node> hold(image);
        if (image->getParent())
            image->removeFromParentAndCleanup(false);
        addChild(image);
    }
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(0, 0);
}

void MenuItem::setNormalImage(Node* n)
{
    if (n == normal_)
        return;
    // One node may fill several slots, so the old image is removed only when no other slot still
    // uses it. The other two setters keep the same rule.
    if (normal_ && normal_ != selected_img_ && normal_ != disabled_)
        removeChild(normal_);
    normal_ = n;
    placeImage(n);
    // The normal image alone decides the item's size, with its scale included: 100 x 40 at scale
    // 0.5 gives 50 x 20. The size is read here once, so scaling the image later does not change
    // it.
    if (n)
        setContentSize(Size(n->getContentSize().width * n->getScaleX(), n->getContentSize().height * n->getScaleY()));
    else
        setContentSize(Size(0, 0));
    updateImagesVisibility();
}

void MenuItem::setSelectedImage(Node* n)
{
    if (n == selected_img_)
        return;
    if (selected_img_ && selected_img_ != normal_ && selected_img_ != disabled_)
        removeChild(selected_img_);
    selected_img_ = n;
    placeImage(n);
    updateImagesVisibility();
}

void MenuItem::setDisabledImage(Node* n)
{
    if (n == disabled_)
        return;
    if (disabled_ && disabled_ != normal_ && disabled_ != selected_img_)
        removeChild(disabled_);
    disabled_ = n;
    placeImage(n);
    updateImagesVisibility();
}

void MenuItem::updateImagesVisibility()
{
    // The normal image is the fallback: a disabled item without a disabled image still shows it,
    // as does a pressed item without a selected one.
    Node* shown = normal_;
    if (!enabled_ && disabled_)
        shown = disabled_;
    else if (enabled_ && selected_ && selected_img_)
        shown = selected_img_;
    // Hide all first and show one afterwards; as slots may share a node, hiding only the others
    // could hide the image that should be seen.
    for (Node* image : {normal_, selected_img_, disabled_})
        if (image)
            image->setVisible(false);
    if (shown)
        shown->setVisible(true);
}

void MenuItem::setEnabled(bool on)
{
    if (enabled_ == on)
        return;
    enabled_ = on;
    // Drops the pressed state, so the item does not look pressed when it is enabled again.
    if (!on)
        selected_ = false;
    updateImagesVisibility();
}

void MenuItem::selected()
{
    selected_ = true;
    updateImagesVisibility();
}

void MenuItem::unselected()
{
    selected_ = false;
    updateImagesVisibility();
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_)
        return;
    RefPtr<MenuItem> hold(this); // the callback may remove the item
    // Calling a copy keeps the running function valid even if callback_ changes during the call.
    MenuCallback cb = callback_;
    cb(this);
}

Rect MenuItem::rect() const { return getBoundingBox(); }

namespace {
Size gMinimumTouch;
} // namespace

void MenuItem::setMinimumTouchSize(Size size) { gMinimumTouch = size; }

Size MenuItem::minimumTouchSize() { return gMinimumTouch; }

Rect MenuItem::touchRect() const
{
    Rect r = rect();
    // An item with no area does not grow, so it can't catch touches where nothing is drawn.
    if (r.size.width <= 0 || r.size.height <= 0)
        return r;
    // The minimum holds on the scene: a scaled parent (a popup growing in) needs more of its units.
    Size wanted = gMinimumTouch;
    if (const Node* parent = getParent()) {
        // The scene size of one parent unit. At a parent scale of 0.5, a minimum of 44 becomes 88
        // parent units, and a picture 60 wide grows by 28, 14 on each side.
        const Size unit = parent->nodeToWorldTransform().applyToRect(Rect(0, 0, 1, 1)).size;
        // A parent scaled to zero would mean dividing by zero, so the minimum is then used
        // unconverted.
        if (unit.width > 0 && unit.height > 0)
            wanted = Size(wanted.width / unit.width, wanted.height / unit.height);
    }
    const float growW = std::max(0.0f, wanted.width - r.size.width);
    const float growH = std::max(0.0f, wanted.height - r.size.height);
    return Rect(r.origin.x - growW / 2, r.origin.y - growH / 2, r.size.width + growW, r.size.height + growH);
}

void MenuItem::describe(NodeRecordWriter& out) const
{
    Node::describe(out);
    if (auto* sprite = dynamic_cast<const Sprite*>(normal_))
        out.writeString("file", sprite->getFile());
    out.writeBool("enabled", enabled_);
    out.writeBool("selected", selected_);
    const Rect touch = touchRect();
    // The touch box is written only where it differs in size from the picture's box, and in scene
    // coordinates, hence the need for a parent.
    if (!(touch.size == rect().size) && getParent()) {
        const Rect scene = getParent()->nodeToWorldTransform().applyToRect(touch);
        out.writeBox("touch", scene.origin.x, scene.origin.y, scene.size.width, scene.size.height);
    }
}

// ---- Menu ----

RefPtr<Menu> Menu::create() { return createWithArray({}); }

RefPtr<Menu> Menu::create(std::initializer_list<MenuItem*> items)
{
    return createWithArray(std::vector<MenuItem*>(items));
}

RefPtr<Menu> Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    return adoptInit(new (std::nothrow) Menu(), &Menu::initWithArray, items);
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0, 0));
    setPosition(0, 0);
    setContentSize(Director::getInstance()->getDesignSize());
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // Null entries are skipped, and so is an item listed twice, since by the second time it is
    // already a child of this menu.
    for (MenuItem* item : items)
        if (item && item->getParent() != this)
            addChild(item);

    listener_ = TouchListener::create();
    listener_->setSwallowsTouches(true);
    listener_->onTouchBegin = [this](Touch* touch, Event*) {
        // While active_ is set, a second touch is refused, so one item at most is pressed.
        if (!enabled_ || !visibleWithAncestors(this) || active_)
            return false;
        MenuItem* item = itemForTouch(touch);
        if (!item)
            return false;
        active_ = item;
        // active_ is a plain pointer; this reference keeps the item alive if it is removed from
        // the menu during the touch.
        activeHold_ = item;
        item->selected();
        return true;
    };
    // The claimed item is on when the touch is over it, it is still ours and can act.
    auto stillOn = [this](Touch* touch) {
        // Tests the claimed item's whole touch area and does not look for a nearer item again, so
        // a finger sliding onto a neighbour within that area keeps this one pressed.
        MenuItem* item = active_;
        return item && item->getParent() == this && item->isEnabled() && visibleWithAncestors(item) &&
               item->touchRect().containsPoint(convertToNodeSpace(touch->getLocation())) &&
               insideClippingAncestors(this, touch->getLocation());
    };
    listener_->onTouchMove = [this, stillOn](Touch* touch, Event*) {
        if (!active_)
            return;
        const bool on = stillOn(touch);
        // Acts only on a change of state, so moves that stay on or off the item do not update its
        // images again.
        if (on && !active_->isSelected())
            active_->selected();
        else if (!on && active_->isSelected())
            active_->unselected();
    };
    listener_->onTouchEnd = [this, stillOn](Touch* touch, Event*) {
        if (!active_)
            return;
        RefPtr<MenuItem> item = activeHold_; // the callback may remove the item and the menu
        // Has to be worked out before active_ is cleared, because stillOn reads it.
        const bool on = stillOn(touch) && enabled_;
        // Cleared before the callback runs: if that takes the menu off the scene, onExit() finds
        // no active item left to handle.
        active_ = nullptr;
        activeHold_ = nullptr;
        item->unselected();
        if (on)
            item->activate(); // nothing of the menu is touched after this
    };
    // A cancelled touch restores the normal look and never runs the callback.
    listener_->onTouchCancel = [this](Touch*, Event*) {
        if (active_)
            active_->unselected();
        active_ = nullptr;
        activeHold_ = nullptr;
    };
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const
{
    if (!insideClippingAncestors(this, touch->getLocation()))
        return nullptr;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) { // front first
        auto* item = dynamic_cast<MenuItem*>(*it);
        // This first pass uses the plain picture box, so a picture under the finger wins over a
        // neighbour's enlarged area, even one in front of it.
        if (item && item->isEnabled() && item->isVisible() && item->rect().containsPoint(local))
            return item;
    }
    // Outside every picture: the item whose picture is nearest, among those whose grown touch
    // area holds the point (front first on a tie). A touch on a picture hits as it always did.
    MenuItem* nearest = nullptr;
    float best = 0;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isEnabled() || !item->isVisible() || !item->touchRect().containsPoint(local))
            continue;
        const Rect r = item->rect();
        // The distance to the box along x, zero when the point lies between its sides. For a box
        // from 10 to 50 and a point at 60 the candidates are -50, 0 and 10, giving 10. Squared
        // distances are enough for the comparison below.
        const float dx = std::max({r.minX() - local.x, 0.0f, local.x - r.maxX()});
        const float dy = std::max({r.minY() - local.y, 0.0f, local.y - r.maxY()});
        const float d = dx * dx + dy * dy;
        if (!nearest || d < best) {
            nearest = item;
            best = d;
        }
    }
    return nearest;
}

void Menu::onEnter()
{
    Node::onEnter();
    // The check avoids adding a listener that is already registered. The returned registration is
    // kept because onExit() ends it by resetting it.
    if (listener_ && !listener_->isRegistered())
        registration_ = Director::getInstance()->getInputDispatcher()->addScopedNodeListener(listener_, this);
}

void Menu::onExit()
{
    registration_.reset();
    // An item held while the menu leaves the scene is released without being activated, so it does
    // not come back looking pressed.
    if (active_)
        active_->unselected();
    active_ = nullptr;
    activeHold_ = nullptr;
    Node::onExit();
}

void Menu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }

void Menu::alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    // Starting at -padding cancels the padding added after the last child. Widths of 40 and 60
    // with padding 5 give -5 + 45 + 65 = 105.
    float width = -padding;
    for (Node* child : getChildren())
        width += child->getContentSize().width * child->getScaleX() + padding;
    // The row is centred on the menu's own origin, so the menu's position decides where its middle
    // lies. In the same example x starts at -52.5 and the children land at -32.5 and 22.5.
    float x = -width / 2;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        // Places the child's centre, which relies on the (0.5, 0.5) anchor that initWithImages()
        // gives items; a child with another anchor would be shifted.
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    float height = -padding;
    for (Node* child : getChildren())
        height += child->getContentSize().height * child->getScaleY() + padding;
    // Starts at the top and works down, so the first child is the highest. Heights of 40 and 60
    // with padding 5 start at 52.5 and put the children at 32.5 and -22.5.
    float y = height / 2;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

} // namespace eng
