/*
 * Gives an orientation as text, falling back to digits: 7 becomes "7".
 */
#include "host/commands/Ori.h"

namespace host {

std::string OriName(Ori value) {
    switch (value) {
    case Ori::Landscape: return "Landscape";
    case Ori::Portrait: return "Portrait";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

} // namespace host
