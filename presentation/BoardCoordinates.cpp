/*
 * Lays out the coordinate labels and hands them to FlatText as one complete list. SetShown
 * rebuilds the list at once, and LateUpdate does so when the rounded line count differs from the
 * last one synced. Hiding is the same path with an empty list.
 */
#include "presentation/BoardCoordinates.h"

#include "presentation/Board.h"
#include "presentation/BoardTemplates.h"

#include <algorithm>
#include <cmath>

namespace game {

std::vector<std::string> BoardCoordinates::Letters(int lines) {
    std::vector<std::string> out;
    for (char c = 'A'; c <= 'Z' && int(out.size()) < lines; ++c)
        if (c != 'I') out.emplace_back(1, c);
    return out;
}

std::vector<std::string> BoardCoordinates::Numbers(int lines) {
    std::vector<std::string> out;
    for (int i = 1; i <= lines; ++i) out.push_back(std::to_string(i));
    return out;
}

void BoardCoordinates::OnCreate() {
    board = Owner().GetComponent<Board>();
    text.Create(World(), Owner(), ObjectName);
}

void BoardCoordinates::OnDestroy() { text.Destroy(); }

void BoardCoordinates::SetShown(bool value) {
    if (shown == value) return;
    shown = value;
    Sync();
}

void BoardCoordinates::LateUpdate() {
    if (board && int(std::nearbyint(board->State()->Size())) != syncedLines) Sync();
}

void BoardCoordinates::Sync() {
    if (!board) return;
    const int lines = int(std::nearbyint(board->State()->Size()));
    // Recorded even while hidden; otherwise LateUpdate would sync again every frame.
    syncedLines = lines;
    std::vector<FlatLabel> labels;
    if (shown && lines > 1) {
        const float unit = 1.0f / float(lines - 1);
        // Over half a line's spacing tall, within what a 19-line and a 5-line board both read well at.
        const float height = std::clamp(0.6f * unit, 0.032f, 0.046f);
        // Just outside the frame, beyond its chamfer.
        const float offset = 0.5f + BoardTemplates::FrameMargin + 0.012f + 0.5f * height;
        const std::vector<std::string> letters = Letters(lines);
        const std::vector<std::string> numbers = Numbers(lines);
        for (int i = 0; i < lines; ++i) {
            const float along = float(i) * unit - 0.5f;
            // Lines past the 25th get a number but no letter.
            if (i < int(letters.size())) labels.push_back({letters[std::size_t(i)], {along, offset, 0.0f}, height, 0.9f * unit, Ink});
            labels.push_back({numbers[std::size_t(i)], {-offset - 0.35f * height, along, 0.0f}, height, 0, Ink});
        }
    }
    text.Set(labels);
}

} // namespace game
