#pragma once
// The game's application object: display settings, start-up and the first screen,
// background and foreground, screen-size changes and the shutdown steps.
#include <string>

#include "engine/core/Application.h"
#include "engine/platform/AppIdentity.h"

class GameApp : public eng::Application {
public:
    GameApp();
    ~GameApp() override;
    void initSurfaceAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationScreenSizeChanged(int width, int height) override;

    // Who the game is (title, data folder, user agent, log variable, design size, fonts);
    // the host hands it to the platform before the application starts.
    static eng::AppIdentity identity();

    // What the command line asked to open after the start-up steps: "app" (the whole
    // start-up sequence) or a screen's start target (app/ScreenTable.cpp: "classic",
    // "stage:N", ...). Set by the host before the application starts.
    static void setStartTarget(const std::string& what);
    static const std::string& startTarget();
    // The classic deal the command line asked for (0: none): the first classic game deals it.
    static void setStartDeal(unsigned number);
    // Whether a start target names a screen this build can open.
    static bool isKnownStartTarget(const std::string& what);

    // The settings the game ships with (an asset): defaults for keys the player's store lacks.
    static constexpr const char* kDefaultSettings = "default_settings.plist";
};
