/*
 * Keeps one row per player in step with the match by two routes: events drive shares, captures and
 * the turn marker, while LateUpdate polls names, colours and marks. OnCreate subscribes and
 * OnFirstRun builds the rows; until then `rows` is empty and the callbacks have nothing to fill.
 * RebuildRows therefore has to run before RefreshAreas and HighlightCurrentPlayer. The index is
 * the link throughout: rows[i] shows player i.
 */
#include "ui/PlayerStatusUi.h"

#include "board/BoardUtility.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Language.h"
#include "match/Match.h"
#include "match/ai/ComputerPlayers.h"
#include "presentation/Board.h"
#include "presentation/StoneMarks.h"
#include "ui/PlayerStatusRow.h"

#include <algorithm>

namespace game {

void PlayerStatusUi::OnCreate() {
    Match* current = Match::Current();
    if (!current) throw engine::InvalidOperationError("The player status needs a current match.");
    match = current;
    // The callbacks share this Ref and test it, because the match may raise an event after the
    // column is gone.
    engine::Ref<PlayerStatusUi> self(*this);
    stateHandle = current->AddOnStateChanged([self] {
        if (!self) return;
        self->RefreshAreas();
        // A review steps through positions with other players to move.
        if (self->match) self->HighlightCurrentPlayer(self->match->PlayerToMoveShown());
    });
    turnHandle = current->AddOnCurrentPlayerChanged([self](int player) {
        if (self) self->HighlightCurrentPlayer(player);
    });
    // The pass that ends play leaves the turn where it was: nobody is to move any more.
    endHandle = current->AddOnPlayEnded([self] {
        // No row has index -1, so this turns every marker off.
        if (self) self->HighlightCurrentPlayer(-1);
    });
}

void PlayerStatusUi::OnFirstRun() {
    RebuildRows();
    RefreshAreas();
    // Catches up on events that came before the rows existed: a match that has already ended gets
    // no marker, any other the current player's.
    if (Match* m = Match::Current()) HighlightCurrentPlayer(m->Ended() ? -1 : m->CurrentPlayerIndex());
}

void PlayerStatusUi::OnDestroy() {
    // Uses the stored match, since the handles mean nothing to another match that may have become
    // current.
    if (Match* m = match.Get()) {
        m->RemoveOnStateChanged(stateHandle);
        m->RemoveOnCurrentPlayerChanged(turnHandle);
        m->RemoveOnPlayEnded(endHandle);
    }
}

void PlayerStatusUi::LateUpdate() { FollowPlayerInfos(); }

void PlayerStatusUi::FollowPlayerInfos() {
    Match* m = match.Get();
    if (!m) return;
    const Board* board = Board::Current();
    const bool marks = board && board->StoneMarksShown();
    // Bounded by both lists, as the rows can be fewer than the players, for instance before the
    // first run or after a failed template.
    for (std::size_t i = 0; i < rows.size() && i < m->PlayerInfos().size(); ++i) {
        PlayerStatusRow* row = rows[i].Get();
        if (!row) continue;
        // Set ahead of the colour test, because marks can be switched on or off while the colours
        // stay the same. The empty string clears a mark.
        row->SetMark(marks ? StoneMarks::Symbol(StoneMarks::MarkOf(int(i))) : "");
        const PlayerInfo& info = m->PlayerInfos()[i];
        // Spares unchanged rows a rewrite every frame.
        if (row->Color() == info.color) continue;
        row->SetColor(info.color);
        row->SetName(info.name);
        row->SetEnglishName(info.englishName);
    }
}

void PlayerStatusUi::RebuildRows() {
    // A local copy of the list, so destroying children cannot disturb the loop over it.
    const std::vector<engine::SceneObject*> children = Owner().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) World().DestroyImmediate(**it);
    rows.clear();
    Match* m = Match::Current();
    if (!m) throw engine::InvalidOperationError("The player status needs a current match.");
    const auto* computers = m->Owner().GetComponent<ai::ComputerPlayers>();
    for (int i = 0; i < m->PlayerCount(); ++i) {
        engine::SceneObject* rowObject = World().Instantiate(rowTemplatePath, &Owner());
        PlayerStatusRow* row = rowObject ? rowObject->GetComponent<PlayerStatusRow>() : nullptr;
        // The same template serves every player, so one failure ends the build. Stopping, rather
        // than skipping a player, also keeps row indices equal to player indices.
        if (!row) {
            engine::Log::Warning("The row template " + rowTemplatePath + " has no PlayerStatusRow.", this);
            return;
        }
        rowObject->SetName("PlayerRow" + std::to_string(i));
        const PlayerInfo& info = m->PlayerInfos()[std::size_t(i)];
        row->SetNames(info.name, info.englishName);
        row->SetColor(info.color);
        // Clears whatever state the template's badge came with; only computer seats turn it on
        // again.
        row->SetIsComputer(false);
        if (m->IsComputerSeat(i)) {
            // The seat list may be missing or shorter than the player count. The badge then says
            // just "Computer", and the ComputerMedium value below is a filler that is not shown.
            const bool known = computers && i < int(computers->Seats().size());
            const ai::Seat seat = known ? computers->Seats()[std::size_t(i)] : ai::Seat::ComputerMedium;
            row->SetComputer(known ? std::function<std::string()>([seat] { return ai::SeatName(seat); })
                                   : engine::Words("电脑", "Computer"));
        }
        rows.emplace_back(row);
    }
}

void PlayerStatusUi::RefreshAreas() {
    Match* m = Match::Current();
    Board* board = Board::Current();
    if (rows.empty() || !board || !m) return;
    // Caps the colours at the most players the analysis supports.
    const int count = std::min(m->PlayerCount(), BoardUtility::MaxPlayers);
    std::vector<engine::Rgba> colours;
    for (int i = 0; i < count; ++i) colours.push_back(m->PlayerInfos()[std::size_t(i)].color);
    const BoardStatePtr state = board->State();
    // Has to come before the areas are read: it refills the board's caches from the current state,
    // and GetPlayerAreasByDominance takes its result from those caches.
    BoardUtility::RenderAnalysis(board->Caches(), state.get(), colours);
    const std::vector<float> areas = BoardUtility::GetPlayerAreasByDominance(board->Caches(), state->Size(), m->PlayerCount());
    const float boardArea = state->Size() * state->Size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PlayerStatusRow* row = rows[i].Get();
        if (!row) continue;
        // Turns an area into a share of the whole board: on size 9 the board area is 81, so an
        // area of 20.25 gives 0.25 and the row shows 25%. An empty board size, or a player without
        // an area entry, gives 0 instead of a division by zero or a read past the end.
        row->SetAreaValue(boardArea > 0 && i < areas.size() ? areas[i] / boardArea : 0.0f);
        row->SetCaptures(m->CapturedBy(int(i)));
    }
}

void PlayerStatusUi::HighlightCurrentPlayer(int currentPlayer) {
    // Visits every row, so the previous player's marker goes off in the same pass that turns the
    // new one on.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (PlayerStatusRow* row = rows[i].Get()) row->SetIsCurrent(int(i) == currentPlayer);
}

} // namespace game
