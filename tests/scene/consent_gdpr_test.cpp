// The GDPR scene at start (its popup, agree, learn more, any key) and the consent popup over
// the main menu (its two pages, keeping and withdrawing consent, the keys).
#include <string>
#include <vector>

#include "consent/GdprScene.h"
#include "consent/PopupGDPRLayer.h"
#include "consent_support.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "widgets/KeyTriggers.h"

namespace {

using consent_test::ConsentTest;

constexpr const char* kPanelFile = "gdpr/gdpr_img_bg.webp";
constexpr const char* kConsentPage = "http://gdpr.halvorn.example:33364/GdprServer/aosdesc.html";

class GdprConsentTest : public ConsentTest {
protected:
    // The start's decision in a country, then the scene.
    void openGdprScene(const char* country)
    {
        setHostCountry(country);
        GdprManager::getInstance()->checkGdprOn();
        open(GdprScene::scene().get());
        clearRecords();
    }
    eng::MenuItem* button(const std::string& file) const
    {
        for (eng::Node* n : findByFile(file))
            if (auto* item = dynamic_cast<eng::MenuItem*>(n))
                return item;
        return nullptr;
    }
    eng::Sprite* panel() const
    {
        for (eng::Node* n : findByFile(kPanelFile))
            if (auto* sprite = dynamic_cast<eng::Sprite*>(n))
                return sprite;
        return nullptr;
    }
    // A picture's centre relative to the panel, in fractions of the panel's size.
    eng::Vec2 placeOnPanel(const std::string& file) const
    {
        const eng::Node* p = panel();
        const std::vector<eng::Node*> found = findByFile(file);
        if (!p || found.empty())
            return {-1, -1};
        const eng::Rect box = sceneBox(found.front()), whole = sceneBox(p);
        return {(box.midX() - whole.minX()) / whole.size.width, (box.midY() - whole.minY()) / whole.size.height};
    }
    static void expectNear(eng::Vec2 got, eng::Vec2 want)
    {
        EXPECT_NEAR(got.x, want.x, 0.005f);
        EXPECT_NEAR(got.y, want.y, 0.005f);
    }
};

TEST_F(GdprConsentTest, ConsentToAskShowsThePopupGrowingInATenthOfASecond)
{
    setHostCountry("DE");
    GdprManager::getInstance()->checkGdprOn();
    open(GdprScene::scene().get());
    ASSERT_STREQ(runningType(), "GdprScene");
    eng::Sprite* p = panel();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getPosition(), eng::Vec2(240, 400));
    EXPECT_LT(p->getScale(), 0.2f);
    EXPECT_GT(p->getScale(), 0.04f);
    wait(0.1);
    EXPECT_EQ(p->getScale(), 1.0f);
    expectNear(placeOnPanel("gdpr/gdpr_text_title.webp"), {0.37f, 0.9f});
    expectNear(placeOnPanel("gdpr/gdpr_text_content.webp"), {0.5f, 0.66f});
    expectNear(placeOnPanel("gdpr/gdpr_btn_learnmore.webp"), {0.82f, 0.41f});
    expectNear(placeOnPanel("gdpr/gdpr_btn_agreetext.webp"), {0.5f, 0.19f});
    wait(5.0);
    EXPECT_STREQ(runningType(), "GdprScene"); // it waits for the player
}

TEST_F(GdprConsentTest, NoConsentToAskPassesOnToTheIntroAtOnce)
{
    openGdprScene("US");
    // Opening took one frame; the 0.01 s timer fires in the next.
    EXPECT_EQ(panel(), nullptr);
    frames(1);
    EXPECT_STREQ(runningType(), "IntroProbe");
}

TEST_F(GdprConsentTest, AgreeStoresTheConsentAndOpensTheIntro)
{
    openGdprScene("DE");
    wait(0.1);
    tapNode(button("gdpr/gdpr_btn_agreetext.webp"));
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound/02.ogg"});
    EXPECT_EQ(storedFlag(gdpr::kAgreeKey), 1);
    EXPECT_EQ(storedFlag(gdpr::kCheckOnKey), 0);
    EXPECT_TRUE(GdprManager::getInstance()->gdprActive);
    EXPECT_STREQ(runningType(), "IntroProbe");
    EXPECT_FALSE(endRequested());
}

TEST_F(GdprConsentTest, LearnMoreOpensTheInformationPageAndStays)
{
    openGdprScene("DE");
    wait(0.1);
    tapNode(button("gdpr/gdpr_btn_learnmore.webp"));
    const auto calls = hostCallsTo("gdpr_openUrl");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].stringArg(0), kConsentPage);
    EXPECT_STREQ(runningType(), "GdprScene");
    EXPECT_EQ(storedFlag(gdpr::kAgreeKey), -1);
}

