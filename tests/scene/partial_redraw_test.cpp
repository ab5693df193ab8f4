// A window redraws only the box that changed between two frames, onto the picture it kept.
// On every screen, after frames of small changes, that accumulated picture must equal a whole
// redraw pixel for pixel, in a frame of the design's proportions and in a letterboxed one.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
#include "game_flow_support.h"
#include "menus/OptionLayer.h"
#include "menus/TodayBonusLayer.h"
#include "platform/sdl/render/DrawListRenderer.h"
#include "support/TestNames.h"
#include "widgets/Screens.h"
#include "widgets/StatisticsLayer.h"

namespace {

using gtest_game::FlowTest;

// An SDL software target of a fixed size.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Canvas(int w, int h)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface)
            renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Canvas()
    {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
    void clear() const
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
};

// Keeps one picture and redraws only the damaged box of each frame, as the window does.
class PartialWindow {
public:
    PartialWindow(int w, int h) : w_(w), h_(h), kept_(w, h), drawer_(kept_.renderer) {}

    void observe()
    {
        eng::Director* director = eng::Director::getInstance();
        director->buildDrawList(list_);
        const eng::PixelBox damage = damage_.update(list_, director->getDesignSize(), w_, h_);
        ++frames_;
        if (damage_.wasWhole()) {
            kept_.clear();
            drawer_.render(list_, director->getDesignSize());
            ++whole_;
        } else if (!damage.empty()) {
            drawer_.render(list_, director->getDesignSize(), damage);
            ++partial_;
        }
        SDL_RenderPresent(kept_.renderer);
    }

    // The differing pixels against a whole redraw by a fresh renderer (as a screenshot is taken).
    std::string differenceFromWholeRedraw() const
    {
        Canvas fresh(w_, h_);
        fresh.clear();
        {
            sdl::DrawListRenderer drawer(fresh.renderer);
            drawer.render(list_, eng::Director::getInstance()->getDesignSize());
        }
        SDL_RenderPresent(fresh.renderer);
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < h_; ++y) {
            const auto* a = static_cast<const std::uint8_t*>(kept_.surface->pixels) + y * kept_.surface->pitch;
            const auto* b = static_cast<const std::uint8_t*>(fresh.surface->pixels) + y * fresh.surface->pitch;
            for (int x = 0; x < w_; ++x)
                if (std::memcmp(a + 4 * x, b + 4 * x, 4) != 0 && differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        }
        if (differing == 0)
            return "";
        if (const char* dbg = std::getenv("PARTIAL_DEBUG")) {
            SDL_SaveBMP(kept_.surface, (std::string(dbg) + std::to_string(w_) + "_kept.bmp").c_str());
            SDL_SaveBMP(fresh.surface, (std::string(dbg) + std::to_string(w_) + "_fresh.bmp").c_str());
        }
        std::ostringstream out;
        out << differing << " pixels differ in a " << w_ << "x" << h_ << " frame, the first at " << firstX << ","
            << firstY;
        return out.str();
    }
    int partialFrames() const { return partial_; }
    int wholeFrames() const { return whole_; }

private:
    int w_, h_;
    Canvas kept_;
    sdl::DrawListRenderer drawer_;
    eng::FrameDamage damage_;
    eng::DrawList list_;
    int frames_ = 0, partial_ = 0, whole_ = 0;
};

class PartialRedraw;

struct ScreenCase {
    const char* name;
    void (*show)(PartialRedraw&);
    double watchSeconds;       // frames observed one by one after the screen is shown
    bool changesInPart = true; // something small moves on it while watched
    // Checked after the watch, before the pictures are compared (null: nothing).
    void (*checkAfter)(PartialRedraw&) = nullptr;
};

class PartialRedraw : public FlowTest, public ::testing::WithParamInterface<ScreenCase> {
public:
    using FlowTest::findByFile;
    using FlowTest::finishDeal;
    using FlowTest::game;
    using FlowTest::open;
    using FlowTest::openBoard;
    using FlowTest::openClassic;
    using FlowTest::resultLayer;
    using FlowTest::wait;
    using FlowTest::winAfter;

