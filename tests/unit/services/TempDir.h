/*
 * Creates a private directory with mkdtemp on construction and deletes it recursively on
 * destruction, so paths taken from the object are good only during its lifetime.
 */
#pragma once
// A fresh directory under /tmp for one test, removed with its contents afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace testsupport {

class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/varnel-services-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        // If mkdtemp fails, the path falls back to the shared /tmp, which the destructor compares
        // against so as not to delete it.
        path_ = made ? made : "/tmp";
    }
    ~TempDir()
    {
        std::error_code ignored;
        if (path_ != "/tmp")
            std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string dataDir() { return std::string(VARNEL_TEST_DATA) + "/services/"; }

} // namespace testsupport
