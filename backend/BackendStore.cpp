/*
 * Stores batches of game events, derives a player rating from them and reads it back page by page.
 * storeBatch works in one transaction: it finds or adds the player, inserts each event, and hands
 * only newly inserted ones to applyToRating, which writes quest passes, endings, last quest, nick
 * and image. updateTotals then recomputes the score columns that scorePage sorts by, and profileOf
 * turns each sorted row into a profile. Place and page rest on one ordering, score descending,
 * then score_reached, then id, so the queries using it have to change together.
 */
#include "BackendStore.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "BackendError.h"
#include "SqlConnection.h"

namespace inkvale::backend {

namespace {

// Held as 64 bits so that std::min and std::clamp can take it next to the 64-bit sums without a
// cast.
constexpr std::int64_t INT32_TOP = std::numeric_limits<std::int32_t>::max();

// The default Clock. It reads wall time because the values are stored in rows and later shown as
// calendar days by dayOf.
std::int64_t systemMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A decimal integer written as the game writes one (an optional "-", digits), or none.
std::optional<std::int64_t> decimal(const std::string* text) {
    // Callers pass the result of event.parameter straight in, so a null pointer is answered here
    // like an empty text.
    if (text == nullptr || text->empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [last, error] = std::from_chars(text->data(), end, value);
    // from_chars stops at the first character it cannot use, so "12a" leaves last short of end and
    // is refused. A number beyond 64 bits sets error, and a leading "+" or space is not accepted
    // either.
    if (error != std::errc() || last != end) {
        return std::nullopt;
    }
    return value;
}

// Narrows without wrapping: 3000000000 becomes 2147483647. The lower bound is -2147483647, one
// above the smallest 32-bit value.
std::int32_t clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -INT32_TOP, INT32_TOP));
}

// "dd.MM.yyyy" of a moment in milliseconds since 1970, in UTC.
std::string dayOf(std::int64_t milliseconds) {
    // time_t counts seconds, so 86400000 becomes 86400, which prints as "02.01.1970".
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm day{};
    gmtime_r(&seconds, &day);
    // A date with a four-digit year takes ten characters and a terminator, which fits.
    char text[16] = {};
    std::strftime(text, sizeof text, "%d.%m.%Y", &day);
    return text;
}

// An event without parameters gives none, stored as SQL NULL, while an empty parameter object
// gives "{}". The ordered JSON type keeps the members in the order the event listed them.
std::optional<std::string> parametersJson(const IncomingEvent& event) {
    if (!event.parameters) {
        return std::nullopt;
    }
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : *event.parameters) {
        object[key] = value;
    }
    // With the default handler dump throws on invalid UTF-8; replace writes U+FFFD instead, so one
    // bad byte does not fail the batch. The -1 keeps the text on one line.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Keeps an absent text (NULL) apart from an empty one.
SqlValue textOrNull(const std::optional<std::string>& text) {
    return text ? SqlValue(*text) : SqlValue(nullptr);
}

// Columns of a rating row, in this order, for profileOf.
constexpr std::string_view RATING_COLUMNS =
    "id, score, nick, image_id, quests_passed, endings_found, last_quest, registered_at";

}  // namespace

// An empty std::function tests false, so the default argument selects the system clock. The
// connection is held by reference and must outlive the store.
BackendStore::BackendStore(SqlConnection& connection, Clock clock)
    : connection_(connection), clock_(clock ? std::move(clock) : Clock(systemMilliseconds)) {}

std::int64_t BackendStore::ensurePlayer(std::string_view uuid) {
    // Looked up first: most requests come from known players, and PostgreSQL spends an
    // identity value on every insert tried, so user ids would jump.
    if (const std::optional<std::int64_t> known = userId(uuid)) {
        return *known;
    }
    connection_.execute(
        "INSERT INTO players (uuid, registered_at) VALUES ($1, $2) ON CONFLICT (uuid) DO NOTHING",
        {std::string(uuid), clock_()});
    // DO NOTHING also succeeds when another process added the uuid after the first lookup, so the
    // id is read again instead of being taken from the insert.
    if (const std::optional<std::int64_t> added = userId(uuid)) {
        return *added;
    }
    throw BackendError("The player \"" + std::string(uuid) + "\" was not stored");
}

