/*
 * Stores a quest's texts and shared item list and finds steps by id in gameSteps.
 */
#include "MiniQuestImpl.h"

#include <utility>

#include "platform/GameError.h"

namespace inkvale {

MiniQuestImpl::MiniQuestImpl(std::string name, std::string description,
                             std::shared_ptr<const std::vector<ItemObj>> itemsDescriptions)
    : itemsDescriptions(std::move(itemsDescriptions)),
      name_(std::move(name)),
      description_(std::move(description)) {}

const MiniStep& MiniQuestImpl::getStep(std::int32_t id) const {
    const auto it = gameSteps.find(id);
    // An unknown id throws instead of returning null, so a quest without step 0 fails as soon as
    // getStartStep is called.
    if (it == gameSteps.end()) {
        throw GameError("Not found step with id " + std::to_string(id) + " in quest " + name_);
    }
    return *it->second;
}

}  // namespace inkvale
