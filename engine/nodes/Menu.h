#pragma once
// Buttons. A menu is a scene-graph touch listener (swallowing): it claims a touch that
// begins on one of its enabled, visible items, shows that item selected while the touch
// is on it, and activates it when the touch ends on it.
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Node.h"

namespace eng {

class MenuItem;
using MenuCallback = std::function<void(MenuItem* sender)>;

// A menu item whose look is given by nodes: normal, selected and disabled images
// (any node; a missing selected or disabled image falls back to normal).
// The images are children at (0, 0) with anchor (0, 0); the item's content size is the
// normal image's size and its anchor is (0.5, 0.5), so its bounding box is its image's.
// createWithNode keeps the wrapped node's placement: the item takes the node's position,
// anchor and size, and the node moves inside the item to (0, 0) with anchor (0, 0).
class MenuItem : public Node {
public:
    static RefPtr<MenuItem> create(Node* normal, Node* selected, MenuCallback cb);
    static RefPtr<MenuItem> create(Node* normal, Node* selected, Node* disabled, MenuCallback cb);
    // From picture files (selected and disabled may be empty strings).
    static RefPtr<MenuItem> createWithFiles(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, MenuCallback cb);
    // A node wrapped as an item without images of its own (e.g. a dark layer that swallows touches).
    static RefPtr<MenuItem> createWithNode(Node* node, MenuCallback cb);
    bool initWithImages(Node* normal, Node* selected, Node* disabled, MenuCallback cb);
    const char* typeName() const override { return "MenuItem"; }
    void describe(NodeRecordWriter& out) const override;

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void activate();
    void setCallback(MenuCallback cb) { callback_ = std::move(cb); }
    // Whether a press does anything (a dark cover that only swallows taps does not).
    bool hasCallback() const { return static_cast<bool>(callback_); }
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_img_; }
    Node* getDisabledImage() const { return disabled_; }
    void setNormalImage(Node* n);
    void setSelectedImage(Node* n);
    void setDisabledImage(Node* n);
    // The item's rectangle in its parent's space (hit test).
    Rect rect() const;
    // Where a touch reaches the item, in its parent's space: rect() grown about its centre to at
    // least the minimum touch size on the scene (an empty item does not grow). The picture keeps
    // its size.
    Rect touchRect() const;
    // The smallest touch area of every item, in design units; (0, 0), the default, keeps rect().
    static void setMinimumTouchSize(Size size);
    static Size minimumTouchSize();

protected:
    void updateImagesVisibility();
    void placeImage(Node* image);
    Node* normal_ = nullptr;
    Node* selected_img_ = nullptr;
    Node* disabled_ = nullptr;
    bool enabled_ = true, selected_ = false;
    MenuCallback callback_;
};

// A menu: anchor (0, 0), position (0, 0), content size = the design size; its items are
// positioned in the menu's own space. Opacity and colour cascade to the items.
class Menu : public Node {
public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> create(std::initializer_list<MenuItem*> items);
    static RefPtr<Menu> createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);
    const char* typeName() const override { return "Menu"; }
    void onEnter() override;
    void onExit() override;

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);

protected:
    MenuItem* itemForTouch(Touch* touch) const;
    RefPtr<TouchListener> listener_;
    ListenerHandle registration_; // while on stage
    MenuItem* active_ = nullptr;
    RefPtr<MenuItem> activeHold_; // keeps the claimed item alive until the touch ends
    bool enabled_ = true;
};

} // namespace eng
