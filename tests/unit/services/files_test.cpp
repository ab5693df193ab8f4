/*
 * Exercises the file service on a real disk: where its folders lie, how names are resolved, and
 * how a write replaces its target whole, is flushed later, logged on failure and cleaned up after
 * a killed process. The fixture works on the one shared Files instance, so it saves the folders
 * and data name before a test and restores them afterwards, along with the hook, clock, log sink
 * and change observer. Tests point the service at a temporary folder and, where the contents
 * matter, look there directly with stat and readdir. The write hooks and the clock capture
 * nothing, so their state lives in statics and globals.
 */
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "support/TempFolder.h"
#include "support/TestNames.h"

using eng::Files;
using vtest::TempFolder;

namespace {

// stat follows symbolic links, so a link to a folder counts as one. A path that cannot be looked
// up gives false.
bool isDirectory(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The names come in the order readdir gives them, unsorted, so compare a whole list only when at
// most one name is expected. A folder that cannot be opened gives an empty list, just like an
// empty folder.
std::vector<std::string> entries(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            // Only the two standard entries are dropped. Hidden files stay in the list, which the
            // tests need, because the writer's temporary names begin with a dot.
            if (n != "." && n != "..")
                names.push_back(n);
        }
        ::closedir(d);
    }
    return names;
}

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    // Keeps the name pointer, so the name must outlive the guard; the tests pass literals. The
    // value is copied, since a later setenv may change or free what getenv returned.
    explicit EnvGuard(const char* name) : name_(name)
    {
        const char* v = std::getenv(name);
        // Tells an unset variable from one set to an empty value, so the destructor can unset it
        // again instead of leaving it empty.
        had_ = v != nullptr;
        if (had_)
            value_ = v;
    }
    ~EnvGuard()
    {
        if (had_)
            ::setenv(name_, value_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string value_;
};

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedWritable_ = files->writableFolder();
        savedAssets_ = files->getAssetRoot();
        savedFolderName_ = files->dataFolderName();
    }
    void TearDown() override
    {
        // The name is restored before the folder: while the default path is in use a new name
        // moves it, so the folder set last is the one that holds.
        files->setDataFolderName(savedFolderName_);
        files->setWritableFolder(savedWritable_);
        files->setAssetRoot(savedAssets_);
        Files::setWriteHookForTests(nullptr);
        Files::setClockForTests(nullptr);
        // The sink from captureLog holds a pointer to this fixture, so it must go before the
        // fixture does.
        eng::setLogSink(nullptr);
        files->setChangeObserver(nullptr);
    }
    // Collects the log lines of the files service from here on.
    std::vector<std::string>& captureLog()
    {
        // Other services log through the same sink, so only messages tagged "files" are kept and
        // the tests can count lines exactly. Returning a reference lets a test watch the list
        // grow.
        eng::setLogSink([this](eng::LogLevel, const std::string& tag, const std::string& message) {
            if (tag == "files")
                logged_.push_back(message);
        });
        return logged_;
    }
    std::vector<std::string> logged_;
    Files* files = Files::getInstance();
    TempFolder tmp{"services"};
    std::string savedWritable_, savedAssets_, savedFolderName_;
};

} // namespace

TEST_F(FilesTest, DefaultWritablePathFollowsXdgDataHomeAndIsCreated)
{
    EnvGuard xdg("XDG_DATA_HOME");
    ::setenv("XDG_DATA_HOME", (tmp.path() + "/xdg").c_str(), 1);
    // The data name goes in first because the default path ends in it.
    files->setDataFolderName("varnel");
    files->setWritableFolder("");
    EXPECT_EQ(files->writableFolder(), tmp.path() + "/xdg/varnel/");
    EXPECT_TRUE(isDirectory(tmp.path() + "/xdg/varnel"));
}

