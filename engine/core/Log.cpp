#include "engine/core/Log.h"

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

bool& DebugShownFlag() {
    static bool shown = false;
    return shown;
}

void WriteToStderr(const LogRecord& r) {
    if (r.level == LogLevel::Debug && !DebugShownFlag()) return;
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
    CurrentSink() = sink ? std::move(sink) : LogSink(WriteToStderr);
    return previous;
}

} // namespace Log

LogCapture::LogCapture() {
    previous = Log::SetSink([this](const LogRecord& r) { records.push_back(r); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

std::vector<LogRecord> LogCapture::Of(LogLevel level) const {
    std::vector<LogRecord> out;
    for (const LogRecord& r : records)
        if (r.level == level) out.push_back(r);
    return out;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const LogRecord& r : records)
        if (r.level == level && r.message.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine
