/*
 * Drives a review of the current match and keeps its bar and move list in step with the board.
 * Open puts the match into review, then hides the ending, pauses the manager and shows the view;
 * Close undoes these. Every step goes through StepTo, which moves the match, scrolls the list to
 * the entry with KeepShownListed and redraws with Refresh. The position itself is held by the
 * match, and this component keeps only the list's top entry and the frame of the last close.
 */
#include "ui/MatchReview.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Language.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "match/GameManager.h"
#include "tesselinput/InputCtrl.h"
#include "ui/PauseMenuUi.h"
#include "ui/ScreenKit.h"
#include "ui/TraditionalGameUi.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {
namespace {

Match* Current() { return Match::Current(); }

} // namespace

std::string MatchReview::MoveText(const MatchMove& move) {
    if (move.pass) return engine::Tr("停", "pass");
    if (move.resign) return engine::Tr("认输", "resign");
    return fmt::format("({:g}, {:g})", move.position.x, move.position.y);
}

void MatchReview::OnCreate() {
    if (view) view->SetActive(false);
}

bool MatchReview::IsOpen() const {
    const Match* m = Current();
    return m && m->Reviewing() && view && view->ActiveSelf();
}

bool MatchReview::Open(std::size_t moves) {
    Match* m = Current();
    // ReviewAt comes first: if it refuses, nothing on screen has been hidden or paused yet.
    if (!m || !m->ReviewAt(moves)) return false;
    if (auto* screen = Owner().GetComponent<TraditionalGameUi>()) screen->HideEnding();
    // The on-screen match controls have nothing to do while looking back.
    if (GameManager* manager = GameManager::Instance()) manager->Pause();
    if (view) view->SetActive(true);
    if (engine::RectTransform* list = listArea.Get()) {
        const auto* layout = list->Owner().GetComponent<ScreenKit::AspectLayout>();
        list->Owner().SetActive(!(layout && layout->Portrait()));
    }
    KeepShownListed();
    Refresh();
    engine::Log::Info(fmt::format(AtMoveFormat, Shown(), Count()), this);
    return true;
}

bool MatchReview::OpenAtEnd() { return Open(Count()); }

void MatchReview::Close() {
    Match* m = Current();
    // Read before the view is hidden, because resuming, logging and bringing the ending back apply
    // only to a review that was on screen.
    const bool wasOpen = view && view->ActiveSelf();
    if (view) view->SetActive(false);
    if (!m) return;
    if (m->Reviewing()) m->EndReview();
    if (wasOpen)
        if (GameManager* manager = GameManager::Instance()) manager->Resume();
    // IsOpen is already false here, so this stamp is what keeps TakesPauseKey true until the frame
    // ends.
    closedFrame = World().FrameCount();
    if (wasOpen) engine::Log::Info(ClosedMessage, this);
    if (wasOpen && m->Ended())
        if (auto* screen = Owner().GetComponent<TraditionalGameUi>()) screen->ShowEnding();
}

bool MatchReview::TakesPauseKey() const { return IsOpen() || closedFrame == World().FrameCount(); }

std::size_t MatchReview::Shown() const {
    const Match* m = Current();
    // Outside a review the board stands at the end of play, so all moves count as shown.
    return m && m->Reviewing() ? m->ReviewedMoves() : Count();
}

std::size_t MatchReview::Count() const {
    const Match* m = Current();
    return m ? m->Moves().size() : 0;
}

void MatchReview::StepTo(std::size_t moves) {
    Match* m = Current();
    if (!m || !m->Reviewing()) return;
    moves = std::min(moves, Count());
    // The match is moved and the step logged only on a real change; the list and counter are
    // redrawn either way.
    if (moves != m->ReviewedMoves()) {
        m->ReviewAt(moves);
        engine::Log::Info(fmt::format(AtMoveFormat, moves, Count()), this);
    }
    KeepShownListed();
    Refresh();
}

void MatchReview::Step(int delta) {
    const std::size_t shown = Shown();
    // The counts are unsigned, so going back is checked before subtracting: from 12, a step of -10
    // gives 2, and from 3 it gives 0. Overshooting forwards is cut by StepTo.
    if (delta < 0)
        StepTo(shown > std::size_t(-delta) ? shown - std::size_t(-delta) : 0);
    else
        StepTo(shown + std::size_t(delta));
}

void MatchReview::Last() { StepTo(Count()); }

