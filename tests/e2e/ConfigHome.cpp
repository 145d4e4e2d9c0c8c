// Every game these tests start reads and writes its settings in a folder of this test program's
// own, made fresh and removed at the end, never in the user's ~/.config (and never in another
// test's: CTest runs each test as a process of its own).
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

struct ConfigHome {
    std::string dir;
    ConfigHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessel-e2e-config-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            dir = pattern;
            ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        }
    }
    ~ConfigHome() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

const ConfigHome configHome;

} // namespace
