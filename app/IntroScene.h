#pragma once
// The maker's logo on white for about three seconds; then the main menu, or the more-games
// screen when its catalogue is ready.
#include "engine/core/Scene.h"

class IntroScene : public eng::Layer {
public:
    static constexpr const char* kTimerKey = "introTimer";
    static constexpr float kTickSeconds = 1.0f;

    // A scene holding a new intro layer; without the layer when it cannot be made.
    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<IntroScene> create();
    bool init() override;
    const char* typeName() const override { return "IntroScene"; }

    // Once a second: the third call ends the intro.
    void timer(float dt);

    // 1 from construction; 0 once the intro has finished (the timer then does nothing).
    int introTick = 1;
};
