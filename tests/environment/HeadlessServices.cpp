/*
 * Installs the headless platform with the stored identity before any test runs.
 */
#include "environment/HeadlessServices.h"

#include "platform/headless/HeadlessPlatform.h"

namespace vtest {

void HeadlessServices::SetUp() { headless::installServices(identity_); }

} // namespace vtest
