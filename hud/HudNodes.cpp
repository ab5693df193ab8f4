/*
 * Turns numbers into text through a printf-style format, puts a system-font label on a parent, and
 * stops keys at an overlay. Both format overloads go through one template that measures the text
 * before writing it.
 */
#include "hud/HudNodes.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Label.h"

namespace hud {

namespace {

// As long as the text needs: a ten-digit count beside a caption must not be cut.
template <class... Args>
std::string formatted(const char* fmt, Args... args)
{
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    if (n <= 0)
        return "";
    // One byte more than the text, because snprintf also writes a closing zero; the resize drops
    // it again. "%02d" with 7 gives n = 2, a 3-byte buffer and the string "07".
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), fmt, args...);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

} // namespace

std::string format(const char* fmt, int a) { return formatted(fmt, a); }
std::string format(const char* fmt, int a, int b) { return formatted(fmt, a, b); }

eng::Label* addLabel(eng::Node* parent, const std::string& text, const char* font, float size, eng::Vec2 at, int z)
{
    auto l = eng::Label::createWithSystemFont(text, font, size);
    if (!l)
        return nullptr;
    l->setPosition(at);
    parent->addChild(l, z);
    // Borrowed: the parent keeps the label alive.
    return l.get();
}

bool holdKeysBelow(eng::Node* overlay)
{
    if (!overlay)
        return false;
    auto listener = eng::KeyListener::create();
    if (!listener)
        return false;
    auto hold = [](eng::KeyCode key, eng::Event* event) {
        if (key != eng::KeyCode::Back)
            event->stopPropagation();
    };
    listener->onKeyPress = hold;
    listener->onKeyRelease = hold;
    return eng::Director::getInstance()->getInputDispatcher()->addNodeListener(listener.get(), overlay);
}

} // namespace hud
