/*
 * Looks the binding up afresh on each call, so a lifecycle bound later replaces the recorder for
 * the next caller that asks.
 */
#include "AppLifecycle.h"

#include "platform/Binding.h"
#include "platform/Process.h"
#include "platform/RecordingAppLifecycle.h"

namespace inkvale {

AppLifecycle& AppLifecycle::current() {
    AppLifecycle* bound = Binding<AppLifecycle>::bound();
    return bound != nullptr ? *bound : unboundRecorder();
}

RecordingAppLifecycle& AppLifecycle::unboundRecorder() {
    return Process::current().state<RecordingAppLifecycle>();
}

}  // namespace inkvale
