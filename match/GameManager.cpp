/*
 * Carries out the switch between menu and match. StartMatch checks the configuration and launches
 * StartSequence, which swaps the board, waits for the camera, then swaps the match and its
 * computer players. EndMatch takes the match down but leaves the board. The configuration, seed,
 * view choice and board options are static, so they outlast a manager, and the option setters
 * reach the live one through Instance.
 */
#include "match/GameManager.h"

#include "board/BoardState.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInput.h"
#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "match/AudioManager.h"
#include "match/GameUtility.h"
#include "match/TraditionalMatch.h"
#include "match/ai/ComputerPlayers.h"
#include "match/TrainingMatch.h"
#include "matchinput/MatchControlsCanvas.h"
#include "presentation/Board.h"
#include "presentation/BoardViews.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace game {
namespace {

engine::Ref<GameManager>& InstanceRef() {
    static engine::Ref<GameManager> instance;
    return instance;
}

} // namespace

GameManager::GameManager(SceneRefs refs)
    : camera(refs.camera), matchAnchor(refs.matchAnchor), matchVCam(refs.matchVCam), topVCam(refs.topVCam),
      inputCanvas(refs.inputCanvas) {}

GameManager::~GameManager() = default;

GameManager* GameManager::Instance() { return InstanceRef().Get(); }

void GameManager::OnCreate() {
    InstanceRef() = this;
    if (!camera) camera = engine::Camera::Main();
    // Without a brain cBrain stays null, and StartSequence then doesn't wait for a blend.
    if (camera) cBrain = camera->Owner().GetComponent<engine::CameraBrain>();
    AudioManager::EnsureInstance(World());
}

void GameManager::OnFirstRun() { EndMatch(); }

void GameManager::OnDestroy() {
    // If a newer manager has already taken the reference, the older one's end leaves it alone.
    if (InstanceRef().Get() == this) InstanceRef() = nullptr;
}

void GameManager::Update() {
    // Polled each frame; paused blocks only the key, while ToggleView itself refuses when no match
    // exists.
    if (!paused && engine::DeviceInput::Current().GetKeyDown(engine::KeyCode::V)) ToggleView();
}

bool GameManager::TopViewOn() const {
    const engine::VirtualCamera* top = topVCam.Get();
    return top && top->Enabled();
}

bool GameManager::ToggleView() {
    engine::VirtualCamera* top = topVCam.Get();
    if (!top || !match) return false;
    // Toggle flips the enabled flag, so the log, the stored choice and the handler below all read
    // the new state.
    BoardViews::Toggle(*top);
    engine::Log::Info(top->Enabled() ? "The view from above." : "The slanted view.", this);
    viewChoice = top->Enabled();
    if (onViewChosen) onViewChosen(top->Enabled());
    return true;
}

bool GameManager::ShowView(bool top) {
    engine::VirtualCamera* view = topVCam.Get();
    if (!view || !match) return false;
    // Toggles only on a difference; asking for the view already shown changes nothing and still
    // returns true.
    if (view->Enabled() != top) BoardViews::Toggle(*view);
    return true;
}

void GameManager::StartMatch() {
    if (fixedSeed) {
        StartMatch(*fixedSeed);
        return;
    }
    // The device's entropy, mixed with the clock in case it has none.
    std::random_device device;
    const auto ticks = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    // Both halves of the 64-bit tick count are folded in, since a plain cast would drop the upper
    // 32 bits.
    StartMatch(device() ^ std::uint32_t(ticks) ^ std::uint32_t(ticks >> 32));
}

void GameManager::StartMatch(std::uint32_t seed) {
    if (matchConfig.mode == MatchMode::Undefined)
        throw engine::ArgumentOutOfRangeError(UndefinedModeMessage, "mode");
    // Throws for a count other than 2..4, before anything has changed.
    std::vector<PlayerInfo> playerInfos = GameUtility::MakePlayerInfos(matchConfig.playerCount, boardOptions.palette);
    // The player infos are made before the routine exists, so a bad count throws to the caller of
    // StartMatch and not inside the routine.
    StartRoutine(StartSequence(std::move(playerInfos), seed));
}

