/*
 * Runs matches through the test driver and checks which of two virtual cameras is live, the
 * slanted match view or the view from above. The view can be changed by the V key or by the match
 * UI's button, and its starting value depends on the screen's shape. The manager holds the choice,
 * so it outlasts a single match.
 */
#include "MatchTestSupport.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/platform/KeyCode.h"
#include "engine/ui/Button.h"

using namespace game;
using match_testing::MatchTest;

namespace {

class MatchViewTest : public MatchTest {
protected:
    void Settle() {
        // The limit of 600 steps keeps a blend that never finishes from hanging the test run.
        for (int i = 0; i < 600 && Manager().Brain()->IsBlending(); ++i) driver.Step();
    }
    engine::VirtualCamera* Live() const { return Manager().Brain()->ActiveVirtualCamera(); }
    engine::VirtualCamera* Top() const { return Manager().TopVCam(); }
    engine::VirtualCamera* Slanted() const { return Manager().MatchVCam(); }
};

engine::Button* FindButton(engine::SceneObject& o, const std::string& name) {
    // An object with the right name but no Button is passed over, and its children are still
    // searched.
    if (auto* b = o.GetComponent<engine::Button>(); b && o.Name() == name) return b;
    for (engine::SceneObject* c : o.Children())
        if (engine::Button* b = FindButton(*c, name)) return b;
    return nullptr;
}

} // namespace

TEST_F(MatchViewTest, TheVKeyBlendsTheLiveCameraBetweenTheSlantedViewAndTheViewFromAbove) {
    StartMatch(MatchMode::Traditional, 2, 9);
    ASSERT_NE(Top(), nullptr);
    Settle();
    ASSERT_EQ(Live(), Slanted()) << "a wide screen starts slanted";
    TapKey(engine::KeyCode::V);
    // The live camera changes as soon as the key is handled, while the blend is still running;
    // only the position checks below need Settle first.
    EXPECT_EQ(Live(), Top());
    Settle();
    const engine::Vec3 eye = Manager().Camera()->Owner().transform.Position();
    const engine::Vec3 top = Top()->Owner().transform.Position();
    EXPECT_NEAR(eye.x, top.x, 1e-3f);
    EXPECT_NEAR(eye.y, top.y, 1e-3f) << "the camera stands over the board";
    EXPECT_NEAR(eye.z, top.z, 1e-3f);
    TapKey(engine::KeyCode::V);
    EXPECT_EQ(Live(), Slanted());

    // Leaves the match in the view from above, so the last check can tell a remembered choice from
    // the slanted default. The V tapped in the menu must not flip that choice either.
    TapKey(engine::KeyCode::V);
    Manager().EndMatch();
    driver.Step();
    EXPECT_FALSE(Manager().TopViewOn()) << "the menu has its own view";
    TapKey(engine::KeyCode::V);
    EXPECT_FALSE(Manager().TopViewOn()) << "V does nothing outside a match";
    StartMatch(MatchMode::Traditional, 2, 9);
    EXPECT_TRUE(Manager().TopViewOn()) << "the next match starts in the view last chosen";
}

TEST_F(MatchViewTest, TheFirstViewComesFromTheScreensShape) {
    struct Row {
        engine::PixelSize screen;
        bool fromAbove;
    };
    // The square row pins the boundary: equal sides start slanted, as a wide screen does.
    for (const Row& r : {Row{{640, 360}, false}, Row{{360, 640}, true}, Row{{500, 500}, false}}) {
        SetBackbuffer(r.screen);
        engine::DeviceInput::Current().SetScreenSize({float(r.screen.width), float(r.screen.height)});
        StartMatch(MatchMode::Training, 2, 9);
        EXPECT_EQ(Manager().TopViewOn(), r.fromAbove) << r.screen.width << "x" << r.screen.height;
        Manager().EndMatch();
        driver.Step();
    }
}

TEST_F(MatchViewTest, TheScreensViewButtonTogglesTheView) {
    StartMatch(MatchMode::Traditional, 2, 9);
    ASSERT_NE(Manager().Match()->Ui(), nullptr);
    engine::Button* button = FindButton(*Manager().Match()->Ui(), "View");
    ASSERT_NE(button, nullptr);
    for (bool fromAbove : {true, false}) {
        button->OnClick.Invoke();
        driver.Step();
        EXPECT_EQ(Manager().TopViewOn(), fromAbove);
        EXPECT_EQ(Live(), fromAbove ? Top() : Slanted());
    }
}
