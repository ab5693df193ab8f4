#pragma once
// A fresh folder under the system's temporary directory (TMPDIR, else /tmp) with a name no
// other test or run can have; it goes with everything in it when the object goes. A folder
// that cannot be made fails the running test, and its paths are then empty.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace vtest {

class TempFolder {
public:
    // The tag goes into the name ("varnel-TAG-XXXXXX"): a folder left by a crashed run says
    // which tests made it.
    explicit TempFolder(const std::string& tag = "test")
    {
        std::error_code ec;
        const std::filesystem::path root = std::filesystem::temp_directory_path(ec);
        std::string pattern = (root / ("varnel-" + tag + "-XXXXXX")).string();
        if (!ec && ::mkdtemp(pattern.data()))
            path_ = pattern;
        else
            ADD_FAILURE() << "cannot make a temporary folder " << pattern;
    }
    ~TempFolder()
    {
        if (path_.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool made() const { return !path_.empty(); }
    // Without a trailing '/'.
    const std::string& path() const { return path_; }
    // The path of `name` (which may hold sub-folders) inside the folder.
    std::string file(const std::string& name) const { return path_.empty() ? std::string() : path_ + "/" + name; }
    // Writes `text` to the file `name` in the folder; returns the file's path.
    std::string write(const std::string& name, const std::string& text) const
    {
        const std::string p = file(name);
        if (!p.empty())
            std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    std::string path_;
};

} // namespace vtest
