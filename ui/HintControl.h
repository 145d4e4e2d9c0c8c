#pragma once
// The hint of a traditional match: what the medium computer would play for the person to move,
// shown on the board (HintMarker) — or, when it would pass, said in a line under the button. The
// "提示 Hint" button and the H key ask for it.
//
// Once per move: a hint given for a position and a player leaves the button greyed until the
// position or the turn changes (a move, a pass, an undo). Each hint given counts for its player
// (Match::CountHint; the ending shows the count). No hint for a computer seat, after the end,
// during a review or while paused; and none in a match with a computer seat unless the player
// has asked for hints there too (SetHintsVsComputer, off by default).
//
// The search runs on a worker thread over the shown position (frames go on, as for the
// computer's seats), with the match's line of play so the hint never repeats a position; it is
// cancelled, and the worker joined, as soon as the position or the turn changes under it, the
// match ends, pauses or goes into a review, and when this component goes.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/ai/BackgroundSearch.h"
#include "match/ai/MoveChooser.h"

#include <memory>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class HintControl : public engine::Component {
public:
    static constexpr const char* HintKey = "Hint"; // a registry button an on-screen control may post
    static constexpr const char* PassText = "提示：停一手";
    static constexpr const char* EnglishPassText = "Hint: pass";
    static constexpr float PassTextSeconds = 3.0f;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> note; // the pass hint's line (a TransientText on its object, if any)

    explicit HintControl(engine::Button* hintButton = nullptr, engine::Text* noteText = nullptr);
    ~HintControl() override;

    // Whether hints are offered in matches with a computer seat (the setting "hintsVsComputer").
    static void SetHintsVsComputer(bool value) { hintsVsComputer = value; }
    static bool HintsVsComputer() { return hintsVsComputer; }

    // Whether a hint may be asked for now (see above).
    bool Available() const;
    // Starts the hint's search; false when not Available() or one is already running.
    bool Request();
    bool Searching() const { return search.Running(); }
    int SearchesStarted() const { return search.Started(); }
    int SearchesCancelled() const { return search.Cancelled(); }

    // Replaces the medium computer's search (tests that need a search of known length); an empty
    // function restores it.
    using SearchFn = ai::BackgroundSearch::SearchFn;
    static void SetSearchOverride(SearchFn fn) { searchOverride = std::move(fn); }

    std::string ClassName() const override { return "HintControl"; }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Cancel();
    void ShowResult();

    static inline bool hintsVsComputer = false;
    static inline SearchFn searchOverride;

    std::unique_ptr<ai::MoveChooser> chooser;
    ai::BackgroundSearch search; // declared after the chooser it uses: destroyed (joined) first
    BoardStatePtr searchedState;
    int searchedPlayer = -1;
    BoardStatePtr givenState; // the position and player of the last hint given
    int givenPlayer = -1;
};

} // namespace game
