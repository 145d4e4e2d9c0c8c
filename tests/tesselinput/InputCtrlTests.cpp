/*
 * Pins down what the InputCtrl queries answer after components post input. A post made in one
 * frame is queued, applied by the timer's tick at the end of that frame and fresh for queries
 * during the next one. The tests therefore post in one Frame callback, copy the answers into
 * locals in a later one and check them once the frames are over. Other tests cover lookup by key,
 * value conversion with its logged errors, the OnRequest event, and queued posts whose component
 * is destroyed or fails. The last test steps its own world for each row instead of using the
 * fixture's.
 */
#include "TestPoster.h"
#include "controls/InputScript.h"

#include "tesselinput/InputCtrl.h"
#include "tesselinput/InputTimer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace TesselInput;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vec2;
using engine::Vec3;
using testing_input::InputTest;
using testing_input::TestPoster;

namespace {

// What every button-style query answered for one key during one frame.
struct Answers {
    // The order of these flags matters: Ask() and the expected values in the case table fill them
    // by position. A new flag has to go into the same place in both, and into operator<< to show
    // up in failure messages.
    bool down = false, button = false, up = false, pressed = false, released = false, performed = false,
         isPressed = false;
    bool operator==(const Answers&) const = default;
};

// The answers depend on the current frame, so this has to be called inside the frame that is being
// examined.
Answers Ask(const std::string& key) {
    return {InputCtrl::GetButtonDown(key),        InputCtrl::GetButton(key),
            InputCtrl::GetButtonUp(key),          InputCtrl::WasPressedThisFrame(key),
            InputCtrl::WasReleasedThisFrame(key), InputCtrl::WasPerformedThisFrame(key),
            InputCtrl::IsPressed(key)};
}

// GoogleTest prints a failed comparison through this operator, which it finds because it sits in
// the same namespace as Answers.
std::ostream& operator<<(std::ostream& os, const Answers& a) {
    return os << "down " << a.down << " button " << a.button << " up " << a.up << " pressed " << a.pressed
              << " released " << a.released << " performed " << a.performed << " isPressed " << a.isPressed;
}

struct Post {
    // Counted from 1 at the start of a case; it is not the world's own frame number.
    int frame;
    InputState state;
    InputValue value;
};

struct ButtonCase {
    const char* name;
    std::vector<Post> posts;
    // Has to be at least 1, otherwise the query never runs. Posts with a later frame number than
    // this are never made.
    int askInFrame;
    Answers expected;
};

} // namespace

