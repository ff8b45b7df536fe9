#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace inkvale {

// The platform's remote-configuration service: values by key, each read with a default for
// an absent key, and two notices. "Updated" comes when new values have arrived; "completed"
// ends every fetch with whether the values came from the source, whether they changed and
// the source's response code.
//
// The notices are kept here; an implementation raises them.
class RemoteConfigService {
public:
    using SubscriptionId = std::uint64_t;
    using Updated = std::function<void()>;
    using Completed =
        std::function<void(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse)>;

    virtual ~RemoteConfigService() = default;

    // A value of another kind under the key fails with a GameError naming the key and the
    // value; an absent key gives the default.
    [[nodiscard]] virtual bool getBool(std::string_view key, bool defaultValue) const = 0;
    [[nodiscard]] virtual std::int32_t getInt(std::string_view key,
                                              std::int32_t defaultValue) const = 0;
    [[nodiscard]] virtual std::string getString(std::string_view key,
                                                std::string_view defaultValue) const = 0;

    SubscriptionId onUpdated(Updated handler);
    SubscriptionId onCompleted(Completed handler);
    // False when no subscription has the id.
    bool unsubscribe(SubscriptionId id);
    [[nodiscard]] std::size_t subscriptionCount() const {
        return updated_.size() + completed_.size();
    }

protected:
    // Handlers run in subscription order, over a copy, so one may unsubscribe.
    void raiseUpdated() const;
    void raiseCompleted(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse) const;

private:
    SubscriptionId nextId_ = 1;
    std::vector<std::pair<SubscriptionId, Updated>> updated_;
    std::vector<std::pair<SubscriptionId, Completed>> completed_;
};

}  // namespace inkvale
