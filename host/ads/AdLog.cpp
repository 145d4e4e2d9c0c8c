/*
 * Passes plain lines to the engine's log, and coloured lines both there, as their pieces joined
 * without separators, and to one listener event shared by the program.
 */
#include "host/ads/AdLog.h"

#include "engine/core/Log.h"

namespace host {

std::string ColouredLine::Text() const {
    std::string s;
    for (const ColouredText& p : pieces) s += p.text;
    return s;
}

namespace AdLog {
namespace {

// Created on first use, so a listener can be added while other statics are still being
// initialised.
engine::Event<const ColouredLine&>& Listeners() {
    static engine::Event<const ColouredLine&> listeners;
    return listeners;
}

} // namespace

void Debug(std::string_view text) { engine::Log::Debug(text); }
void Error(std::string_view text) { engine::Log::Error(text); }

void Coloured(const ColouredLine& line) {
    engine::Log::Debug(line.Text());
    Listeners().Invoke(line);
}

engine::EventHandle AddListener(std::function<void(const ColouredLine&)> listener) {
    return Listeners().Add(std::move(listener));
}

void RemoveListener(engine::EventHandle handle) { Listeners().Remove(handle); }

} // namespace AdLog
} // namespace host
