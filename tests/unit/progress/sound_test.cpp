/*
 * Checks that sound effects reach the audio device only while the sound switch is on, and that the
 * switch keeps its saved value. The fixture installs a device that plays nothing and appends each
 * path it is given to a list, so the tests judge playback by the length and content of that list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "engine/services/Audio.h"

namespace {
class CountingDevice : public eng::AudioDevice {
public:
    // Borrows the list: it belongs to the fixture and must outlive this device.
    explicit CountingDevice(std::vector<std::string>* played) : played_(played) {}
    void playEffect(const std::string& fullPath) override { played_->push_back(fullPath); }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void shutdown() override {}

private:
    std::vector<std::string>* played_;
};
} // namespace

class SoundTest : public ProgressTest {
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        eng::Audio::getInstance()->setDevice(std::make_unique<CountingDevice>(&played_));
    }
    void TearDown() override
    {
        // Detach the device while played_ still exists, since it holds a pointer to it.
        eng::Audio::getInstance()->setDevice(nullptr);
        ProgressTest::TearDown();
    }
    std::vector<std::string> played_;
};

TEST_F(SoundTest, EffectsPlayOnlyWhileSoundIsOn)
{
    if (!eng::Files::getInstance()->isFileExist("sound/02.ogg"))
        GTEST_SKIP() << "no sound assets";
    hSound* sound = hSound::sharedInstand();
    EXPECT_TRUE(sound->soundOn) << "on at first start";
    sound->Sound_Effect("sound/02.ogg");
    ASSERT_EQ(played_.size(), 1u);
    EXPECT_NE(played_[0].find("sound/02.ogg"), std::string::npos);

    hGameControl::shareInstance()->etcGameData_Save(SaveKind_Sound, 0);
    sound->Sound_Effect("sound/02.ogg");
    sound->Sound_Effect("sound/06.ogg");
    // Still the one entry from before the switch went to 0: neither call added a path.
    EXPECT_EQ(played_.size(), 1u);

    hGameControl::shareInstance()->etcGameData_Save(SaveKind_Sound, 1);
    sound->Sound_Effect("sound/07.ogg");
    ASSERT_EQ(played_.size(), 2u);
    EXPECT_NE(played_[1].find("sound/07.ogg"), std::string::npos);
}

TEST_F(SoundTest, SwitchSurvivesARestart)
{
    hGameControl::shareInstance()->etcGameData_Save(SaveKind_Sound, 0);
    releaseSingletons();
    hGameControl::shareInstance();
    EXPECT_FALSE(hSound::sharedInstand()->soundOn);
}

TEST_F(SoundTest, EveryEffectFileOfTheGameExists)
{
    if (!eng::Files::getInstance()->isFileExist("sound/02.ogg"))
        GTEST_SKIP() << "no sound assets";
    for (int n = 2; n <= 9; ++n) {
        std::string file = "sound/0" + std::to_string(n) + ".ogg";
        // Start from an empty list so that a size of 1 speaks for this file alone, from
        // sound/02.ogg to sound/09.ogg.
        played_.clear();
        hSound::sharedInstand()->Sound_Effect(file);
        EXPECT_EQ(played_.size(), 1u) << file;
    }
}
