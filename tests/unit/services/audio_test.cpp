#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "DataDir.h"
#include "engine/core/Log.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/sdl/MixerAudio.h"

using eng::Audio;
using eng::Files;
using headless::RecordingAudio;
using testsupport::dataDir;

namespace {

// Counts what reaches a device, even after Audio has destroyed it.
struct DeviceLog {
    int pauses = 0, resumes = 0, shutdowns = 0;
    std::vector<std::string> played;
};

// Writes through a borrowed pointer, also during shutdown, so the log has to outlive the device: a
// test with a local log ends Audio before that log goes out of scope.
class CountingDevice : public eng::AudioDevice {
public:
    explicit CountingDevice(DeviceLog* log) : log_(log) {}
    void playEffect(const std::string& path) override { log_->played.push_back(path); }
    void pauseMusic() override { ++log_->pauses; }
    void resumeMusic() override { ++log_->resumes; }
    void shutdown() override { ++log_->shutdowns; }

private:
    DeviceLog* log_;
};

// Audio and Files are shared by the whole process, so whatever SetUp changes in them has to be put
// back in TearDown or it leaks into the next test.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedAssets_ = Files::getInstance()->getAssetRoot();
        // With this root "services/tone.ogg" becomes dataDir() + "tone.ogg", the path the devices
        // are expected to get.
        Files::getInstance()->setAssetRoot(std::string(VARNEL_TEST_DATA));
        audio->setPlayedObserver([this](const std::string& name) { observed.push_back(name); });
    }
    void TearDown() override
    {
        // The observer holds this fixture's pointer while Audio lives on after the test, so it
        // must be detached here.
        audio->setPlayedObserver(nullptr);
        audio->end();
        eng::setLogSink(nullptr);
        Files::getInstance()->setAssetRoot(savedAssets_);
    }
    Audio* audio = Audio::getInstance();
    std::vector<std::string> observed;
    std::string savedAssets_;
};

} // namespace

TEST_F(AudioTest, PlaysAnExistingEffectAndReportsTheAssetName)
{
    auto device = std::make_unique<RecordingAudio>();
    // Taken before the move: Audio owns the device from then on, and this pointer is good only
    // until the device is replaced or ended.
    RecordingAudio* recorder = device.get();
    audio->setDevice(std::move(device));
    EXPECT_TRUE(audio->playEffect("services/tone.ogg"));
    EXPECT_TRUE(audio->playEffect("services/tone.ogg"));
    // The device gets the full path, the observer the name just as it was asked for.
    EXPECT_EQ(recorder->played(), (std::vector<std::string>{dataDir() + "tone.ogg", dataDir() + "tone.ogg"}));
    EXPECT_EQ(observed, (std::vector<std::string>{"services/tone.ogg", "services/tone.ogg"}));
}

TEST_F(AudioTest, AMissingFilePlaysNothingAndIsLoggedOnce)
{
    auto device = std::make_unique<RecordingAudio>();
    RecordingAudio* recorder = device.get();
    audio->setDevice(std::move(device));
    int mentions = 0;
    eng::setLogSink([&](eng::LogLevel, const std::string&, const std::string& message) {
        // Only lines naming this file count, so other logging cannot disturb the expected single
        // mention from two attempts.
        if (message.find("sound/missing-effect.ogg") != std::string::npos)
            ++mentions;
    });
    EXPECT_FALSE(audio->playEffect("sound/missing-effect.ogg"));
    EXPECT_FALSE(audio->playEffect("sound/missing-effect.ogg"));
    EXPECT_TRUE(recorder->played().empty());
    EXPECT_TRUE(observed.empty());
    EXPECT_EQ(mentions, 1);
}

TEST_F(AudioTest, WithoutADeviceNothingIsPlayedOrReported)
{
    audio->end();
    EXPECT_EQ(audio->device(), nullptr);
    EXPECT_FALSE(audio->playEffect("services/tone.ogg"));
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(observed.empty());
}

