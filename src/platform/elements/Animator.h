#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/GameError.h"
#include "platform/elements/Component.h"

namespace inkvale {

// Named boolean parameters, each driving a visual transition that the layout file names
// (the drawing plays the transition while the parameter is true). Game code sets and reads
// the flags; tests read them.
class Animator final : public Component {
public:
    struct Parameter {
        std::string name;
        std::string transition;
        bool value = false;
    };

    // Declares a parameter; fails when the name is taken.
    void addParameter(std::string name, std::string transition, bool initial = false);
    [[nodiscard]] bool hasParameter(std::string_view name) const;
    // Both fail with a GameError naming the element and the parameter when it is unknown.
    void setBool(std::string_view name, bool value);
    [[nodiscard]] bool getBool(std::string_view name) const;
    [[nodiscard]] const std::string& transitionOf(std::string_view name) const;
    [[nodiscard]] const std::vector<Parameter>& parameters() const { return parameters_; }
    // Grows by one with every change of a flag's value, so drawing can tell when to look.
    [[nodiscard]] unsigned long changeCount() const { return changes_; }

private:
    [[nodiscard]] const Parameter& parameter(std::string_view name) const;
    [[nodiscard]] GameError unknownParameter(std::string_view name) const;

    std::vector<Parameter> parameters_;
    unsigned long changes_ = 0;
};

}  // namespace inkvale
