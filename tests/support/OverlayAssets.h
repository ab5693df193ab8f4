#pragma once
// An asset folder that is the game's own with a stage data file of the test's: every entry of
// the real asset root is linked in, stageinfotxt/ is the test's.
#include <filesystem>
#include <string>
#include <system_error>

#include "support/TempFolder.h"

namespace vtest {

class OverlayAssets {
public:
    OverlayAssets(const std::string& assetRoot, const std::string& stageData) : folder_("assets")
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::directory_iterator(assetRoot, ec))
            if (entry.path().filename() != "stageinfotxt")
                fs::create_directory_symlink(fs::absolute(entry.path()),
                                             fs::path(folder_.path()) / entry.path().filename(), ec);
        fs::create_directories(fs::path(folder_.path()) / "stageinfotxt", ec);
        folder_.write("stageinfotxt/stagedata.txt", stageData);
        if (ec)
            ADD_FAILURE() << "cannot lay out the asset folder: " << ec.message();
    }
    // Without a trailing '/'.
    const std::string& path() const { return folder_.path(); }

private:
    TempFolder folder_;
};

} // namespace vtest
