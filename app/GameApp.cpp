#include "app/GameApp.h"

#include <cstdlib>

#include "app/FirstScreen.h"
#include "app/ScreenTable.h"
#include "app/bridge/hNetworkMessage.h"
#include "consent/GdprManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Menu.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"
#include "widgets/Screens.h"

namespace {

std::string g_startTarget = "app";
unsigned g_startDeal = 0;

constexpr const char* kTitle = "Varnel";
constexpr float kDesignWidth = 480;
// Every button takes a touch at least 44 CSS pixels square on the narrowest page the game
// supports, 360 pixels wide, where the design shows at 0.75: 44 / 0.75 = 58.7 design units.
constexpr float kMinimumTouch = 59;
constexpr float kDesignHeight = 800;
// The reference sizes of the content-scale rule; all equal to the design size.
constexpr eng::Size kSmall(480, 800), kMedium(480, 800), kLarge(480, 800);

// "stage:N" (the stage game's start target) with N a whole positive number; 0 otherwise.
int stageOfTarget(const std::string& what)
{
    const ScreenRow* stage = screenRowOf(Screen::StageGame);
    if (!stage || !stage->startTarget || !stage->targetTakesNumber)
        return 0;
    const std::string prefix = stage->startTarget;
    if (what.compare(0, prefix.size(), prefix) != 0 || what.size() == prefix.size() || what.size() > prefix.size() + 9)
        return 0;
    int n = 0;
    for (std::size_t i = prefix.size(); i < what.size(); ++i) {
        if (what[i] < '0' || what[i] > '9')
            return 0;
        n = n * 10 + (what[i] - '0');
    }
    return n;
}

// Picks a reference size by frame height, then takes the smaller of its two ratios to the design
// size. With all three references at 480 x 800, both ratios are 1, so the factor is 1 for any
// frame.
float contentScaleFor(eng::Size frame)
{
    const auto factor = [](eng::Size ref) {
        const float byHeight = ref.height / kDesignHeight, byWidth = ref.width / kDesignWidth;
        return byHeight < byWidth ? byHeight : byWidth;
    };
    if (frame.height > kMedium.height)
        return factor(kLarge);
    if (frame.height > kSmall.height)
        return factor(kMedium);
    return factor(kSmall);
}

// Whether the player must be asked for GDPR consent; asked on every start, before the
// agreement decision, so that the consent state is kept up to date even when the agreement
// screen comes first.
bool gdprConsentNeeded()
{
    GdprManager* consent = GdprManager::getInstance();
    // Without a manager the answer is no, so start-up goes on without the consent scene.
    return consent && consent->checkGdprOn();
}

// The first screen of a whole start-up: the agreement, the GDPR scene or the intro.
Screen decideFirstScreen(bool gdprAnswer)
{
    hGameControl* control = hGameControl::shareInstance();
    const int language = hNetworkMessage::SharedInstance()->languageCode.load();
    auto* files = eng::Files::getInstance();
    // The && keeps the file system untouched unless the marker can change the outcome; otherwise
    // false is passed on and chooseFirstScreen does not read it.
    const bool marker = agreementMarkerMatters(language, control->isAgreed) &&
                        files->isFileExist(files->writableFolder() + kAgreedMarkerFile);
    const FirstScreenChoice choice = chooseFirstScreen(language, control->isAgreed, marker, gdprAnswer);
    if (choice.setAgreedFlag)
        control->etcGameData_Save(eSaveKind_Agree, 1);
    return choice.screen;
}

eng::RefPtr<eng::Scene> firstScene(const std::string& target, bool gdprAnswer)
{
    if (target == "app")
        return screens::make(decideFirstScreen(gdprAnswer));
    // A screen named by its start target opens after the start-up steps that come before the
    // choice of the first screen.
    if (const ScreenRow* named = screenOfStartTarget(target))
        return screens::make(named->screen);
    const int stage = stageOfTarget(target);
    if (stage < 1)
        return screens::make(Screen::ClassicGame);
    auto* control = hGameControl::shareInstance();
    if (control->isStagePlayable(stage))
        return screens::make(Screen::StageGame, stage);
    if (stage <= control->stageCount)
        eng::logWarn("app", "start target %s: stage %d cannot be played; opening the stage select", target.c_str(),
                     stage);
    else
        eng::logWarn("app", "start target %s is not a stage of 1..%d; opening the stage select", target.c_str(),
                     control->stageCount);
    return screens::make(Screen::StageSelect);
}

} // namespace

