#pragma once
// The ad framework's log: plain lines into the engine's log, and coloured lines whose pieces
// carry colours. The engine's log keeps only the text, at debug level (shown with --host-stdin or
// --verbose); errors stay errors. The colours go to whoever listens (a terminal that can show
// them, or a test).

#include "engine/core/Event.h"
#include "engine/core/Rgba.h"

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ColouredText {
    std::string text;
    engine::Rgba colour;
};

// A line of pieces; `lineColour` is the colour of the whole line, pieces may colour parts of it.
struct ColouredLine {
    engine::Rgba lineColour;
    std::vector<ColouredText> pieces;
    std::string Text() const;
};

namespace AdLog {
void Debug(std::string_view text);
void Error(std::string_view text);
// Writes the line's text at debug level and hands the line to the listeners.
void Coloured(const ColouredLine& line);
// Listens to coloured lines; the handle removes the listener again.
engine::EventHandle AddListener(std::function<void(const ColouredLine&)> listener);
void RemoveListener(engine::EventHandle handle);
} // namespace AdLog

} // namespace host
