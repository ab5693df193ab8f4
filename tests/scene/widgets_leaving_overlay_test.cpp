// The overlay whose leaving press waits: busy at once, the host told once, the action once
// after the delay and not before.
#include <vector>

#include "engine/core/Scene.h"
#include "fixture/SceneFixture.h"
#include "widgets/LeavingOverlay.h"

namespace {

// Tests that an overlay's leaving press acts once, after its delay, through a subclass that
// exposes leaveAfterDelay as leave() and logs delayEventAction calls in actions. openOverlay puts
// it in an open scene, and the test checks the busy state, the host message and actions as time
// passes.
class RecordingOverlay : public widgets::LeavingOverlay {
public:
    static eng::RefPtr<RecordingOverlay> create() { return eng::makeRef<RecordingOverlay>(); }
    void leave(int what) { leaveAfterDelay(what); }
    void delayEventAction(eng::Node*, int what) override { actions.push_back(what); }
    std::vector<int> actions;
};

class LeavingOverlayTest : public vtest::SceneTest {
protected:
    RecordingOverlay* openOverlay()
    {
        auto scene = eng::Scene::create();
        auto overlay = RecordingOverlay::create();
        if (!scene || !overlay)
            return nullptr;
        scene->addChild(overlay.get());
        open(scene);
        return overlay.get();
    }
};

TEST_F(LeavingOverlayTest, ALeavingPressIsBusyAtOnceTellsTheHostAndActsOnceAfterTheDelay)
{
    RecordingOverlay* overlay = openOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->getIsBusy());
    // Drops host calls recorded while opening, so the single call counted below comes from
    // leave().
    clearRecords();

    overlay->leave(4);
    EXPECT_TRUE(overlay->getIsBusy());
    const auto told = hostCallsTo("doJniMessage");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].intArg(0), 104);
    EXPECT_EQ(told[0].intArg(1), 0);

    // The two waits end 0.1 before and 0.1 after the delay, so the action must fall between the
    // checks.
    wait(widgets::LeavingOverlay::kLeaveDelay - 0.1);
    EXPECT_TRUE(overlay->actions.empty()) << "not before the delay";
    wait(0.2);
    EXPECT_EQ(overlay->actions, std::vector<int>{4});
    // A repeating timer would show up here as a second 4.
    wait(1);
    EXPECT_EQ(overlay->actions, std::vector<int>{4}) << "once";
    EXPECT_TRUE(overlay->getIsBusy()) << "still busy: the overlay is on its way out";
}

} // namespace
