#pragma once
// A holder for the library's constants; it has none of its own today (each control keeps its
// defaults beside its fields).

namespace TesselInput {

class TesselInputConst {};

} // namespace TesselInput
