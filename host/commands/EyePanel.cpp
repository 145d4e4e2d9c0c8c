/*
 * Reads or switches the eye-care reminder through the live AutoAdSettings, which has to exist even
 * for the query, since Required() throws without one.
 */
#include "host/commands/EyePanel.h"

#include "engine/core/Log.h"
#include "host/commands/AutoAdSettings.h"
#include "host/commands/CmdArgs.h"
#include "host/commands/CmdException.h"

namespace host {

void EyePanel::Execute(const std::vector<std::string>& value) {
    AutoAdSettings& settings = AutoAdSettings::Required();
    if (value.empty()) {
        engine::Log::Debug(CmdArgs::BoolText(settings.EyePanelActive()));
        return;
    }
    if (value.size() > 1) throw CmdException();
    settings.SetEyePanelActive(CmdArgs::ParseBool(value[0]));
}

} // namespace host
