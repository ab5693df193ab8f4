// The pack read the way the game reads it: pictures through the engine's picture loader,
// the stage file through the game's stage reader, the descriptions through the plist reader.
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"
#include "progress/hGameControl.h"
#include "support/TempFolder.h"

using namespace assets_test;

namespace {

// Counts warnings and errors while alive.
struct WarningCount {
    int lines = 0;
    WarningCount()
    {
        eng::setLogSink([this](eng::LogLevel level, const std::string&, const std::string&) {
            if (level >= eng::LogLevel::Warn)
                ++lines;
        });
    }
    ~WarningCount() { eng::setLogSink(nullptr); }
};

class AssetLoaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Files::getInstance()->setAssetRoot(VARNEL_ASSETS);
        // The game control reads its progress files: keep them away from the user's folder.
        ASSERT_TRUE(dataDir_.made());
        eng::Files::getInstance()->setWritableFolder(dataDir_.path());
    }
    void TearDown() override { eng::Files::getInstance()->setWritableFolder(""); }
    vtest::TempFolder dataDir_{"assets"};
};

} // namespace

TEST_F(AssetLoaders, EveryPictureLoadsThroughTheEnginesLoaderAtItsDecodedSize)
{
    WarningCount warnings;
    for (const Picture& pic : pictures()) {
        SCOPED_TRACE(pic.path);
        eng::Texture* texture = eng::TextureCache::getInstance()->addImage(pic.path);
        ASSERT_NE(texture, nullptr);
        Surface reference = loadRGBA(pic.path);
        ASSERT_TRUE(reference);
        EXPECT_EQ(texture->width(), reference->w);
        EXPECT_EQ(texture->height(), reference->h);
        EXPECT_TRUE(eng::TextureCache::isDecodablePicture(assetPath(pic.path)));
    }
    EXPECT_EQ(warnings.lines, 0);
}

TEST_F(AssetLoaders, TheGamesStageReaderTakesEveryStage)
{
    WarningCount warnings;
    hGameControl::stageDataInit();
    hGameControl* control = hGameControl::shareInstance();
    EXPECT_EQ(control->stageCount, 500);
    ASSERT_EQ(control->stageTable.size(), 500u);
    EXPECT_EQ(warnings.lines, 0) << "no stage line may be skipped";
    control->release();
}

TEST_F(AssetLoaders, DescriptionsReadThroughTheEnginesReaders)
{
    WarningCount warnings;
    eng::ValueMap agreement;
    ASSERT_TRUE(eng::plist::readFile("intro/agree_k.xml", &agreement));
    EXPECT_EQ(agreement.size(), 17u);
    auto burst = eng::ParticleSystem::create("effect/stardust.plist");
    ASSERT_TRUE(burst);
    EXPECT_EQ(warnings.lines, 0);
}
