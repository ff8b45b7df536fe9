/*
 * Connects the bound purchase store when the behaviour first starts in a process, with a flag in
 * the process state to hold back later starts.
 */
#include "PlatformServicesInitializer.h"

#include <exception>

#include "platform/Binding.h"
#include "platform/Process.h"
#include "platform/log/SimpleLogger.h"
#include "platform/purchases/PurchaseService.h"

namespace inkvale {

namespace {

struct Started {
    bool initialized = false;
};

}  // namespace

bool PlatformServicesInitializer::isInitialized() {
    return Process::current().state<Started>().initialized;
}

void PlatformServicesInitializer::start() {
    Started& started = Process::current().state<Started>();
    if (started.initialized) {
        return;
    }
    // Set before the connection is tried, so a missing store or a failed initialize is not tried
    // again by a later start.
    started.initialized = true;
    PurchaseService* store = Binding<PurchaseService>::bound();
    if (store == nullptr || store->isInitialized()) {
        return;
    }
    try {
        store->initialize();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The store could not be started with the first scene", failure);
    }
}

}  // namespace inkvale
