#pragma once
// What the headless platform installs at start, for test programs that run no application
// (or start their own): the identity, the picture decoder and the text engine. Audio devices
// stay each test's own. One program registers one of these (EngineServices.cpp or
// GameServices.cpp).
#include <gtest/gtest.h>

#include "engine/platform/AppIdentity.h"

namespace vtest {

class HeadlessServices : public ::testing::Environment {
public:
    explicit HeadlessServices(eng::AppIdentity identity) : identity_(std::move(identity)) {}
    void SetUp() override;

private:
    eng::AppIdentity identity_;
};

} // namespace vtest