engine::Routine GameManager::StartSequence(std::vector<PlayerInfo> playerInfos, std::uint32_t seed) {
    ++startsRunning;
    // Lowers the count however the routine ends: by finishing, by an exception, or by being
    // destroyed while it waits. It is a count, not a flag, because starts can overlap: with two
    // waiting, Starting() stays true until both are gone.
    struct Running {
        int& count;
        ~Running() { --count; }
    } running{startsRunning};

    // At once: the old match's computer players stop (they would play on the new board), the new
    // board, empty, and the camera on its way to it.
    DestroyComputerPlayers();
    if (game::Board* old = board.Get()) World().Destroy(old->Owner());
    board = nullptr;
    if (engine::SceneObject* boardObject = World().Instantiate(BoardPrefabPath, matchAnchor.Get()))
        board = boardObject->GetComponent<game::Board>();
    if (game::Board* b = board.Get()) {
        std::vector<engine::Rgba> colors;
        for (const PlayerInfo& p : playerInfos) colors.push_back(p.color);
        b->SetPlayerColors(std::move(colors));
        b->SetState(std::make_shared<BoardState>(matchConfig.playerCount, matchConfig.boardSize));
        ApplyBoardOptions();
    } else {
        engine::Log::Error("GameManager: no board template at 'Prefabs/Board'.", this);
    }
    if (engine::VirtualCamera* view = matchVCam.Get()) {
        // Both switches are needed: the view's object may be inactive as well as the component
        // disabled.
        view->Owner().SetActive(true);
        view->SetEnabled(true);
    }
    if (engine::VirtualCamera* top = topVCam.Get())
        top->SetEnabled(viewChoice.value_or(BoardViews::TopByDefault(engine::DeviceInput::Current().ScreenSize())));
    // The views were switched only just now. Testing IsBlending in the same frame could find the
    // blend not yet begun and end the wait at once.
    co_await engine::WaitForEndOfFrame();

    // The old match stays until the camera has settled.
    co_await engine::WaitUntil([this] { return !cBrain || !cBrain->IsBlending(); });

    if (game::Match* old = match.Get()) World().Destroy(*old);
    match = nullptr;
    // Needed a second time: an overlapping start may have finished during the waits and made
    // computer players of its own.
    DestroyComputerPlayers();
    engine::SceneObject* owner = matchAnchor ? matchAnchor.Get() : &Owner();
    game::Match* made = nullptr;
    // The mode is read from the static configuration here, after the waits, not when StartMatch
    // was called.
    switch (matchConfig.mode) {
    case MatchMode::Training: made = &owner->AddComponent<TrainingMatch>(); break;
    case MatchMode::Traditional: made = &owner->AddComponent<TraditionalMatch>(); break;
    default: throw engine::NotImplementedError(UnknownModeMessage);
    }
    match = made;
    made->SetPlayerInfos(std::move(playerInfos));
    const auto& next = ai::ComputerPlayers::NextSeats();
    // Takes the first seats only, bounded by both lengths: a match of 2 with 4 seats configured
    // copies 2.
    std::vector<ai::Seat> seats(next.begin(), next.begin() + std::min(made->PlayerCount(), int(next.size())));
    made->SetSeats(seats);
    made->SetSeed(seed);
    // The match and its computer players get the same seed. With no computer among the seats in
    // play, computerPlayers stays null.
    if (ai::ComputerPlayers::AnyComputer(next, made->PlayerCount()))
        computerPlayers = owner->AddComponent<ai::ComputerPlayers>(*made, std::move(seats), seed);
    if (engine::SceneObject* canvasObject = inputCanvas.Get())
        if (auto* controls = canvasObject->GetComponent<MatchControlsCanvas>())
            controls->ShowRemove(matchConfig.mode == MatchMode::Training);
    // Comes after the match is stored and set up, so the controls never appear before there is a
    // match to act on.
    SetInputCanvasActive(true);
    // fmt::runtime moves the format check to run time: the three arguments must suit the
    // placeholders of StartedMessageFormat, or this throws.
    engine::Log::Info(fmt::format(fmt::runtime(StartedMessageFormat),
                                  matchConfig.mode == MatchMode::Training ? "training" : "traditional",
                                  made->PlayerCount(), matchConfig.boardSize),
                      this);
}

// ---- board options

void GameManager::SetMoveNumbers(bool value) {
    boardOptions.moveNumbers = value;
    // With no live manager the value is just stored, and the next StartSequence puts it on its new
    // board.
    if (GameManager* m = Instance()) m->ApplyBoardOptions();
}

void GameManager::SetCoordinates(bool value) {
    boardOptions.coordinates = value;
    if (GameManager* m = Instance()) m->ApplyBoardOptions();
}

void GameManager::SetPalette(PlayerPalette value) {
    boardOptions.palette = value;
    if (GameManager* m = Instance()) m->ApplyBoardOptions();
}

void GameManager::ApplyBoardOptions() {
    game::Board* b = board.Get();
    if (!b) return;
    b->SetMoveNumbersShown(boardOptions.moveNumbers);
    b->SetCoordinatesShown(boardOptions.coordinates);
    b->SetStoneMarksShown(boardOptions.palette == PlayerPalette::ColourBlind);
    // The count comes from the board on screen, because matchConfig may already describe the next
    // match.
    const int players = b->State()->PlayerCount();
    const std::vector<PlayerInfo> infos = GameUtility::MakePlayerInfos(players, boardOptions.palette);
    std::vector<engine::Rgba> colours;
    for (const PlayerInfo& p : infos) colours.push_back(p.color);
    // Repaints only when the colours differ, so switching move numbers or coordinates doesn't
    // trigger this refresh.
    if (colours != b->PlayerColors()) {
        b->SetPlayerColors(std::move(colours));
        b->RefreshRendering();
    }
    if (game::Match* m = match.Get(); m && m->PlayerInfos() != infos) m->SetPlayerInfos(infos);
}

void GameManager::DestroyComputerPlayers() {
    // Cancels and joins a running search at once, not at the end of the frame.
    if (ai::ComputerPlayers* c = computerPlayers.Get()) {
        c->SetEnabled(false);
        World().Destroy(*c);
    }
    computerPlayers = nullptr;
}

// Also runs when no match exists, as at the first frame; each step then finds null and skips. With
// both match views off, the lower-priority menu view is left to the camera.
void GameManager::EndMatch() {
    if (game::Match* m = match.Get()) World().Destroy(*m);
    match = nullptr;
    DestroyComputerPlayers();
    if (engine::VirtualCamera* view = matchVCam.Get()) view->SetEnabled(false);
    if (engine::VirtualCamera* top = topVCam.Get()) top->SetEnabled(false);
    SetInputCanvasActive(false);
    paused = false;
}

void GameManager::Pause() {
    SetInputCanvasActive(false);
    paused = true;
}

void GameManager::Resume() {
    SetInputCanvasActive(true);
    paused = false;
}

void GameManager::QuitGame() { World().RequestQuit(); }

void GameManager::SetInputCanvasActive(bool value) {
    if (engine::SceneObject* canvasObject = inputCanvas.Get()) canvasObject->SetActive(value);
}

} // namespace game
