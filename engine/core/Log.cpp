/*
 * Formats printf-style messages and passes each to the installed sink, or to stderr when there is
 * none. The level helpers generated by the macro go through vlog to logLine, which checks the
 * level and picks the output. Sink and level share one state behind a mutex, so they can change
 * while other threads log. Formatting comes before the level check, so a dropped line still costs
 * it.
 */
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    LogLevel level = LogLevel::Info;
};

LogState& state()
{
    static LogState* s = new LogState(); // outlives static destructors that may still log
    return *s;
}

const char* levelName(LogLevel l)
{
    switch (l) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warn:
        return "warn";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void vlog(LogLevel level, const char* tag, const char* fmt, va_list ap)
{
    // Longer messages are cut to 1023 characters and the terminating zero; text given straight to
    // logLine is not.
    char buf[1024];
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    logLine(level, tag, buf);
}

} // namespace

void logLine(LogLevel level, const char* tag, const std::string& message)
{
    LogState& s = state();
    // Copied under the lock and called after its release: a sink may then log or change the
    // settings itself without blocking on this non-recursive mutex, and a sink replaced meanwhile
    // stays alive until its call ends.
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Relies on the enumerators rising in severity: at Warn, Info is dropped and Warn passes.
        if (level < s.level)
            return;
        sink = s.sink;
    }
    const char* t = tag ? tag : "";
    if (sink)
        sink(level, t, message);
    else
        std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), t, message.c_str());
}

#define VN_LOG_FN(name, lvl)                                                                                           \
    void name(const char* tag, const char* fmt, ...)                                                                   \
    {                                                                                                                  \
        va_list ap;                                                                                                    \
        va_start(ap, fmt);                                                                                             \
        vlog(lvl, tag, fmt, ap);                                                                                       \
        va_end(ap);                                                                                                    \
    }
VN_LOG_FN(logDebug, LogLevel::Debug)
VN_LOG_FN(logInfo, LogLevel::Info)
VN_LOG_FN(logWarn, LogLevel::Warn)
VN_LOG_FN(logError, LogLevel::Error)
#undef VN_LOG_FN

void setLogSink(LogSink sink)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
}

void setLogLevel(LogLevel level)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.level = level;
}

LogLevel logLevel()
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.level;
}

} // namespace eng

namespace eng {

// Only reports the bad index and returns; it does not stop the program.
void refVectorOutOfRange(std::size_t index, std::size_t size)
{
    logWarn("engine", "list index %zu is past the end of a list of %zu; using none", index, size);
}

} // namespace eng
