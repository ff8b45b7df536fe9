#pragma once

#include <map>
#include <memory>

#include "IMiniQuest.h"

namespace inkvale {

// The runnable quest. It owns every step; answers refer to their target steps, which
// therefore live exactly as long as the quest.
class MiniQuestImpl final : public IMiniQuest {
public:
    MiniQuestImpl(std::string name, std::string description,
                  std::shared_ptr<const std::vector<ItemObj>> itemsDescriptions);

    [[nodiscard]] const MiniStep& getStartStep() const override { return getStep(0); }
    [[nodiscard]] const MiniStep& getStep(std::int32_t id) const override;
    [[nodiscard]] const std::vector<ItemObj>* getItemsDescriptions() const override {
        return itemsDescriptions.get();
    }
    [[nodiscard]] const std::string& name() const override { return name_; }
    [[nodiscard]] const std::string& description() const override { return description_; }

    // Shared with every answer action of the quest; null when the file has none.
    std::shared_ptr<const std::vector<ItemObj>> itemsDescriptions;
    std::map<std::int32_t, std::unique_ptr<MiniStep>> gameSteps;
    // Steps made for branches that are not written yet (goto below 0); they are reached
    // only through their answer and are not in `gameSteps`.
    std::vector<std::unique_ptr<MiniStep>> unfinishedSteps;

private:
    std::string name_;
    std::string description_;
};

}  // namespace inkvale
