// The game's command line: the input is split at zero bytes into arguments. A parse either fails
// with a message naming the argument, or gives options within their documented ranges.
#include "app/AppOptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    if (size > 0) args.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += char(data[i]);
    }
    game::AppOptions options;
    std::string error;
    if (game::AppOptions::Parse(args, options, error)) {
        if (!error.empty()) std::abort();
        if (options.frames < 1) std::abort();
        if (options.width < 16 || options.width > 8192 || options.height < 16 || options.height > 8192) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