// Any key ends the app and leaves the question open; Enter is no way to agree.
struct KeyCase {
    const char* name;
    eng::KeyCode key;
};

class GdprSceneKeyTest : public GdprConsentTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GdprSceneKeyTest, EndsTheAppWithTheQuestionLeftOpen)
{
    openGdprScene("DE");
    key(GetParam().key);
    EXPECT_TRUE(endRequested());
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound/02.ogg"});
    EXPECT_EQ(storedFlag(gdpr::kAgreeKey), -1);
    EXPECT_EQ(storedFlag(gdpr::kCheckOnKey), -1);
}

INSTANTIATE_TEST_SUITE_P(AnyKey, GdprSceneKeyTest,
                         ::testing::Values(KeyCase{"Back", eng::KeyCode::Back}, KeyCase{"Enter", eng::KeyCode::Enter},
                                           KeyCase{"Other", eng::KeyCode::Other}, KeyCase{"P", eng::KeyCode::P}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// A key that was already down when the scene came (a window switch, say) ends nothing when it
// is let go; the next press and release does.
TEST_F(GdprConsentTest, AKeyReleasedWithoutItsPressEndsNothing)
{
    openGdprScene("DE");
    eng::InputEvent release;
    release.kind = eng::InputEvent::Kind::Key;
    release.key = eng::KeyCode::Other;
    release.pressed = false;
    eng::Director::getInstance()->queueInput(release);
    frames(1);
    EXPECT_FALSE(endRequested());
    key(eng::KeyCode::Other);
    EXPECT_TRUE(endRequested());
}

// ---- The popup over the main menu ----

class PopupGdprTest : public GdprConsentTest {
protected:
    // A stand-in menu layer holding the popup as the main menu does (draw order 4, tag 28),
    // with a button under the popup to see that touches do not get through.
    PopupGDPRLayer* openPopup()
    {
        setHostCountry("DE");
        GdprManager* m = GdprManager::getInstance();
        m->checkGdprOn();
        m->setAgree();
        auto scene = eng::Scene::create();
        auto menuLayer = eng::Layer::create();
        auto under = eng::MenuItem::createWithNode(eng::LayerColor::create(eng::Color4B(0, 0, 0, 255), 480, 800).get(),
                                                   [this](eng::MenuItem*) { ++underPresses; });
        menuLayer->addChild(eng::Menu::create({under.get()}).get());
        // A popup under this one whose Enter default must not be pressed through it.
        auto below = eng::MenuItem::createWithNode(eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), 10, 10).get(),
                                                   [this](eng::MenuItem*) { ++belowEnters; });
        below->setPosition(5, 5);
        auto belowMenu = eng::Menu::create({below.get()});
        menuLayer->addChild(belowMenu.get(), 3);
        widgets::pressOnKey(belowMenu.get(), eng::KeyCode::Enter, below.get());
        // The main menu hears the back key at fixed priority 1.
        auto menuKeys = eng::KeyListener::create();
        menuKeys->onKeyRelease = [this](eng::KeyCode key, eng::Event*) { backKeys += key == eng::KeyCode::Back; };
        menuKeyListener = eng::Director::getInstance()->getInputDispatcher()->addScopedFixedListener(menuKeys, 1);
        auto popup = PopupGDPRLayer::create();
        if (!popup)
            return nullptr;
        menuLayer->addChild(popup, 4, 28);
        scene->addChild(menuLayer);
        open(scene.get());
        layer = menuLayer.get();
        clearRecords();
        return popup.get();
    }
    bool popupShown() const { return layer->getChildByTag(28) != nullptr; }
    std::size_t tagged(const PopupGDPRLayer* popup, int tag) const
    {
        std::size_t n = 0;
        for (const eng::Node* child : popup->getChildren())
            n += child->getTag() == tag;
        return n;
    }
    eng::Node* layer = nullptr;
    int underPresses = 0;
    int belowEnters = 0;
    int backKeys = 0;
    eng::ListenerHandle menuKeyListener;
};

