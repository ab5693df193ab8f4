#pragma once
// The GDPR scene at start: the consent popup when the consent manager asks for it, else
// straight on to the intro. Agree leads to the intro; any key ends the application, leaving
// the question open for the next start.
#include <bitset>

#include "engine/core/Events.h"
#include "engine/core/Scene.h"

namespace eng {
class MenuItem;
class Sprite;
} // namespace eng

class GdprScene : public eng::Layer {
public:
    GdprScene() = default; // through create()
    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<GdprScene> create();
    bool init() override;
    const char* typeName() const override { return "GdprScene"; }

    void viewGdprPopup(float dt);
    void sceneChange(float dt);
    void ButtonCallback(eng::MenuItem* sender);

    // Button ids; a released key counts as kKeyReleased.
    static constexpr int kKeyReleased = 0;
    static constexpr int kLearnMore = 1;
    static constexpr int kAgree = 2;
    static constexpr const char* kSceneChangeKey = "sceneChange";
    static constexpr float kSceneChangeDelay = 0.01f;

protected:
    eng::ListenerHandle keyListener;

private:
    void press(int id);
    // Keys whose press this scene saw: a release counts only after its own press, so a key
    // held from before (a window switch, say) does not end the application.
    std::bitset<32> pressedKeys_; // by KeyCode
};
