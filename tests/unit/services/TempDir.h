#pragma once
// A fresh directory under /tmp for one test, removed with its contents afterwards.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/varnel-services-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        path_ = made ? made : "/tmp";
    }
    ~TempDir()
    {
        if (path_ != "/tmp")
            [[maybe_unused]] int rc = std::system(("rm -rf '" + path_ + "'").c_str());
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string dataDir() { return std::string(VARNEL_TEST_DATA) + "/services/"; }

} // namespace testsupport