std::int64_t BackendStore::registerPlayer(std::string_view uuid, std::string_view appVersion) {
    // RETURNING makes the update serve as the lookup too: no row means an unknown uuid.
    // registered_at is left out here and in the conflict branch below, so the first registration
    // time stays.
    const SqlRows known =
        connection_.execute("UPDATE players SET app_version = $2 WHERE uuid = $1 RETURNING id",
                            {std::string(uuid), std::string(appVersion)});
    if (!known.empty()) {
        return known.integer(0, 0);
    }
    // Two processes registering one uuid at once: the second insert becomes the update.
    const SqlRows rows = connection_.execute(
        "INSERT INTO players (uuid, app_version, registered_at) VALUES ($1, $2, $3) "
        "ON CONFLICT (uuid) DO UPDATE SET app_version = excluded.app_version RETURNING id",
        {std::string(uuid), std::string(appVersion), clock_()});
    return rows.integer(0, 0);
}

std::optional<std::int64_t> BackendStore::userId(std::string_view uuid) {
    const SqlRows rows =
        connection_.execute("SELECT id FROM players WHERE uuid = $1", {std::string(uuid)});
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.integer(0, 0);
}

BackendStore::BatchOutcome BackendStore::storeBatch(std::string_view uuid,
                                                    const std::vector<IncomingEvent>& events) {
    // Opened before ensurePlayer, so a player added for this batch belongs to the same transaction
    // as its events.
    SqlTransaction transaction(connection_);
    const bool ratesPlayer = uuid != NOT_LOADED_UUID;
    // The 0 is never used as an id: applyToRating runs only when ratesPlayer is true, and
    // scoreMayChange, which leads to updateTotals, is set only there.
    const std::int64_t playerId = ratesPlayer ? ensurePlayer(uuid) : 0;
    // Read once, so all events of a batch carry the same received_at.
    const std::int64_t now = clock_();
    BatchOutcome outcome;
    bool scoreMayChange = false;
    std::int64_t lastEventId = 0;
    for (const IncomingEvent& event : events) {
        const SqlRows inserted = connection_.execute(
            "INSERT INTO events (player_uuid, event_guid, event_name, cdate, app_version, "
            "parameters, received_at) VALUES ($1, $2, $3, $4, $5, $6, $7) "
            "ON CONFLICT (player_uuid, event_guid) DO NOTHING RETURNING id",
            {std::string(uuid), textOrNull(event.eventGuid), event.eventName,
             textOrNull(event.cdate), textOrNull(event.appVersion),
             textOrNull(parametersJson(event)), now});
        // No returned row means the event was already there. It must skip the rating as well, or
        // an old event sent again would put back an older nick or last quest.
        if (inserted.empty()) {
            ++outcome.alreadyStored;
            continue;
        }
        ++outcome.stored;
        lastEventId = inserted.integer(0, 0);
        if (ratesPlayer) {
            applyToRating(playerId, event, scoreMayChange);
        }
    }
    // The totals are recomputed once per batch, not per event. A changed score therefore takes the
    // id of the last new event in the batch, even if that event was not a quest event.
    if (scoreMayChange) {
        updateTotals(playerId, lastEventId);
    }
    transaction.commit();
    return outcome;
}

