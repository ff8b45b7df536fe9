/*
 * Keeps the changeable settings in process state, shared by callers.
 */
#include "Settings.h"

#include "platform/Process.h"

namespace inkvale {

SettingsRunningValues& Settings::running() {
    return Process::current().state<SettingsRunningValues>();
}

}  // namespace inkvale
