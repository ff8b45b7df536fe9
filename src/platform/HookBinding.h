#pragma once

#include <utility>

#include "platform/Binding.h"

namespace inkvale {

// Binds a hook of the game for the binding's lifetime, the way Binding binds an interface.
// A hook is a small struct of callbacks that a controller calls when they are there (the
// ink timer's display switch, the gold query of the dialogs); the binding owns that struct,
// so whoever binds it keeps nothing else alive for it. The controller reads it through
// HookBinding<Hook>::bound(), which is null while nothing is bound. Bindings of one hook
// nest and end as Binding's do.
template <class Hook>
class HookBinding {
public:
    // The hook's members in their order, as in Hook{...}.
    template <class... Callbacks>
    explicit HookBinding(Callbacks&&... callbacks) : hook_{std::forward<Callbacks>(callbacks)...} {}
    HookBinding(const HookBinding&) = delete;
    HookBinding& operator=(const HookBinding&) = delete;
    HookBinding(HookBinding&&) = delete;
    HookBinding& operator=(HookBinding&&) = delete;
    ~HookBinding() = default;

    // The hook bound in the current Process, or null.
    static const Hook* bound() { return Binding<Hook>::bound(); }

private:
    Hook hook_;
    Binding<Hook> binding_{hook_};
};

}  // namespace inkvale
