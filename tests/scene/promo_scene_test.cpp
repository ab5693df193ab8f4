// The more-games screen over a ready catalogue: the background, the icon grid of both screen
// kinds, installed apps dimmed with the got-it mark, the buttons, the back key and the host
// messages.
#include <cmath>

#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "menu_support.h"
#include "promo/MoreScene.h"
#include "promo_support.h"
#include "widgets/Screens.h"

namespace {

using promo_test::PromoTest;

using menutest::kMainMenuProbe;

// All but the first two fields are fractions of the window: x0, columnStep of its width, y0,
// rowStep and buttonY of its height. Both grids must have twelve cells, because expectGrid asks
// for exactly twelve frames and indexes them by row and column.
struct Grid {
    int columns, rows;
    float x0, y0, columnStep, rowStep, buttonY;
};
constexpr Grid kWide{6, 2, 0.03f, 0.25f, 0.159f, 0.285f, 0.027f};
constexpr Grid kTall{3, 4, 0.047f, 0.164f, 0.328f, 0.179f, 0.02f};
constexpr float w = 480, h = 800;

// Fixture whose main menu is a probe, so a test can tell by the running screen's type name that
// the more-games screen was left, without building the real menu.
class MoreSceneTest : public PromoTest {
protected:
    void SetUp() override
    {
        PromoTest::SetUp();
        screens::setFactory(Screen::MainMenu, menutest::probeScene<kMainMenuProbe>);
    }
    void TearDown() override
    {
        // The table of screens outlives the test, so the probe is taken out before the rest is
        // torn down.
        screens::setFactory(Screen::MainMenu, nullptr);
        PromoTest::TearDown();
    }

    // A ready catalogue of twelve apps (so every app is shown), the given ones installed, and
    // the screen open.
    void openReady(HALV_SCREEN screen, const std::vector<std::string>& installed = {}, int apps = 12)
    {
        // Installed ids go in before the connection, so they are known by the time the catalogue
        // turns ready.
        for (const std::string& id : installed)
            more()->addInstalledApp(id);
        connect(publishApps(apps), "KR", screen);
        // A failed ASSERT in a helper returns from the helper only; the calling test still runs
        // on.
        ASSERT_TRUE(waitReady());
        open(MoreScene::scene().get());
        ASSERT_NE(moreScene(), nullptr);
        // Making the screen already sends messages to the host. Dropping them here lets a test
        // compare the records with exactly what its own taps and keys caused.
        clearRecords();
    }
    // Null whenever another kind of screen is running, so tests also use it to check that the
    // screen stayed open.
    MoreScene* moreScene() const { return dynamic_cast<MoreScene*>(screen()); }

    // The icon frames: sprites of the frame picture, in the order they were added.
    std::vector<eng::Sprite*> frameSprites() const
    {
        std::vector<eng::Sprite*> frames;
        for (eng::Node* n : findByFile(cachePath("frame.png")))
            frames.push_back(static_cast<eng::Sprite*>(n));
        return frames;
    }
    // The icon button inside a frame.
    static eng::MenuItem* iconOf(eng::Node* frame)
    {
        // The icon lies two levels down: frame, then a menu, then the menu's first child. Empty
        // menus are passed over, and a frame without an icon gives null.
        for (eng::Node* child : frame->getChildren())
            if (auto* menu = dynamic_cast<eng::Menu*>(child))
                if (!menu->getChildren().empty())
                    return dynamic_cast<eng::MenuItem*>(menu->getChildren().front());
        return nullptr;
    }
    eng::MenuItem* buttonOf(const std::string& picture) const
    {
        // Nodes that show the picture without being menu items are skipped; null means no such
        // button is on the screen.
        for (eng::Node* n : findByFile(cachePath(picture)))
            if (auto* item = dynamic_cast<eng::MenuItem*>(n))
                return item;
        return nullptr;
    }

