#pragma once
// What the fuzz targets share: a quiet log, a check that stops the run with a message, and a
// writable folder of their own (in memory when /dev/shm is there) for the progress files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/services/Files.h"

namespace fuzz {

// A property that must hold for every input; a failure aborts, and libFuzzer keeps the input.
#define FUZZ_CHECK(cond, what)                                                                                         \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::fprintf(stderr, "fuzz check failed: %s (%s)\n", what, #cond);                                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

inline void quietLog()
{
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
}

// A fresh folder for this process, the writable folder from now on; it goes when the process
// ends normally (a crash leaves it beside the crash's input).
inline std::string useOwnWritableFolder()
{
    static std::string folder =
        (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/varnel-fuzz-XXXXXX");
    if (!::mkdtemp(folder.data()))
        std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    eng::Files::getInstance()->setWritableFolder(folder);
    return eng::Files::getInstance()->writableFolder();
}

// Writes `bytes` to `path` as they are (no atomic replace: the reader must cope with anything).
inline void writePlain(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

} // namespace fuzz
