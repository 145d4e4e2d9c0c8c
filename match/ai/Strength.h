#pragma once
// Who takes a seat of a match: a person at the device, or the computer at one of three strengths.
#include "engine/text/Language.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::ai {

enum class Strength : std::int32_t {
    Easy = 0,   // the best of a few random points by the area they gain
    Medium = 1, // every intersection scored, the best ones refined off the grid
    Hard = 2,   // medium's best moves searched six moves deep (four above 13 lines), threats examined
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
// The name a seat goes by in files: "person", "easy", "medium", "hard".
constexpr std::string_view SeatKey(Seat s) {
    switch (s) {
    case Seat::Person: break;
    case Seat::ComputerEasy: return "easy";
    case Seat::ComputerMedium: return "medium";
    case Seat::ComputerHard: return "hard";
    }
    return "person";
}
// The seat a file's name stands for; none for any other text.
constexpr std::optional<Seat> SeatFromKey(std::string_view key) {
    for (Seat s : {Seat::Person, Seat::ComputerEasy, Seat::ComputerMedium, Seat::ComputerHard})
        if (SeatKey(s) == key) return s;
    return std::nullopt;
}

// The names the menu lists, in Seat order (the status rows' computer badge says the same), in
// the current language.
inline std::string SeatName(Seat s) {
    switch (s) {
    case Seat::Person: break;
    case Seat::ComputerEasy: return engine::Pick("电脑·易", "CPU · Easy", "电脑·易 Easy");
    case Seat::ComputerMedium: return engine::Pick("电脑·中", "CPU · Medium", "电脑·中 Medium");
    case Seat::ComputerHard: return engine::Pick("电脑·难", "CPU · Hard", "电脑·难 Hard");
    }
    return engine::Tr("人", "Person");
}

} // namespace game::ai