GameApp::GameApp() = default;

GameApp::~GameApp()
{
    // One reference each; the last release clears the singleton.
    hNetworkMessage::SharedInstance()->release();
    hGameControl::shareInstance()->release();
    hSound::sharedInstand()->release();
    eng::Audio::getInstance()->end();
    GdprManager::purgeGdprManager();
}

eng::AppIdentity GameApp::identity()
{
    eng::AppIdentity id;
    id.title = kTitle;
    id.dataFolder = "varnel";
    id.userAgent = kTitle;
    id.logVariable = "VARNEL_LOG";
    id.designSize = eng::Size(kDesignWidth, kDesignHeight);
    id.defaultFont = "Helvetica";
    // The game's font names drawn with the families the project installs.
    id.fontFamilies = {
        {"Helvetica", "DejaVu Sans"},
        {"Arial", "DejaVu Sans"},
        {"Courier", "DejaVu Sans Mono"},
        {"American Typewriter", "DejaVu Serif"},
    };
    return id;
}

void GameApp::setStartTarget(const std::string& what) { g_startTarget = what; }
void GameApp::setStartDeal(unsigned number) { g_startDeal = number; }
const std::string& GameApp::startTarget() { return g_startTarget; }

bool GameApp::isKnownStartTarget(const std::string& what)
{
    return what == "app" || screenOfStartTarget(what) || stageOfTarget(what) >= 1;
}

void GameApp::initSurfaceAttributes()
{
    // Eight bits for each colour channel, 24 for depth, 8 for stencil, and no multisampling.
    eng::SurfaceAttributes attrs;
    attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.samples = 0;
    eng::Application::setSurfaceAttributes(attrs);
}

bool GameApp::applicationDidFinishLaunching()
{
    auto* director = eng::Director::getInstance();
    if (!director->hasView())
        director->createView(kTitle, director->getFrameSize());
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->setDesignSize(kDesignWidth, kDesignHeight, eng::DesignPolicy::Stretch);
    director->setContentScaleFactor(contentScaleFor(director->getFrameSize()));
    eng::MenuItem::setMinimumTouchSize(eng::Size(kMinimumTouch, kMinimumTouch));

    registerScreens();
    eng::Settings::getInstance()->loadDefaults(GameApp::kDefaultSettings);
    hGameControl::stageDataInit();
    auto* control = hGameControl::shareInstance();
    const eng::Size frame = director->getFrameSize();
    control->frameSize = frame;
    control->pauseLayoutScale = frame.height > 0 ? 1.0f - 300.0f / frame.height : 0.0f;
    if (g_startDeal != 0)
        control->askedDealNumber = g_startDeal;
    hSound::sharedInstand();
    const bool gdprAnswer = gdprConsentNeeded();

    auto scene = firstScene(g_startTarget, gdprAnswer);
    if (scene)
        director->runWithScene(scene);
    else
        eng::logError("app", "the first screen could not be made");
    return true;
}

void GameApp::applicationDidEnterBackground()
{
    eng::Director::getInstance()->stopAnimation();
    // Stays set on return: applicationWillEnterForeground does not clear it.
    hGameControl::shareInstance()->wentToBackground = true;
    eng::Audio::getInstance()->pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground()
{
    eng::Director::getInstance()->startAnimation();
    eng::Audio::getInstance()->resumeBackgroundMusic();
}

void GameApp::applicationScreenSizeChanged(int width, int height)
{
    auto* director = eng::Director::getInstance();
    // Sizes below one pixel, calls before the view exists and an unchanged size are ignored.
    if (width < 1 || height < 1 || !director->hasView())
        return;
    const eng::Size frame(static_cast<float>(width), static_cast<float>(height));
    if (director->getFrameSize() == frame)
        return;
    director->setFrameSize(frame);
    // A policy already chosen is kept; None is replaced by Stretch. The design size remains 480 x
    // 800, whatever the window's shape.
    const eng::DesignPolicy policy = director->getDesignPolicy() == eng::DesignPolicy::None
                                         ? eng::DesignPolicy::Stretch
                                         : director->getDesignPolicy();
    director->setDesignSize(kDesignWidth, kDesignHeight, policy);
}