// Events with other names change nothing here; their row in events is all that is kept. The flag
// is only ever raised, so one scoring event is enough for the whole batch.
void BackendStore::applyToRating(std::int64_t playerId, const IncomingEvent& event,
                                 bool& scoreMayChange) {
    const std::string* questName = event.parameter("questName");
    if (event.eventName == "quest_passed") {
        const std::optional<std::int64_t> score = decimal(event.parameter("score"));
        // A score of "550" passes; "-1", "100001" and "5.5" do not. A refused pass leaves
        // last_quest alone too, though the event itself stays stored.
        if (questName == nullptr || questName->empty() || !score || *score < 0 ||
            *score > MAX_QUEST_SCORE) {
            return;
        }
        // A quest counts once; passed again (a lost save replayed), its larger score stands.
        connection_.execute(
            "INSERT INTO quest_passes (player_id, quest_name, score) VALUES ($1, $2, $3) "
            "ON CONFLICT (player_id, quest_name) DO UPDATE SET score = CASE "
            "WHEN excluded.score > quest_passes.score THEN excluded.score "
            "ELSE quest_passes.score END",
            {playerId, *questName, *score});
        // Follows the latest stored pass, even when its score did not beat the earlier one.
        connection_.execute("UPDATE players SET last_quest = $2 WHERE id = $1",
                            {playerId, *questName});
        scoreMayChange = true;
    } else if (event.eventName == "successful_end_found") {
        const std::string* ending = event.parameter("step_history");
        if (questName == nullptr || questName->empty() || ending == nullptr || ending->empty()) {
            return;
        }
        // The quest name is part of the key, so the same ending text under two quests counts
        // twice.
        connection_.execute(
            "INSERT INTO found_endings (player_id, quest_name, ending) VALUES ($1, $2, $3) "
            "ON CONFLICT (player_id, quest_name, ending) DO NOTHING",
            {playerId, *questName, *ending});
        scoreMayChange = true;
    } else if (event.eventName == "start_quest_userinfo") {
        const std::string* nick = event.parameter("username");
        const std::optional<std::int64_t> image = decimal(event.parameter("image_id"));
        // A missing, malformed, negative or too large image id becomes 0.
        const std::int64_t imageId = image && *image >= 0 && *image <= INT32_TOP ? *image : 0;
        connection_.execute("UPDATE players SET nick = $2, image_id = $3 WHERE id = $1",
                            {playerId, nick != nullptr ? *nick : std::string(), imageId});
    }
}

// Recomputes from quest_passes and found_endings instead of adding to the old score, so a repeated
// pass or ending cannot count twice. Passes of 300 and 250 with three endings give 550 + 25 * 3 =
// 625. In the UPDATE, SQL evaluates the CASE against the row as it was, so score_reached moves
// only when the score really changes.
void BackendStore::updateTotals(std::int64_t playerId, std::int64_t lastEventId) {
    // SUM over no rows is NULL, which happens for a player with endings but no passes; COALESCE
    // makes it 0.
    const SqlRows passes = connection_.execute(
        "SELECT COALESCE(SUM(score), 0), COUNT(*) FROM quest_passes WHERE player_id = $1",
        {playerId});
    const SqlRows endings =
        connection_.execute("SELECT COUNT(*) FROM found_endings WHERE player_id = $1", {playerId});
    const std::int64_t passed = passes.integer(0, 1);
    const std::int64_t found = endings.integer(0, 0);
    const std::int64_t score =
        std::min(passes.integer(0, 0) + SCORE_FOR_NEW_SUCCESS_END * found, INT32_TOP);
    // The moment a score is reached is the store's order of events, so equal scores keep the
    // order in which the players got there, whichever process stored them.
    connection_.execute(
        "UPDATE players SET score_reached = CASE WHEN score <> $2 THEN $3 ELSE score_reached END, "
        "score = $2, quests_passed = $4, endings_found = $5 WHERE id = $1",
        {playerId, score, lastEventId, passed, found});
}

// Reads the row by index, so it must have been selected with RATING_COLUMNS. The position comes
// from the caller because a row does not know its place.
ScorePage::Profile BackendStore::profileOf(const std::vector<std::optional<std::string>>& row,
                                           std::int32_t position) const {
    // Wrapped as a one-row result to reuse the integer and text readers of SqlRows.
    const SqlRows one{{row}};
    ScorePage::Profile profile;
    profile.userId = one.integer(0, 0);
    profile.position = position;
    profile.score = clamped(one.integer(0, 1));
    profile.name = one.text(0, 2);
    profile.imageId = clamped(one.integer(0, 3));
    const std::int64_t passed = one.integer(0, 4);
    // Each first pass ends on a successful ending, and replays find the others.
    const std::int64_t endings = passed + one.integer(0, 5);
    profile.properties.push_back({"Пройдено квестов", std::to_string(passed), "int"});
    profile.properties.push_back({"Найдено успешных концовок", std::to_string(endings), "int"});
    // Left out for a player who has passed no quest, so a profile has three or four properties.
    if (const std::string lastQuest = one.text(0, 6); !lastQuest.empty()) {
        profile.properties.push_back({"Последний пройденный квест", lastQuest, "text"});
    }
    profile.properties.push_back({"В рейтинге с", dayOf(one.integer(0, 7)), "date"});
    return profile;
}

