#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/elements/Component.h"

namespace inkvale {

class Element;

// Draws the scene it belongs to, limited to the elements whose layer is in its mask. A
// scene whose camera is not active is not drawn.
class Camera final : public Component {
public:
    // Enabled and its element active in the hierarchy.
    [[nodiscard]] bool isActive() const;

    [[nodiscard]] const std::set<std::string, std::less<>>& layerMask() const { return layers_; }
    void addLayer(std::string layer) { layers_.insert(std::move(layer)); }
    // False when the layer was not in the mask.
    bool removeLayer(std::string_view layer);
    [[nodiscard]] bool hasLayer(std::string_view layer) const;
    [[nodiscard]] bool draws(const Element& element) const;

private:
    std::set<std::string, std::less<>> layers_{"UI"};
};

}  // namespace inkvale
