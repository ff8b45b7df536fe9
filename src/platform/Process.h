#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace inkvale {

// The one object that holds what the game's static controllers keep for the life of the
// process (logger switches, the quest catalogue, the bound services). app/ creates one at
// start; every test creates its own, so no state leaks from one test into the next.
//
// Creating a Process makes it the current one; destroying it restores the one that was
// current before, so processes nest (a tool can run a fresh game process inside a test).
class Process {
public:
    Process();
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The current process. Fails with a GameError when none exists: that is a wiring
    // fault of the program, never a player's problem.
    static Process& current();
    static bool exists();

    // The state object of type T, created with its default constructor on first use and
    // owned by this process until it ends. The reference stays valid for that time.
    template <class T>
    T& state() {
        const auto it = index_.find(std::type_index(typeid(T)));
        if (it != index_.end()) {
            return static_cast<Holder<T>&>(*it->second).value;
        }
        auto holder = std::make_unique<Holder<T>>();
        T& value = holder->value;
        index_.emplace(std::type_index(typeid(T)), holder.get());
        owned_.push_back(std::move(holder));
        return value;
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder final : HolderBase {
        T value{};
    };

    // States are destroyed newest first, so a state may use older ones while it goes.
    std::vector<std::unique_ptr<HolderBase>> owned_;
    std::unordered_map<std::type_index, HolderBase*> index_;
    Process* previous_;
};

}  // namespace inkvale
