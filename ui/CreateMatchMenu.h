#pragma once
// The match set-up menu: a mode list (traditional, training), a player-count slider and a
// board-size slider, each slider with a text that shows its whole number, a seat list per player
// (person, or the computer at easy, medium or hard) beside the seat's colour and name, which
// follow the player count ("黑方 Black" for two, "红方 Red" for three or four; the seats beyond the
// count are hidden), and a start button that writes the game manager's match configuration and
// the seats and starts the match. The set-up a match last started with is kept in the settings
// (GameSettings) and shown again when the menu is built.
//
// The references are given to the constructor (the menu subscribes to the sliders when it is
// created, inside AddComponent). Slider values are rounded down: 3.7 players are 3.

#include "match/MatchConfig.h"
#include "match/ai/Strength.h"
#include "ui/Settings.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <array>

namespace engine {
class Dropdown;
class Graphic;
class SceneObject;
class Slider;
class Text;
} // namespace engine

namespace game {

class CreateMatchMenu : public engine::Component {
public:
    struct Refs {
        engine::Dropdown* matchModeDropdown = nullptr;
        engine::Text* playerCountText = nullptr;
        engine::Slider* playerCountSlider = nullptr;
        engine::Text* boardSizeText = nullptr;
        engine::Slider* boardSizeSlider = nullptr;
        std::array<engine::Dropdown*, 4> seatDropdowns{}; // options in Seat order
        std::array<engine::SceneObject*, 4> seatRows{};   // hidden beyond the count (else the lists)
        std::array<engine::Text*, 4> seatNames{};         // the seat's player, both languages
        std::array<engine::Graphic*, 4> seatSwatches{};   // the seat's colour
    };
    // Dropdown index -> mode: the list offers exactly these two, in this order.
    static constexpr std::array<game::MatchMode, 2> matchModeIndexMap{game::MatchMode::Traditional,
                                                                      game::MatchMode::Training};

    explicit CreateMatchMenu(Refs refs);

    engine::Ref<engine::Dropdown> matchModeDropdown;
    engine::Ref<engine::Text> playerCountText;
    engine::Ref<engine::Slider> playerCountSlider;
    engine::Ref<engine::Text> boardSizeText;
    engine::Ref<engine::Slider> boardSizeSlider;
    std::array<engine::Ref<engine::Dropdown>, 4> seatDropdowns;
    std::array<engine::Ref<engine::SceneObject>, 4> seatRows;
    std::array<engine::Ref<engine::Text>, 4> seatNames;
    std::array<engine::Ref<engine::Graphic>, 4> seatSwatches;

    // The mode at the dropdown's index (Undefined for an index outside the map).
    game::MatchMode MatchMode() const;
    int PlayerCount() const;
    int BoardSize() const;
    // The configuration the menu shows.
    MatchConfig Config() const { return {MatchMode(), PlayerCount(), BoardSize()}; }
    // The seat the list of `player` shows (a person without a list or for an index out of range).
    ai::Seat SeatAt(int player) const;
    std::array<ai::Seat, 4> Seats() const;
    // The set-up shown, and showing one (values outside the lists' ranges are clamped by them).
    LastSetup Setup() const;
    void ShowSetup(const LastSetup& setup);
    // Writes the configuration and the seats, keeps the set-up in the settings, starts the match,
    // then requests the box and the interstitial ad.
    void StartMatch();

    void RefreshBoardSizeText();
    void RefreshPlayerCount();

    std::string ClassName() const override { return "CreateMatchMenu"; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::EventHandle boardSizeHandle = 0;
    engine::EventHandle playerCountHandle = 0;
};

} // namespace game
