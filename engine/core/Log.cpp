/*
 * Turns a message into a LogRecord and hands it to the one current sink, which is standard error
 * until SetSink replaces it. The standard error sink drops hidden debug records, then applies a
 * rate limit. LogCapture installs itself through SetSink and puts the former sink back when
 * destroyed, so nested captures must end in the reverse order of their creation.
 */
#include "engine/core/Log.h"

#include "engine/core/RateLimit.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

// Standard error takes at most this many records a second; the rest are counted and the count is
// written before the next record that passes, so a flood of messages cannot fill a disk.
constexpr int MaxStderrRecordsPerSecond = 100;

// A function-local static is set up on first use, so logging also works from another file's static
// initialisers.
bool& DebugShownFlag() {
    static bool shown = false;
    return shown;
}

void WriteToStderr(const LogRecord& r) {
    // Returning ahead of the limiter keeps hidden debug records from using up its allowance or
    // being counted as left out.
    if (r.level == LogLevel::Debug && !DebugShownFlag()) return;
    static RateLimit limit(MaxStderrRecordsPerSecond);
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (!limit.Admit(now)) return;
    // Taking the count resets it, so each refused record is reported once; the notice itself does
    // not pass through the limiter.
    if (const std::uint64_t left = limit.TakeRefused())
        std::fprintf(stderr, "[warning] %llu log records left out (more than %d a second)\n", (unsigned long long)left,
                     MaxStderrRecordsPerSecond);
    if (r.context.empty())
        std::fprintf(stderr, "[%s] %s\n", LevelName(r.level), r.message.c_str());
    else
        std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(r.level), r.message.c_str(), r.context.c_str());
}

LogSink& CurrentSink() {
    static LogSink sink = WriteToStderr;
    return sink;
}

} // namespace

namespace Log {

void Write(LogLevel level, std::string_view message, const LogContext* context) {
    LogRecord record{level, std::string(message), context ? context->LogName() : std::string()};
    CurrentSink()(record);
}

void Debug(std::string_view message, const LogContext* context) { Write(LogLevel::Debug, message, context); }
void Info(std::string_view message, const LogContext* context) { Write(LogLevel::Info, message, context); }
void Warning(std::string_view message, const LogContext* context) { Write(LogLevel::Warning, message, context); }
void Error(std::string_view message, const LogContext* context) { Write(LogLevel::Error, message, context); }

void SetDebugShown(bool shown) { DebugShownFlag() = shown; }
bool DebugShown() { return DebugShownFlag(); }

LogSink SetSink(LogSink sink) {
    LogSink previous = std::move(CurrentSink());
    // The old sink has just been moved from, so a new one is assigned in either case; calling an
    // empty std::function would throw.
    CurrentSink() = sink ? std::move(sink) : LogSink(WriteToStderr);
    return previous;
}

} // namespace Log

LogCapture::LogCapture() {
    // The lambda keeps this object's address, so the capture must stay where it is while
    // installed.
    previous = Log::SetSink([this](const LogRecord& r) { records.push_back(r); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

std::vector<LogRecord> LogCapture::Of(LogLevel level) const {
    std::vector<LogRecord> out;
    for (const LogRecord& r : records)
        if (r.level == level) out.push_back(r);
    return out;
}

// An empty text is found in every message, so the default counts all records of the level.
int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const LogRecord& r : records)
        if (r.level == level && r.message.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine
