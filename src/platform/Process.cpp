#include "Process.h"

#include "GameError.h"

namespace inkvale {

namespace {
Process* currentProcess = nullptr;
}

Process::Process() : previous_(currentProcess) {
    currentProcess = this;
}

Process::~Process() {
    // States may log while they are torn down, so they go while this is still current.
    while (!owned_.empty()) {
        std::unique_ptr<HolderBase> last = std::move(owned_.back());
        owned_.pop_back();
        for (auto it = index_.begin(); it != index_.end(); ++it) {
            if (it->second == last.get()) {
                index_.erase(it);
                break;
            }
        }
        last.reset();
    }
    currentProcess = previous_;
}

Process& Process::current() {
    if (currentProcess == nullptr) {
        throw GameError("No game process exists: create an inkvale::Process first");
    }
    return *currentProcess;
}

bool Process::exists() {
    return currentProcess != nullptr;
}

}  // namespace inkvale
