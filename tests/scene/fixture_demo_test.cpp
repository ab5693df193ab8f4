// The scene-test fixture, exercised on the engine demo screen.
#include "fixture/SceneFixture.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Files.h"
#include "host/DemoScene.h"

namespace {

// These tests check the scene fixture itself, with the engine's demo screen as a subject whose
// contents are known. SetUp() opens the demo scene and keeps its layer in demo; a failed assertion
// there makes googletest skip the test body, so the tests use demo without checking it. They then
// send taps, drags, keys and time through the fixture's helpers and compare the outcome with the
// layer's constants, its nodes or the director. The last tests turn to the recorded host calls and
// the writable directory.
class DemoSceneTest : public vtest::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        open(DemoLayer::scene());
        demo = dynamic_cast<DemoLayer*>(screen());
        ASSERT_NE(demo, nullptr);
    }
    DemoLayer* demo = nullptr;
};

TEST_F(DemoSceneTest, OpenRunsTheSceneWithItsLayerFirst)
{
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_TRUE(runningScene()->isRunning());
    EXPECT_STREQ(screen()->typeName(), "DemoLayer");
    EXPECT_EQ(demo->label()->getString(), DemoLayer::kStartText);
}

TEST_F(DemoSceneTest, TappingTheButtonRunsItsCallback)
{
    tap(DemoLayer::kButtonX, DemoLayer::kButtonY);
    EXPECT_EQ(demo->label()->getString(), DemoLayer::kTappedText);
    // The button's user data carries the number of the tap; the label shows the number only from
    // the second tap on.
    EXPECT_EQ(demo->button()->getUserData(), 1);
    tapNode(demo->button());
    EXPECT_EQ(demo->label()->getString(), std::string(DemoLayer::kTappedText) + " 2");
}

TEST_F(DemoSceneTest, ATapBesideTheButtonDoesNothing)
{
    tap(DemoLayer::kButtonX + 100, DemoLayer::kButtonY);
    EXPECT_EQ(demo->taps(), 0);
    EXPECT_EQ(demo->label()->getString(), DemoLayer::kStartText);
}

TEST_F(DemoSceneTest, ADragThatLeavesTheButtonDoesNotActivateIt)
{
    // Begins on the button and is released 300 units above it, so the press must be given up.
    drag(DemoLayer::kButtonX, DemoLayer::kButtonY, DemoLayer::kButtonX, DemoLayer::kButtonY + 300);
    EXPECT_EQ(demo->taps(), 0);
    // A drag that starts and ends on it does.
    drag(DemoLayer::kButtonX - 10, DemoLayer::kButtonY, DemoLayer::kButtonX + 10, DemoLayer::kButtonY, 3);
    // The count runs over the whole test: 1 means the second drag counted and the first did not.
    EXPECT_EQ(demo->taps(), 1);
}

TEST_F(DemoSceneTest, FindersLocateNodesByTypeTagAndFile)
{
    EXPECT_EQ(findByTag(DemoLayer::kLabelTag).size(), 1u);
    EXPECT_EQ(findByTag(DemoLayer::kLabelTag)[0], demo->label());
    EXPECT_EQ(findByType("Menu").size(), 1u);
    EXPECT_EQ(findByType("LayerColor").size(), 1u);
    // The button's normal image and the moving card share the back picture; the sprite is a face.
    std::vector<eng::Node*> faces = findByFile(DemoLayer::kSpriteFile);
    // Stops the test if the count is wrong, since faces[0] would otherwise read past an empty
    // list.
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0], demo->sprite());
    std::vector<eng::Node*> backs = findByFile(DemoLayer::kButtonFile);
    // A lower bound, because the demo may show this picture on more nodes than the two named
    // above.
    EXPECT_GE(backs.size(), 2u);
    EXPECT_EQ(findAll<eng::MenuItem>().size(), 1u);
    EXPECT_TRUE(findByType("NoSuchType").empty());
}

TEST_F(DemoSceneTest, SceneBoxIsPositionPlusMinusHalfTheSize)
{
    eng::Rect box = sceneBox(demo->sprite());
    eng::Size size = demo->sprite()->getContentSize();
    // A picture that failed to load could have size zero, and the box checks below would then pass
    // without proving anything.
    ASSERT_GT(size.width, 0);
    // The box starts at its lower left corner, half a size away from the position, which is the
    // sprite's centre.
    EXPECT_FLOAT_EQ(box.origin.x, DemoLayer::kSpriteX - size.width / 2);
    EXPECT_FLOAT_EQ(box.origin.y, DemoLayer::kSpriteY - size.height / 2);
    EXPECT_FLOAT_EQ(box.size.width, size.width);
    EXPECT_FLOAT_EQ(box.size.height, size.height);
}

