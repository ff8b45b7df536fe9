#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/elements/Element.h"
#include "platform/scenes/Behaviour.h"
#include "platform/scenes/BehaviourType.h"

namespace inkvale {

// Maps the type names layout files write (`<behaviour type="MQR"/>`) to behaviour types:
// factories that attach a new behaviour to an element, with the settings each takes. One
// per Process: app/ registers the game's behaviours at start, a test registers its own.
class BehaviourRegistry {
public:
    using Factory = BehaviourType::Factory;

    static BehaviourRegistry& current();

    // Fails with a GameError when the name is empty or taken, or the factory is empty.
    // The returned type stays valid as long as the registry and takes its settings.
    BehaviourType& add(std::string name, Factory factory);

    // Registers T (default-constructible, derived from Behaviour) under a name.
    template <class T>
    BehaviourType& add(std::string name) {
        return add(std::move(name),
                   [](Element& element) -> Behaviour& { return element.add<T>(); });
    }

    [[nodiscard]] bool contains(std::string_view name) const;
    // The type registered under the name, or null.
    [[nodiscard]] const BehaviourType* type(std::string_view name) const;
    // The names registered, sorted.
    [[nodiscard]] std::vector<std::string> names() const;

    // Attaches a behaviour of the named type with empty settings. GameError naming the
    // type when it is not registered; the factory's own failure passes through.
    Behaviour& create(std::string_view name, Element& element) const;

private:
    std::map<std::string, BehaviourType, std::less<>> types_;
};

}  // namespace inkvale
