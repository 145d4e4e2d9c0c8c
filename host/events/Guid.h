#pragma once
// Random GUIDs in their standard text form: 32 lower-case hexadecimal digits in groups of
// 8-4-4-4-12 joined by hyphens, version 4 (random), from the system's random source.

#include <string>

namespace host {

std::string NewGuid();

} // namespace host
