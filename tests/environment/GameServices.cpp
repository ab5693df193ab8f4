// The game's tests run with the game's identity, as the program does.
#include "app/GameApp.h"
#include "environment/HeadlessServices.h"

namespace {

[[maybe_unused]] ::testing::Environment* const services =
    ::testing::AddGlobalTestEnvironment(new vtest::HeadlessServices(GameApp::identity()));

} // namespace
