/*
 * Checks that on-screen controls appear on demand: an auto-hiding control is shown while game code
 * asks for its key and hidden once the asking stops. The manager works on the controls it has
 * collected, either through Collect() or at a scene load. Its pass runs before game code queries,
 * so a request takes effect one frame later. A query such as IsPressed therefore matters here for
 * the asking, whatever it returns. One further test covers the component that keeps a second event
 * system from being active.
 */
#include "ControlTestScene.h"

#include "engine/resources/Resources.h"
#include "tesselinput/EventSystemCtrl.h"
#include "tesselinput/InputButton.h"
#include "tesselinput/InputTimer.h"
#include "tesselinput/InvokeManager.h"
#include "tesselinput/TesselInputSettings.h"

#include <algorithm>

using namespace TesselInput;
using testing_controls::ControlTest;

// Two auto-hiding buttons and one that is not. They are made after the manager's first collection,
// so a test that wants them managed has to call Collect() itself.
struct DisplayTest : ControlTest {
    InputButton* fire = nullptr;
    InputButton* never = nullptr;
    InputButton* fixed = nullptr;
    InvokeManager& Manager() { return *InputTimer::Instance()->Owner().GetComponent<InvokeManager>(); }

    DisplayTest() {
        fire = &scene.Rect("Fire", {100, 100}, {80, 80}).Owner().AddComponent<InputButton>();
        fire->SetInputKey("Fire");
        fire->SetAutoHide(true);
        never = &scene.Rect("Never", {300, 100}, {80, 80}).Owner().AddComponent<InputButton>();
        never->SetInputKey("Never");
        never->SetAutoHide(true);
        fixed = &scene.Rect("Fixed", {500, 100}, {80, 80}).Owner().AddComponent<InputButton>();
        fixed->SetInputKey("Fixed"); // not auto-hiding
    }
    // One of the tests replaces the settings asset, and the store outlives the fixture.
    ~DisplayTest() override { engine::Resources::RestoreAll(); }
};

TEST_F(DisplayTest, ShownWhileItsKeyIsAskedForAndHiddenAtThePassAfterTheAskingStops) {
    Manager().Collect();
    // The button that does not auto-hide is collected too; it is only exempt from being hidden.
    EXPECT_EQ(Manager().Impls().size(), 3u);
    bool asking = true;
    auto ask = [&] {
        if (asking) InputCtrl::IsPressed("Fire");
    };
    scene.Frame(ask); // frame 1: the first pass ran before anyone asked
    EXPECT_FALSE(fire->Owner().ActiveSelf());
    EXPECT_TRUE(fixed->Owner().ActiveSelf()) << "not auto-hiding: never touched";
    for (int i = 0; i < 3; ++i) {
        scene.Frame(ask);
        EXPECT_TRUE(fire->Owner().ActiveSelf()) << "asked for in the frame before";
    }
    // The request made in the last loop frame still shows the button in the next one, so two
    // frames are needed before it is hidden.
    asking = false;
    scene.Frame(ask);
    scene.Frame(ask);
    EXPECT_FALSE(fire->Owner().ActiveSelf());
}

TEST_F(DisplayTest, WithDisplayWhenRequestOffControlsKeepTheirState) {
    TesselInputSettings off;
    off.displayWhenRequest = false;
    engine::Resources::Replace<TesselInputSettings>("TesselInputSettings", std::make_shared<const TesselInputSettings>(off));
    Manager().Collect();
    scene.Frame();
    scene.Frame();
    // Nobody asked for either key, so with the option on both buttons would have been hidden by
    // now.
    EXPECT_TRUE(fire->Owner().ActiveSelf());
    EXPECT_TRUE(never->Owner().ActiveSelf());
}