TEST_F(FilesTest, DefaultWritablePathFallsBackToHomeWhenXdgIsUnsetOrRelative)
{
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    ::setenv("HOME", (tmp.path() + "/home").c_str(), 1);
    files->setDataFolderName("varnel");
    // The cast gives the braced list one element type; a bare nullptr beside string literals would
    // not compile in this loop. The null entry stands for the unset variable.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        if (value)
            ::setenv("XDG_DATA_HOME", value, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        files->setWritableFolder("");
        // The label is chosen by hand because streaming a null character pointer is not allowed.
        EXPECT_EQ(files->writableFolder(), tmp.path() + "/home/.local/share/varnel/") << (value ? value : "unset");
    }
    EXPECT_TRUE(isDirectory(tmp.path() + "/home/.local/share/varnel"));
}

TEST_F(FilesTest, TheDefaultWritablePathIsNamedByTheApplication)
{
    EnvGuard xdg("XDG_DATA_HOME");
    ::setenv("XDG_DATA_HOME", (tmp.path() + "/xdg").c_str(), 1);
    files->setWritableFolder("");
    files->setDataFolderName("first");
    EXPECT_EQ(files->writableFolder(), tmp.path() + "/xdg/first/");
    files->setDataFolderName("second"); // a default path follows the name
    EXPECT_EQ(files->writableFolder(), tmp.path() + "/xdg/second/");
    // Names with a slash and the two dot names are refused. Accepted, "../up" would place the data
    // folder outside the share folder. A refused name leaves both the old name and the old path in
    // force.
    for (const char* bad : {"../up", "a/b", ".", ".."}) {
        files->setDataFolderName(bad);
        EXPECT_EQ(files->dataFolderName(), "second") << bad;
        EXPECT_EQ(files->writableFolder(), tmp.path() + "/xdg/second/") << bad;
    }
    files->setWritableFolder(tmp.path() + "/chosen");
    files->setDataFolderName("third"); // a folder given explicitly stays
    EXPECT_EQ(files->writableFolder(), tmp.path() + "/chosen/");
}

TEST_F(FilesTest, SetWritablePathAddsTheSlashAndCreatesTheDirectory)
{
    // Neither "a" nor "b" exists yet, so the missing parent folder has to be made as well.
    files->setWritableFolder(tmp.path() + "/a/b");
    EXPECT_EQ(files->writableFolder(), tmp.path() + "/a/b/");
    EXPECT_TRUE(isDirectory(tmp.path() + "/a/b"));
    // A slash already there is not doubled.
    files->setWritableFolder(tmp.path() + "/c/");
    EXPECT_EQ(files->writableFolder(), tmp.path() + "/c/");
}

TEST_F(FilesTest, RelativeFoldersAreTakenFromTheWorkingDirectoryWhenSet)
{
    char here[4096];
    // The working directory belongs to the whole process, so it is remembered here and restored
    // before the expectations run.
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    ::mkdir(tmp.file("assets").c_str(), 0755);
    ASSERT_EQ(::chdir(tmp.path().c_str()), 0);
    files->setWritableFolder("rel/data");
    files->setAssetRoot("./assets");
    ::mkdir(tmp.file("elsewhere").c_str(), 0755);
    ASSERT_EQ(::chdir(tmp.file("elsewhere").c_str()), 0); // a later change of directory moves nothing
    // Read while the process stands in "elsewhere". A service that kept the relative text and
    // resolved it on use would answer with a path below that folder.
    const std::string writable = files->writableFolder();
    const std::string assets = files->getAssetRoot();
    ASSERT_EQ(::chdir(here), 0);

    EXPECT_EQ(writable, tmp.path() + "/rel/data/");
    // "./assets" comes back without its "./" and with a closing slash, so names can be appended
    // directly.
    EXPECT_EQ(assets, tmp.path() + "/assets/");
    // What is written there is found again by the readers, which take relative names as assets.
    ASSERT_TRUE(files->writeFileAtomically(writable + "kept.txt", "kept"));
    EXPECT_EQ(files->fullPathForFilename(writable + "kept.txt"), tmp.file("rel/data/kept.txt"));
    EXPECT_EQ(files->getStringFromFile(writable + "kept.txt"), "kept");
}