void MatchReview::Scroll(int entries) {
    const std::size_t total = Count() + 1; // the start and every move
    // With 40 moves there are 41 entries, so the top row goes no further than 31 and the last page
    // shows 31 to 40.
    const std::size_t maxFirst = total > std::size_t(ListRows) ? total - std::size_t(ListRows) : 0;
    // Signed, so scrolling up near the start gives a negative number that the clamp turns into 0
    // instead of wrapping round.
    const long next = long(firstListed) + entries;
    firstListed = std::size_t(std::clamp(next, 0L, long(maxFirst)));
    Refresh();
}

void MatchReview::PickRow(int row) {
    if (row < 0 || row >= ListRows) return;
    const std::size_t entry = firstListed + std::size_t(row);
    // Equal to Count() is valid, since entry 0 is the start and entry n is the position after move
    // n. Blank rows below the last move are ignored.
    if (entry <= Count()) StepTo(entry);
}

void MatchReview::ToggleList() {
    if (engine::RectTransform* list = listArea.Get()) list->Owner().SetActive(!list->Owner().ActiveSelf());
}

bool MatchReview::ListShown() const { return listArea && listArea->Owner().ActiveInHierarchy(); }

// Scrolls by the least needed. With 10 at the top and 25 shown, the top becomes 16, so 25 lands on
// the last row.
void MatchReview::KeepShownListed() {
    const std::size_t shown = Shown();
    if (shown < firstListed) firstListed = shown;
    if (shown >= firstListed + std::size_t(ListRows)) firstListed = shown + 1 - std::size_t(ListRows);
    Scroll(0); // within the list's range
}

void MatchReview::Refresh() {
    const Match* m = Current();
    if (!m) return;
    const auto moves = m->Moves();
    const std::size_t shown = Shown();
    const std::size_t total = moves.size();
    if (engine::Text* text = counter.Get())
        text->SetText(shown == 0 ? engine::Words(fmt::format("开局 共 {} 手", total), fmt::format("Start of {}", total), " · ")
                                 : engine::Words(fmt::format("第 {} / {} 手", shown, total), fmt::format("Move {} of {}", shown, total),
                                                 " · "));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ListRow& r = rows[i];
        const std::size_t entry = firstListed + i;
        const bool used = entry <= moves.size();
        if (r.row && r.row->ActiveSelf() != used) r.row->SetActive(used);
        if (!used) continue;
        if (r.fill) r.fill->SetColor(entry == shown ? ScreenKit::Palette::Accent : ScreenKit::Palette::Button);
        if (r.number) {
            r.number->SetText(std::to_string(entry));
            r.number->SetColor(entry == shown ? ScreenKit::Palette::AccentInk : ScreenKit::Palette::Dim);
        }
        // Entry 0 has no move, so entry n reads moves[n - 1]. The move is captured by copy,
        // leaving the text function independent of the span and the loop.
        if (r.move) {
            if (entry == 0)
                r.move->SetText(engine::Words("开局", "start"));
            else
                r.move->SetText([move = moves[entry - 1]] { return MoveText(move); });
            r.move->SetColor(entry == shown ? ScreenKit::Palette::AccentInk : ScreenKit::Palette::Ink);
        }
        if (r.swatch) {
            const int player = entry == 0 ? -1 : moves[entry - 1].player;
            // The start, or a player index outside the match's list, gets a fully transparent
            // swatch.
            const bool known = player >= 0 && player < int(m->PlayerInfos().size());
            r.swatch->SetColor(known ? m->PlayerInfos()[std::size_t(player)].color : engine::Rgba{0, 0, 0, 0});
        }
    }
}

void MatchReview::Update() {
    if (!IsOpen()) {
        // The match's review ended elsewhere (the match went): nothing of it stays on screen.
        if (view && view->ActiveSelf()) view->SetActive(false);
        return;
    }
    using engine::KeyCode;
    const engine::DeviceInput& in = engine::DeviceInput::Current();
    // Leaving is handled first and returns, so no step key pressed in the same frame acts on a
    // closed review.
    if (TesselInput::InputCtrl::GetButtonDown(PauseMenuUi::PauseKey)) {
        Close();
        return;
    }
    if (in.GetKeyDown(KeyCode::LeftArrow)) Step(-1);
    if (in.GetKeyDown(KeyCode::RightArrow)) Step(1);
    if (in.GetKeyDown(KeyCode::Home)) First();
    if (in.GetKeyDown(KeyCode::End)) Last();
    if (in.GetKeyDown(KeyCode::PageUp)) Step(-ListRows);
    if (in.GetKeyDown(KeyCode::PageDown)) Step(ListRows);
    const float wheel = in.ScrollDelta().y;
    // ListShown also tests listArea, so the dereference after it is reached only with a list.
    if (wheel != 0 && ListShown() && listArea->ContainsScreenPoint(in.MousePosition()))
        Scroll(wheel > 0 ? -1 : 1); // away from the user: towards the start
}

} // namespace game
