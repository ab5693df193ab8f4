// The engine's tests run as an application of their own: no game's names or fonts, the
// portrait design size the tests' layouts are written for.
#include "environment/HeadlessServices.h"

namespace {

eng::AppIdentity engineTestIdentity()
{
    eng::AppIdentity id;
    id.title = "Engine tests";
    id.dataFolder = "engine-tests";
    id.userAgent = "engine-tests";
    id.logVariable = "VARNEL_LOG";
    id.designSize = eng::Size(480, 800);
    return id;
}

[[maybe_unused]] ::testing::Environment* const services =
    ::testing::AddGlobalTestEnvironment(new vtest::HeadlessServices(engineTestIdentity()));

} // namespace
