/*
 * Turns a script line into a host callback followed by one frame. The command keeps a reference to
 * the driver, so it must not be called after the driver is gone.
 */
#include "desktop/host_script_command.h"

#include "desktop/script_driver.h"
#include "game/host/host_callbacks.h"

namespace desktop {

void addHostScriptCommand(ScriptDriver& driver) {
    driver.addCommand("host", [&driver](const ScriptDriver::Arguments& args, std::string* error) {
        if (args.empty() || args.size() > 2) {
            *error = "usage: host CALLBACK [ARG]";
            return false;
        }
        // A missing argument is passed on as an empty string.
        if (!HostCallbacks::fire(args[0], args.size() == 2 ? args[1] : "")) {
            std::string known;
            for (const std::string& name : HostCallbacks::names())
                known += (known.empty() ? "" : ", ") + name;
            *error = "no host callback \"" + args[0] + "\"; the host has " + known;
            return false;
        }
        driver.advanceFrame();
        return true;
    });
}

}  // namespace desktop
