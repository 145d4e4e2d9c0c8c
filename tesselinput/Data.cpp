/*
 * Formats a record as one line of text, with the state given by name.
 */
#include "tesselinput/Data.h"

#include <fmt/format.h>

namespace TesselInput {

std::string Data::ToString() const {
    return fmt::format("{0}: {1}, {2}: {3}, {4}: {5}", "value", value.ToString(), "frame", frame, "state",
                       InputStateName(state));
}

} // namespace TesselInput
