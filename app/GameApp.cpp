#include "app/GameApp.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace {
std::string g_startTarget = "app";
}

GameApp::GameApp() = default;
GameApp::~GameApp() = default;

void GameApp::setStartTarget(const std::string& what) { g_startTarget = what; }
const std::string& GameApp::startTarget() { return g_startTarget; }
bool GameApp::isKnownStartTarget(const std::string& what) { return what == "app" || what == "classic"; }

void GameApp::initSurfaceAttributes() {}

bool GameApp::applicationDidFinishLaunching()
{
    auto* director = eng::Director::getInstance();
    director->setAnimationInterval(1.0 / 60);
    director->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::ExactFit);
    eng::logInfo("app", "start target %s: no game screens yet", g_startTarget.c_str());
    return true;
}

void GameApp::applicationDidEnterBackground() { eng::Director::getInstance()->stopAnimation(); }
void GameApp::applicationWillEnterForeground() { eng::Director::getInstance()->startAnimation(); }
void GameApp::applicationScreenSizeChanged(int, int) {}