TEST_F(DisplayTest, AControlMadeAfterTheLastCollectionIsLeftAloneUntilASceneLoad) {
    // Collect() is deliberately not called here, so the manager does not know the fixture's
    // buttons.
    scene.Frame();
    EXPECT_TRUE(fire->Owner().ActiveSelf()) << "made after the manager collected";
    scene.world.RegisterScene("Next", [](engine::World& w) {
        auto& o = w.CreateObject("Late");
        auto& b = o.AddComponent<InputButton>();
        b.SetInputKey("Late");
        b.SetAutoHide(true);
    });
    scene.world.LoadScene("Next");
    EXPECT_EQ(Manager().Impls().size(), 1u) << "the old scene's controls are gone, the new one is collected";
    scene.Frame();
    // Find passes over inactive objects, so an empty result means the button was switched off.
    EXPECT_FALSE(scene.world.Find("Late")) << "hidden at the first pass";
}

TEST_F(ControlTest, EventSystemCtrlLeavesOnlyTheFirstEventSystemActive) {
    // Without this the load would remove the first event system, and there would never be two at
    // once.
    scene.events->Owner().SetSurvivesSceneLoad();
    scene.world.RegisterScene("Second", [](engine::World& w) {
        auto& o = w.CreateObject("SecondEvents");
        o.AddComponent<engine::EventSystem>();
        o.AddComponent<EventSystemCtrl>();
    });
    scene.world.LoadScene("Second");
    EXPECT_TRUE(scene.events->Owner().ActiveInHierarchy());
    EXPECT_EQ(scene.world.Find("SecondEvents"), nullptr) << "the second one switched itself off";
    EXPECT_EQ(engine::EventSystem::Current(), scene.events);
}

TEST(OnRequestDisplay, AskingForAKeyThatAControlPostsUnderShowsItBeforeItsFirstPost) {
    // An auto-hiding button that has never posted ("Never"). Each row asks for keys in given
    // frames; the shown state is read after the updates of frames 1 to 5 ('1' shown, '0' hidden).
    struct Row {
        const char* name;
        std::vector<std::vector<std::string>> asks; // per frame
        const char* shown;
    };
    // Each digit reflects the asks of the frame before. Asked in frame 2 only, the button is shown
    // in frame 3 and hidden again in frame 4, which gives 00100.
    const std::vector<Row> rows = {
        {"its key every frame", {{"Never"}, {"Never"}, {"Never"}, {"Never"}, {"Never"}}, "01111"},
        {"its key in frame 2 only", {{}, {"Never"}, {}, {}, {}}, "00100"},
        {"its key from frame 3", {{}, {}, {"Never"}, {"Never"}, {"Never"}}, "00011"},
        {"a key no control posts under", {{"Nobody"}, {"Nobody"}, {"Nobody"}, {"Nobody"}, {"Nobody"}}, "00000"},
    };
    for (const Row& row : rows) {
        // A new scene for each row, so that requests and visibility from one row do not carry into
        // the next.
        testing_ui::UiScene scene;
        auto& button = scene.Rect("Never", {100, 100}, {80, 80}).Owner().AddComponent<InputButton>();
        button.SetInputKey("Never");
        button.SetAutoHide(true);
        InputTimer::Instance()->Owner().GetComponent<InvokeManager>()->Collect();
        std::vector<std::string> requested;
        InputCtrl::OnRequest.Add([&](const std::string& k) { requested.push_back(k); });
        std::string shown;
        for (const auto& keys : row.asks)
            scene.Frame([&] {
                // The state is read before this frame's keys are asked for, so an ask can only
                // affect a later digit.
                shown += button.Display() ? '1' : '0';
                for (const std::string& k : keys) InputCtrl::IsPressed(k);
            });
        EXPECT_EQ(shown, row.shown) << row.name;
        // Asking for a key that no control posts under must not raise the request event at all.
        EXPECT_EQ(std::count(requested.begin(), requested.end(), "Nobody"), 0) << row.name;
        // Asking must not create an entry either; otherwise a key that was merely queried would
        // look as if it had been posted.
        EXPECT_FALSE(InputCtrl::PeekEntry("Never")) << row.name << ": shown without ever posting";
    }
}