TEST_F(DemoSceneTest, WaitAdvancesTheMovingCard)
{
    eng::Node* mover = findByTag(DemoLayer::kMoverTag).at(0);
    float x0 = mover->getPositionX();
    EXPECT_EQ(mover->getNumberOfRunningActions(), 1);
    wait(0.5);
    // The card moves 360 units a second, so half a second gives 180. One frame at 60 a second is 6
    // units, so a tolerance of 0.5 notices a single frame too many or too few.
    EXPECT_NEAR(mover->getPositionX(), x0 + 180, 0.5);
    wait(0.5);
    EXPECT_NEAR(mover->getPositionX(), x0 + 360, 0.5);
}

TEST_F(DemoSceneTest, WaitUntilStopsAsSoonAsTheConditionHolds)
{
    eng::Node* mover = findByTag(DemoLayer::kMoverTag).at(0);
    float x0 = mover->getPositionX();
    // Read just before the wait, so the difference counts only the frames that waitUntil() ran.
    unsigned long before = eng::Director::getInstance()->frameCount();
    EXPECT_TRUE(waitUntil([&] { return mover->getPositionX() >= x0 + 90; }));
    // 90 units of 360 per second: 0.25 s, 15 frames.
    EXPECT_EQ(eng::Director::getInstance()->frameCount() - before, 15u);
    // A condition that never holds must end in false after the 0.5 s limit instead of hanging the
    // test.
    EXPECT_FALSE(waitUntil([] { return false; }, 0.5));
}

TEST_F(DemoSceneTest, BackgroundStopsFramesForegroundRestartsThem)
{
    eng::Node* mover = findByTag(DemoLayer::kMoverTag).at(0);
    background();
    // Read after background(), so that movement up to that point does not count.
    float x = mover->getPositionX();
    wait(0.5);
    EXPECT_FLOAT_EQ(mover->getPositionX(), x);
    foreground();
    wait(0.5);
    // Asks only that the card moves again, not how far it gets.
    EXPECT_NE(mover->getPositionX(), x);
}

TEST_F(DemoSceneTest, TheBackKeyEndsTheApplication)
{
    EXPECT_FALSE(endRequested());
    // Some other key goes first, to show that it takes the back key and not just any key to end
    // the application.
    key(eng::KeyCode::Other);
    EXPECT_FALSE(endRequested());
    keyBack();
    EXPECT_TRUE(endRequested());
}

TEST_F(DemoSceneTest, RecordsShowTheSameNodes)
{
    Json::Value r = record(demo->label());
    EXPECT_EQ(r["type"].asString(), "Label");
    EXPECT_EQ(r["text"].asString(), DemoLayer::kStartText);
    EXPECT_EQ(r["tag"].asInt(), DemoLayer::kLabelTag);
}

TEST_F(DemoSceneTest, HostCallsAreRecordedWithTheirArguments)
{
    auto* host = eng::HostCalls::getInstance();
    ASSERT_TRUE(host->callStatic("com/halvorn/Varnel/NetworkJNI", "doJniMessage", "(III)V", {119, 0, 0}));
    std::string country;
    ASSERT_TRUE(
        host->callStatic("com/halvorn/util/GdprManager", "gdpr_getCountry", "()Ljava/lang/String;", {}, &country));
    EXPECT_EQ(country, "US");
    setHostCountry("KR");
    host->callStatic("com/halvorn/util/GdprManager", "gdpr_getCountry", "()Ljava/lang/String;", {}, &country);
    EXPECT_EQ(country, "KR");
    // Only the doJniMessage call belongs here; the two country calls are found by name below.
    ASSERT_EQ(jniMessages().size(), 1u);
    EXPECT_EQ(jniMessages()[0], std::make_pair(119, 0));
    EXPECT_EQ(hostCallsTo("gdpr_getCountry").size(), 2u);
    clearRecords();
    EXPECT_TRUE(hostCalls().empty());
    removeHostMethods();
    // With its methods removed, the host refuses the call, and a refused call leaves no record.
    // Tests that expect an empty list depend on this.
    EXPECT_FALSE(host->callStatic("com/halvorn/Varnel/NetworkJNI", "doJniMessage", "(III)V", {1, 0, 0}));
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(DemoSceneTest, EachTestGetsItsOwnWritableDirectory)
{
    EXPECT_EQ(eng::Files::getInstance()->writableFolder(), writablePath());
    // Tests append file names such as "settings.plist" directly, so the path has to end with the
    // slash.
    EXPECT_EQ(writablePath().back(), '/');
}

} // namespace
