#pragma once
// Looking back over a traditional match, from its ending or after a record has played: the board
// steps through the match's line of play (Match::ReviewAt), so the board, its analysis, the status
// rows and the last-move ring show the position after any number of its moves, and the line of
// play itself (what a saved record holds) never changes.
//
//   Left / Right        one move back / on          Home / End      the start / the last move
//   the bar's buttons   the same, for touch         the list        a move clicked or tapped
//   Escape, "Leave"     the review ends: the match's own position again (and the ending panel
//                       when play has ended)
//
// The move list shows ListRows entries at a time: the start ("0 开局 start") and every move with
// its number, the player's colour and where it went, "停 pass" or "认输 resign". The entry on the
// board is lit; stepping scrolls the list to keep it in view, and the wheel over the list and the
// list's up and down buttons (for touch) scroll it by hand. "列表 List" hides and shows it.
//
// Made by MatchScreens::AddReview (hidden); Open starts a review, Close ends it. Each opening, step
// and close is logged ("Review at move 3 of 9.", "Review closed.").

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/Match.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Graphic;
class RectTransform;
class SceneObject;
class Text;
class UiImage;
} // namespace engine

namespace game {

class MatchReview : public engine::Component {
public:
    static constexpr int ListRows = 10;

    // One entry of the move list, as the template made it.
    struct ListRow {
        engine::Ref<engine::SceneObject> row;
        engine::Ref<engine::UiImage> fill;     // lit for the entry on the board
        engine::Ref<engine::Graphic> swatch;   // the player's colour
        engine::Ref<engine::Text> number;      // "12"
        engine::Ref<engine::Text> move;        // "(3, 3)", "停 pass", "认输 resign"
    };

    engine::Ref<engine::SceneObject> view; // the bar and the list, shown while reviewing
    engine::Ref<engine::Text> counter;     // "第 12 / 40 手  Move 12 of 40"
    engine::Ref<engine::RectTransform> listArea; // the list; where the wheel scrolls it
    std::vector<ListRow> rows;

    // Starts a review of the current match at `moves` (clamped to its line of play); false without
    // a match or a board. A review already open moves there.
    bool Open(std::size_t moves);
    bool OpenAtEnd();
    // Ends the review; the ending panel comes back once play has ended.
    void Close();
    bool IsOpen() const;

    // Shows the position after `moves` moves (clamped); Step moves by `delta` from the one shown.
    void StepTo(std::size_t moves);
    void Step(int delta);
    void First() { StepTo(0); }
    void Last();
    // Moves shown on the board and moves in the line of play.
    std::size_t Shown() const;
    std::size_t Count() const;

    // Scrolls the list by `entries` (positive: towards the later moves).
    void Scroll(int entries);
    // The entry at the list's top row (0 is the start).
    std::size_t FirstListed() const { return firstListed; }
    // Clicks the list's `row`-th row (the entry shown there).
    void PickRow(int row);
    // Hides or shows the move list. A review opens with it shown, except on a screen taller than
    // wide, where it would lie over the board.
    void ToggleList();
    bool ListShown() const;

    // Whether this frame's "Pause" press belongs to the review (open, or closed by it this frame),
    // so the pause menu leaves it.
    bool TakesPauseKey() const;

    // What an entry says: "开局 start" for 0, else the move's place, "停 pass" or "认输 resign".
    static std::string MoveText(const MatchMove& move);
    static constexpr const char* AtMoveFormat = "Review at move {} of {}.";
    static constexpr const char* ClosedMessage = "Review closed.";

    std::string ClassName() const override { return "MatchReview"; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    void Refresh();
    void KeepShownListed();

    std::size_t firstListed = 0;
    int closedFrame = -1;
};

} // namespace game