TEST_F(FilesTest, FullPathPrefersAnExistingAbsolutePathThenTheAssetRoot)
{
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("abs.txt"), "x"));
    ::mkdir(tmp.file("assets").c_str(), 0755);
    ::mkdir(tmp.file("assets/sound").c_str(), 0755);
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("assets/sound/02.ogg"), "ogg"));
    files->setAssetRoot(tmp.file("assets"));

    // The absolute file lies outside the asset root, so this answer cannot come from a search in
    // the assets.
    EXPECT_EQ(files->fullPathForFilename(tmp.file("abs.txt")), tmp.file("abs.txt"));
    EXPECT_EQ(files->fullPathForFilename("sound/02.ogg"), tmp.file("assets/sound/02.ogg"));
    EXPECT_EQ(files->fullPathForFilename("sound/99.ogg"), "");
    // A missing file gives an empty path, for absolute and relative names alike, so callers must
    // check for it before opening.
    EXPECT_EQ(files->fullPathForFilename(tmp.file("missing.txt")), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_EQ(files->fullPathForFilename("sound"), ""); // a directory is not a file
    EXPECT_TRUE(files->isFileExist("sound/02.ogg"));
    EXPECT_FALSE(files->isFileExist("sound/99.ogg"));
}

TEST_F(FilesTest, ReadsBackWhatWasWrittenIncludingBinaryBytes)
{
    // The explicit length of 5 keeps the zero byte; without it the string would end after "a". The
    // bytes are a, zero, b, 0xFF and newline, which catches both text-mode changes and stopping at
    // a zero.
    std::string bytes("a\0b\xff\n", 5);
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("bin"), bytes));
    std::string read;
    ASSERT_TRUE(files->readFile(tmp.file("bin"), &read));
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(files->getStringFromFile(tmp.file("bin")), bytes);

    ASSERT_TRUE(files->writeFileAtomically(tmp.file("bin"), "shorter"));
    EXPECT_EQ(files->getStringFromFile(tmp.file("bin")), "shorter");
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("empty"), ""));
    // Reading gives an empty string for an empty file and for a missing one, so only isFileExist,
    // or the result of readFile, tells them apart.
    EXPECT_TRUE(files->isFileExist(tmp.file("empty")));
    EXPECT_EQ(files->getStringFromFile(tmp.file("empty")), "");
}

TEST_F(FilesTest, ReadingAMissingFileFailsAndLeavesTheOutputAlone)
{
    std::string out = "unchanged";
    // The output is touched only on success, so a caller may fill in a default beforehand and keep
    // it when the file is absent.
    EXPECT_FALSE(files->readFile(tmp.file("nope"), &out));
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(files->getStringFromFile(tmp.file("nope")), "");
}

TEST_F(FilesTest, RemoveFile)
{
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("gone"), "x"));
    EXPECT_TRUE(files->removeFile(tmp.file("gone")));
    EXPECT_FALSE(files->isFileExist(tmp.file("gone")));
    EXPECT_FALSE(files->removeFile(tmp.file("gone")));
}

TEST_F(FilesTest, TheChangeObserverHearsOfEachWriteAndRemovalThatHappened)
{
    std::vector<std::string> heard;
    files->setChangeObserver([&](const std::string& path) { heard.push_back(path); });
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("kept"), "x"));
    EXPECT_FALSE(files->writeFileAtomically(tmp.file("no/such/dir/file"), "x"));
    EXPECT_TRUE(files->removeFile(tmp.file("kept")));
    EXPECT_FALSE(files->removeFile(tmp.file("kept")));
    // Four calls give two notices, one for the write and one for the removal, with the same path
    // and nothing to tell them apart. An observer that needs to know has to look at the file.
    EXPECT_EQ(heard, (std::vector<std::string>{tmp.file("kept"), tmp.file("kept")}));
}

TEST_F(FilesTest, AFailedWriteReturnsFalseAndLeavesNoTemporaryFile)
{
    // Into a directory that does not exist.
    EXPECT_FALSE(files->writeFileAtomically(tmp.file("no/such/dir/file"), "x"));
    // Over a directory: the rename fails after the data was written.
    ::mkdir(tmp.file("adir").c_str(), 0755);
    EXPECT_FALSE(files->writeFileAtomically(tmp.file("adir"), "x"));
    EXPECT_TRUE(isDirectory(tmp.file("adir")));
    // The full listing proves two things at once: the folder in the way is still there, and the
    // temporary file made for the failed rename is gone.
    EXPECT_EQ(entries(tmp.path()), std::vector<std::string>{"adir"});
    // No file name at all.
    EXPECT_FALSE(files->writeFileAtomically(tmp.path() + "/", "x"));
}