    // Frames are placed by their centres, so half the scaled frame size is added to each cell's
    // lower left corner. In the tall grid slot 7 is row 2, column 1: its corner is at x = 480 *
    // (0.047 + 0.328) = 180 and y = 800 * (0.164 + 2 * 0.179) = 417.6.
    void expectGrid(const Grid& g, float s)
    {
        std::vector<eng::Sprite*> frames = frameSprites();
        ASSERT_EQ(frames.size(), 12u);
        const eng::Size fs = frames[0]->getContentSize();
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c) {
                eng::Sprite* frame = frames[std::size_t(r * g.columns + c)];
                EXPECT_NEAR(frame->getPositionX(), w * g.x0 + c * w * g.columnStep + s * fs.width / 2, 1e-3);
                EXPECT_NEAR(frame->getPositionY(), h * g.y0 + r * h * g.rowStep + s * fs.height / 2, 1e-3);
                EXPECT_FLOAT_EQ(frame->getScale(), s);
                eng::MenuItem* icon = iconOf(frame);
                ASSERT_NE(icon, nullptr);
                // The user data is the index into iconSlots, which is how a tapped icon is matched
                // to its app.
                EXPECT_EQ(icon->getUserData(), r * g.columns + c) << "its slot";
                EXPECT_EQ(icon->getAnchorPoint(), eng::Vec2(0.5f, 1));
                // This position is in the frame's own unscaled coordinates, so s does not enter
                // here.
                EXPECT_EQ(icon->getPosition(), eng::Vec2(fs.width / 2, fs.height)) << "the frame's top centre";
            }
        // Row 0 lies lowest.
        EXPECT_LT(frames.front()->getPositionY(), frames.back()->getPositionY());
    }
};

TEST_F(MoreSceneTest, TheTallScreenIsAThreeByFourGridOverAFullBackground)
{
    openReady(HALV_SCREEN_TALL);
    auto background = findByFile(cachePath("bg_col.png"));
    ASSERT_EQ(background.size(), 1u);
    EXPECT_EQ(background[0]->getPosition(), eng::Vec2(w / 2, h / 2));
    EXPECT_EQ(sceneBox(background[0]).size, eng::Size(w, h)) << "it fills the window";
    expectGrid(kTall, 1.0f);
}

TEST_F(MoreSceneTest, TheWideScreenIsASixByTwoGridAtTheSmallerScale)
{
    openReady(HALV_SCREEN_WIDE);
    auto background = findByFile(cachePath("bg_row.png"));
    ASSERT_EQ(background.size(), 1u);
    // 800 x 480 stretched to 480 x 800: the other pictures keep their shape at 0.6.
    EXPECT_FLOAT_EQ(background[0]->getScaleX(), 0.6f);
    EXPECT_NEAR(background[0]->getScaleY(), 800.0f / 480, 1e-5);
    expectGrid(kWide, 0.6f);

    eng::MenuItem* moreButton = buttonOf("more.png");
    ASSERT_NE(moreButton, nullptr);
    EXPECT_EQ(moreButton->getAnchorPoint(), eng::Vec2(0, 0));
    // With the anchor at (0, 0) the position is the lower left corner: x = 480 * 0.03 = 14.4, y =
    // 800 * 0.027 = 21.6.
    EXPECT_NEAR(moreButton->getPositionX(), w * kWide.x0, 1e-3);
    EXPECT_NEAR(moreButton->getPositionY(), h * kWide.buttonY, 1e-3);
    EXPECT_FLOAT_EQ(moreButton->getScale(), 0.6f);
}

