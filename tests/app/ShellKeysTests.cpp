/*
 * Checks which key presses count as a request to quit, by feeding events to a DeviceInput and
 * asking QuitRequested. Ctrl with Q counts in both modes and Escape only where the flag allows it,
 * and the frame in which Q goes down matters.
 */
#include "app/ShellKeys.h"

#include "engine/platform/DeviceInput.h"

#include <gtest/gtest.h>

using engine::DeviceInput;
using engine::KeyCode;

TEST(ShellKeys, CtrlQAlwaysQuitsEscapeOnlyWhereTheModeSaysSo) {
    struct Row {
        std::vector<KeyCode> held; // pressed this frame, in order
        bool quitOnEscape;
        bool quits;
    };
    const Row rows[] = {
        {{KeyCode::LeftControl, KeyCode::Q}, false, true},
        {{KeyCode::RightControl, KeyCode::Q}, false, true},
        {{KeyCode::Q}, true, false},
        {{KeyCode::LeftControl}, true, false},
        {{KeyCode::Escape}, true, true},
        {{KeyCode::Escape}, false, false}, // the game scene: Escape pauses
    };
    for (const Row& r : rows) {
        DeviceInput in;
        for (KeyCode k : r.held) in.PressKey(k);
        EXPECT_EQ(game::ShellKeys::QuitRequested(in, r.quitOnEscape), r.quits)
            << r.held.size() << " keys, quitOnEscape " << r.quitOnEscape;
        // A tap shorter than a frame must give the same answer, although no key is held any more
        // when the question is asked again.
        for (KeyCode k : r.held) in.ReleaseKey(k); // all of it within one frame
        EXPECT_EQ(game::ShellKeys::QuitRequested(in, r.quitOnEscape), r.quits)
            << r.held.size() << " keys, quitOnEscape " << r.quitOnEscape;
    }
}

TEST(ShellKeys, QHeldFromAnEarlierFrameDoesNotQuit) {
    DeviceInput in;
    in.PressKey(KeyCode::Q);
    // Starts a new frame with Q still held, so Q no longer counts as pressed in the current one.
    in.BeginFrame();
    in.PressKey(KeyCode::LeftControl);
    EXPECT_FALSE(game::ShellKeys::QuitRequested(in, false)) << "Q went down before Ctrl";
}
