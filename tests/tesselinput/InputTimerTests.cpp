/*
 * Checks the library's start-up and its frame clock, InputTimer. Starting a world creates the
 * TesselInput root object with the timer on it, and destroying that world clears
 * InputTimer::Instance(). Within a frame the timer's update comes first and raises the update
 * events; the tick at the end applies queued posts and completes the frame count. The tests record
 * letters or frame numbers from event handlers and compare the sequence after stepping.
 */
#include "TestPoster.h"

#include "tesselinput/IInputInit.h"
#include "tesselinput/InputCtrl.h"
#include "tesselinput/InputTimer.h"
#include "tesselinput/TesselInputUtils.h"

#include <gtest/gtest.h>

#include <vector>

using namespace TesselInput;
using testing_input::InputTest;

TEST_F(InputTest, StartUpMakesTheSurvivingLibraryRootWithItsServices) {
    engine::SceneObject* root = world.Find("TesselInput");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->SurvivesSceneLoad());
    InputTimer* timer = root->GetComponent<InputTimer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(InputTimer::Instance(), timer);
    const auto services = TesselInputUtils::GetSubClassOf<IInputInit>();
    ASSERT_FALSE(services.empty());
    EXPECT_EQ(services[0].name, "InputTimer") << "the frame clock starts first";
    // Each service found stands for exactly one component on the root, so one that adds none, or
    // several, breaks this check.
    EXPECT_EQ(root->Components().size(), services.size());
}

TEST_F(InputTest, FrameCountIsTheLastCompletedFrameAndOnUpdateWithFrameReceivesIt) {
    std::vector<std::int32_t> withFrame;
    std::vector<std::int32_t> countDuringFrame;
    std::vector<std::int32_t> engineFrame;
    std::string order;
    InputTimer::OnUpdateWithFrame.Add([&](std::int32_t f) {
        withFrame.push_back(f);
        order += "W";
    });
    InputTimer::OnUpdate.Add([&] { order += "U"; });
    EXPECT_EQ(InputTimer::Instance()->FrameCount(), 0) << "0 until the first frame completes";
    for (int i = 0; i < 3; ++i)
        Frame([&] {
            countDuringFrame.push_back(InputTimer::Instance()->FrameCount());
            engineFrame.push_back(world.FrameCount());
        });
    EXPECT_EQ(engineFrame, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(withFrame, (std::vector<std::int32_t>{0, 1, 2})) << "frame N+1 receives N";
    EXPECT_EQ(countDuringFrame, (std::vector<std::int32_t>{0, 1, 2}));
    // In each frame OnUpdateWithFrame is raised before OnUpdate, although the order of subscribing
    // to two separate events does not settle that.
    EXPECT_EQ(order, "WUWUWU");
    // During the third frame the count was still 2; it reaches 3 only when that frame completes.
    EXPECT_EQ(InputTimer::Instance()->FrameCount(), 3);
    EXPECT_EQ(InputTimer::Instance()->CurrentTime(), world.Time());
}

namespace {

struct VeryEarly : engine::Component {
    static constexpr int UpdateOrder = -1000000;
    // Has to be set before the first frame, because Update() dereferences it without a check.
    std::string* order = nullptr;
    void Update() override { *order += "E"; }
};

} // namespace

TEST_F(InputTest, TimerUpdatesBeforeEveryOtherComponent) {
    std::string order;
    world.CreateObject("early").AddComponent<VeryEarly>().order = &order;
    InputTimer::OnUpdate.Add([&] { order += "T"; });
    Frame();
    Frame();
    // Two frames give TE twice: the timer goes first even against an UpdateOrder of -1000000.
    EXPECT_EQ(order, "TETE");
}

TEST_F(InputTest, PostsMadeWhileTheTickRunsWaitForTheNextTick) {
    auto& poster = Poster("Pause");
    Frame([&] {
        // Added during frame 1, the handler runs in that frame's tick. Its post waits for the tick
        // of frame 2 and is therefore seen in frame 3.
        InputTimer::OnTimerTicked.Add([&] { poster.Post(InputState::Input, true); });
    });
    bool inFrame2 = true, inFrame3 = false;
    Frame([&] { inFrame2 = InputCtrl::WasPressedThisFrame("Pause"); });
    Frame([&] { inFrame3 = InputCtrl::WasPressedThisFrame("Pause"); });
    EXPECT_FALSE(inFrame2);
    EXPECT_TRUE(inFrame3);
}

TEST_F(InputTest, LibraryRootSurvivesASceneLoadAndKeepsTicking) {
    auto& poster = Poster("P");
    // Without this the scene load would take the poster's object away and leave the reference
    // dangling.
    poster.Owner().SetSurvivesSceneLoad();
    world.RegisterScene("Game", [](engine::World& w) { w.CreateObject("Board"); });
    world.LoadScene("Game");
    Frame([&] { poster.Post(InputState::Input, true); });
    bool down = false;
    Frame([&] { down = InputCtrl::GetKeyDown(engine::KeyCode::P); });
    EXPECT_TRUE(down);
    EXPECT_NE(world.Find("TesselInput"), nullptr);
}

TEST(InputCtrlStartUp, EachWorldStartsTheRegistryAfresh) {
    std::vector<std::string> requests;
    {
        engine::World first;
        engine::HeadlessDriver driver(first);
        first.Start();
        auto& poster = first.CreateObject("c").AddComponent<testing_input::TestPoster>("Fresh");
        // Posted between frames; the tick of the following step applies it.
        poster.Post(InputState::Input, true);
        driver.Step();
        EXPECT_TRUE(InputCtrl::IsPressed("Fresh"));
    }
    // The inner scope has ended the first world, so nothing of it should be left when the second
    // one starts.
    EXPECT_EQ(InputTimer::Instance(), nullptr) << "the timer went with its world";
    engine::World second;
    second.Start();
    InputCtrl::OnRequest.Add([&](const std::string& k) { requests.push_back(k); });
    // Fresh now has neither an entry nor a registered component, the two things that would raise a
    // request.
    EXPECT_FALSE(InputCtrl::IsPressed("Fresh"));
    EXPECT_TRUE(requests.empty()) << "the old entry is gone, so no request is raised";
    IInputBase* found = nullptr;
    EXPECT_FALSE(InputCtrl::TryFind("Fresh", found));
}
