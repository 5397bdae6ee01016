// One tagged log line per event, as a phone's system log would take it.
#pragma once

#include <string_view>

namespace k2d {

enum class LogLevel { Debug, Info, Warn, Error };

void logLine(LogLevel level, std::string_view tag, std::string_view message);

// Tests install a sink to count lines of a level, for example a missing asset.
using LogSink = void (*)(LogLevel, std::string_view tag, std::string_view message);
void setLogSink(LogSink sink);

// printf-style, with the format checked by the compiler; formats are always literals.
void logInfo(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void logWarn(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void logError(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

} // namespace k2d