namespace {
// The hook receives only the two lengths, so the pipe end reaches it through this global. It is
// set in the child after the fork, so the parent's copy stays at -1.
int gReadyPipe = -1;

// In the child: after half the data is out, tell the parent and wait to be killed.
void stallHalfway(std::size_t written, std::size_t total)
{
    // Stops at the first call with at least half written. For the 8 MiB of the test that is
    // 4194304 bytes or more.
    if (written * 2 >= total) {
        char c = 'h';
        // This byte ends the parent's blocking read. The result is stored only because write may
        // be declared to warn when it is ignored.
        [[maybe_unused]] ssize_t n = ::write(gReadyPipe, &c, 1);
        // pause returns after a handled signal, so the loop keeps the child stalled until SIGKILL,
        // which cannot be handled.
        for (;;)
            ::pause();
    }
}
} // namespace

TEST_F(FilesTest, AtomicReplaceSurvivesAProcessKilledMidWrite)
{
    const std::string target = tmp.file("SaveNowGame.plist");
    const std::string oldContent = "old progress, whole";
    ASSERT_TRUE(files->writeFileAtomically(target, oldContent));

    int fds[2];
    // Made before the fork, so both processes hold both ends and each closes the one it does not
    // use.
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        gReadyPipe = fds[1];
        // Set only in the child, so the parent's later writes run through without stalling.
        Files::setWriteHookForTests(stallHalfway);
        std::string big(8 * 1024 * 1024, 'N');
        Files::getInstance()->writeFileAtomically(target, big);
        ::_exit(3); // not reached: the hook never returns
    }
    ::close(fds[1]);
    char c = 0;
    // Blocks until the child reaches the middle. The parent has closed its own writing end, so if
    // the child dies early the read returns 0 and the test fails instead of hanging.
    ASSERT_EQ(::read(fds[0], &c, 1), 1) << "the child never reached the middle of its write";
    ::close(fds[0]);

    // Mid-write: the new data sits in a temporary file beside the target.
    EXPECT_EQ(files->getStringFromFile(target), oldContent);
    // Two entries: the untouched target and the child's half-written temporary file.
    EXPECT_EQ(entries(tmp.path()).size(), 2u);

    ::kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so nothing can still be writing when the folder is
    // examined. It also leaves no zombie process.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Death by signal shows that the write was cut off. A child that finished its write would have
    // exited with code 3 instead.
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(files->getStringFromFile(target), oldContent);
    // What the killed write left has the writer's temporary name; the clean-up at start takes it.
    std::vector<std::string> left = entries(tmp.path());
    // Removes the target from the list whatever order readdir gave, so exactly the leftover
    // remains.
    left.erase(std::remove(left.begin(), left.end(), "SaveNowGame.plist"), left.end());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(Files::isTemporaryName(left[0])) << left[0];
    // The clean-up works in the writable folder, so that has to be the folder with the leftover.
    files->setWritableFolder(tmp.path());
    EXPECT_EQ(files->removeLeftoverTemporaries(), 1);
    EXPECT_EQ(entries(tmp.path()), std::vector<std::string>{"SaveNowGame.plist"});
    // The next write still replaces it whole.
    ASSERT_TRUE(files->writeFileAtomically(target, "new progress"));
    EXPECT_EQ(files->getStringFromFile(target), "new progress");
}

TEST_F(FilesTest, TheHookSeesTheWholeLengthInChunks)
{
    // A lambda without captures can still use a static. The static outlives the test body, so it
    // is cleared in case the test runs more than once in one process.
    static std::vector<std::size_t> seen;
    seen.clear();
    Files::setWriteHookForTests([](std::size_t written, std::size_t total) {
        seen.push_back(written);
        EXPECT_EQ(total, 200000u);
    });
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("chunks"), std::string(200000, 'c')));
    // At least two calls show that the data goes out in pieces; the last call reports the full
    // 200000 bytes. The chunk size itself is left open.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.back(), 200000u);
    EXPECT_EQ(files->getStringFromFile(tmp.file("chunks")).size(), 200000u);
}

