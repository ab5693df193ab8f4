#pragma once
// A small engine demo used by `--start demo`, the end-to-end tests and the benchmarks
// while the game's screens are being built: a background colour layer, a picture, a
// label, a moving card and a one-button menu whose callback changes the label's text.
#include "engine/core/Application.h"
#include "engine/core/Events.h"
#include "engine/core/Scene.h"

namespace eng {
class Label;
class MenuItem;
class Sprite;
} // namespace eng

class DemoLayer : public eng::Layer {
public:
    static eng::RefPtr<DemoLayer> create();
    static eng::RefPtr<eng::Scene> scene();
    bool init() override;
    const char* typeName() const override { return "DemoLayer"; }

    // Where the parts are (design units); tests tap and measure them.
    static constexpr float kSpriteX = 120, kSpriteY = 400;
    static constexpr float kButtonX = 360, kButtonY = 400;
    static constexpr float kLabelX = 240, kLabelY = 640;
    static constexpr int kButtonTag = 10, kLabelTag = 11, kSpriteTag = 12, kMoverTag = 13;
    static constexpr const char* kSpriteFile = "card/card_1_1.png";
    static constexpr const char* kButtonFile = "card/card_0_0.png";
    static constexpr const char* kStartText = "Varnel demo";
    static constexpr const char* kTappedText = "tapped";

    eng::Label* label() const { return label_; }
    eng::Sprite* sprite() const { return sprite_; }
    eng::MenuItem* button() const { return button_; }
    int taps() const { return taps_; }

private:
    void onButton(eng::MenuItem* item);
    eng::Label* label_ = nullptr;
    eng::Sprite* sprite_ = nullptr;
    eng::MenuItem* button_ = nullptr;
    int taps_ = 0;
    eng::ListenerHandle backKey_;
};

// The application of `--start demo`: the display settings of the game, then the demo.
// The back key (released) ends it.
class DemoApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationScreenSizeChanged(int width, int height) override;
};
