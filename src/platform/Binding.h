#pragma once

#include <string>
#include <typeinfo>

#include "platform/Process.h"

namespace inkvale {

// The readable name of a type, such as "inkvale::AppLifecycle", for error messages.
std::string portTypeName(const std::type_info& type);

// Throws the GameError of an accessor asked for a port nothing has bound: "No PORT is bound
// in this game process", with " for ROLE" after the port when the port has several roles.
[[noreturn]] void throwUnboundPort(const std::type_info& port, const std::type_info* role);

// Binds one implementation of a service port into the current Process for the binding's
// lifetime: the constructor makes `port` the bound one, the destructor restores whatever
// was bound before. Bindings therefore undo themselves in reverse order of creation, also
// when a constructor throws half-way through building a set of services, so no port is
// ever left pointing at a destroyed object.
//
// `Role` tells apart two slots of one port type (the player's and the device's preference
// stores are both KeyValueStores); it is a tag type and defaults to the port itself.
//
// Bindings of one slot form a stack. One that ends while a newer one still stands leaves
// the newer one bound and drops out from under it, so when the newer one ends the slot
// goes back to the binding below both, never to the one that ended. (Bindings made by
// objects that come and go on their own, such as a reader scene or the connectivity probe,
// need not end in order.)
//
// The slot lives in the Process that was current when the binding was made; the binding
// must end before that Process does (declare it after what it binds, inside what the
// Process outlives). Neither copied nor moved: its place in its owner is its order.
template <class Port, class Role = Port>
class Binding {
public:
    explicit Binding(Port& port)
        : slot_(slotIn(Process::current())), port_(port), below_(slot_.top) {
        slot_.top = this;
    }
    ~Binding() {
        if (slot_.top == this) {
            slot_.top = below_;
            return;
        }
        for (Binding* above = slot_.top; above != nullptr; above = above->below_) {
            if (above->below_ == this) {
                above->below_ = below_;
                return;
            }
        }
    }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;
    Binding(Binding&&) = delete;
    Binding& operator=(Binding&&) = delete;

    // The port bound in the current Process. GameError naming the port (and its role) when
    // none is: a wiring fault of the program.
    static Port& current() {
        Port* port = bound();
        if (port == nullptr) {
            throwUnboundPort(typeid(Port), typeid(Role) == typeid(Port) ? nullptr : &typeid(Role));
        }
        return *port;
    }

    // The port bound in the current Process, or null.
    static Port* bound() {
        const Binding* top = slotIn(Process::current()).top;
        return top != nullptr ? &top->port_ : nullptr;
    }

private:
    struct Slot {
        Binding* top = nullptr;
    };
    static Slot& slotIn(Process& process) { return process.state<Slot>(); }

    Slot& slot_;
    Port& port_;
    Binding* below_;
};

}  // namespace inkvale
