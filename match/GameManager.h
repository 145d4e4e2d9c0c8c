#pragma once
// The one component of the game scene that switches between the menu and a match. It holds the
// next match's configuration (static), builds the board and the match when a match starts, moves
// the camera to the board through the match's virtual camera, shows and hides the on-screen
// controls, and takes the match down again.
//
// Scene data is given to the constructor, because the creation hook runs inside AddComponent:
//   camera (optional: else Camera::Main()), the camera's object must carry a CameraBrain;
//   matchAnchor: parent of the board and owner of the match component;
//   matchVCam: the view that frames the board (on while a match runs);
//   topVCam (optional): the view from above (BoardViews.h), over matchVCam while a match shows it;
//   inputCanvas: the on-screen controls (active only while a match is playable).
//
// StartMatch is a routine over several frames (read StartSequence top to bottom): the board is
// replaced at once, then the camera blends, and only when the blend has ended is the old match
// (if any) destroyed and the new one added, so a rematch keeps the old match until the camera has
// settled. At its first frame the manager calls EndMatch, so the game begins in the menu view.
//
// Views: during a match the V key (or ToggleView, the screen's button) blends between the slanted
// view and the view from above. A match starts in the view last chosen by the player (the
// settings give the choice of an earlier run), and until one was chosen, from above on a screen
// narrower than it is tall.
//
// Board options: move numbers, coordinates and the palette are kept for every match of the run
// (off, off, Standard until set) and applied at once to the board and the match on screen; a
// palette change recolours the running match's players, stones, areas and status rows.
//
// Errors (nothing changes on screen when they are thrown):
//   mode Undefined        ArgumentOutOfRangeError "Cannot start match, match mode is undefined."
//   player count not 2..4 NotImplementedError from GameUtility::MakePlayerInfos
//   unknown mode when the camera has settled: NotImplementedError "Match mode not yet implemented."
//     (logged by the routine; the new board stays, no match exists)

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "match/MatchConfig.h"
#include "match/PlayerInfo.h"
#include "match/PlayerPalette.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Camera;
class CameraBrain;
class SceneObject;
class VirtualCamera;
} // namespace engine

namespace game {

class Board;
class Match;
namespace ai {
class ComputerPlayers;
}

// What the game manager puts on every match's board (see Board options above).
struct BoardOptions {
    bool moveNumbers = false;
    bool coordinates = false;
    PlayerPalette palette = PlayerPalette::Standard;
};

class GameManager : public engine::Component {
public:
    static constexpr const char* BoardPrefabPath = "Prefabs/Board";
    static constexpr const char* AudioManagerObjectName = "AudioManager";
    static constexpr const char* UndefinedModeMessage = "Cannot start match, match mode is undefined.";
    static constexpr const char* UnknownModeMessage = "Match mode not yet implemented.";
    // Logged when a match has been made: mode, players, lines.
    static constexpr const char* StartedMessageFormat = "A {} match has started: {} players, {} lines.";

    struct SceneRefs {
        engine::Camera* camera = nullptr;
        engine::SceneObject* matchAnchor = nullptr;
        engine::VirtualCamera* matchVCam = nullptr;
        engine::VirtualCamera* topVCam = nullptr;
        engine::SceneObject* inputCanvas = nullptr;
    };

    explicit GameManager(SceneRefs refs);
    ~GameManager() override;

    // The live game manager, or null.
    static GameManager* Instance();
    // The next match's settings; starts as MatchConfig::Default().
    static const game::MatchConfig& MatchConfig() { return matchConfig; }
    static void SetMatchConfig(game::MatchConfig value) { matchConfig = value; }

    engine::Camera* Camera() const { return camera.Get(); }
    engine::CameraBrain* Brain() const { return cBrain.Get(); }
    // The running match, or null.
    game::Match* Match() const { return match.Get(); }
    // The computer's seats of the running match, or null when every seat is a person's.
    ai::ComputerPlayers* ComputerPlayers() const { return computerPlayers.Get(); }
    // The board of the current or last match, or null.
    game::Board* Board() const { return board.Get(); }
    engine::SceneObject* MatchAnchor() const { return matchAnchor.Get(); }
    engine::VirtualCamera* MatchVCam() const { return matchVCam.Get(); }
    engine::VirtualCamera* TopVCam() const { return topVCam.Get(); }
    // Whether the view from above is on (it is off outside a match).
    bool TopViewOn() const;
    // During a match, blends to the other view and remembers the choice; false when no match
    // is running or there is no view from above.
    bool ToggleView();
    // During a match, blends to the view from above (`top`) or the slanted one; false when no
    // match is running or there is no view from above. Not a player's choice: nothing remembered.
    bool ShowView(bool top);
    // The view a match starts in: the player's choice (true: from above), or none for the
    // screen's shape. Kept for the process, across scenes.
    static std::optional<bool> ViewChoice() { return viewChoice; }
    static void SetViewChoice(std::optional<bool> top) { viewChoice = top; }
    // Called with the new choice whenever the player toggles the view (the settings keep it).
    static void SetOnViewChosen(std::function<void(bool top)> handler) { onViewChosen = std::move(handler); }
    engine::SceneObject* InputCanvas() const { return inputCanvas.Get(); }
    // True while a start sequence waits for the camera.
    bool Starting() const { return startsRunning > 0; }

    // Starts a match from the configuration (see the errors above). Its computer seats draw from a
    // fresh seed, or from the fixed one when SetFixedSeed set one, or from `seed` (a replayed
    // record's own).
    void StartMatch();
    void StartMatch(std::uint32_t seed);
    // Every match of the run draws from this seed (the command line's --seed); none: a fresh one.
    static void SetFixedSeed(std::optional<std::uint32_t> value) { fixedSeed = value; }
    static std::optional<std::uint32_t> FixedSeed() { return fixedSeed; }
    // ---- board options (see above)
    static void SetMoveNumbers(bool value);
    static bool MoveNumbers() { return boardOptions.moveNumbers; }
    static void SetCoordinates(bool value);
    static bool Coordinates() { return boardOptions.coordinates; }
    static void SetPalette(PlayerPalette value);
    static game::PlayerPalette Palette() { return boardOptions.palette; }

    // Destroys the running match, turns the match view off and hides the controls.
    void EndMatch();
    // Hides the on-screen controls; Resume shows them again. Neither touches the match.
    void Pause();
    void Resume();
    // Asks the game to end: the world's quit request, which the frame loop honours after the frame.
    void QuitGame();

    std::string ClassName() const override { return "GameManager"; }

protected:
    void OnCreate() override;
    void OnFirstRun() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::Routine StartSequence(std::vector<PlayerInfo> playerInfos, std::uint32_t seed);
    void SetInputCanvasActive(bool value);
    void DestroyComputerPlayers();

    // Puts the options on the board and, for the palette, on the running match's players.
    void ApplyBoardOptions();

    static inline BoardOptions boardOptions;
    static inline game::MatchConfig matchConfig = game::MatchConfig::Default();
    static inline std::optional<std::uint32_t> fixedSeed;
    static inline std::optional<bool> viewChoice;
    static inline std::function<void(bool)> onViewChosen;

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::CameraBrain> cBrain;
    engine::Ref<engine::SceneObject> matchAnchor;
    engine::Ref<engine::VirtualCamera> matchVCam;
    engine::Ref<engine::VirtualCamera> topVCam;
    engine::Ref<engine::SceneObject> inputCanvas;
    engine::Ref<game::Match> match;
    engine::Ref<game::Board> board;
    engine::Ref<ai::ComputerPlayers> computerPlayers;
    int startsRunning = 0;
    bool paused = false;
};

} // namespace game
