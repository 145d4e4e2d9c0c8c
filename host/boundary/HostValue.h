#pragma once
// The values that cross the host boundary: the arguments of a host call and its answer.
//
// A host call takes an array of loosely typed arguments (the ad framework passes whatever the
// game gave it) and answers nothing, an integer or a text. Both sides are plain variants so that
// a fake host in tests and a phone port see exactly what was passed.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace host {

// One argument of a host call.
using HostArg = std::variant<bool, std::int32_t, double, std::string>;
using HostArgs = std::vector<HostArg>;

// What a host method answered: nothing, an integer or a text.
using HostAnswer = std::variant<std::monostate, std::int32_t, std::string>;

// The text of one argument: "True"/"False", decimal integers, the shortest exact form of a
// double, texts as they are.
std::string ArgText(const HostArg& arg);

} // namespace host
