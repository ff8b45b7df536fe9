#pragma once

#include <string>
#include <typeinfo>

#include "platform/Process.h"

namespace inkvale {

// The readable name of a type, such as "inkvale::AppLifecycle", for error messages.
std::string portTypeName(const std::type_info& type);

// Throws the GameError of an accessor asked for a port nothing has bound.
[[noreturn]] void throwUnboundPort(const std::type_info& port);

// Binds one implementation of a service port into the current Process for the binding's
// lifetime: the constructor makes `port` the bound one, the destructor restores whatever
// was bound before. Bindings therefore undo themselves in reverse order of creation, also
// when a constructor throws half-way through building a set of services, so no port is
// ever left pointing at a destroyed object.
//
// The slot lives in the Process that was current when the binding was made; the binding
// must end before that Process does (declare it after what it binds, inside what the
// Process outlives). Neither copied nor moved: its place in its owner is its order.
template <class Port>
class Binding {
public:
    explicit Binding(Port& port) : slot_(slotOf(Process::current())), previous_(slot_) {
        slot_ = &port;
    }
    ~Binding() { slot_ = previous_; }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;
    Binding(Binding&&) = delete;
    Binding& operator=(Binding&&) = delete;

    // The port bound in the current Process. GameError naming the port when none is: a
    // wiring fault of the program.
    static Port& current() {
        Port* port = bound();
        if (port == nullptr) {
            throwUnboundPort(typeid(Port));
        }
        return *port;
    }

    // The port bound in the current Process, or null.
    static Port* bound() { return slotOf(Process::current()); }

private:
    struct Slot {
        Port* port = nullptr;
    };
    static Port*& slotOf(Process& process) { return process.state<Slot>().port; }

    Port*& slot_;
    Port* previous_;
};

}  // namespace inkvale
