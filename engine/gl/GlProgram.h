#pragma once
// The compile or link log of a GL shader or program object, for error messages of the GL device
// and of compute programs alike.

#include <string>

namespace engine {

// The driver's info log of `object` (a program when `program`, else a shader), trailing line ends
// trimmed; "(the driver gave no log)" when it is empty. Needs the object's context current.
std::string GlInfoLog(unsigned int object, bool program);

} // namespace engine