TEST_F(InputTest, ButtonQueriesFollowTheLatestTwoPostsAndTheirFrames) {
    const auto In = InputState::Input;
    const auto Out = InputState::Release;
    // Neighbouring rows isolate one rule each. A press in 1 and a release in 2 give both up and
    // released in frame 3. With the release moved to 3, frame 4 still has released but not up,
    // because up also needs the press to come from the frame just before the release. In the same
    // way a press repeated in the next frame is pressed but not down, and a release with no press
    // before it is not even released.
    const std::vector<ButtonCase> cases = {
        {"press in 1, asked in 2", {{1, In, true}}, 2, {true, true, false, true, false, true, true}},
        {"press in 1, asked in 3: only held", {{1, In, true}}, 3, {false, false, false, false, false, false, true}},
        {"press 1, release 2, asked in 3", {{1, In, true}, {2, Out, false}}, 3,
         {false, false, true, false, true, false, false}},
        {"press 1, release 3, asked in 4: no up", {{1, In, true}, {3, Out, false}}, 4,
         {false, false, false, false, true, false, false}},
        {"press in 1 and 2, asked in 3: not down again", {{1, In, true}, {2, In, true}}, 3,
         {false, true, false, true, false, true, true}},
        {"press 1, release 2, press 3, asked in 4: down", {{1, In, true}, {2, Out, false}, {3, In, true}}, 4,
         {true, true, false, true, false, true, true}},
        {"a float is pressed but no button", {{1, In, 0.5f}}, 2, {false, false, false, true, false, true, true}},
        {"release with no press before", {{1, Out, false}}, 2, {false, false, false, false, false, false, false}},
        {"nothing posted yet", {}, 2, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // All cases share the fixture's world, so each one gets its own key and starts without
        // earlier posts.
        const std::string key = "Key" + std::to_string(n++);
        auto& poster = Poster(key);
        const int start = world.FrameCount();
        std::optional<Answers> got;
        for (int f = 1; f <= c.askInFrame; ++f) {
            Frame([&, f] {
                for (const Post& p : c.posts)
                    if (p.frame == f) poster.Post(p.state, p.value);
                if (f == c.askInFrame) got = Ask(key);
            });
        }
        // Stops before the dereference below in case the query callback never ran.
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(*got, c.expected) << c.name << " (from frame " << start << ")";
    }
}

// Frame 1 posts and then asks, but the post is still queued, so the axis is zero. Frame 2 reads
// {3, 4}, and in frame 3 the same post is too old and the axis is zero again. Frame 4 shows that
// IsPressed does not apply this age limit.
TEST_F(InputTest, PostInFrameNIsFreshDuringFrameNPlusOneOnly) {
    auto& poster = Poster("Mouse");
    std::vector<Vec2> seen;
    Frame([&] {
        poster.Post(InputState::Input, Vec2{3, 4});
        seen.push_back(InputCtrl::GetAxis2D("Mouse"));
    });
    Frame([&] { seen.push_back(InputCtrl::GetAxis2D("Mouse")); });
    Frame([&] { seen.push_back(InputCtrl::GetAxis2D("Mouse")); });
    EXPECT_EQ(seen, (std::vector<Vec2>{{0, 0}, {3, 4}, {0, 0}})) << "invisible in its own frame, stale two frames on";
    bool held = false;
    Frame([&] { held = InputCtrl::IsPressed("Mouse"); });
    EXPECT_TRUE(held) << "IsPressed reports the latest post however old";
}

// Two different orders are at work. The value follows the order of posting, so {2, 0} from the
// second component wins, while TryFind follows the order of registration and yields the first
// component.
TEST_F(InputTest, FirstPostUnderAKeyInAFrameWinsAndTryFindYieldsTheFirstRegistered) {
    auto& first = Poster("Move");
    auto& second = Poster("Move");
    Frame([&] {
        second.Post(InputState::Input, Vec2{2, 0});
        first.Post(InputState::Input, Vec2{1, 0});
    });
    Vec2 value;
    Frame([&] { value = InputCtrl::GetAxis2D("Move"); });
    EXPECT_EQ(value, (Vec2{2, 0})) << "the post queued first is kept";

    LogCapture capture;
    IInputBase* found = nullptr;
    // A duplicated key does not make the lookup fail: it succeeds, and one error is logged.
    ASSERT_TRUE(InputCtrl::TryFind("Move", found));
    EXPECT_EQ(found, &first);
    ASSERT_EQ(capture.Of(LogLevel::Error).size(), 1u);
    EXPECT_EQ(capture.Of(LogLevel::Error)[0].message, "多个输入有相同的 Move");

    TestPoster* typed = nullptr;
    EXPECT_TRUE(InputCtrl::TryFind<TestPoster>("Move", typed));
    EXPECT_EQ(typed, &first);
    // The pointer still holds the first component at this point, so the null check below proves
    // that a miss clears it.
    EXPECT_FALSE(InputCtrl::TryFind("Nothing", found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(InputTest, DestroyedComponentsArePurgedFromTheRegistry) {
    auto& a = Poster("Left");
    world.DestroyImmediate(a.Owner());
    IInputBase* found = nullptr;
    // Capturing starts before the second registration, so an error from either registering or
    // looking up would be counted.
    LogCapture capture;
    auto& b = Poster("Left");
    EXPECT_TRUE(InputCtrl::TryFind("Left", found));
    EXPECT_EQ(found, &b);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0) << "the destroyed one no longer counts as a duplicate";
}

// Three reads log two errors: both Vec2 reads of the float fail, and the read as float matches the
// posted type. The 9s make a zero recognisable as an answer and not a leftover.
TEST_F(InputTest, AxisOfAFloatLogsTheConversionFailureEachTimeAndGivesZero) {
    auto& poster = Poster("Move");
    Frame([&] { poster.Post(InputState::Input, 0.5f); });
    LogCapture capture;
    Vec2 a{9, 9}, b{9, 9};
    float f = 0;
    Frame([&] {
        a = InputCtrl::GetAxis2D("Move");
        b = InputCtrl::GetAxis2D("Move");
        f = InputCtrl::GetValue<float>("Move");
    });
    EXPECT_EQ(a, (Vec2{0, 0}));
    EXPECT_EQ(b, (Vec2{0, 0}));
    EXPECT_EQ(f, 0.5f);
    ASSERT_EQ(capture.Of(LogLevel::Error).size(), 2u);
    // The text is compared exactly, including the space after the closing brace.
    EXPECT_EQ(capture.Of(LogLevel::Error)[0].message, "Convert Failure : {inputKey = Move,type = engine::Vec2} ");
}

// Of the three reads only the one as float fails. Vec2 takes x and y from {1.5, -2, 7}, and Vec3
// is the posted type. The failed read gives 0, which is why f starts at 1, and its message differs
// from the one logged when a float is read as Vec2.
TEST_F(InputTest, Vec3ReadAsVec2GoesThroughJsonAndAJsonFailureIsLogged) {
    auto& poster = Poster("Rotate");
    Frame([&] { poster.Post(InputState::Release, Vec3{1.5f, -2, 7}); });
    LogCapture capture;
    Vec2 axis;
    Vec3 whole;
    float f = 1;
    Frame([&] {
        axis = InputCtrl::GetAxis2D("Rotate");
        whole = InputCtrl::GetValue<Vec3>("Rotate");
        f = InputCtrl::GetValue<float>("Rotate");
    });
    EXPECT_EQ(axis, (Vec2{1.5f, -2})) << "fields matched by name, z ignored; the Release state is not looked at";
    EXPECT_EQ(whole, (Vec3{1.5f, -2, 7}));
    EXPECT_EQ(f, 0.0f);
    ASSERT_EQ(capture.Of(LogLevel::Error).size(), 1u);
    EXPECT_EQ(capture.Of(LogLevel::Error)[0].message, "Json Convert Failure : {inputKey = Rotate,type = float} ");
}

TEST_F(InputTest, KeyCodeQueriesAnswerForTheKeyName) {
    auto& poster = Poster("CapsLock");
    Frame([&] { poster.Post(InputState::Input, true); });
    // Starts true for P, under which nothing is posted, so a false afterwards can only come from
    // the query.
    bool down = false, key = false, p = true;
    Frame([&] {
        down = InputCtrl::GetKeyDown(engine::KeyCode::CapsLock);
        key = InputCtrl::GetKey(engine::KeyCode::CapsLock);
        p = InputCtrl::GetKeyDown(engine::KeyCode::P);
    });
    EXPECT_TRUE(down);
    EXPECT_TRUE(key);
    EXPECT_FALSE(p);
}

TEST_F(InputTest, OnRequestIsRaisedForKeysWithAnEntryOrARegisteredPoster) {
    auto& poster = Poster("Left");
    LogCapture capture;
    std::vector<std::string> requests;
    InputCtrl::OnRequest.Add([&](const std::string& k) { requests.push_back(k); });
    InputCtrl::GetButton("Left"); // no post yet, but a registered component posts under it
    InputCtrl::IsPressed("Unknown");
    EXPECT_EQ(requests, (std::vector<std::string>{"Left"}));
    Frame([&] { poster.Post(InputState::Input, true); });
    Frame([&] {
        InputCtrl::GetButton("Left");
        InputCtrl::GetAxis2D("Left"); // logs a failure but still counts as a request
        InputCtrl::IsPressed("Unknown");
    });
    // One request comes from before the post and two from the frame after it; the two questions
    // about Unknown add none.
    EXPECT_EQ(requests, (std::vector<std::string>{"Left", "Left", "Left"})) << "nothing for a key nobody posts under";
    EXPECT_EQ(capture.Count(LogLevel::Error, "Convert Failure"), 1);
}

// Destroy() leaves the component in place until the tick, so its post lands under the new key
// Vertical and nothing arrives under Up. After DestroyImmediate() there is no component left to
// ask, so the key held when posting, Down, is used.
TEST_F(InputTest, PostOfAComponentDestroyedLaterInItsFrameIsAppliedUnderItsKeyAtTheEnd) {
    auto& late = Poster("Up");
    auto& gone = Poster("Down");
    Frame([&] {
        late.Post(InputState::Input, true);
        late.SetInputKey("Vertical"); // the key is read when the post is applied
        world.Destroy(late.Owner());
        gone.Post(InputState::Input, true);
        world.DestroyImmediate(gone.Owner()); // gone before the tick: its key at the post applies
    });
    bool vertical = false, up = true, down = false;
    Frame([&] {
        vertical = InputCtrl::GetButtonDown("Vertical");
        up = InputCtrl::IsPressed("Up");
        down = InputCtrl::GetButtonDown("Down");
    });
    EXPECT_TRUE(vertical);
    EXPECT_FALSE(up);
    EXPECT_TRUE(down);
}

TEST_F(InputTest, FailingQueuedPostIsLoggedAndThePostsBehindItAreStillApplied) {
    auto& a = Poster("A");
    auto& bad = Poster("B");
    auto& c = Poster("C");
    LogCapture capture;
    Frame([&] {
        a.Post(InputState::Input, true);
        bad.Post(InputState::Input, true);
        c.Post(InputState::Input, true);
        bad.failKey = true; // its key cannot be read when the tick applies the post
    });
    ASSERT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(capture.Of(LogLevel::Error)[0].message, "A queued input post failed and was skipped: no key today");
    // The skipped post is not tried again: B stays unpressed in the next frame although its key
    // can be read once more.
    bad.failKey = false;
    EXPECT_EQ(capture.Of(LogLevel::Error)[0].context, "TesselInput (TesselInput::InputTimer)");

    bool gotA = false, gotB = true, gotC = false;
    Frame([&] {
        gotA = InputCtrl::GetButtonDown("A");
        gotB = InputCtrl::IsPressed("B");
        gotC = InputCtrl::GetButtonDown("C");
        // Releasing in the frame right after the press is what lets GetButtonUp answer true in the
        // following frame.
        a.Post(InputState::Release, false);
        c.Post(InputState::Release, false);
    });
    EXPECT_TRUE(gotA);
    EXPECT_FALSE(gotB) << "only the failing post is lost";
    EXPECT_TRUE(gotC) << "the post queued behind the failing one was not lost";
    bool upA = false, upC = false;
    Frame([&] {
        upA = InputCtrl::GetButtonUp("A");
        upC = InputCtrl::GetButtonUp("C");
    });
    EXPECT_TRUE(upA);
    EXPECT_TRUE(upC) << "the tick goes on in later frames";
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

// The value is handed out whatever the state of the post, so a release does not read as zero.
TEST_F(InputTest, ReleasedValueIsStillReturnedByGetValue) {
    auto& poster = Poster("Move");
    Frame([&] { poster.Post(InputState::Release, Vec2{0.25f, 0.5f}); });
    Vec2 v;
    Frame([&] { v = InputCtrl::GetAxis2D("Move"); });
    EXPECT_EQ(v, (Vec2{0.25f, 0.5f}));
}

TEST(InputCtrl, AReleaseAfterAnInputInOneFrameIsAppliedAtTheNextTickOtherLaterPostsAreDropped) {
    // Posts made in frame 1 under one key by one component, then what the registry reports in
    // frames 2 to 5 (see controls/InputScript.h for the report's words).
    const auto In = InputState::Input;
    const auto Out = InputState::Release;
    struct Row {
        const char* name;
        std::vector<Post> posts;
        std::vector<std::string> reports;
    };
    // In "press, release, press" the press shows in frame 2 and the release, held over by one
    // tick, in frame 3. Frames 4 and 5 report nothing, so the second press was not held over as
    // well. When the release comes first it takes the frame's only place, and the press behind it
    // is lost.
    const std::vector<Row> rows = {
        {"press, release", {{1, In, true}, {1, Out, false}}, {"down held true", "up false", "-", "-"}},
        {"press, press: the first wins", {{1, In, true}, {1, In, false}}, {"down held true", "held", "held", "held"}},
        {"press, release, press: the second press is dropped", {{1, In, true}, {1, Out, false}, {1, In, true}},
         {"down held true", "up false", "-", "-"}},
        {"press, release, release: one release", {{1, In, true}, {1, Out, false}, {1, Out, false}},
         {"down held true", "up false", "-", "-"}},
        {"release first: a later press is dropped", {{1, Out, false}, {1, In, true}}, {"false", "-", "-", "-"}},
    };
    for (const Row& row : rows) {
        // A new world starts the registry afresh, so every row can use the key Fire.
        engine::World w;
        engine::HeadlessDriver d{w};
        w.Start();
        auto& poster = w.CreateObject("Poster").AddComponent<TestPoster>("Fire");
        std::vector<std::string> got;
        // All posts of a row go out in this one callback in list order; their frame number is not
        // consulted.
        d.Inject(engine::FrameStage::AfterUpdate, [&] {
            for (const Post& p : row.posts) poster.Post(p.state, p.value);
        });
        d.Step();
        // Entry f of the reports belongs to frame f + 2, since the step above was frame 1.
        for (std::size_t f = 0; f < row.reports.size(); ++f) {
            d.Inject(engine::FrameStage::AfterUpdate, [&] { got.push_back(testing_controls::Report("Fire", testing_controls::ValueKind::Bool)); });
            d.Step();
        }
        EXPECT_EQ(got, row.reports) << row.name;
    }
}