namespace {
// Seconds on the fake clock. Tests move it by hand, so the flush delay is checked without
// sleeping.
double gNow = 0;
double fakeNow() { return gNow; }
} // namespace

TEST_F(FilesTest, WritesAreReadableAtOnceAndFlushedToTheDiskWithinTheDelay)
{
    gNow = 1000;
    Files::setClockForTests(fakeNow);
    // Earlier tests share this instance and may have left writes unflushed. Flushing first gives a
    // known start.
    files->flushWrites();
    EXPECT_FALSE(files->hasUnflushedWrites());
    // A negative answer means that nothing is waiting, as opposed to zero, which would mean due
    // now.
    EXPECT_LT(files->secondsUntilFlushDue(), 0);
    // The count runs on for the life of the instance, so the test compares against this starting
    // value.
    const unsigned long before = files->flushCountForTests();

    ASSERT_TRUE(files->writeFileAtomically(tmp.file("a"), "one"));
    EXPECT_EQ(files->getStringFromFile(tmp.file("a")), "one"); // replaced at once, not at the flush
    EXPECT_TRUE(files->hasUnflushedWrites());
    EXPECT_DOUBLE_EQ(files->secondsUntilFlushDue(), Files::kFlushDelay);

    // The delay counts from the first unflushed write, at 1000. At 1001.5 the two new writes leave
    // that deadline alone, so 1.5 seconds have been used up; otherwise a steady stream of writes
    // could put the flush off forever.
    gNow += 1.5; // more writes meanwhile do not put the flush off
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("a"), "two"));
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("b"), "three"));
    EXPECT_DOUBLE_EQ(files->secondsUntilFlushDue(), Files::kFlushDelay - 1.5);
    EXPECT_FALSE(files->flushIfDue());
    EXPECT_EQ(files->flushCountForTests(), before);

    // The clock is now at 1002. Not due after 1.5 seconds but due after 2: this holds only while
    // kFlushDelay is above 1.5 and at most 2, so changing the constant means changing these steps.
    gNow += 0.5;
    EXPECT_TRUE(files->flushIfDue());
    // Three writes to two files count as one flush.
    EXPECT_EQ(files->flushCountForTests(), before + 1);
    EXPECT_FALSE(files->hasUnflushedWrites());
    EXPECT_FALSE(files->flushIfDue()) << "nothing left to flush";

    gNow += 100; // the next delay counts from the next write
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("b"), "four"));
    // Measured from the write at 1102, not from the earlier flush at 1002.
    EXPECT_DOUBLE_EQ(files->secondsUntilFlushDue(), Files::kFlushDelay);
    files->flushWrites(); // at once, as on going to the background
    EXPECT_EQ(files->flushCountForTests(), before + 2);
    EXPECT_EQ(files->getStringFromFile(tmp.file("a")), "two");
    EXPECT_EQ(files->getStringFromFile(tmp.file("b")), "four");
}

TEST_F(FilesTest, TheFlushObserverHearsEachFlushThatMadeWritesDurableAndNoOther)
{
    gNow = 2000;
    Files::setClockForTests(fakeNow);
    files->flushWrites();
    int heard = 0;
    files->setFlushObserver([&] { ++heard; });
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("a"), "one"));
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("a"), "two"));
    EXPECT_EQ(heard, 0) << "a write alone is not a flush";
    // Lands exactly on the deadline, which already counts as due.
    gNow += Files::kFlushDelay;
    EXPECT_TRUE(files->flushIfDue());
    EXPECT_EQ(heard, 1) << "one flush for both writes";
    files->flushWrites(); // nothing unflushed: nothing to store
    EXPECT_EQ(heard, 1);
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("b"), "three"));
    files->flushWrites();
    EXPECT_EQ(heard, 2);
    // TearDown does not reset this observer, and it refers to a counter local to this test, so it
    // has to be removed here.
    files->setFlushObserver(nullptr);
    Files::setClockForTests(nullptr);
}

