#pragma once
// Which axes an on-screen control uses.

namespace TesselInput {

enum class AxisOptions {
    Both = 0,
    Horizontal = 1,
    Vertical = 2,
};

} // namespace TesselInput
