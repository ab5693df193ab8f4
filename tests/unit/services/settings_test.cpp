/*
 * Checks the settings store against a real file in a temporary folder. The fixture points the
 * shared Files object at that folder and reloads the shared Settings object, so a test starts with
 * no stored values, and the earlier folder is put back afterwards. The tests set values, write
 * them to settings.plist with flush(), and use reload() to play a restart, since it drops what is
 * in memory and goes back to the file. Several read or alter the file directly, to see what a
 * flush really did.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "engine/services/Value.h"
#include "support/TempFolder.h"

using eng::Files;
using eng::Settings;
using vtest::TempFolder;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old folder is saved before it is replaced, and reload() comes last: it works on the
        // writable folder set at that moment, and it drops values an earlier test left in the
        // shared object.
        saved_ = files->writableFolder();
        files->setWritableFolder(tmp.path());
        settings->reload();
    }
    void TearDown() override
    {
        // Both objects outlive the test, so the folder goes back first and the reload then follows
        // it. tmp still exists here, as members are destroyed only after TearDown().
        files->setWritableFolder(saved_);
        settings->reload();
    }
    Files* files = Files::getInstance();
    Settings* settings = Settings::getInstance();
    TempFolder tmp{"services"};
    std::string saved_;
};

} // namespace

TEST_F(SettingsTest, MissingKeysGiveTheDefault)
{
    EXPECT_FALSE(settings->getBoolForKey("GDPR_AGREE"));
    EXPECT_TRUE(settings->getBoolForKey("GDPR_AGREE", true));
    EXPECT_EQ(settings->getStringForKey("GDPR_COUNTRY"), "");
    EXPECT_EQ(settings->getStringForKey("GDPR_COUNTRY", "KR"), "KR");
    EXPECT_EQ(settings->getIntegerForKey("n", 9), 9);
    EXPECT_FALSE(files->isFileExist(tmp.file("settings.plist"))); // reading writes nothing
}

TEST_F(SettingsTest, ValuesSurviveARestartAfterFlush)
{
    settings->setStringForKey("GDPR_COUNTRY", "DE");
    settings->setBoolForKey("GDPR_AGREE", true);
    settings->setBoolForKey("GDPR_CHECK_ON", false);
    settings->setIntegerForKey("count", -12);
    EXPECT_EQ(settings->getStringForKey("GDPR_COUNTRY"), "DE"); // visible before the flush
    ASSERT_TRUE(settings->flush());

    settings->reload();
    EXPECT_EQ(settings->getStringForKey("GDPR_COUNTRY"), "DE");
    EXPECT_TRUE(settings->getBoolForKey("GDPR_AGREE"));
    // The default is the opposite of the stored value, so a false that was never written would
    // read as true and fail.
    EXPECT_FALSE(settings->getBoolForKey("GDPR_CHECK_ON", true));
    EXPECT_EQ(settings->getIntegerForKey("count"), -12);

    // An empty country is stored as such, not as "missing".
    settings->setStringForKey("GDPR_COUNTRY", "");
    ASSERT_TRUE(settings->flush());
    settings->reload();
    EXPECT_EQ(settings->getStringForKey("GDPR_COUNTRY", "default"), "");
}

TEST_F(SettingsTest, UnflushedChangesAreLostOnRestart)
{
    settings->setBoolForKey("GDPR_AGREE", true);
    ASSERT_TRUE(settings->flush());
    settings->setBoolForKey("GDPR_AGREE", false);
    // Memory holds false and the file true; after the reload the file's value counts.
    settings->reload();
    EXPECT_TRUE(settings->getBoolForKey("GDPR_AGREE"));
}

TEST_F(SettingsTest, TheStoreIsAPropertyListInTheWritableDirectory)
{
    settings->setStringForKey("GDPR_COUNTRY", "FR");
    settings->setBoolForKey("GDPR_AGREE", true);
    ASSERT_TRUE(settings->flush());
    eng::ValueMap map;
    // Reads the file without Settings, which pins down its name, its format and the kind of each
    // value: Value equality compares kinds too, so a flag stored as text would fail.
    ASSERT_TRUE(eng::plist::readFile(tmp.file("settings.plist"), &map));
    EXPECT_EQ(map.at("GDPR_COUNTRY"), eng::Value("FR"));
    EXPECT_EQ(map.at("GDPR_AGREE"), eng::Value(true));
}

TEST_F(SettingsTest, ACorruptStoreReadsAsDefaultsAndIsReplacedOnFlush)
{
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("settings.plist"), "<plist><dict><key>GDPR_AGREE</key>"));
    EXPECT_TRUE(settings->getBoolForKey("GDPR_AGREE", true));
    settings->setBoolForKey("GDPR_CHECK_ON", true);
    // The flush must put a whole property list in place of the broken text. The getter's default
    // is false, so the true read after the reload can only come from the new file.
    ASSERT_TRUE(settings->flush());
    settings->reload();
    EXPECT_TRUE(settings->getBoolForKey("GDPR_CHECK_ON"));
}

TEST_F(SettingsTest, AFailedFlushReportsFalseAndKeepsTheValuesInMemory)
{
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("blocker"), "a file, not a directory"));
    // blocker is a plain file, so no directory can exist below it and the store cannot be written,
    // whatever rights the user running the test has.
    files->setWritableFolder(tmp.file("blocker/sub"));
    settings->reload();
    settings->setStringForKey("GDPR_COUNTRY", "IT");
    EXPECT_FALSE(settings->flush());
    EXPECT_EQ(settings->getStringForKey("GDPR_COUNTRY"), "IT");
}

TEST_F(SettingsTest, ANewWritableDirectoryGetsItsOwnStoreAfterReload)
{
    settings->setStringForKey("GDPR_COUNTRY", "ES");
    ASSERT_TRUE(settings->flush());
    TempFolder other{"services"};
    files->setWritableFolder(other.path());
    // Without the reload, ES would still be in memory. The new folder holds no store, so the
    // getter's own default comes back.
    settings->reload();
    EXPECT_EQ(settings->getStringForKey("GDPR_COUNTRY", "none"), "none");
}

// The shipped defaults: a stored value wins over them, they win over a getter's own default,
// and a flush never writes them into the player's store.
TEST_F(SettingsTest, ShippedDefaultsStandInForKeysTheStoreDoesNotHold)
{
    eng::ValueMap shipped;
    shipped["SERVER_HOST"] = eng::Value("consent.example");
    shipped["FLAG"] = eng::Value(true);
    ASSERT_TRUE(eng::plist::writeFile(tmp.file("shipped.plist"), shipped));
    ASSERT_TRUE(settings->loadDefaults(tmp.file("shipped.plist")));
    EXPECT_EQ(settings->getStringForKey("SERVER_HOST", "code"), "consent.example");
    EXPECT_TRUE(settings->getBoolForKey("FLAG", false));
    // OTHER is neither in the store nor among the shipped defaults, so only here does the default
    // passed to the getter count.
    EXPECT_EQ(settings->getStringForKey("OTHER", "code"), "code");

    settings->setStringForKey("SERVER_HOST", "mine.example");
    EXPECT_EQ(settings->getStringForKey("SERVER_HOST"), "mine.example");
    ASSERT_TRUE(settings->flush());
    eng::ValueMap written;
    ASSERT_TRUE(eng::plist::readFile(tmp.file("settings.plist"), &written));
    // The shipped map has two entries, but only SERVER_HOST was set, so FLAG must not show up in
    // the file.
    EXPECT_EQ(written.size(), 1u);
    EXPECT_EQ(written["SERVER_HOST"].asString(), "mine.example");
}

TEST_F(SettingsTest, UnreadableDefaultsLeaveNoneBehind)
{
    eng::ValueMap shipped;
    shipped["SERVER_HOST"] = eng::Value("consent.example");
    ASSERT_TRUE(eng::plist::writeFile(tmp.file("shipped.plist"), shipped));
    ASSERT_TRUE(settings->loadDefaults(tmp.file("shipped.plist")));
    // A failed load also clears the defaults loaded before it; had they stayed, the next read
    // would give consent.example.
    EXPECT_FALSE(settings->loadDefaults(tmp.file("no_such.plist")));
    EXPECT_EQ(settings->getStringForKey("SERVER_HOST", "code"), "code");
    // Loaded again so that reload() has something to drop; otherwise the last check would pass
    // because of the failed load alone.
    ASSERT_TRUE(settings->loadDefaults(tmp.file("shipped.plist")));
    settings->reload(); // a new writable directory starts without them too
    EXPECT_EQ(settings->getStringForKey("SERVER_HOST", "code"), "code");
}

TEST_F(SettingsTest, AFlushWithNothingChangedWritesNothing)
{
    const std::string file = tmp.file("settings.plist");
    settings->setStringForKey("GDPR_COUNTRY", "DE");
    ASSERT_TRUE(settings->flush());
    // Marks the file, to see whether it is written again.
    ASSERT_TRUE(files->writeFileAtomically(file, files->getStringFromFile(file) + "<!-- as flushed -->"));
    // Setting an equal value must not count as a change: the flush reports success, yet the marker
    // stays in the file.
    settings->setStringForKey("GDPR_COUNTRY", "DE"); // the value it has
    EXPECT_TRUE(settings->flush());
    EXPECT_NE(files->getStringFromFile(file).find("as flushed"), std::string::npos) << "written again";
    settings->setBoolForKey("GDPR_AGREE", true);
    EXPECT_TRUE(settings->flush());
    EXPECT_EQ(files->getStringFromFile(file).find("as flushed"), std::string::npos) << "a change not written";

    settings->reload(); // read from the file: nothing to write until something changes
    EXPECT_TRUE(settings->getBoolForKey("GDPR_AGREE"));
    ASSERT_TRUE(files->writeFileAtomically(file, files->getStringFromFile(file) + "<!-- as read -->"));
    EXPECT_TRUE(settings->flush());
    EXPECT_NE(files->getStringFromFile(file).find("as read"), std::string::npos);
    // Nothing has changed in memory since the reload, so a flush that looked only for changed
    // values would skip the write. It must also notice that the file is missing.
    files->removeFile(file);
    EXPECT_TRUE(settings->flush());
    EXPECT_TRUE(files->isFileExist(file)) << "a file gone is written again";
}
