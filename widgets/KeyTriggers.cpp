/*
 * Ties a key to an on-screen button. pressOnKey() registers a key-release listener at the owner's
 * place in the scene graph, and the listener asks isPressable() afresh at each matching release,
 * so hiding or disabling the button later needs no call here. A release that does not press the
 * button is left to travel on to other listeners.
 */
#include "widgets/KeyTriggers.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Menu.h"

namespace widgets {

bool isPressable(const eng::MenuItem* button)
{
    if (!button || !button->isEnabled())
        return false;
    auto* running = eng::Director::getInstance()->getRunningScene();
    for (const eng::Node* node = button; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
        if (auto* menu = dynamic_cast<const eng::Menu*>(node); menu && !menu->isEnabled())
            return false;
        if (node == running)
            return true;
    }
    // Reached when the parent chain ends without meeting the running scene, so a detached button
    // counts as not pressable.
    return false;
}

bool pressOnKey(eng::Node* owner, eng::KeyCode key, eng::MenuItem* button)
{
    if (!owner || !button)
        return false;
    auto listener = eng::KeyListener::create();
    if (!listener)
        return false;
    // The listener holds the button; the owner's destruction removes the listener with it.
    listener->onKeyRelease = [key, held = eng::RefPtr<eng::MenuItem>(button)](eng::KeyCode code, eng::Event* event) {
        if (code != key || !isPressable(held.get()))
            return;
        event->stopPropagation();
        eng::RefPtr<eng::MenuItem> keep = held; // its callback may remove the popup and this listener
        keep->activate();
    };
    return eng::Director::getInstance()->getInputDispatcher()->addNodeListener(listener.get(), owner);
}

} // namespace widgets
