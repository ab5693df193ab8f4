// A script that waits for its next line (standard input): the writes made before the wait are
// made durable while it waits, once they are due, not only when the next line or the end comes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/services/Files.h"
#include "host/Driver.h"
#include "host/EventStream.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TempFolder.h"

namespace {

double gNow = 0;
double fakeNow() { return gNow; }

// Saves one file as it starts, as the game saves its progress.
class SavingApp : public eng::Application {
public:
    explicit SavingApp(std::string path) : path_(std::move(path)) {}
    bool applicationDidFinishLaunching() override
    {
        auto* d = eng::Director::getInstance();
        d->setAnimationInterval(1.0 / 60);
        d->runWithScene(eng::Scene::create());
        return eng::Files::getInstance()->writeFileAtomically(path_, "saved");
    }

private:
    std::string path_;
};

struct WaitCase {
    const char* name;
    bool inputArrives;            // the next line is there before the flush is due
    unsigned long flushedWaiting; // flushes made while the script waited
};

class DriverLineWait : public ::testing::TestWithParam<WaitCase> {
protected:
    void SetUp() override
    {
        eng::Director::reset();
        gNow = 0;
        eng::Files::setClockForTests(fakeNow);
        eng::Files::getInstance()->setWritableFolder(folder.path() + "/");
    }
    void TearDown() override
    {
        eng::Files::setClockForTests(nullptr);
        eng::Director::reset();
    }
    vtest::TempFolder folder{"line-wait"};
};

TEST_P(DriverLineWait, DueWritesAreFlushedWhileTheScriptWaits)
{
    const WaitCase& c = GetParam();
    auto* files = eng::Files::getInstance();
    headless::HeadlessPlatform platform;
    EventStream events;
    Driver driver(platform, events);
    ASSERT_TRUE(platform.open(GameApp::identity(), new SavingApp(folder.file("progress.plist"))));
    ASSERT_TRUE(platform.start());
    std::vector<double> asked;
    unsigned long flushesBeforeLine = 0;
    driver.setLineWait([&](double seconds) {
        asked.push_back(seconds);
        if (c.inputArrives)
            return true;
        gNow += seconds; // the time asked for passes without input
        return false;
    });
    const unsigned long before = files->flushCountForTests();
    std::istringstream script("frames 1\n");
    // The line's frame is where the flush count is read: whatever flushed by then flushed while waiting.
    eng::Director::getInstance()->getScheduler()->schedule(
        nullptr, "count", [&](float) { flushesBeforeLine = files->flushCountForTests() - before; }, 0,
        eng::Scheduler::kRepeatForever, 0);
    EXPECT_EQ(driver.runScript(script), Driver::kExitOk);
    ASSERT_FALSE(asked.empty()) << "the script waited with a write not yet durable";
    EXPECT_DOUBLE_EQ(asked.front(), eng::Files::kFlushDelay) << "it waits until the flush is due, no longer";
    EXPECT_EQ(flushesBeforeLine, c.flushedWaiting);
    EXPECT_FALSE(files->hasUnflushedWrites()) << "the end makes everything durable";
}

INSTANTIATE_TEST_SUITE_P(Cases, DriverLineWait,
                         ::testing::Values(WaitCase{"NoInputUntilTheFlushIsDue", false, 1},
                                           WaitCase{"TheNextLineComesFirst", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