TEST_F(AudioTest, MusicControlsAndEndReachTheDevice)
{
    DeviceLog log;
    audio->setDevice(std::make_unique<CountingDevice>(&log));
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->end();
    EXPECT_EQ(log.pauses, 1);
    EXPECT_EQ(log.resumes, 2);
    EXPECT_EQ(log.shutdowns, 1);
    EXPECT_EQ(audio->device(), nullptr);
    audio->end(); // twice is harmless
    EXPECT_EQ(log.shutdowns, 1);
}

TEST_F(AudioTest, ReplacingTheDeviceShutsTheOldOneDown)
{
    DeviceLog first, second;
    audio->setDevice(std::make_unique<CountingDevice>(&first));
    // The first device has to be shut down by the replacement itself; no end() comes in between.
    audio->setDevice(std::make_unique<CountingDevice>(&second));
    EXPECT_EQ(first.shutdowns, 1);
    EXPECT_TRUE(audio->playEffect("services/tone.ogg"));
    EXPECT_TRUE(first.played.empty());
    EXPECT_EQ(second.played.size(), 1u);
    audio->end(); // before the logs go out of scope
    EXPECT_EQ(second.shutdowns, 1);
}

TEST(RecordingAudio, KeepsTheMostRecentEffectsInOrderAndCountsThemAll)
{
    RecordingAudio recorder;
    // Five more than are kept: effect0 to effect4 drop out, effect5 becomes the oldest, and the
    // total still counts the dropped ones.
    const std::size_t extra = 5, total = RecordingAudio::kRecentEffects + extra;
    for (std::size_t i = 0; i < total; ++i)
        recorder.playEffect("effect" + std::to_string(i));
    const std::vector<std::string> recent = recorder.played();
    ASSERT_EQ(recent.size(), RecordingAudio::kRecentEffects);
    EXPECT_EQ(recent.front(), "effect" + std::to_string(extra)); // the oldest ones went first
    EXPECT_EQ(recent.back(), "effect" + std::to_string(total - 1));
    EXPECT_EQ(recorder.playedCount(), total);
    recorder.clear();
    EXPECT_TRUE(recorder.played().empty());
    EXPECT_EQ(recorder.playedCount(), 0u);
    recorder.playEffect("again");
    EXPECT_EQ(recorder.played(), std::vector<std::string>{"again"});
}

TEST(MixerAudio, PlaysAnOggEffectOnTheDummyDriverAndCachesIt)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The driver is set without overwriting, so one already chosen in the environment stays in
    // use.
    sdl::MixerAudio mixer;
    ASSERT_TRUE(mixer.isOpen());
    mixer.playEffect(dataDir() + "tone.ogg");
    EXPECT_GE(mixer.lastChannel(), 0);
    mixer.playEffect(dataDir() + "tone.ogg");
    EXPECT_GE(mixer.lastChannel(), 0);
    // The same path twice takes one entry in the cache.
    EXPECT_EQ(mixer.cachedEffects(), 1u);

    // Not audio: nothing plays, nothing breaks, and it is not decoded again.
    mixer.playEffect(dataDir() + "plistlib_all.plist");
    EXPECT_EQ(mixer.lastChannel(), -1);
    mixer.playEffect(dataDir() + "plistlib_all.plist");
    // The file that could not be decoded takes an entry too, 1 + 1 = 2, and its second request
    // adds none.
    EXPECT_EQ(mixer.cachedEffects(), 2u);

    mixer.pauseMusic();
    mixer.resumeMusic();
    mixer.shutdown();
    EXPECT_FALSE(mixer.isOpen());
    mixer.playEffect(dataDir() + "tone.ogg");
    EXPECT_EQ(mixer.lastChannel(), -1);
    mixer.shutdown();
}

