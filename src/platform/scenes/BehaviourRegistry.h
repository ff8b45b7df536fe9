#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/elements/Element.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

// Maps the type names layout files write (`<behaviour type="MQR"/>`) to factories that
// attach a new behaviour to an element. One per Process: app/ registers the game's
// behaviours at start, a test registers its own.
class BehaviourRegistry {
public:
    // Attaches a new behaviour to the element and returns it.
    using Factory = std::function<Behaviour&(Element&)>;

    static BehaviourRegistry& current();

    // Fails with a GameError when the name is empty or taken, or the factory is empty.
    void add(std::string name, Factory factory);

    // Registers T (default-constructible, derived from Behaviour) under a name.
    template <class T>
    void add(std::string name) {
        add(std::move(name), [](Element& element) -> Behaviour& { return element.add<T>(); });
    }

    [[nodiscard]] bool contains(std::string_view name) const;
    // The names registered, sorted.
    [[nodiscard]] std::vector<std::string> names() const;

    // Attaches a behaviour of the named type. GameError naming the type when it is not
    // registered; the factory's own failure passes through.
    Behaviour& create(std::string_view name, Element& element) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace inkvale
