/*
 * Moves a highlight ring over a node's pressable buttons by key and presses the one it stands on.
 * walkFocus ties a key listener to the owner, and the listener's closure holds the Walk with the
 * ring and the settings. Each Tab or arrow key gathers the targets afresh, sorts them by place and
 * moves the ring; a press looks the ring's target up in such a fresh list. The ring is a tagged
 * child of the owner, which is how hideFocus and focusedNode reach it without the Walk.
 */
#include "widgets/FocusWalk.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "widgets/KeyTriggers.h"

namespace widgets {

namespace {

constexpr const char* kRingPicture = "game/game_img_focus.png";
// hideFocus and focusedNode look the ring up by this tag, so it must differ from the tags of the
// owner's other children.
constexpr int kRingTag = 0x0F0C;
constexpr int kRingZ = 10000;
constexpr float kRingMargin = 4;
constexpr float kSameRow = 12; // centres this close in height are one row

// The ring knows what it stands on.
class FocusRing : public eng::Scale9Sprite {
public:
    static eng::RefPtr<FocusRing> create()
    {
        auto ring = eng::adoptInit(new (std::nothrow) FocusRing(), &FocusRing::initWithFile, std::string(kRingPicture),
                                   eng::Rect(), eng::Rect(12, 12, 40, 68));
        return ring;
    }
    const char* typeName() const override { return "FocusRing"; }
    // A counted reference, so the address that step and press compare cannot be reused by a new
    // node while the ring points at it.
    eng::RefPtr<eng::Node> target;
};

// The node's box in world units.
eng::Rect worldBox(const eng::Node* node)
{
    const eng::Size s = node->getContentSize();
    const eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(0, 0));
    const eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(s.width, s.height));
    // A node mirrored by a negative scale swaps its corners; min and fabs still give the lower
    // left corner and a positive size.
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

eng::Vec2 centreOf(const eng::Rect& r)
{
    return eng::Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
}

// A button slid out of the window (a shut side bar's) is not there to press.
bool isOnScreen(const eng::Node* node)
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const eng::Vec2 c = centreOf(worldBox(node));
    return c.x >= 0 && c.y >= 0 && c.x <= win.width && c.y <= win.height;
}

// Goes depth first. A hidden node ends its whole branch, while a button that fails the test below
// still has its children searched.
void collectButtons(eng::Node* node, std::vector<FocusTarget>& out)
{
    if (!node->isVisible())
        return;
    // The callback test drops items made without one, such as the layers of addDarkCover.
    if (auto* item = dynamic_cast<eng::MenuItem*>(node);
        item && item->hasCallback() && isPressable(item) && isOnScreen(item)) {
        // The press closure holds the button, so it outlives a removal from its menu for as long
        // as the target list exists.
        eng::RefPtr<eng::MenuItem> held(item);
        out.push_back({item, [held] { held->activate(); }});
    }
    for (eng::Node* child : node->getChildren())
        collectButtons(child, out);
}

struct Walk {
    eng::Node* owner = nullptr; // the listener goes with it
    eng::RefPtr<eng::MenuItem> defaultButton;
    FocusTargets targets;
    FocusKeys keys = FocusKeys::TabsAndArrows;
    std::function<void()> onShown;
    eng::RefPtr<FocusRing> ring;

    // Built anew for each use, so buttons shown, hidden or disabled since the last key are taken
    // into account.
    std::vector<FocusTarget> current() const
    {
        std::vector<FocusTarget> list = targets ? targets() : pressableButtonsUnder(owner);
        sortInVisualOrder(list);
        return list;
    }
    // The parent test covers a ring that was taken off the owner while this walk still holds it:
    // it counts as hidden, and showOn adds it back.
    bool shown() const { return ring && ring->getParent() == owner && ring->isVisible() && ring->target; }

    void showOn(eng::Node* node)
    {
        if (!ring) {
            ring = FocusRing::create();
            if (!ring)
                return;
        }
        if (ring->getParent() != owner) {
            ring->removeFromParent();
            owner->addChild(ring, kRingZ, kRingTag);
        }
        ring->target = node;
        const eng::Rect box = worldBox(node);
        // The button may sit deep under other parents, so its box goes through world space into
        // the owner's, where the ring lives.
        const eng::Vec2 low = owner->convertToNodeSpace(box.origin);
        const eng::Vec2 high =
            owner->convertToNodeSpace(eng::Vec2(box.origin.x + box.size.width, box.origin.y + box.size.height));
        // The margin counts on both sides: a box of 100 by 40 in owner units gets a ring of 108 by
        // 48.
        ring->setContentSize(
            eng::Size(std::fabs(high.x - low.x) + 2 * kRingMargin, std::fabs(high.y - low.y) + 2 * kRingMargin));
        ring->setPosition(eng::Vec2((low.x + high.x) / 2, (low.y + high.y) / 2));
        ring->setVisible(true);
    }