TEST_F(FilesTest, AFlushOfFilesWhoseFolderWentMeanwhileIsHarmless)
{
    {
        // The inner block ends the folder's life while the write is still unflushed, so the flush
        // below meets a path that no longer exists. It must drop that entry, not keep it waiting.
        TempFolder gone("gone");
        ASSERT_TRUE(files->writeFileAtomically(gone.file("x"), "x"));
    }
    files->flushWrites();
    EXPECT_FALSE(files->hasUnflushedWrites());
}

TEST_F(FilesTest, RepeatedFailuresLogOneLineUntilAWriteSucceeds)
{
    std::vector<std::string>& logged = captureLog();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(files->writeFileAtomically(tmp.file("no/such/dir/file"), "x"));
    // Five failures in a row on one path give one line, so a save that is retried often does not
    // flood the log.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("cannot write"), std::string::npos) << logged[0];
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("fine"), "x"));
    EXPECT_FALSE(files->writeFileAtomically(tmp.file("no/such/dir/file"), "x"));
    // The success in between, though on another file, makes the next failure worth a line again:
    // one before it, one after.
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(FilesTest, EachFailingFileIsLoggedThoughAnotherFileFailedJustBefore)
{
    std::vector<std::string>& logged = captureLog();
    const std::string save = tmp.file("gone/SaveNowGame.plist"), other = tmp.file("gone/etcGameData.plist");
    // The two paths fail in turn. Remembering only the last failing path would log all six
    // failures; two lines show that both are remembered.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(files->writeFileAtomically(save, "x"));
        EXPECT_FALSE(files->writeFileAtomically(other, "x"));
    }
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find(save), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find(other), std::string::npos) << logged[1];
}

TEST_F(FilesTest, AWritableFolderThatCannotBeMadeIsToldOnceAndItsWritesStayQuiet)
{
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("blocker"), "a file, not a folder"));
    // "blocker" is a plain file, so no folder can be made below it. The log is captured only after
    // this call, so what the call itself may log is not counted.
    files->setWritableFolder(tmp.file("blocker/data"));
    std::vector<std::string>& logged = captureLog();
    std::string why;
    EXPECT_FALSE(files->checkWritableFolder(&why));
    EXPECT_FALSE(why.empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(files->writeFileAtomically(files->writableFolder() + "SaveNowGame.plist", "x"));
    // front() is safe to name here because the message is evaluated only when the check fails, and
    // then the list has an entry.
    EXPECT_TRUE(logged.empty()) << logged.front();
    // Elsewhere a failure is still said.
    EXPECT_FALSE(files->writeFileAtomically(tmp.file("no/such/dir/file"), "x"));
    EXPECT_EQ(logged.size(), 1u);

    files->setWritableFolder(tmp.file("usable"));
    EXPECT_TRUE(files->checkWritableFolder(&why));
    EXPECT_TRUE(isDirectory(tmp.file("usable")));
    // The check tries the folder out on the disk, and whatever it creates for that must be gone
    // again.
    EXPECT_EQ(entries(tmp.file("usable")), std::vector<std::string>{}) << "the probe leaves nothing";
}

namespace {
// One row of the table: name becomes the test's identifier, file is put in the folder, and removed
// tells whether the clean-up should take it.
struct LeftoverCase {
    const char* name;
    const char* file;
    bool removed;
};
class LeftoverTest : public FilesTest, public ::testing::WithParamInterface<LeftoverCase> {};
} // namespace

TEST_P(LeftoverTest, OnlyTheWritersOwnTemporaryFilesAreRemovedAtStart)
{
    const LeftoverCase& c = GetParam();
    files->setWritableFolder(tmp.path());
    // A normal save lies beside the file under test in each case, so a clean-up that takes too
    // much is noticed.
    tmp.write("SaveNowGame.plist", "kept");
    tmp.write(c.file, "x");
    EXPECT_EQ(files->removeLeftoverTemporaries(), c.removed ? 1 : 0);
    EXPECT_EQ(files->isFileExist(tmp.file(c.file)), !c.removed);
    EXPECT_EQ(files->getStringFromFile(tmp.file("SaveNowGame.plist")), "kept");
}

