#pragma once
// The worked examples of the placement rules (a capture and a refused suicide), played and
// printed on standard output: each position's owners as a coarse text map, every player's area
// and the chains. `rules_demo` and `tessel --rules` print it.

namespace game::RulesDemo {

void Print();

} // namespace game::RulesDemo