TEST_F(MoreSceneTest, ButtonsSitAtTheCornersAndTheStartButtonMirrorsTheMoreButton)
{
    openReady(HALV_SCREEN_TALL);
    eng::MenuItem* close = buttonOf("close.png");
    eng::MenuItem* moreButton = buttonOf("more.png");
    eng::MenuItem* start = buttonOf("start.png");
    ASSERT_TRUE(close && moreButton && start);
    EXPECT_EQ(close->getAnchorPoint(), eng::Vec2(1, 1));
    EXPECT_EQ(close->getPosition(), eng::Vec2(w, h));

    // Scene boxes are compared instead of positions, so the check holds whatever anchor the start
    // button uses.
    const eng::Rect left = sceneBox(moreButton), right = sceneBox(start);
    EXPECT_NEAR(left.origin.x, w * kTall.x0, 1e-3);
    EXPECT_NEAR(w - (right.origin.x + right.size.width), w * kTall.x0, 0.5) << "the same margin on the right";
    EXPECT_NEAR(right.origin.y, left.origin.y, 0.5) << "the same bottom line";

    // It pulses: 1.03 times larger after 0.35 s, back after 0.71 s.
    EXPECT_EQ(start->getNumberOfRunningActions(), 1u);
    wait(0.35);
    EXPECT_NEAR(start->getScale(), 1.03f, 1e-3);
    wait(0.36);
    EXPECT_NEAR(start->getScale(), 1.0f, 1e-3);
}

TEST_F(MoreSceneTest, InstalledAppsAreDimmedWithTheGotItMarkAndStayTappable)
{
    // The second id is reported in capitals while the catalogue has it in small letters: the match
    // must ignore case.
    openReady(HALV_SCREEN_TALL, {"com.maker.app004", "COM.MAKER.APP009"});
    int dimmed = 0;
    for (eng::Sprite* frame : frameSprites()) {
        eng::MenuItem* icon = iconOf(frame);
        ASSERT_NE(icon, nullptr);
        // The order of the icons changes between visits, so the app is looked up through the
        // icon's slot, not expected at a fixed place.
        const _IconInfo& app = moreScene()->iconSlots[icon->getUserData()];
        const bool installed = app.package == "com.maker.app004" || app.package == "com.maker.app009";
        EXPECT_EQ(app.state, installed ? 1 : 0);
        EXPECT_EQ(icon->getNormalImage()->getOpacity(), installed ? 170 : 255) << app.package;
        // The search starts at this icon, so marks on other icons are not counted.
        const auto marks = findByFile(cachePath("gotit.png"), icon);
        ASSERT_EQ(marks.size(), installed ? 1u : 0u) << app.package;
        if (!installed)
            continue;
        ++dimmed;
        EXPECT_EQ(marks[0]->getParent(), icon);
        EXPECT_EQ(marks[0]->getAnchorPoint(), eng::Vec2(0.5f, 0));
        EXPECT_EQ(marks[0]->getPosition(), eng::Vec2(icon->getContentSize().width / 2, 0));

        tapNode(icon);
        ASSERT_EQ(hostCallsTo("doGameCall").size(), 1u);
        EXPECT_EQ(hostCallsTo("doGameCall")[0].stringArg(0), app.package);
        // The next installed icon must again find exactly one call.
        clearRecords();
    }
    // Twelve apps fill twelve slots, so both installed ones must appear; without this count the
    // loop could pass with neither on the screen.
    EXPECT_EQ(dimmed, 2);
}

TEST_F(MoreSceneTest, AnIconAsksTheHostToOpenItsAppThenClicks)
{
    openReady(HALV_SCREEN_TALL);
    eng::MenuItem* icon = iconOf(frameSprites()[7]);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getSelectedImage()->getColor(), (eng::Color3B{125, 147, 185})) << "the pressed tint";
    tapNode(icon);
    const auto calls = hostCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "doGameCall");
    EXPECT_EQ(calls[0].cls, "com/halvorn/Varnel/NetworkJNI");
    EXPECT_EQ(calls[0].stringArg(0), moreScene()->iconSlots[7].package);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound/02.ogg"});
    EXPECT_NE(moreScene(), nullptr) << "the screen stays";
}

TEST_F(MoreSceneTest, TheMoreButtonHandsOverToTheHost)
{
    openReady(HALV_SCREEN_TALL);
    tapNode(buttonOf("more.png"));
    // The same message the main menu's more-games buttons send while the catalogue is not ready.
    EXPECT_EQ(jniMessages(), (std::vector<std::pair<int, int>>{{101, 0}}));
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound/02.ogg"});
    EXPECT_NE(moreScene(), nullptr);
}

