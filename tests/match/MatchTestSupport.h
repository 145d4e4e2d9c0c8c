#pragma once
// The game scene on the headless driver, with posters that post under the match's keys as the
// on-screen controls do, and a recording audio device.
//
//   MatchTest t;  StartMatch(MatchMode::Traditional, 2, 9);
//   Click({2, 3});   // the pointer goes to the intersection, then "Left" is pressed and let go
//   Pass();          // "P" pressed and let go

#include "board/BoardUtility.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/DeviceInput.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "match/GameManager.h"
#include "match/GameScene.h"
#include "match/Match.h"
#include "presentation/Board.h"
#include "tesselinput/InputCtrl.h"
#include "tesselinput/ScriptedPoster.h"
#include "ui/GameSettings.h"
#include "ui/TraditionalGameUi.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace match_testing {

// Posts under one key like a control, early in the frame (TesselInput::ScriptedPoster).
using KeyPoster = TesselInput::ScriptedPoster;

class MatchTest : public ::testing::Test {
protected:
    MatchTest() {
        SetBackbuffer({640, 360});
        audio = engine::RecordingAudioDevice::InstallNew();
        game::GameManager::SetMatchConfig(game::MatchConfig::Default());
        world.RegisterScene(game::GameScene::Name,
                            [](engine::World& w) { game::GameScene::Build(w, game::GameScene::Options{false}); });
        world.Start(game::GameScene::Name);
        mouse = &Poster("Mouse");
        left = &Poster("Left");
        passKey = &Poster("P");
        capsLock = &Poster("CapsLock");
        removeKey = &Poster("Remove");
        driver.Step(); // the game manager's first frame: the menu view
    }
    ~MatchTest() override {
        engine::AudioDevice::Install(nullptr);
        engine::DeviceInput::Current().Reset();
        game::GameManager::SetMatchConfig(game::MatchConfig::Default());
        game::GameManager::SetViewChoice(std::nullopt);
        game::GameSettings::Current().Reset(); // what a test changed stays with it
        engine::Resources::RestoreAll();
        SetBackbuffer({0, 0});
    }

    static void SetBackbuffer(engine::PixelSize size) {
        if (auto* headless = dynamic_cast<engine::HeadlessDevice*>(&engine::GraphicsDevice::Current()))
            headless->SetBackbufferSize(size);
    }

    KeyPoster& Poster(const std::string& key) {
        return world.CreateObject(key + " Poster").AddComponent<KeyPoster>(key);
    }
    game::GameManager& Manager() const { return *game::GameManager::Instance(); }
    // The ending screen component on a traditional match's screen (null without a screen).
    static game::TraditionalGameUi* GameUi(const game::Match& m) {
        return m.Ui() ? m.Ui()->GetComponentInChildren<game::TraditionalGameUi>(true) : nullptr;
    }
    game::Board& Board() const { return *game::Board::Current(); }

    // Starts a match and runs frames until it has started (its first frame ran).
    template <typename T = game::Match>
    T& StartMatch(game::MatchMode mode, int players, int lines) {
        game::GameManager::SetMatchConfig({mode, players, lines});
        Manager().StartMatch();
        for (int i = 0; i < 600 && !Manager().Match(); ++i) driver.Step();
        EXPECT_NE(Manager().Match(), nullptr) << "the match came after the camera's blend";
        driver.Step(); // its first frame: screen and turn 0
        T* m = dynamic_cast<T*>(Manager().Match());
        EXPECT_NE(m, nullptr);
        return *m;
    }

    // The screen pixel over a logical board position, as the camera sees it now.
    engine::Vec2 ScreenOf(engine::Vec2 logical) const {
        const engine::Vec3 s = Manager().Camera()->WorldToScreenPoint(Board().LogicalToWorldPosition(logical));
        return {s.x, s.y};
    }

    // The pointer goes to a logical position; two frames later the match has seen it.
    void Hover(engine::Vec2 logical) {
        mouse->held = ScreenOf(logical);
        driver.Step(2);
    }
    // A button pressed in one frame and let go in the next; the match sees the press in the second.
    void Press(KeyPoster& key) {
        driver.Inject(engine::FrameStage::AfterUpdate,
                      [&key] { key.Post(TesselInput::InputState::Input, true); });
        driver.Step();
        driver.Inject(engine::FrameStage::AfterUpdate,
                      [&key] { key.Post(TesselInput::InputState::Release, false); });
        driver.Step();
    }
    // A key of the keyboard pressed in one frame and let go in the next, as the window gives it.
    void TapKey(engine::KeyCode key) {
        for (bool down : {true, false}) {
            driver.InjectInput([key, down] {
                engine::DeviceInput& in = engine::DeviceInput::Current();
                in.BeginFrame();
                down ? in.PressKey(key) : in.ReleaseKey(key);
            });
            driver.Step();
        }
    }
    void Click(engine::Vec2 logical) {
        Hover(logical);
        Press(*left);
    }
    void Pass() { Press(*passKey); }

    // The clips played since the last call, by resource path.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const auto& p : audio->Played()) out.push_back(p.clip);
        audio->Clear();
        return out;
    }

    // The areas of a position analysed on caches of its own.
    static std::vector<float> AreasOf(const game::BoardState& state, const std::vector<engine::Rgba>& colors) {
        auto caches = game::BoardUtility::CreateCaches();
        game::BoardUtility::Initialize(caches.get());
        game::BoardUtility::RenderAnalysis(caches.get(), &state, colors);
        auto areas = game::BoardUtility::GetPlayerAreasByDominance(caches.get(), state.Size(), state.PlayerCount());
        game::BoardUtility::Dispose(caches.get());
        return areas;
    }
    // The areas that the board's caches hold now (what the ending reads).
    std::vector<float> BoardAreas() const {
        return game::BoardUtility::GetPlayerAreasByDominance(Board().Caches(), Board().State()->Size(),
                                                            Board().State()->PlayerCount());
    }
    int StoneCount() const {
        int n = 0;
        for (int p = 0; p < Board().State()->PlayerCount(); ++p) n += int(Board().State()->GetStones(p).size());
        return n;
    }

    void TearDown() override {
        for (const auto& r : log.Of(engine::LogLevel::Error)) ADD_FAILURE() << "logged error: " << r.message;
    }

    engine::LogCapture log; // the match's messages are checked, not printed; errors fail the test
    engine::World world;
    engine::HeadlessDriver driver{world};
    engine::RecordingAudioDevice* audio = nullptr;
    KeyPoster* mouse = nullptr;
    KeyPoster* left = nullptr;
    KeyPoster* passKey = nullptr;
    KeyPoster* capsLock = nullptr;
    KeyPoster* removeKey = nullptr;
};

} // namespace match_testing