ScorePage BackendStore::scorePage(std::string_view uuid, int count, int page) {
    // count is a divisor below, so zero has to be stopped before the page arithmetic.
    if (count < 1) {
        throw BackendError("A score page of " + std::to_string(count) + " players");
    }
    // Runs before the counting, so a player registered by this call is already part of the total.
    const std::int64_t playerId = ensurePlayer(uuid);
    const SqlRows me = connection_.execute(
        "SELECT excluded, score, score_reached FROM players WHERE id = $1", {playerId});
    const bool excluded = me.integer(0, 0) != 0;

    ScorePage answer;
    const std::int64_t total =
        connection_.execute("SELECT COUNT(*) FROM players WHERE excluded = 0", {}).integer(0, 0);
    answer.totalPlayers = clamped(total);
    // Rounds up: 41 players at 20 a page give (41 + 19) / 20 = 3. An empty rating still has one
    // page.
    answer.totalPage = clamped(std::max<std::int64_t>(1, (total + count - 1) / count));
    if (excluded) {
        answer.playerPosition = -1;
    } else {
        // Counts the players ahead with the same three keys as the ORDER BY below. If the two
        // differed, the position would not match the place on the page.
        const std::int64_t ahead =
            connection_
                .execute(
                    "SELECT COUNT(*) FROM players WHERE excluded = 0 AND (score > $1 OR "
                    "(score = $1 AND (score_reached < $2 OR (score_reached = $2 AND id < $3))))",
                    {me.integer(0, 1), me.integer(0, 2), playerId})
                .integer(0, 0);
        answer.playerPosition = clamped(ahead + 1);
    }
    // Position 40 at 20 a page gives 39 / 20 + 1 = 2, and position 41 gives page 3.
    if (page == -1) {
        page = excluded ? 1 : (answer.playerPosition - 1) / count + 1;
    }
    // Checked after -1 has been resolved, so 0 and other negatives are refused. A page past the
    // last one is not an error; it simply has no profiles.
    if (page < 1) {
        throw BackendError("Score page " + std::to_string(page) + " does not exist");
    }
    answer.page = page;
    // Widened before multiplying, since page times count can exceed 32 bits.
    const std::int64_t offset = (std::int64_t{page} - 1) * count;
    const SqlRows rows = connection_.execute(
        "SELECT " + std::string(RATING_COLUMNS) +
            " FROM players WHERE excluded = 0 ORDER BY score DESC, score_reached, id "
            "LIMIT $1 OFFSET $2",
        {std::int64_t{count}, offset});
    // Places continue across pages: the first row of page 3 at 20 a page is 40 + 0 + 1 = 41.
    for (std::size_t index = 0; index < rows.rows.size(); ++index) {
        answer.profiles.push_back(
            profileOf(rows.rows[index], clamped(offset + static_cast<std::int64_t>(index) + 1)));
    }
    return answer;
}

std::vector<Promotion> BackendStore::runningPromotions() {
    // The promotion times are compared in seconds, while the clock gives milliseconds.
    const std::int64_t now = clock_() / 1000;
    // The start is inclusive and the end exclusive, so secondsLeft is at least 1 for every
    // promotion returned.
    const SqlRows rows = connection_.execute(
        "SELECT id, product_id, new_amount, title_text, description_text, ends_at "
        "FROM promotions WHERE starts_at <= $1 AND ends_at > $1 ORDER BY id",
        {now});
    std::vector<Promotion> promotions;
    for (std::size_t row = 0; row < rows.rows.size(); ++row) {
        Promotion promotion;
        promotion.id = clamped(rows.integer(row, 0));
        promotion.productId = rows.text(row, 1);
        promotion.newAmount = clamped(rows.integer(row, 2));
        // The two texts are taken as raw cells, which keeps a NULL apart from an empty text.
        promotion.titleText = rows.rows[row][3];
        promotion.descriptionText = rows.rows[row][4];
        promotion.secondsLeft = rows.integer(row, 5) - now;
        promotions.push_back(std::move(promotion));
    }
    return promotions;
}

// Includes events stored under NOT_LOADED_UUID, which belong to no player.
std::int64_t BackendStore::eventCount() {
    return connection_.execute("SELECT COUNT(*) FROM events", {}).integer(0, 0);
}

}  // namespace inkvale::backend
