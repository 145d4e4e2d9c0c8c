#pragma once
// What one kernel of a compute source uses, read from the text (the GL drivers report every
// declared storage block as active in every kernel's program, used or not).
//
// A kernel reaches its own function and, transitively, every function whose name its code calls;
// a storage block is used when one of its members' names appears in that code. The reading is
// lexical (comments stripped, no preprocessor), which is enough for the engine's own shaders and
// errs on the side of "used".

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every identifier in the bodies of the kernel's function and the functions it calls.
std::set<std::string> ReachableIdentifiers(std::string_view code, std::string_view kernel);
// Storage block name -> the names of its members.
std::map<std::string, std::vector<std::string>> StorageBlockMembers(std::string_view code);

} // namespace engine