    // Frames one by one, each observed by every window.
    void watch(double seconds)
    {
        for (long i = 0, n = eng::Platform::framesFor(seconds); i < n; ++i) {
            frames(1);
            for (auto& w : windows)
                w->observe();
        }
    }
    std::vector<std::unique_ptr<PartialWindow>> windows;
};

// The screen's first layer, which the popups of the menus open over.
eng::Node* screenLayer()
{
    eng::Scene* s = eng::Director::getInstance()->getRunningScene();
    return s && !s->getChildren().empty() ? s->getChildren().front() : nullptr;
}

void openOverMainMenu(PartialRedraw& t, eng::RefPtr<eng::Node> popup)
{
    t.open(screens::make(Screen::MainMenu).get());
    t.wait(0.5);
    ASSERT_TRUE(popup);
    ASSERT_NE(screenLayer(), nullptr);
    screenLayer()->addChild(popup.get(), 100);
}

// The share button between the ends of its bob, so that the kept picture has a button drawn
// at a fraction of a pixel, over frames that moved it by less than a pixel.
void shareButtonMidBob(PartialRedraw& t)
{
    auto found = t.findByFile("result/result_img_share.png");
    ASSERT_FALSE(found.empty());
    const eng::Node* menu = found.front()->getParent();
    ASSERT_NE(menu, nullptr);
    const float top = 0.75f * eng::Director::getInstance()->getWinSize().height;
    EXPECT_LT(menu->getPosition().y, top - 1) << "the share button is at the top of its bob";
    EXPECT_GT(menu->getPosition().y, top - 14) << "the share button is at the bottom of its bob";
    EXPECT_NE(menu->getPosition().y, std::round(menu->getPosition().y)) << "on a whole design unit";
}

const ScreenCase kScreens[] = {
    {"MainMenu", [](PartialRedraw& t) { t.open(screens::make(Screen::MainMenu).get()); }, 2.0, false},
    {"StageSelect", [](PartialRedraw& t) { t.open(screens::make(Screen::StageSelect).get()); }, 2.0},
    {"ClassicDeal", [](PartialRedraw& t) { t.openClassic(); }, 3.0},
    {"ClassicPlay",
     [](PartialRedraw& t) {
         t.openBoard(gtest_game::noAceBoard());
         t.wait(1.0);
     },
     2.5},
    {"Pause",
     [](PartialRedraw& t) {
         t.openBoard(gtest_game::noAceBoard());
         t.wait(1.0);
         t.game()->PauseButtonCallback();
     },
     1.5, false},
    {"ClassicResult", [](PartialRedraw& t) { t.winAfter(1.5); }, 3.0},
    // 0.8 s after the result opens the button has faded in; a third of a frame's way past a
    // whole design unit of its 0.7 s move down.
    {"ClassicResultShareMidBob", [](PartialRedraw& t) { t.winAfter(1.5); }, 0.8 + 1.4 + 0.35 + 1.0 / 60, true,
     shareButtonMidBob},
    {"StatisticsOverResult",
     [](PartialRedraw& t) {
         t.winAfter(1.5);
         ASSERT_NE(StatisticsLayer::openOver(t.resultLayer()), nullptr);
     },
     2.5},
    {"StageGameClockAndBars",
     [](PartialRedraw& t) {
         t.open(VarnelGameScene::sceneWithStageMode(1));
         t.finishDeal();
     },
     5.0},
    {"DailyBonus",
     [](PartialRedraw& t) { openOverMainMenu(t, TodayBonusLayer::createWithBonusItem(BonusItem_LineUp)); }, 2.0},
    {"Options", [](PartialRedraw& t) { openOverMainMenu(t, OptionLayer::create()); }, 1.5, false},
    {"Statistics", [](PartialRedraw& t) { openOverMainMenu(t, StatisticsLayer::create()); }, 1.5, false},
    {"Agreement", [](PartialRedraw& t) { t.open(screens::make(Screen::Agreement).get()); }, 1.5, false},
    {"GdprConsent", [](PartialRedraw& t) { t.open(screens::make(Screen::Gdpr).get()); }, 1.5, false},
    {"MoreGames", [](PartialRedraw& t) { t.open(screens::make(Screen::MoreGames).get()); }, 1.5, false},
    {"Achievements", [](PartialRedraw& t) { t.open(screens::make(Screen::Achievements).get()); }, 1.5, false},
    {"StageResult",
     [](PartialRedraw& t) {
         t.open(VarnelGameScene::sceneWithStageMode(1));
         t.finishDeal();
         t.game()->addChild(ResultLayer::createWithStageMode(1, 30, 0, 10), 500, Tag_ResultLayer);
     },
     2.0},
};

TEST_P(PartialRedraw, TheKeptPictureEqualsAWholeRedraw)
{
    const eng::Size frame = eng::Director::getInstance()->getFrameSize();
    const int w = int(frame.width), h = int(frame.height);
    // The headless frame, and a wide one that letterboxes the design.
    windows.push_back(std::make_unique<PartialWindow>(w, h));
    windows.push_back(std::make_unique<PartialWindow>(h * 5 / 4, w));
    for (auto& win : windows)
        win->observe();
    GetParam().show(*this);
    if (HasFatalFailure())
        return;
    for (auto& win : windows)
        win->observe();
    watch(GetParam().watchSeconds);
    if (GetParam().checkAfter)
        GetParam().checkAfter(*this);
    for (auto& win : windows) {
        EXPECT_EQ(win->differenceFromWholeRedraw(), "");
        if (GetParam().changesInPart) {
            EXPECT_GT(win->partialFrames(), 0) << "no frame was redrawn in part";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PartialRedraw, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return vtest::identifier(info.param.name); });

} // namespace
