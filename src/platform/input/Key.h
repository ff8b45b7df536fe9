#pragma once

namespace inkvale {

// The keys the game listens to. Everything else on a keyboard only matters as typed text,
// which comes through InputSystem::textInput.
enum class Key {
    // The device back key (Android's back button or gesture).
    Back,
    // Desktop stand-in for the back key.
    Escape,
    // Ends editing of the focused text field.
    Enter,
    // Removes the last character of the focused text field.
    Backspace,
};

}  // namespace inkvale