TEST_F(MoreSceneTest, StartAndCloseLeadToTheMainMenuWithAClick)
{
    for (const char* button : {"start.png", "close.png"}) {
        // The second pass needs a fresh instance; otherwise waitReady would be satisfied at once
        // by the first pass's catalogue.
        MoreManager::resetForTests();
        openReady(HALV_SCREEN_TALL);
        tapNode(buttonOf(button));
        // The new scene is running only after a frame.
        frames(1);
        ASSERT_NE(screen(), nullptr);
        EXPECT_STREQ(screen()->typeName(), kMainMenuProbe) << button;
        EXPECT_EQ(sounds(), std::vector<std::string>{"sound/02.ogg"}) << button;
    }
}

TEST_F(MoreSceneTest, TheBackKeyLeadsToTheMainMenuWithoutASound)
{
    openReady(HALV_SCREEN_WIDE);
    key(eng::KeyCode::Other);
    EXPECT_NE(moreScene(), nullptr) << "another key does nothing";
    keyBack();
    frames(1);
    EXPECT_STREQ(screen()->typeName(), kMainMenuProbe);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(MoreSceneTest, MakingTheScreenTellsTheHost)
{
    connect(publishApps(12));
    ASSERT_TRUE(waitReady());
    clearRecords();
    // The scene is made but not opened, so both messages must come from making it, and in this
    // order.
    auto scene = MoreScene::scene();
    EXPECT_EQ(jniMessages(), (std::vector<std::pair<int, int>>{{120, 0}, {81, 0}}));
}

TEST_F(MoreSceneTest, TheOrderOfTheIconsDiffersBetweenVisits)
{
    // Twenty-four apps for twelve slots: both the choice of apps and their order can change from
    // visit to visit.
    openReady(HALV_SCREEN_TALL, {}, 24);
    std::vector<std::string> first;
    for (const _IconInfo& app : moreScene()->iconSlots)
        first.push_back(app.package);
    bool differs = false;
    // One visit may repeat the first order by chance, so up to five are tried, stopping at the
    // first that differs.
    for (int visit = 0; visit < 5 && !differs; ++visit) {
        open(MoreScene::scene().get());
        std::vector<std::string> now;
        for (const _IconInfo& app : moreScene()->iconSlots)
            now.push_back(app.package);
        differs = now != first;
    }
    EXPECT_TRUE(differs);
}

TEST_F(MoreSceneTest, OpenedBeforeTheCatalogueIsReadyItBuildsItselfOnceItIs)
{
    open(MoreScene::scene().get());
    ASSERT_NE(moreScene(), nullptr);
    EXPECT_TRUE(frameSprites().empty());
    keyBack(); // the back key works meanwhile
    frames(1);
    EXPECT_STREQ(screen()->typeName(), kMainMenuProbe);

    // This second screen is opened before anything is connected, which openReady cannot do since
    // it waits for the catalogue first.
    open(MoreScene::scene().get());
    connect(publishApps(12), "KR", HALV_SCREEN_TALL);
    ASSERT_TRUE(waitReady());
    // The catalogue may turn ready after the screen's turn in that frame, so one more lets it
    // build the grid.
    frames(1);
    EXPECT_EQ(frameSprites().size(), 12u);
}

TEST_F(MoreSceneTest, APictureGoneAfterTheCheckLeavesAnEmptySpotNotACrash)
{
    connect(publishApps(12));
    ASSERT_TRUE(waitReady());
    // The files go only after ready has been reported, so the screen is opened on a catalogue that
    // counts them as present.
    std::filesystem::remove(cachePath("frame.png"));
    std::filesystem::remove(cachePath("bg_col.png"));
    // Textures already in memory would otherwise hide that the files are gone.
    eng::TextureCache::getInstance()->removeAll();
    open(MoreScene::scene().get());
    ASSERT_NE(moreScene(), nullptr);
    frames(2);
    // The back key still leading to the menu shows that the screen remains usable without its
    // pictures.
    keyBack();
    frames(1);
    EXPECT_STREQ(screen()->typeName(), kMainMenuProbe);
}

} // namespace
