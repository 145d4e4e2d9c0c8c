/*
 * Logs a host call as the method name with its comma-separated arguments, then picks a fixed
 * answer by that name.
 */
#include "host/boundary/DesktopHost.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace host {

HostAnswer DesktopHost::Call(const std::string& method, const HostArgs& args) {
    std::string list;
    for (const HostArg& a : args) list += (list.empty() ? "" : ", ") + ArgText(a);
    engine::Log::Debug(fmt::format("Host call: {}({})", method, list));
    // The explicit types select the variant's alternative: integer here, text below.
    if (method == "AllowVantorQuit" || method == "GetAppLanguage") return std::int32_t{0};
    if (method == "GetAppType") return std::string("0");
    return std::monostate{};
}

} // namespace host