TEST(MixerAudio, EffectsAskedForWhileTheDeviceOpensStartWhenItIsOpen)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Holds the opening back until the test releases it, so both effects below are sure to be
    // asked for too early. The future is shared because a lambda holding a plain one could not be
    // copied.
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    // The constructor must return while the hook still blocks; the release comes later on this
    // same thread.
    sdl::MixerAudio mixer(sdl::MixerAudio::Opening::Now, [gate] { gate.wait(); });
    mixer.playEffect(dataDir() + "tone.ogg");
    mixer.playEffect(dataDir() + "tone.ogg");
    EXPECT_EQ(mixer.waitingEffects(), 2u);
    EXPECT_EQ(mixer.lastChannel(), -1);
    EXPECT_EQ(mixer.cachedEffects(), 0u);
    // Both effects are already waiting, so this pause is the lower bound for the longest wait
    // checked below.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release.set_value();
    // Asked right after the release, this waits for the opening to finish; the checks after it
    // rely on the queued effects having been started by then.
    ASSERT_TRUE(mixer.isOpen());
    EXPECT_EQ(mixer.waitingEffects(), 0u);
    EXPECT_EQ(mixer.cachedEffects(), 1u);
    EXPECT_GE(mixer.lastChannel(), 0); // both started, each on a channel of its own
    EXPECT_GE(mixer.longestWait(), std::chrono::milliseconds(20));
    mixer.playEffect(dataDir() + "tone.ogg"); // then at once
    EXPECT_GE(mixer.lastChannel(), 0);
    EXPECT_EQ(mixer.waitingEffects(), 0u);
    mixer.shutdown();
}

TEST(MixerAudio, ADeviceLeftToStartLaterKeepsItsEffectsUntilStartedAndNoneAfterAShutdown)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    {
        sdl::MixerAudio mixer(sdl::MixerAudio::Opening::OnStartOpening);
        mixer.playEffect(dataDir() + "tone.ogg");
        EXPECT_EQ(mixer.waitingEffects(), 1u);
        EXPECT_FALSE(mixer.isOpen()); // not started: nothing to wait for
        mixer.startOpening();
        ASSERT_TRUE(mixer.isOpen());
        EXPECT_EQ(mixer.waitingEffects(), 0u);
        EXPECT_EQ(mixer.cachedEffects(), 1u);
        EXPECT_GE(mixer.lastChannel(), 0);
    }
    sdl::MixerAudio mixer(sdl::MixerAudio::Opening::OnStartOpening);
    mixer.playEffect(dataDir() + "tone.ogg");
    // Shut down before any opening was started: the waiting effect is dropped, not kept for later.
    mixer.shutdown();
    EXPECT_EQ(mixer.waitingEffects(), 0u);
    mixer.startOpening(); // after the end: stays shut
    mixer.playEffect(dataDir() + "tone.ogg");
    EXPECT_FALSE(mixer.isOpen());
    EXPECT_EQ(mixer.lastChannel(), -1);
    EXPECT_EQ(mixer.waitingEffects(), 0u);
    EXPECT_EQ(mixer.cachedEffects(), 0u);
}

TEST(MixerAudio, WithoutASoundDeviceItIsASilentNoOp)
{
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards the pointer
    // only tells whether the variable was set at all.
    std::string restore = saved ? saved : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The block ends the mixer before the environment is put back.
        sdl::MixerAudio mixer;
        EXPECT_FALSE(mixer.isOpen());
        mixer.playEffect(dataDir() + "tone.ogg");
        EXPECT_EQ(mixer.lastChannel(), -1);
        mixer.pauseMusic();
        mixer.resumeMusic();
        mixer.shutdown();
    }
    if (saved)
        ::setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}

TEST(MixerAudio, AFailedOpenLeavesSdlsAudioUpForTheEnd)
{
    // Quitting SDL's audio after a failed open waits for its device thread, on the way to the
    // first frame; SDL_Quit at the end takes it down instead. The disk driver fails to open
    // when it cannot make its output file.
    if (SDL_WasInit(SDL_INIT_AUDIO))
        GTEST_SKIP() << "SDL's audio is already up in this process";
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string restore = saved ? saved : "";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/no/such/folder/sound.raw", 1);
    {
        sdl::MixerAudio mixer;
        EXPECT_FALSE(mixer.isOpen());
        // The open failed, yet SDL still reports its audio subsystem as initialised; the check
        // after the block shows that neither shutdown nor destruction changes that.
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        mixer.shutdown();
    }
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // Takes down what the mixer left up, so that later tests in this process do not find SDL's
    // audio already running.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ::unsetenv("SDL_DISKAUDIOFILE");
    if (saved)
        ::setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}
