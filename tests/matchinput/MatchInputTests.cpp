/*
 * Tests how a match input turns a held pointer and tapped keys into cursor, place, remove and pass
 * events. The Snap cases call the rounding rule directly; the others run frames in the shared
 * scene and compare the event strings it records. Step clears that list first, so each comparison
 * covers the latest frames alone. A posted pointer or key needs two frames to show an effect,
 * while injected device input needs one.
 */
#include "matchinput/MatchInput.h"

#include "MatchInputTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/DeviceInput.h"

#include <limits>

using engine::Vec2;
using matchinput_test::KeyPoster;
using matchinput_test::MatchInputScene;
using Events = std::vector<std::string>;

TEST(MatchInputSnap, RoundsHalvesToEvenThenClampsToTheBoard) {
    struct Row {
        Vec2 in;
        Vec2 out;
        const char* why;
    };
    const Row rows[] = {
        {{3.4f, 7.5f}, {3, 8}, "7.5 goes to the even 8"},
        {{2.5f, -0.7f}, {2, 0}, "2.5 goes to the even 2; below 0 becomes 0"},
        {{18.6f, 19.2f}, {18, 18}, "above Size - 1 becomes 18"},
        {{3.5f, -2.5f}, {4, 0}, "3.5 goes to 4; -2.5 goes to -2, then 0"},
        {{0.5f, 17.5f}, {0, 18}, "0.5 goes to 0; 17.5 goes to 18"},
        {{-0.5f, 1.5f}, {0, 2}, "-0.5 goes to -0, which is 0"},
    };
    for (const Row& r : rows) {
        const Vec2 s = game::MatchInput::Snap(r.in, 19);
        // Floats compare -0 and 0 as equal, so the last row holds whichever sign the zero keeps.
        EXPECT_EQ(s.x, r.out.x) << r.why;
        EXPECT_EQ(s.y, r.out.y) << r.why;
    }
    EXPECT_EQ(game::MatchInput::Snap({7.5f, 9.5f}, 9).y, 8.0f) << "9 lines: 9.5 rounds to 10, clamped to 8";
}

struct MatchInputTest : MatchInputScene {};

TEST_F(MatchInputTest, FirstHitRaisesEnterThenMoveWithTheSnappedPosition) {
    HoldOver({3.3f, 7.6f});
    EXPECT_EQ(Step(), Events{}) << "the post is seen in the next frame";
    EXPECT_EQ(Step(), (Events{"enter(3,8)", "move(3,8)"}));
    EXPECT_TRUE(input->HasCursorPosition());
}

TEST_F(MatchInputTest, MovingWithinOneIntersectionRaisesNothingCrossingRaisesOneMove) {
    HoldOver({5.1f, 5.1f});
    Step(2);
    // 5.4 and 4.7 both round to 5, the intersection already reported for (5.1, 5.1). Below, 5.6
    // rounds to 6 and crosses over.
    HoldOver({5.4f, 4.7f});
    EXPECT_EQ(Step(2), Events{});
    HoldOver({5.6f, 4.7f});
    EXPECT_EQ(Step(2), Events{"move(6,5)"});
}

TEST_F(MatchInputTest, FreePlacementMovesAddUpUntilTheirSquarePassesTheEpsilon) {
    Poster("CapsLock").Tap();
    HoldOver({5, 5});
    Step(2);
    ASSERT_TRUE(input->FreePlace());
    const Vec2 start = input->LastCursorPosition();
    EXPECT_NEAR(start.x, 5.0f, 1e-3f) << "unsnapped";

    HoldOver({5.03f, 5});
    EXPECT_EQ(Step(2), Events{}) << "0.03 squared is 0.0009, below 0.001";
    EXPECT_EQ(input->LastCursorPosition().x, start.x) << "the last sent position stays";
    // 0.06 squared is 0.0036, above 0.001. Measured from the unsent 5.03 the step would again be
    // 0.03 and raise nothing, so this shows that small moves add up from the last sent position.
    HoldOver({5.06f, 5});
    const Events moved = Step(2);
    ASSERT_EQ(moved.size(), 1u) << "0.06 from the last sent position: one move";
    // Compares a prefix because the ray cast may land a little beside 5.06.
    EXPECT_EQ(moved[0].rfind("move(5.0", 0), 0u) << moved[0];

    HoldOver({5.10f, 5});
    EXPECT_EQ(Step(2).size(), 1u) << "0.04 squared is 0.0016, above 0.001";
}

TEST_F(MatchInputTest, TwoCapsLockPressesLeaveFreePlacementOff) {
    KeyPoster& caps = Poster("CapsLock");
    caps.Tap();
    Step(3);
    EXPECT_TRUE(input->FreePlace());
    caps.Tap();
    Step(3);
    EXPECT_FALSE(input->FreePlace());
}

