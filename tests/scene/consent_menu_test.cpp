// Consent in the main menu: the options popup's consent button while consent is in effect,
// the consent popup it opens over the menu, and the menu's back key closing that popup first.
#include <string>
#include <vector>

#include "consent/GdprManager.h"
#include "consent/PopupGDPRLayer.h"
#include "menu_support.h"
#include "menus/OptionLayer.h"

namespace {

class ConsentMenuTest : public menutest::MenuTest {
protected:
    void giveConsent()
    {
        setHostCountry("DE");
        GdprManager* m = GdprManager::getInstance();
        ASSERT_TRUE(m->checkGdprOn());
        m->setAgree();
    }
    OptionLayer* openOptions()
    {
        tapNode(menuButton(MainMenuScene::Button_Options));
        return dynamic_cast<OptionLayer*>(menu()->getChildByTag(MainMenuScene::Tag_OptionLayer));
    }
    PopupGDPRLayer* consentPopup() const
    {
        return dynamic_cast<PopupGDPRLayer*>(menu()->getChildByTag(MainMenuScene::Tag_PopupGDPR));
    }
};

TEST_F(ConsentMenuTest, WithoutConsentInEffectTheOptionsHaveNoConsentButton)
{
    setHostCountry("US");
    GdprManager::getInstance()->checkGdprOn();
    ASSERT_NE(openMenu(), nullptr);
    OptionLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->gdprItem, nullptr);
    EXPECT_EQ(button(OptionLayer::Button_Gdpr, options), nullptr);
}

TEST_F(ConsentMenuTest, TheConsentButtonOpensTheConsentPopupOverTheMenu)
{
    giveConsent();
    ASSERT_NE(openMenu(), nullptr);
    OptionLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->gdprItem, nullptr);
    EXPECT_EQ(options->gdprItem, button(OptionLayer::Button_Gdpr, options));
    // (0.5, 0.16) of the 400 x 360 panel centred at (240, 230).
    const eng::Rect box = sceneBox(options->gdprItem);
    EXPECT_NEAR(box.midX(), 240, 0.01f);
    EXPECT_NEAR(box.midY(), 230 - 180 + 0.16f * 360, 0.01f);

    clearRecords();
    tapNode(options->gdprItem);
    PopupGDPRLayer* popup = consentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), MainMenuScene::kPopupZ);
    EXPECT_EQ(sounds(), std::vector<std::string>(2, "sound/02.ogg"));          // the button, then once more
    EXPECT_NE(menu()->getChildByTag(MainMenuScene::Tag_OptionLayer), nullptr); // the options stay under it
}

TEST_F(ConsentMenuTest, TheBackKeyClosesTheConsentPopupBeforeTheOptions)
{
    giveConsent();
    ASSERT_NE(openMenu(), nullptr);
    OptionLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    tapNode(options->gdprItem);
    ASSERT_NE(consentPopup(), nullptr);
    keyBack();
    EXPECT_EQ(consentPopup(), nullptr);
    EXPECT_NE(menu()->getChildByTag(MainMenuScene::Tag_OptionLayer), nullptr);
    keyBack();
    EXPECT_EQ(menu()->getChildByTag(MainMenuScene::Tag_OptionLayer), nullptr);
    EXPECT_TRUE(GdprManager::getInstance()->gdprActive); // closing is no answer
}

// The options' Enter default (close) is not pressed through the consent popup's first page;
// on the notice page Enter keeps consent and closes the consent popup only.
TEST_F(ConsentMenuTest, EnterOverTheOptionsKeepsToTheConsentPopup)
{
    giveConsent();
    ASSERT_NE(openMenu(), nullptr);
    OptionLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    tapNode(options->gdprItem);
    key(eng::KeyCode::Enter);
    ASSERT_NE(consentPopup(), nullptr);
    EXPECT_NE(menu()->getChildByTag(MainMenuScene::Tag_OptionLayer), nullptr);
    tapNode(button(PopupGDPRLayer::kDisagree, consentPopup()));
    key(eng::KeyCode::Enter);
    EXPECT_EQ(consentPopup(), nullptr);
    EXPECT_NE(menu()->getChildByTag(MainMenuScene::Tag_OptionLayer), nullptr);
    EXPECT_TRUE(GdprManager::getInstance()->gdprActive);
    EXPECT_FALSE(endRequested());
}

} // namespace
