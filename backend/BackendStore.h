#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "IncomingEvent.h"
#include "Promotion.h"
#include "ScorePage.h"

namespace inkvale::backend {

class SqlConnection;

// What the backend keeps, over one SqlConnection: players, their events, the rating computed
// from the quest events, and the promotions an operator enters. Every statement is the same for
// SQLite and PostgreSQL and binds its values as parameters. The store keeps nothing between
// calls beyond the connection, so any number of backend processes may share one database.
//
// The rating: a player's score is the sum of the "score" of their `quest_passed` events (one
// per quest name, the largest when a quest was reported passed again) plus 25 for every
// distinct ending of their `successful_end_found` events (by quest name and "step_history"),
// which is how the game adds up its own total. Equal scores are ordered by who reached the
// score first, then by who registered first, so every place is held by one player. Excluded
// players (players.excluded = 1, set by an operator) hold no place.
class BackendStore {
public:
    // The uuid of events a game sends before its player's preferences are loaded: stored, but
    // never a player.
    static constexpr std::string_view NOT_LOADED_UUID = "_data_not_loaded_";
    // Every distinct successful ending adds this much, as it does in the game.
    static constexpr std::int64_t SCORE_FOR_NEW_SUCCESS_END = 25;
    // A quest's pass score is at most 550 (difficulty 5 at 110 %) plus its endings; a larger
    // or negative "score" is not a score the game sends and counts for nothing.
    static constexpr std::int64_t MAX_QUEST_SCORE = 100000;

    // Milliseconds since 1970-01-01 UTC; the system clock unless a test gives another.
    using Clock = std::function<std::int64_t()>;

    explicit BackendStore(SqlConnection& connection, Clock clock = {});

    // The player's user id, registering the uuid on its first call; the app version is
    // remembered (the latest one given). Registering again gives the same id.
    std::int64_t registerPlayer(std::string_view uuid, std::string_view appVersion);
    // The user id of a registered uuid, or none.
    std::optional<std::int64_t> userId(std::string_view uuid);

    struct BatchOutcome {
        // Events new to the store; the others were stored before (a batch sent again after
        // its answer was lost carries the same event guids).
        std::size_t stored = 0;
        std::size_t alreadyStored = 0;
    };
    // Stores the batch whole, in one transaction, and brings the player's rating up to date;
    // a failure stores nothing. Events of NOT_LOADED_UUID are stored and rate no one.
    BatchOutcome storeBatch(std::string_view uuid, const std::vector<IncomingEvent>& events);

    // The page `page` (1-based; -1: the page holding the player, page 1 for an excluded
    // player) of `count` players. A uuid seen for the first time is registered, so a new
    // player sees themselves at the end of the rating.
    ScorePage scorePage(std::string_view uuid, int count, int page);

    // The promotions running now (started, not ended), by id.
    std::vector<Promotion> runningPromotions();

    // Every stored event, for the load run and the tests.
    std::int64_t eventCount();

private:
    std::int64_t ensurePlayer(std::string_view uuid);
    void applyToRating(std::int64_t playerId, const IncomingEvent& event, bool& scoreMayChange);
    void updateTotals(std::int64_t playerId, std::int64_t lastEventId);
    ScorePage::Profile profileOf(const std::vector<std::optional<std::string>>& row,
                                 std::int32_t position) const;

    SqlConnection& connection_;
    Clock clock_;
};

}  // namespace inkvale::backend
