#pragma once
// Which analysis back end the process uses: CpuBoard unless the GPU one (DefaultBoard) is asked for
// (the game's --analysis option, else the TESSEL_ANALYSIS variable) and can run here.
//
// The GPU back end is taken only after a trial: a caches object is initialised (the compute
// shader and its nine kernels compiled on the current graphics device) and disposed again. Where
// that fails, one warning names what is missing and the CPU back end stays; where it succeeds,
// one information line says so. Select before any
// board exists: caches of one back end are "invalid" for the other.

#include <string>
#include <string_view>

namespace game {

enum class AnalysisBackEnd { Cpu, Gpu };

// "cpu" or "gpu"; false for anything else.
bool ParseAnalysisBackEnd(std::string_view text, AnalysisBackEnd& out);
// What was asked for: `option` (the command line's value, empty when not given) wins over
// `environment` (TESSEL_ANALYSIS, null when unset). A bad variable value logs one warning and
// counts as not given.
AnalysisBackEnd RequestedAnalysisBackEnd(std::string_view option, const char* environment);
// Installs the requested back end in BoardUtility (the GPU one only if its trial succeeds on the
// current graphics device) and returns the one in use.
AnalysisBackEnd SelectAnalysisBackEnd(AnalysisBackEnd requested);

} // namespace game
