#pragma once
// The service tests' data files (tests/data/services/).
#include <string>

namespace testsupport {

inline std::string dataDir() { return std::string(VARNEL_TEST_DATA) + "/services/"; }

} // namespace testsupport