// A temporary name is a dot, a name that is not empty, ".tmp" and exactly six letters or digits.
// The refused rows each break one part: "..tmpAb12Cd" has nothing between the dot and ".tmp", and
// "Ab-2Cd" has a character outside the set.
INSTANTIATE_TEST_SUITE_P(
    Names, LeftoverTest,
    ::testing::Values(LeftoverCase{"saved game temporary", ".SaveNowGame.plist.tmpAb12Cd", true},
                      LeftoverCase{"settings temporary", ".settings.plist.tmp000000", true},
                      LeftoverCase{"dotted name temporary", ".a.b.tmpZZZZZZ", true},
                      LeftoverCase{"no leading dot", "SaveNowGame.plist.tmpAb12Cd", false},
                      LeftoverCase{"five random characters", ".SaveNowGame.plist.tmpAb12C", false},
                      LeftoverCase{"seven random characters", ".SaveNowGame.plist.tmpAb12Cde", false},
                      LeftoverCase{"not a random character", ".SaveNowGame.plist.tmpAb-2Cd", false},
                      LeftoverCase{"no name before tmp", "..tmpAb12Cd", false},
                      LeftoverCase{"another hidden file", ".hidden", false},
                      LeftoverCase{"a progress file", "etcGameData.plist", false}),
    [](const auto& info) { return vtest::identifier(info.param.name); });

TEST_F(FilesTest, LeftoverCleanUpKeepsFoldersAndLinksWithTheTemporaryPattern)
{
    files->setWritableFolder(tmp.path());
    ::mkdir(tmp.file(".folder.tmpABCDEF").c_str(), 0755);
    tmp.write("target", "t");
    ASSERT_EQ(::symlink(tmp.file("target").c_str(), tmp.file(".link.tmpABCDEF").c_str()), 0);
    // Both names match the pattern, so the refusal rests on the kind of entry: only regular files
    // are taken.
    EXPECT_EQ(files->removeLeftoverTemporaries(), 0);
    EXPECT_TRUE(isDirectory(tmp.file(".folder.tmpABCDEF")));
    // Reading through the link gives the target's text, so both the link and its target are still
    // there.
    EXPECT_EQ(files->getStringFromFile(tmp.file(".link.tmpABCDEF")), "t");
}

TEST_F(FilesTest, ReplacingAFileOverAndOverHoldsOnlyAFewFilesOpen)
{
    // Each written file stays open until it is replaced and its last close goes to a thread of
    // its own; however far that thread falls behind, the open files stay bounded.
    const auto openFiles = [] { return entries("/proc/self/fd").size(); };
    // Reading the listing opens a descriptor of its own, but it does so in both counts, so it
    // cancels out.
    const std::size_t before = openFiles();
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(files->writeFileAtomically(tmp.file(i % 2 ? "a" : "b"), std::to_string(i))) << i;
    EXPECT_LE(openFiles(), before + 8 + 256 + 2);
    // Odd rounds write "a" and even ones "b", so the last of the 3000 rounds leave 2999 and 2998.
    EXPECT_EQ(files->getStringFromFile(tmp.file("a")), "2999");
    EXPECT_EQ(files->getStringFromFile(tmp.file("b")), "2998");
    EXPECT_TRUE(files->removeFile(tmp.file("a")));
    EXPECT_FALSE(files->isFileExist(tmp.file("a")));
}

TEST_F(FilesTest, PiecesAreWrittenOneAfterTheOther)
{
    const std::string big(150000, 'b');
    // The views do not own their text, so big has to live until the write is done. The empty piece
    // in the middle must add nothing and must not end the write early.
    const std::string_view pieces[] = {"head,", "", big, ",tail"};
    static std::size_t lastTotal = 0;
    Files::setWriteHookForTests([](std::size_t, std::size_t total) { lastTotal = total; });
    ASSERT_TRUE(files->writeFileAtomically(tmp.file("pieces"), pieces));
    EXPECT_EQ(files->getStringFromFile(tmp.file("pieces")), "head," + big + ",tail");
    // The hook is told the sum of the pieces, not one piece: 150000 plus 5 for "head," and 5 for
    // ",tail" makes 150010.
    EXPECT_EQ(lastTotal, big.size() + 10);
}
