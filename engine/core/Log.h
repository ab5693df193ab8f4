#pragma once
// Process-wide log. Lines go to stderr with a level and a tag; tests can capture them.
#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug, Info, Warn, Error };

void logLine(LogLevel level, const char* tag, const std::string& message);
// printf-style helpers
void logDebug(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void logInfo(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void logWarn(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void logError(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Replaces the sink (null restores stderr). Used by tests and by the driver.
using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& message)>;
void setLogSink(LogSink sink);
// Lines below this level are dropped (default Info; the application's identity names an
// environment variable that lowers it to Debug).
void setLogLevel(LogLevel level);
LogLevel logLevel();

} // namespace eng
