/*
 * Logs or stores the orientation number of the live AutoAdSettings; after "SetOrientation 7", a
 * bare "SetOrientation" logs 7, though Ori has no such name.
 */
#include "host/commands/SetOrientation.h"

#include "engine/core/Log.h"
#include "host/commands/AutoAdSettings.h"
#include "host/commands/CmdArgs.h"
#include "host/commands/CmdException.h"

namespace host {

void SetOrientation::Execute(const std::vector<std::string>& value) {
    AutoAdSettings& settings = AutoAdSettings::Required();
    if (value.empty()) {
        engine::Log::Debug(std::to_string(settings.Orientation()));
        return;
    }
    if (value.size() > 1) throw CmdException();
    settings.SetOrientation(CmdArgs::ParseInt32(value[0]));
}

} // namespace host
