#pragma once
// The engine's log: four levels, an optional context object, and one replaceable sink.
//
// By default records go to standard error, at most 100 a second (the records left out are
// counted, and the count is written before the next one that passes); debug records (the chatter
// of the host bridge and the ad framework) only while SetDebugShown(true), and then they read as
// info lines, so whoever reads the log sees the same lines whether they were asked for or are
// always there. Tests install a LogCapture to collect every record instead, so that expected
// messages are checked rather than printed.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Debug = 3 };

// Anything that can be named in a log record (scene objects and components implement it).
class LogContext {
public:
    virtual ~LogContext() = default;
    virtual std::string LogName() const = 0;
};

struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string context; // LogName() of the context object, empty when none was given
};

using LogSink = std::function<void(const LogRecord&)>;

namespace Log {
void Debug(std::string_view message, const LogContext* context = nullptr);
void Info(std::string_view message, const LogContext* context = nullptr);
void Warning(std::string_view message, const LogContext* context = nullptr);
void Error(std::string_view message, const LogContext* context = nullptr);
void Write(LogLevel level, std::string_view message, const LogContext* context = nullptr);

// Replaces the sink and returns the previous one; an empty sink restores standard error.
LogSink SetSink(LogSink sink);
// Whether the standard error sink writes debug records (off by default).
void SetDebugShown(bool shown);
bool DebugShown();
} // namespace Log

// Collects every record written while it lives, then restores the previous sink.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& Records() const { return records; }
    // Records of one level, in order.
    std::vector<LogRecord> Of(LogLevel level) const;
    // How many records of the level contain the text.
    int Count(LogLevel level, std::string_view text = {}) const;
    void Clear() { records.clear(); }

private:
    std::vector<LogRecord> records;
    LogSink previous;
};

} // namespace engine