TEST_F(MatchInputTest, PlaceAndRemoveRaiseTheirEventThenAMoveAtTheSamePosition) {
    HoldOver({2, 3});
    Step(2);
    Poster("Left").Tap();
    EXPECT_EQ(Step(2), (Events{"place(2,3)", "move(2,3)"}));

    // Injected input arrives inside the frame that reads it, so one Step is enough here, against
    // two for a posted key.
    driver.InjectInput([] { engine::DeviceInput::Current().PressMouseButton(engine::MouseButton::Right); });
    EXPECT_EQ(Step(), (Events{"remove(2,3)", "move(2,3)"})) << "the secondary button, read from the device";
    driver.InjectInput([] { engine::DeviceInput::Current().ReleaseMouseButton(engine::MouseButton::Right); });
    EXPECT_EQ(Step(), Events{});

    Poster("Remove").Tap();
    EXPECT_EQ(Step(2), (Events{"remove(2,3)", "move(2,3)"})) << "the on-screen remove button";
}

TEST_F(MatchInputTest, PlaceOffTheBoardDoesNothingPassWorksAnywhere) {
    HoldPointer({3, 3}); // a screen corner, far beside the board
    Step(2);
    Poster("Left").Tap();
    Poster("P").Tap();
    EXPECT_EQ(Step(2), Events{"pass"});
}

TEST_F(MatchInputTest, NonFinitePointersAndTheScreenOriginCountAsNoPointer) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The last two are finite, but their squares are not usable floats: 1e-30 squared underflows
    // to 0, and 3e19 squared is 9e38, above the float maximum of about 3.4e38.
    const Vec2 bad[] = {{nan, 300}, {inf, 300}, {300, -inf}, {0, 0}, {1e-30f, 0}, {3e19f, 3e19f}};
    for (Vec2 v : bad) {
        // Opens the cursor again for each value, since an exit is raised only when an open cursor
        // closes.
        HoldOver({9, 9});
        Step(2);
        ASSERT_TRUE(input->HasCursorPosition());
        HoldPointer(v);
        EXPECT_EQ(Step(2), Events{"exit"}) << v.x << ", " << v.y;
    }
}

TEST_F(MatchInputTest, AfterTheFingerLiftsTheCursorStaysAndFollowsAMovingCamera) {
    HoldOver({4, 4});
    Step(2);
    LiftPointer();
    EXPECT_EQ(Step(3), Events{}) << "released: the last pressed position is kept";
    EXPECT_TRUE(input->HasCursorPosition());
    // The same screen point now looks at another part of the board.
    camera->Owner().transform.SetPosition({0.1f, 0, 2});
    // The board is 1 world unit wide with 18 gaps, so moving the camera by 0.1 shifts the hit by
    // 1.8 lines: 4 becomes 5.8, which snaps to 6.
    EXPECT_EQ(Step(), Events{"move(6,4)"});
}

TEST_F(MatchInputTest, NoBoardOrNoCameraClosesTheCursorAndIgnoresTheButtons) {
    HoldOver({4, 4});
    Step(2);
    input->SetCameraSource(nullptr);
    Poster("Left").Tap();
    EXPECT_EQ(Step(2), Events{"exit"});
    input->SetCameraSource([this] { return camera; });
    // One frame is enough because the pad kept posting the held pointer while there was no camera.
    EXPECT_EQ(Step(), (Events{"enter(4,4)", "move(4,4)"}));
    world.Destroy(board->Owner());
    Poster("Left").Tap();
    EXPECT_EQ(Step(3), Events{"exit"}) << "no board: no hit";
}

TEST_F(MatchInputTest, WhileDisabledNothingIsRaisedReEnablingKeepsTheCursorState) {
    HoldOver({4, 4});
    Step(2);
    input->SetEnabled(false);
    HoldPointer({3, 3});
    Poster("P").Tap();
    EXPECT_EQ(Step(3), Events{}) << "no exit, no pass";
    HoldOver({4, 4});
    Step(2);
    input->SetEnabled(true);
    // The P tapped while disabled is not replayed either, and the trip to the corner and back
    // leaves no trace.
    EXPECT_EQ(Step(2), Events{}) << "the cursor was still open at (4, 4)";
}

TEST_F(MatchInputTest, AHandlerThatDisablesTheInputStopsTheRestOfTheFrame) {
    HoldOver({4, 4});
    Step(2);
    input->OnPass.Add([this] { input->SetEnabled(false); });
    HoldOver({7, 7});
    Poster("P").Tap();
    Poster("Left").Tap();
    // The pointer at (7, 7) and the Left tap are both waiting in this frame. Neither raises an
    // event, so pass must be handled before the cursor and the placement, with the enabled state
    // checked again after it.
    EXPECT_EQ(Step(2), Events{"pass"}) << "an ended match takes no move or place in the same frame";
}

TEST_F(MatchInputTest, AHitOnAnotherColliderIsNoHit) {
    auto& blocker = world.CreateObject("Blocker");
    // Halfway between the camera at z = 2 and the board at z = 0, on the line to (9, 9), which is
    // the board's centre.
    blocker.transform.SetPosition({0, 0, 1});
    blocker.AddComponent<engine::BoxCollider>();
    HoldOver({9, 9});
    EXPECT_EQ(Step(2), Events{});
    blocker.SetLayer(engine::Layers::IgnoreRaycast);
    EXPECT_EQ(Step(), (Events{"enter(9,9)", "move(9,9)"})) << "the ignore-ray-cast layer is skipped";
}
