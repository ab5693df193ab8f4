// The deal-number pad of the options popup: digits by taps and by keys, delete, the limits of a
// deal number with their warning, OK starting a classic game of that deal, and closing.
#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/VarnelGameScene.h"
#include "game/board/BoardDeal.h"
#include "menu_support.h"
#include "menus/DealPadLayer.h"
#include "menus/OptionLayer.h"

namespace {

using menutest::MenuTest;

// Drives the pad the way a player does, from the main menu through the options popup, with taps
// and key events. The helpers look up the popup and the pad in the scene tree on each call instead
// of keeping pointers, so a closed pad reads as null and the tests can check closing that way.
class DealPadTest : public MenuTest {
protected:
    // Goes through the menu again on each call, so one test can open the pad several times. Gives
    // null when the options or their pad button did not come up.
    DealPadLayer* openPad()
    {
        openMenu();
        tapNode(menuButton(MainMenuScene::Button_Options));
        OptionLayer* o = options();
        if (!o || !o->dealPadItem)
            return nullptr;
        tapNode(o->dealPadItem);
        clearRecords();
        return pad();
    }
    OptionLayer* options() const
    {
        return menu() ? dynamic_cast<OptionLayer*>(menu()->getChildByTag(MainMenuScene::Tag_OptionLayer)) : nullptr;
    }
    DealPadLayer* pad() const
    {
        OptionLayer* o = options();
        return o ? dynamic_cast<DealPadLayer*>(o->getChildByTag(OptionLayer::kDealPadTag)) : nullptr;
    }
    // The pad's key of a button id (the dark cover's items hold no picture).
    eng::MenuItem* keyOf(int id) const
    {
        // Matching the id alone is not enough: an item counts only if its normal image is a sprite
        // with a picture file, which passes over the cover's items.
        for (eng::Node* n : allNodes(pad()))
            if (auto* item = dynamic_cast<eng::MenuItem*>(n); item && item->getUserData() == id) {
                auto* picture = dynamic_cast<eng::Sprite*>(item->getNormalImage());
                if (picture && !picture->getFile().empty())
                    return item;
            }
        return nullptr;
    }
    void tapKey(int id)
    {
        eng::MenuItem* item = keyOf(id);
        ASSERT_NE(item, nullptr) << "no key " << id;
        tapNode(item);
    }
    void typeKeys(const std::string& digits)
    {
        // Relies on the digit key codes being consecutive: '7' - '0' is 7, so it sends Digit0 + 7.
        for (char c : digits)
            key(static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::Digit0) + (c - '0')));
    }
    // Looks for a label that shows the pad's entry. The fallback text can never equal a typed
    // number, so a comparison with digits fails if no label shows them.
    std::string shownEntry() const
    {
        for (eng::Label* l : findAll<eng::Label>(pad()))
            if (l->getString() == pad()->entry())
                return l->getString();
        return "(not shown)";
    }
};

} // namespace

TEST_F(DealPadTest, TheOptionsButtonOpensThePadWithEveryKey)
{
    DealPadLayer* p = openPad();
    ASSERT_NE(p, nullptr);
    for (int id = DealPadLayer::Button_Digit0; id <= DealPadLayer::Button_Close; ++id)
        EXPECT_TRUE(isShown(keyOf(id))) << "key " << id;
    EXPECT_EQ(p->entry(), "");
    EXPECT_FALSE(p->isWarningShown());
}

TEST_F(DealPadTest, TapsAndDigitKeysTypeTheNumberAndDeleteTakesTheLastDigitBack)
{
    DealPadLayer* p = openPad();
    ASSERT_NE(p, nullptr);
    tapKey(DealPadLayer::Button_Digit0 + 4);
    // A zero after another digit counts, unlike the leading zeros of "007".
    tapKey(DealPadLayer::Button_Digit0 + 0);
    typeKeys("27");
    EXPECT_EQ(p->entry(), "4027");
    EXPECT_EQ(shownEntry(), "4027");
    tapKey(DealPadLayer::Button_Delete);
    EXPECT_EQ(p->entry(), "402");
    keyBack(); // with digits left, the back key deletes one
    EXPECT_EQ(p->entry(), "40");
    EXPECT_NE(options(), nullptr) << "the back key went to the pad, not to the menu";
    EXPECT_NE(pad(), nullptr);
}

