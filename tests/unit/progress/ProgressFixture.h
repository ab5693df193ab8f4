/*
 * Prepares the surroundings of a progress test and takes them down again. SetUp names the folders
 * before it touches a singleton, then registers a handler for each host method; the handlers fill
 * calls_, and messages() picks the (code, value) pairs out of it. A test can call
 * releaseSingletons() midway to play a restart: files in the folder stay, state in memory goes,
 * and pointers from the accessors must be fetched anew.
 */
#pragma once
// A fresh writable directory and fresh singletons for each test, with the host calls of the
// bridge recorded in order.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/HostCalls.h"
#include "progress/hGameControl.h"
#include "progress/hSound.h"
#include "support/TempFolder.h"

// One host call as a handler received it: the bare method name and the arguments in the order they
// were passed.
struct HostCall {
    std::string method;
    eng::HostArgs args;
};

inline void releaseSingletons()
{
    // Each accessor makes a new instance; releasing it clears the accessor's pointer.
    hGameControl::shareInstance()->release();
    hSound::sharedInstand()->release();
    hNetworkMessage::SharedInstance()->release();
}

// Counts warning lines while alive.
struct WarnCounter {
    int warnings = 0;
    WarnCounter()
    {
        // The sink keeps this object's address, so a counter must stay where it was made while it
        // counts.
        eng::setLogSink([this](eng::LogLevel level, const std::string&, const std::string&) {
            if (level >= eng::LogLevel::Warn)
                ++warnings;
        });
    }
    // Takes the sink away first, since a later log line would otherwise count into an object that
    // is gone.
    ~WarnCounter() { eng::setLogSink(nullptr); }
};

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(folder_.made());
        dir_ = folder_.path() + "/";
        eng::Files::getInstance()->setWritableFolder(dir_);
        eng::Files::getInstance()->setAssetRoot(VARNEL_ASSETS);
        // Comes after the folders are set, because making hGameControl already reads the saved
        // game from the writable folder.
        releaseSingletons();
        eng::HostCalls::getInstance()->clear();
        for (const char* method : {"doJniMessage", "doJniMessageInt"})
            record(method, hostbridge::kMessageSig);
        record("doAnalytics_ScreenName", hostbridge::kScreenNameSig);
        record("doAnalytics_Event", hostbridge::kEventSig);
        record("doGameCall", hostbridge::kGameCallSig);
    }

    void TearDown() override
    {
        releaseSingletons();
        // The handlers hold a pointer to this fixture, which is destroyed after TearDown, so none
        // may stay registered.
        eng::HostCalls::getInstance()->clear();
    }

    void record(const char* method, const char* sig)
    {
        // The handler outlives this call, so it keeps its own copy of the name.
        std::string name = method;
        eng::HostCalls::getInstance()->registerMethod(hostbridge::kNetworkClass, method, sig,
                                                      [this, name](const eng::HostArgs& args) {
                                                          calls_.push_back({name, args});
                                                          return std::string();
                                                      });
    }

    // (code, value) of every message sent through `method`, in order.
    std::vector<std::pair<int, int>> messages(const std::string& method) const
    {
        // Calls with another number of arguments are left out, and the third argument is not
        // reported: {108, 6, 0} reads as (108, 6).
        std::vector<std::pair<int, int>> out;
        for (const auto& c : calls_)
            if (c.method == method && c.args.size() == 3)
                out.emplace_back(std::get<int>(c.args[0]), std::get<int>(c.args[1]));
        return out;
    }
    std::vector<std::pair<int, int>> gamesMessages() const { return messages("doJniMessageInt"); }

    std::string path(const std::string& file) const { return dir_ + file; }

    vtest::TempFolder folder_{"progress"};
    std::string dir_; // the folder, with a trailing '/'
    std::vector<HostCall> calls_;
};
