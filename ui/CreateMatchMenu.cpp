/*
 * Turns the match set-up controls into a match configuration and starts a match from it. The
 * sliders and lists themselves hold the state, and the getters read them afresh on each call, so
 * there is no second copy to keep in step. Slider events, subscribed at creation and removed at
 * destruction, refresh the number texts and the seat rows. On start, the values go to the saved
 * settings, the game manager and the computer players before the match begins.
 */
#include "ui/CreateMatchMenu.h"

#include "engine/text/Language.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Graphic.h"
#include "match/GameManager.h"
#include "match/GameUtility.h"
#include "match/ai/ComputerPlayers.h"
#include "engine/scene/SceneObject.h"
#include "ui/AdRequests.h"
#include "ui/GameSettings.h"

#include <cmath>
#include <string>

namespace game {
namespace {

// A missing slider gives 0, a player count for which RefreshPlayerCount shows no seats.
int FloorToInt(const engine::Slider* slider) { return slider ? int(std::floor(slider->Value())) : 0; }

} // namespace

CreateMatchMenu::CreateMatchMenu(Refs refs)
    : matchModeDropdown(refs.matchModeDropdown), playerCountText(refs.playerCountText),
      playerCountSlider(refs.playerCountSlider), boardSizeText(refs.boardSizeText), boardSizeSlider(refs.boardSizeSlider) {
    for (std::size_t i = 0; i < seatDropdowns.size(); ++i) {
        seatDropdowns[i] = refs.seatDropdowns[i];
        seatRows[i] = refs.seatRows[i];
        seatNames[i] = refs.seatNames[i];
        seatSwatches[i] = refs.seatSwatches[i];
    }
}

ai::Seat CreateMatchMenu::SeatAt(int player) const {
    if (player < 0 || player >= int(seatDropdowns.size())) return ai::Seat::Person;
    const engine::Dropdown* list = seatDropdowns[std::size_t(player)].Get();
    const int index = list ? list->Value() : 0;
    // Only 1 to 3 are cast: a list value of 2 becomes ai::Seat(2), while 0, a negative value or 4
    // gives Person.
    return index >= 1 && index <= 3 ? ai::Seat(index) : ai::Seat::Person;
}

std::array<ai::Seat, 4> CreateMatchMenu::Seats() const {
    std::array<ai::Seat, 4> seats{};
    // Seats past the count are Person whatever their hidden lists still say: with two players, a
    // computer chosen in the third list is ignored.
    for (int i = 0; i < 4; ++i) seats[std::size_t(i)] = i < PlayerCount() ? SeatAt(i) : ai::Seat::Person;
    return seats;
}

game::MatchMode CreateMatchMenu::MatchMode() const {
    // A missing dropdown reads as -1, which fails the range test below and gives Undefined.
    const int index = matchModeDropdown ? matchModeDropdown->Value() : -1;
    if (index < 0 || index >= int(matchModeIndexMap.size())) return game::MatchMode::Undefined;
    return matchModeIndexMap[std::size_t(index)];
}

int CreateMatchMenu::PlayerCount() const { return FloorToInt(playerCountSlider.Get()); }
int CreateMatchMenu::BoardSize() const { return FloorToInt(boardSizeSlider.Get()); }

void CreateMatchMenu::RefreshBoardSizeText() {
    if (boardSizeText) boardSizeText->SetText(std::to_string(BoardSize()));
}

void CreateMatchMenu::RefreshPlayerCount() {
    const int count = PlayerCount();
    if (playerCountText) playerCountText->SetText(std::to_string(count));
    // A count outside 2 to 4 leaves this empty, so no seat is shown and players[i] is never read.
    // With a count of 3, indexes 0 to 2 are shown and 3 is hidden.
    const std::vector<PlayerInfo> players =
        count >= 2 && count <= 4 ? GameUtility::MakePlayerInfos(count) : std::vector<PlayerInfo>{};
    for (std::size_t i = 0; i < seatDropdowns.size(); ++i) {
        const bool shown = i < players.size();
        engine::SceneObject* row = seatRows[i].Get();
        // Without a row object, the list's own object is shown or hidden instead.
        if (!row && seatDropdowns[i]) row = &seatDropdowns[i]->Owner();
        if (row) row->SetActive(shown);
        if (!shown) continue;
        if (seatNames[i])
            seatNames[i]->SetText(engine::Words(players[i].name, players[i].englishName));
        if (seatSwatches[i]) seatSwatches[i]->SetColor(players[i].color);
    }
}

void CreateMatchMenu::OnCreate() {
    // The handlers hold a Ref and test it before use, so a slider that fires once the menu is gone
    // does nothing.
    engine::Ref<CreateMatchMenu> self(*this);
    if (boardSizeSlider)
        boardSizeHandle = boardSizeSlider->OnValueChanged.Add([self](float) {
            if (self) self->RefreshBoardSizeText();
        });
    // The handlers run only on later changes, so the first texts and rows are set by hand.
    RefreshBoardSizeText();
    if (playerCountSlider)
        playerCountHandle = playerCountSlider->OnValueChanged.Add([self](float) {
            if (self) self->RefreshPlayerCount();
        });
    RefreshPlayerCount();
}

void CreateMatchMenu::OnDestroy() {
    if (boardSizeSlider) boardSizeSlider->OnValueChanged.Remove(boardSizeHandle);
    if (playerCountSlider) playerCountSlider->OnValueChanged.Remove(playerCountHandle);
}

LastSetup CreateMatchMenu::Setup() const {
    LastSetup setup;
    // Undefined is stored as Traditional, so a saved set-up holds one of the two modes the list
    // offers.
    setup.mode = MatchMode() == game::MatchMode::Training ? game::MatchMode::Training : game::MatchMode::Traditional;
    setup.players = PlayerCount();
    setup.lines = BoardSize();
    // Unlike Seats(), this keeps the choices of hidden seats too, so ShowSetup can bring them
    // back.
    for (int i = 0; i < 4; ++i) setup.seats[std::size_t(i)] = SeatAt(i);
    return setup;
}

void CreateMatchMenu::ShowSetup(const LastSetup& setup) {
    if (matchModeDropdown) matchModeDropdown->SetValue(setup.mode == game::MatchMode::Training ? 1 : 0);
    if (playerCountSlider) playerCountSlider->SetValue(float(setup.players));
    if (boardSizeSlider) boardSizeSlider->SetValue(float(setup.lines));
    for (std::size_t i = 0; i < seatDropdowns.size(); ++i)
        if (seatDropdowns[i]) seatDropdowns[i]->SetValue(int(setup.seats[i]));
    // Refreshed directly, so the texts and rows do not depend on a slider reporting a change.
    RefreshBoardSizeText();
    RefreshPlayerCount();
}

void CreateMatchMenu::StartMatch() {
    const LastSetup setup = Setup();
    GameSettings::Current().Change([&setup](Settings& s) { s.lastSetup = setup; });
    // The configuration and seats are handed over before the manager is told to start the match.
    GameManager::SetMatchConfig(Config());
    ai::ComputerPlayers::SetNextSeats(Seats());
    if (GameManager* manager = GameManager::Instance()) manager->StartMatch();
    AdRequests::ShowBox();
    AdRequests::ShowBlackAd();
}

} // namespace game
