/*
 * Checks when EyeManager shows and hides its panel, by stepping the world in fixed frames, and
 * that a second EyeManager removes itself while the first stays.
 */
#include "../HostTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using hosttest::HostScope;
using hosttest::HostWorld;

TEST(EyeManager, ShowsThePanelAfterTheFirstDelayThenAtTheRepeatInterval) {
    HostScope scope;
    HostWorld w;
    auto& panel = w.world.CreateObject("Panel");
    panel.SetActive(false);
    w.eye->panel = panel;
    w.eye->firstDelay = 1.0f;
    w.eye->repeatInterval = 3.0f;
    w.eye->showSeconds = 0.5f;
    w.settings->Receiver("EyePanel False\nEyePanel True"); // restarts the first delay
    std::string timeline;
    for (int i = 0; i < 20; ++i) { // 0.25 s frames: 5 s
        w.world.Step(0.25f);
        timeline += panel.ActiveSelf() ? '#' : '.';
    }
    // One character per 0.25 s frame. The first delay of 1 s ends on frame 4 and the panel stays
    // for 0.5 s, frames 4 and 5. The repeat comes 3 s after the first showing, at 4 s, which is
    // frames 16 and 17.
    EXPECT_EQ(timeline, "...##..........##...");
    w.settings->Receiver("EyePanel false");
    EXPECT_FALSE(w.eye->Enabled());
    w.world.Step(0.25f);
    EXPECT_FALSE(panel.ActiveSelf()) << "switching it off hides the panel";
}

TEST(EyeManager, OneInstance) {
    HostScope scope;
    HostWorld w;
    auto& second = w.world.CreateObject("Second").AddComponent<host::EyeManager>();
    // A Ref turns false when its component is destroyed, whereas the plain reference above would
    // dangle.
    engine::Ref<host::EyeManager> ref = second;
    w.world.Step();
    w.world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(host::EyeManager::Instance(), w.eye);
}