TEST_F(PopupGdprTest, TheFirstPageSitsLowOnTheScreenAndSwallowsTouches)
{
    PopupGDPRLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(tagged(popup, PopupGDPRLayer::kFirstPageTag), 2u); // the dim layers' menu and the panel
    EXPECT_EQ(tagged(popup, PopupGDPRLayer::kNoticePageTag), 0u);
    ASSERT_NE(panel(), nullptr);
    EXPECT_NEAR(panel()->getPositionX(), 240, 0.001f);
    // At 0.3 h the 520-unit background would reach 20 units below the screen: it rises to the
    // bottom edge.
    ASSERT_NEAR(panel()->getContentSize().height, 520, 0.001f);
    EXPECT_NEAR(panel()->getPositionY(), 260, 0.001f);
    expectNear(placeOnPanel("gdpr/gdpr_text_title.webp"), {0.37f, 0.9f});
    expectNear(placeOnPanel("gdpr/gdpr_btn_learnmore.webp"), {0.82f, 0.41f});
    // The two buttons of the row, 30 units apart around the panel's middle.
    const eng::Rect agree = sceneBox(button("gdpr/gdpr_btn_readagree.webp"));
    const eng::Rect disagree = sceneBox(button("gdpr/gdpr_btn_disagree.webp"));
    EXPECT_NEAR(disagree.minX() - agree.maxX(), 30, 0.01f);
    EXPECT_NEAR((agree.minX() + disagree.maxX()) / 2, 240, 0.01f);
    EXPECT_NEAR(agree.midY(), 0.19f * 520, 0.01f);
    tap(240, 780); // above the panel
    tap(20, 300);
    EXPECT_EQ(underPresses, 0);
    EXPECT_TRUE(popupShown());
}

TEST_F(PopupGdprTest, ReadAndAgreeClosesThePopupAndKeepsConsent)
{
    PopupGDPRLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    const eng::ValueMap before = storedSettings();
    key(eng::KeyCode::Enter); // no default on the first page, and none through it
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(belowEnters, 0);
    keyBack(); // the back key is the main menu's: it goes on
    EXPECT_EQ(backKeys, 1);
    tapNode(button("gdpr/gdpr_btn_readagree.webp"));
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(storedSettings(), before);
    EXPECT_TRUE(GdprManager::getInstance()->gdprActive);
    EXPECT_FALSE(endRequested());
}

TEST_F(PopupGdprTest, DisagreeShowsTheNoticeWhoseNoKeepsConsent)
{
    PopupGDPRLayer* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    tapNode(button("gdpr/gdpr_btn_disagree.webp"));
    EXPECT_EQ(tagged(popup, PopupGDPRLayer::kFirstPageTag), 0u);
    EXPECT_EQ(tagged(popup, PopupGDPRLayer::kNoticePageTag), 2u);
    EXPECT_EQ(button("gdpr/gdpr_btn_readagree.webp"), nullptr);
    expectNear(placeOnPanel("gdpr/gdpr_text_titlenotice.webp"), {0.5f, 0.9f});
    expectNear(placeOnPanel("gdpr/gdpr_text_notice.webp"), {0.5f, 0.66f});
    ASSERT_NE(button("gdpr/gdpr_btn_yes.webp"), nullptr);
    tapNode(button("gdpr/gdpr_btn_learnmore.webp"));
    EXPECT_EQ(hostCallsTo("gdpr_openUrl").size(), 1u);
    tapNode(button("gdpr/gdpr_btn_no.webp"));
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(storedFlag(gdpr::kAgreeKey), 1);
    EXPECT_TRUE(GdprManager::getInstance()->gdprActive);
    EXPECT_FALSE(endRequested());
    EXPECT_EQ(sounds(), std::vector<std::string>(3, "sound/02.ogg"));
}

TEST_F(PopupGdprTest, EnterOnTheNoticeKeepsConsent)
{
    ASSERT_NE(openPopup(), nullptr);
    tapNode(button("gdpr/gdpr_btn_disagree.webp"));
    key(eng::KeyCode::Enter);
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(storedFlag(gdpr::kAgreeKey), 1);
    EXPECT_FALSE(endRequested());
}

TEST_F(PopupGdprTest, YesWithdrawsConsentAndEndsTheApp)
{
    ASSERT_NE(openPopup(), nullptr);
    tapNode(button("gdpr/gdpr_btn_disagree.webp"));
    tapNode(button("gdpr/gdpr_btn_yes.webp"));
    EXPECT_TRUE(endRequested());
    EXPECT_EQ(storedFlag(gdpr::kAgreeKey), 0);
    EXPECT_EQ(storedFlag(gdpr::kCheckOnKey), 1);
    EXPECT_FALSE(GdprManager::getInstance()->gdprActive);
    // The next start in a listed country asks again.
    EXPECT_TRUE(restartConsent()->checkGdprOn());
}

} // namespace