TEST_F(DealPadTest, ALeadingZeroIsNotTyped)
{
    DealPadLayer* p = openPad();
    ASSERT_NE(p, nullptr);
    typeKeys("007");
    EXPECT_EQ(p->entry(), "7");
}

TEST_F(DealPadTest, NumbersOutsideOneToTheLargestAreRefusedWithAWarning)
{
    struct Case {
        std::string typed;
        bool accepted;
    };
    // 4294967295 is 2^32 - 1, the largest number taken, and 4294967296 is the first one past it.
    // Both have ten digits, which the entry has room for, so length alone cannot tell them apart.
    // The refused cases come first, so no game has been started from the pad when they check
    // askedDealNumber.
    const Case cases[] = {{"", false}, {"4294967296", false}, {"9999999999", false}, {"4294967295", true}, {"1", true}};
    for (const Case& c : cases) {
        DealPadLayer* p = openPad();
        ASSERT_NE(p, nullptr);
        typeKeys(c.typed);
        key(eng::KeyCode::Enter);
        frames(2);
        if (c.accepted) {
            // The pad belongs to the menu's scene, so an accepted number is checked on the running
            // screen and not through p.
            auto* game = dynamic_cast<VarnelGameScene*>(screen());
            ASSERT_NE(game, nullptr) << c.typed << ": OK starts a classic game";
            EXPECT_EQ(game->getDealNumber(), board::parseDealNumber(c.typed.c_str()));
        } else {
            ASSERT_NE(pad(), nullptr) << "'" << c.typed << "' was taken";
            EXPECT_TRUE(pad()->isWarningShown()) << "'" << c.typed << "'";
            EXPECT_EQ(hGameControl::shareInstance()->askedDealNumber, board::kNoDealNumber);
            wait(DealPadLayer::kWarningSeconds + 0.2);
            EXPECT_FALSE(pad()->isWarningShown()) << "the warning is short";
        }
    }
}

TEST_F(DealPadTest, AnEleventhDigitIsRefused)
{
    DealPadLayer* p = openPad();
    ASSERT_NE(p, nullptr);
    // The warning comes while typing, without OK: the eleventh digit is dropped and the first ten
    // stay.
    typeKeys("12345678901");
    EXPECT_EQ(p->entry(), "1234567890");
    EXPECT_TRUE(p->isWarningShown());
}

TEST_F(DealPadTest, TappingOkStartsAClassicGameOfThatDealOverASavedGame)
{
    // With a saved game in place, the deal number checked below shows that OK deals the typed
    // number instead of resuming.
    hGameControl::shareInstance()->gameDataSave(board::Grid{}, nullptr, 5, 0);
    DealPadLayer* p = openPad();
    ASSERT_NE(p, nullptr);
    typeKeys("31337");
    tapKey(DealPadLayer::Button_Ok);
    frames(2);
    auto* game = dynamic_cast<VarnelGameScene*>(screen());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getDealNumber(), 31337u);
}

TEST_F(DealPadTest, CloseAndTheBackKeyOnAnEmptyEntryGoBackToTheOptions)
{
    ASSERT_NE(openPad(), nullptr);
    tapKey(DealPadLayer::Button_Close);
    EXPECT_EQ(pad(), nullptr);
    EXPECT_NE(options(), nullptr);

    // The options stayed open under the pad, so their button opens it again without a new menu.
    tapNode(options()->dealPadItem);
    ASSERT_NE(pad(), nullptr);
    typeKeys("5");
    // The first back key deletes the 5; the second finds the entry empty and closes the pad.
    keyBack();
    keyBack();
    EXPECT_EQ(pad(), nullptr);
    EXPECT_NE(options(), nullptr) << "one back key closes only the pad";
    EXPECT_EQ(hGameControl::shareInstance()->askedDealNumber, board::kNoDealNumber);
}
