#pragma once
// Who takes a seat of a match: a person at the device, or the computer at one of three strengths.
#include <cstdint>
#include <string_view>

namespace game::ai {

enum class Strength : std::int32_t {
    Easy = 0,   // the best of a few random points by the area they gain
    Medium = 1, // every intersection scored, the best ones refined off the grid
    Hard = 2,   // medium's best moves searched four moves deep, threats examined
};

enum class Seat : std::int32_t {
    Person = 0,
    ComputerEasy = 1,
    ComputerMedium = 2,
    ComputerHard = 3,
};

constexpr bool IsComputer(Seat s) { return s != Seat::Person; }
constexpr Strength SeatStrength(Seat s) {
    return s == Seat::ComputerHard ? Strength::Hard : s == Seat::ComputerMedium ? Strength::Medium : Strength::Easy;
}
// The names the menu lists, in Seat order.
constexpr std::string_view SeatName(Seat s) {
    switch (s) {
    case Seat::Person: return "人 Person";
    case Seat::ComputerEasy: return "AI·易 Easy";
    case Seat::ComputerMedium: return "AI·中 Medium";
    case Seat::ComputerHard: return "AI·难 Hard";
    }
    return "人 Person";
}

} // namespace game::ai
