#include "Process.h"

#include "GameError.h"

namespace inkvale {

namespace {
Process* currentProcess = nullptr;
}

Process::Process() : previous_(currentProcess) { currentProcess = this; }

Process::~Process() {
    // States may log while they are torn down, so they go while this is still current.
    states_.clear();
    currentProcess = previous_;
}

Process& Process::current() {
    if (currentProcess == nullptr) {
        throw GameError("No game process exists: create an inkvale::Process first");
    }
    return *currentProcess;
}

bool Process::exists() { return currentProcess != nullptr; }

}  // namespace inkvale