    // Next (+1) or previous (-1); the first key shows the ring where it starts.
    bool step(int direction)
    {
        const std::vector<FocusTarget> list = current();
        if (list.empty())
            return false;
        // No match means the ring is hidden or its target can no longer be pressed; either way the
        // walk starts over at the default button, or at the first target when the default is not
        // in the list.
        auto at = std::find_if(list.begin(), list.end(),
                               [this](const FocusTarget& t) { return shown() && t.node == ring->target.get(); });
        if (at == list.end()) {
            auto start = std::find_if(list.begin(), list.end(),
                                      [this](const FocusTarget& t) { return t.node == defaultButton.get(); });
            showOn(start != list.end() ? start->node : list.front().node);
            // Runs too when a visible ring had lost its target and is placed anew, but not on an
            // ordinary move.
            if (onShown)
                onShown();
            return true;
        }
        const long n = static_cast<long>(list.size());
        // Adding n keeps the left side of % from going negative: with 4 targets, -1 from index 0
        // gives 3, and +1 from index 3 gives 0.
        const long i = ((at - list.begin()) + direction + n) % n;
        showOn(list[static_cast<std::size_t>(i)].node);
        return true;
    }

    // False means nothing was pressed, and the key goes on to other listeners.
    bool press()
    {
        if (!shown()) {
            if (!defaultButton || !isPressable(defaultButton.get()))
                return false;
            eng::RefPtr<eng::MenuItem> keep = defaultButton; // its callback may remove the popup
            keep->activate();
            return true;
        }
        // Searching the fresh list again keeps a button from being pressed once it has been
        // disabled or hidden under the ring.
        for (const FocusTarget& t : current())
            if (t.node == ring->target.get() && t.press) {
                const std::function<void()> press = t.press; // may remove the owner and this walk
                press();
                return true;
            }
        return false;
    }

    // The result tells the listener whether to stop the key; true also covers a step that lands on
    // the same, single target.
    bool onKey(eng::KeyCode key)
    {
        if (keys == FocusKeys::TabsOnly) {
            if (key == eng::KeyCode::Tab || key == eng::KeyCode::BackTab)
                return step(key == eng::KeyCode::Tab ? +1 : -1);
            // Without the ring, Enter is left alone here, so the default button is not pressed in
            // this mode.
            return (key == eng::KeyCode::Enter || key == eng::KeyCode::Space) && shown() && press();
        }
        switch (key) {
        case eng::KeyCode::Tab:
        case eng::KeyCode::Right:
        case eng::KeyCode::Down:
            return step(+1);
        case eng::KeyCode::BackTab:
        case eng::KeyCode::Left:
        case eng::KeyCode::Up:
            return step(-1);
        case eng::KeyCode::Enter:
            return press();
        case eng::KeyCode::Space:
            // Unlike Enter, Space never falls back to the default button.
            return shown() && press();
        default:
            return false;
        }
    }
};

} // namespace

std::vector<FocusTarget> pressableButtonsUnder(eng::Node* root)
{
    std::vector<FocusTarget> out;
    if (root)
        collectButtons(root, out);
    return out;
}

// Measures each box once before sorting, then refills the caller's vector. Targets without a node
// are dropped first, since worldBox reads the node.
void sortInVisualOrder(std::vector<FocusTarget>& targets)
{
    std::erase_if(targets, [](const FocusTarget& t) { return t.node == nullptr; });
    std::vector<std::pair<eng::Vec2, FocusTarget>> placed;
    // std::move is only a cast here: the target is moved inside emplace_back, after t.node has
    // been read for the centre.
    for (FocusTarget& t : targets)
        placed.emplace_back(centreOf(worldBox(t.node)), std::move(t));
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (std::fabs(a.first.y - b.first.y) > kSameRow)
            return a.first.y > b.first.y; // higher first
        return a.first.x < b.first.x;
    });
    targets.clear();
    for (auto& p : placed)
        targets.push_back(std::move(p.second));
}

bool walkFocus(eng::Node* owner, eng::MenuItem* defaultButton, FocusTargets targets, FocusKeys keys,
               std::function<void()> onShown)
{
    if (!owner)
        return false;
    auto listener = eng::KeyListener::create();
    if (!listener)
        return false;
    // Shared because the listener's closure has to be copyable and keeps the walk alive after this
    // function returns.
    auto walk = std::make_shared<Walk>();
    walk->owner = owner;
    walk->defaultButton = defaultButton;
    walk->targets = std::move(targets);
    walk->keys = keys;
    walk->onShown = std::move(onShown);
    listener->onKeyRelease = [walk](eng::KeyCode key, eng::Event* event) {
        std::shared_ptr<Walk> keep = walk; // a press may remove the owner and this listener
        if (keep->onKey(key))
            event->stopPropagation();
    };
    return eng::Director::getInstance()->getInputDispatcher()->addNodeListener(listener.get(), owner);
}

// Leaves the ring attached with its old target; being invisible is enough for the next walking key
// to start over.
void hideFocus(const eng::Node* owner)
{
    if (auto* ring = owner ? dynamic_cast<FocusRing*>(owner->getChildByTag(kRingTag)) : nullptr)
        ring->setVisible(false);
}

eng::Node* focusedNode(const eng::Node* owner)
{
    if (!owner)
        return nullptr;
    // The cast yields null both for no child and for a child of another type with the same tag.
    auto* ring = dynamic_cast<FocusRing*>(owner->getChildByTag(kRingTag));
    return ring && ring->isVisible() ? ring->target.get() : nullptr;
}

} // namespace widgets
