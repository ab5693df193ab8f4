#pragma once
// The headless game application the game benchmarks run against: a classic game (or another
// start target) started in its own writable directory, which goes again with the application.
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "platform/headless/HeadlessPlatform.h"

namespace bench {

class HeadlessGameApp {
public:
    // `tag` names the data directory (one per benchmark program and process); `start` is the
    // command line's --start target.
    explicit HeadlessGameApp(const std::string& tag, std::optional<eng::Size> frame = std::nullopt,
                             const std::string& start = "classic")
        : platform_(frame)
    {
        eng::setLogLevel(eng::LogLevel::Error);
        const auto dir = std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        dataDir_ = dir.string() + "/";
        auto* files = eng::Files::getInstance();
        files->setWritableFolder(dataDir_);
        files->setAssetRoot(VARNEL_ASSETS);
        GameApp::setStartTarget(start);
        started_ = platform_.open(GameApp::identity(), new GameApp()) && platform_.start();
    }
    ~HeadlessGameApp()
    {
        platform_.endApplication();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    HeadlessGameApp(const HeadlessGameApp&) = delete;
    HeadlessGameApp& operator=(const HeadlessGameApp&) = delete;

    headless::HeadlessPlatform& platform() { return platform_; }
    bool started() const { return started_; }

private:
    headless::HeadlessPlatform platform_;
    std::string dataDir_;
    bool started_ = false;
};

} // namespace bench
