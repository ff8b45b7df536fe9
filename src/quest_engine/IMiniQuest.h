#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ItemObj.h"
#include "MiniStep.h"

namespace inkvale {

// A runnable quest: a graph of steps joined by answers. Built once and shared read-only.
class IMiniQuest {
public:
    virtual ~IMiniQuest() = default;

    // Step 0.
    [[nodiscard]] virtual const MiniStep& getStartStep() const = 0;
    // Fails with a GameError when the quest has no step with that id.
    [[nodiscard]] virtual const MiniStep& getStep(std::int32_t id) const = 0;
    // The quest's item descriptions in file order, or null when the file has none.
    [[nodiscard]] virtual const std::vector<ItemObj>* getItemsDescriptions() const = 0;
    [[nodiscard]] virtual const std::string& name() const = 0;
    [[nodiscard]] virtual const std::string& description() const = 0;
};

}  // namespace inkvale
