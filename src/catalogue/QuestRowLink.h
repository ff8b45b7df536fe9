#pragma once

#include <functional>
#include <utility>

#include "platform/elements/Component.h"

namespace inkvale {

// The component a quest leaves on its row: the row's elements are owned by the list
// container and may be freed without the quest's help (the list is cleared, the scene goes),
// so the row tells the quest when it is freed and the quest forgets it.
class QuestRowLink final : public Component {
public:
    explicit QuestRowLink(std::function<void()> onFreed) : onFreed_(std::move(onFreed)) {}
    ~QuestRowLink() override;
    QuestRowLink(const QuestRowLink&) = delete;
    QuestRowLink& operator=(const QuestRowLink&) = delete;

    // The quest let go of the row first (it was disposed, or the quest itself goes): the
    // row's freeing tells nobody.
    void disarm() { onFreed_ = nullptr; }

private:
    std::function<void()> onFreed_;
};

}  // namespace inkvale
