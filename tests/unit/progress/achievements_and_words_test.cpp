/*
 * Checks which achievement messages a count sends to the host, which text a word has in each
 * language and which picture file a language gets. The fixture tests go through hGameControl and
 * compare the messages that reached the host recorder; they change the language through the entry
 * point the host itself calls. The word and picture lookups are also called directly with a
 * language number. Two of the picture tests point the shared Files object at a folder of their own
 * and put the former root back at the end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ProgressFixture.h"
#include "app/bridge/NativeEntryPoints.h"
#include "progress/NationSprite.h"
#include "support/TempFolder.h"

using Messages = std::vector<std::pair<int, int>>;

TEST_F(ProgressTest, AchievementMessagesInOrder)
{
    struct Case {
        int type, value;
        Messages sent;
    };
    // Wins are thresholds that add up, with the highest sent first: 500 sends the messages for 500
    // and for 100, and 999 sends no more than that. Undo and hint reward both ends, zero and 30 or
    // more, with silence from 1 to 29. The types 5 and -1 send nothing, even with values that
    // count for other types.
    const std::vector<Case> table = {
        {AchieveType_WinCount, 99, {}},
        {AchieveType_WinCount, 100, {{108, 2}}},
        {AchieveType_WinCount, 499, {{108, 2}}},
        {AchieveType_WinCount, 500, {{108, 1}, {108, 2}}},
        {AchieveType_WinCount, 999, {{108, 1}, {108, 2}}},
        {AchieveType_WinCount, 1000, {{108, 0}, {108, 1}, {108, 2}}},
        {AchieveType_ItemLineUp, 4, {}},
        {AchieveType_ItemLineUp, 5, {{108, 3}}},
        {AchieveType_ItemMove, 4, {}},
        {AchieveType_ItemMove, 17, {{108, 4}}},
        {AchieveType_Undo, 0, {{108, 6}}},
        {AchieveType_Undo, 1, {}},
        {AchieveType_Undo, 29, {}},
        {AchieveType_Undo, 30, {{108, 5}}},
        {AchieveType_Hint, 0, {{108, 8}}},
        {AchieveType_Hint, 29, {}},
        {AchieveType_Hint, 31, {{108, 7}}},
        {5, 0, {}},
        {-1, 1000, {}},
    };
    hGameControl* c = hGameControl::shareInstance();
    for (const Case& t : table) {
        // The recorder keeps adding calls, so without this a row would also see the messages of
        // the rows before it.
        calls_.clear();
        c->setAchevementRecode(static_cast<_achievementType>(t.type), t.value);
        EXPECT_EQ(gamesMessages(), t.sent) << "type " << t.type << " value " << t.value;
    }
}

TEST_F(ProgressTest, ClassicWinAchievements)
{
    hGameControl* c = hGameControl::shareInstance();
    c->setAchevementRecode(AchieveType_Undo, 0);
    c->setAchevementRecode(AchieveType_Hint, 0);
    // A win with no undo and no hint earns both messages, in the order of the two calls.
    EXPECT_EQ(gamesMessages(), (Messages{{108, 6}, {108, 8}}));
    calls_.clear();
    c->setAchevementRecode(AchieveType_Undo, 31);
    c->setAchevementRecode(AchieveType_Hint, 2);
    // 31 undos pass the mark of 30, while 2 hints fall in the silent range, so one message is
    // left.
    EXPECT_EQ(gamesMessages(), (Messages{{108, 5}}));
}

TEST_F(ProgressTest, WordsFollowTheReportedLanguage)
{
    hGameControl* c = hGameControl::shareInstance();
    // No language has been reported yet in this test, which leaves the words in English.
    EXPECT_STREQ(c->getNationWord(Word_Exit), "Would you like to\nquit the game?");
    EXPECT_STREQ(c->getNationWord(Word_Review), "Did you enjoy the game?\nPlease review if you\nliked the game");
    EXPECT_STREQ(c->getNationWord(Word_NotHint), "Not any more hints ");
    EXPECT_STREQ(c->getNationWord(Word_DontMove), "That can not be moved.");
    EXPECT_STREQ(c->getNationWord(Word_NotSpaceCell),
                 "you do not  have enough open varnel or\ntableau spots to make this move.");

    // The control object was made before this report. Its words still change, so the language has
    // to be looked up at each call and not kept from the start.
    Java_com_halvorn_Varnel_Varnel_doneLangageCode(vnHostEnv(), nullptr, 1);
    EXPECT_STREQ(c->getNationWord(Word_Exit), "게임을 종료 하시겠습니까?");
    Java_com_halvorn_Varnel_Varnel_doneLangageCode(vnHostEnv(), nullptr, 8);
    EXPECT_STREQ(c->getNationWord(Word_Exit), "Voulez-vous\nfermer le jeu ?");
    Java_com_halvorn_Varnel_Varnel_doneLangageCode(vnHostEnv(), nullptr, 15);
    EXPECT_STREQ(c->getNationWord(Word_Exit), "Oyunu kapatmak\nistediğinizden emin misiniz?");
}

TEST(NationWords, ExitTextInEveryLanguage)
{
    // The index is the language number the host sends, so the order is fixed: 1 is Korean, 8
    // French, 15 Turkish. The line breaks belong to the texts and are compared too.
    const char* exits[16] = {
        "Would you like to\nquit the game?",
        "게임을 종료 하시겠습니까?",
        "ゲームを終了しますか。",
        "要結束遊戲嗎？",
        "¿Estás seguro de que\n quiere cerrar el juego?",
        "Вы уверены, что хотите\n закрыть игру?",
        "Tem certeza de que deseja\n fechar o jogo?",
        "Bist du sicher, dass du das\n Spiel schließen willst?",
        "Voulez-vous\nfermer le jeu ?",
        "要结束游戏吗？",
        "Vuoi chiudere il gioco?",
        "คุณต้องการปิดเกมหรือไม่?",
        "Apakah Anda yakin ingin\nmeninggalkan game ini?",
        "Bạn có muốn kết thúc\ntrò chơi không?",
        "क्या आप चाहते है अपना खेल\nबंद करना निश्चत करे?",
        "Oyunu kapatmak\nistediğinizden emin misiniz?",
    };
    for (int language = 0; language < 16; ++language)
        EXPECT_STREQ(nationWordFor(Word_Exit, language), exits[language]) << language;
}

TEST(NationWords, EveryWordIsTranslatedInEveryLanguage)
{
    // The upper bound is included: Word_LastWord is itself a word with a text, not a marker behind
    // the last one.
    for (int word = Word_Exit; word <= Word_LastWord; ++word) {
        const char* english = nationWordFor(static_cast<_nationWord>(word), 0);
        for (int language = 1; language < 16; ++language) {
            const char* text = nationWordFor(static_cast<_nationWord>(word), language);
            // This has to stop the test, since strlen on a null pointer is undefined.
            ASSERT_NE(text, nullptr);
            // The length is in bytes. One Korean or Japanese character takes three in UTF-8, so a
            // text of a single such character is refused as well.
            EXPECT_GT(std::strlen(text), 3u) << word << "/" << language;
            EXPECT_STRNE(text, english) << "word " << word << " language " << language;
            // Comparing with the earlier languages covers each pair once and finds a text copied
            // from another language's column, which the comparison with English would miss.
            for (int other = 1; other < language; ++other)
                EXPECT_STRNE(text, nationWordFor(static_cast<_nationWord>(word), other))
                    << "word " << word << ": languages " << other << " and " << language;
        }
    }
}

TEST(NationWords, LanguagesOutsideTheTableFallBackToEnglish)
{
    // 16 is the first number past the table; the others reach far out on both sides, down to the
    // smallest int.
    for (int language : {16, 17, -1, -100, 1 << 30, INT32_MIN})
        for (int word = Word_Exit; word <= Word_LastWord; ++word)
            EXPECT_STREQ(nationWordFor(static_cast<_nationWord>(word), language),
                         nationWordFor(static_cast<_nationWord>(word), 0))
                << language;
    // An unknown word has no English text to fall back to and gives an empty one, not null.
    EXPECT_STREQ(nationWordFor(static_cast<_nationWord>(9), 1), "");
}

// The lookup against a small pack: the language's own picture where the pack has one, the
// English one where it has not or the number is outside the word tables' sixteen languages.
TEST(NationSprite, OwnPictureWhereThePackHasOneEnglishOtherwise)
{
    vtest::TempFolder pack("nation-sprite");
    ASSERT_TRUE(pack.made());
    std::filesystem::create_directories(pack.path() + "/language");
    // The file for 16 is there on purpose: the table below still expects the English picture for
    // it, so being on disk is not enough for a number outside 0 to 15. Languages 2 and 8 have no
    // file and show the ordinary fallback.
    for (int language : {0, 1, 5, 15, 16})
        std::ofstream(pack.path() + "/language/pic_" + std::to_string(language) + ".png") << "x";
    eng::Files* files = eng::Files::getInstance();
    // The root is shared by the whole process and is put back at the end. The checks after this
    // point are EXPECTs, which carry on after a failure, so the last line is still reached.
    const std::string oldRoot = files->getAssetRoot();
    files->setAssetRoot(pack.path());
    const std::vector<std::pair<int, const char*>> table = {
        {0, "language/pic_0.png"},         {1, "language/pic_1.png"},  {2, "language/pic_0.png"},
        {5, "language/pic_5.png"},         {8, "language/pic_0.png"},  {15, "language/pic_15.png"},
        {16, "language/pic_0.png"},        {-1, "language/pic_0.png"}, {INT32_MIN, "language/pic_0.png"},
        {INT32_MAX, "language/pic_0.png"},
    };
    for (auto [language, file] : table)
        EXPECT_EQ(nationSpriteFile("language/pic", language), file) << language;
    // a family the pack lacks entirely still names the English file (the sprite then logs)
    EXPECT_EQ(nationSpriteFile("language/none", 5), "language/none_0.png");
    files->setAssetRoot(oldRoot);
}

// Fixed-name pictures: the language's version under language/ where the pack has one, the fixed
// name itself otherwise, and English always the fixed name even when a "_0" file exists.
TEST(NationSprite, FixedNamePictureTakesTheLanguageVersionWhereThePackHasOne)
{
    vtest::TempFolder pack("localised-picture");
    ASSERT_TRUE(pack.made());
    std::filesystem::create_directories(pack.path() + "/language");
    // The files for 0 and 16 are traps that must not be chosen, and get_7.webp shares name and
    // language with a wanted picture but not its format.
    for (const char* name : {"get_0.png", "get_5.png", "get_15.png", "get_16.png", "btn_gdpr_7.webp", "get_7.webp"})
        std::ofstream(pack.path() + "/language/" + name) << "x";
    eng::Files* files = eng::Files::getInstance();
    const std::string oldRoot = files->getAssetRoot();
    files->setAssetRoot(pack.path());
    struct Case {
        const char* path;
        int language;
        const char* file;
    };
    // The folder is dropped and the language goes between name and extension: menu/get.png in
    // language 5 becomes language/get_5.png. In menu.d/get the only dot belongs to the folder and
    // must not be taken for an extension.
    const std::vector<Case> table = {
        {"menu/get.png", 0, "menu/get.png"},
        {"menu/get.png", 5, "language/get_5.png"},
        {"menu/get.png", 15, "language/get_15.png"},
        {"menu/get.png", 7, "menu/get.png"}, // a version of another format is not this picture
        {"menu/get.png", 2, "menu/get.png"},
        {"menu/get.png", 16, "menu/get.png"},
        {"menu/get.png", -1, "menu/get.png"},
        {"menu/get.png", INT32_MIN, "menu/get.png"},
        {"mainmenu/btn_gdpr.webp", 7, "language/btn_gdpr_7.webp"},
        {"mainmenu/btn_gdpr.webp", 5, "mainmenu/btn_gdpr.webp"},
        {"get.png", 5, "language/get_5.png"}, // no folder
        {"menu.d/get", 5, "menu.d/get"},      // no extension: nothing to look for
        {"", 5, ""},
    };
    for (const Case& c : table)
        EXPECT_EQ(localisedPicture(c.path, c.language), c.file) << c.path << " language " << c.language;
    files->setAssetRoot(oldRoot);
}

TEST_F(ProgressTest, NationWithSpriteLoadsThePictureOfTheLanguage)
{
    // No folder is made here, so the pictures have to be present under the asset root in use. 16
    // and -1 end at the English file.
    const std::vector<std::pair<int, const char*>> table = {
        {1, "language/popup_button_retry_1.png"},   {2, "language/popup_button_retry_2.png"},
        {3, "language/popup_button_retry_3.png"},   {5, "language/popup_button_retry_5.png"},
        {8, "language/popup_button_retry_8.png"},   {11, "language/popup_button_retry_11.png"},
        {15, "language/popup_button_retry_15.png"}, {16, "language/popup_button_retry_0.png"},
        {-1, "language/popup_button_retry_0.png"},
    };
    for (auto [language, file] : table) {
        // The language is not passed to the sprite function; it arrives by way of the host's
        // report.
        Java_com_halvorn_Varnel_Varnel_doneLangageCode(vnHostEnv(), nullptr, language);
        auto sprite = nationWithSprite("language/popup_button_retry");
        ASSERT_TRUE(sprite) << language;
        EXPECT_EQ(sprite->getFile(), file) << language;
    }
}
