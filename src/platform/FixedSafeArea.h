#pragma once

#include "SafeArea.h"

namespace inkvale {

// A safe area of set insets, for tests and for showing how a screen sits on a phone with a
// notch; `insets` may be changed while bound.
class FixedSafeArea final : public SafeArea {
public:
    explicit FixedSafeArea(SafeAreaInsets insets);
    [[nodiscard]] SafeAreaInsets insets() const override { return insets_; }
    void setInsets(SafeAreaInsets insets) { insets_ = insets; }

private:
    SafeAreaInsets insets_;
};

}  // namespace inkvale
