/*
 * Turns one host argument into text by visiting the variant, with one overload for each type it
 * can hold.
 */
#include "host/boundary/HostValue.h"

#include <fmt/format.h>

namespace host {

std::string ArgText(const HostArg& arg) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        // Gives the shortest digits that read back as the same double, so 0.1 becomes "0.1".
        std::string operator()(double d) const { return fmt::format("{}", d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, arg);
}

} // namespace host
