/*
 * Adds the idle and running workers of Emscripten's PThread pool, or answers 0 elsewhere.
 */
#include "engine/platform/ThreadPool.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

int ThreadPoolSize() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return PThread.unusedWorkers.length + PThread.runningWorkers.length; });
#else
    return 0;
#endif
}

} // namespace engine
