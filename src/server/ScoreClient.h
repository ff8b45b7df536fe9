#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "BackendAddresses.h"
#include "PlayersScore.h"
#include "platform/BoundedJson.h"
#include "platform/loop/Routine.h"
#include "platform/loop/RoutineRunner.h"

namespace inkvale {

class HttpClient;

// Fetches one page of the players' rating from the backend and turns its JSON into a
// PlayersScore for the rating screen. It keeps nothing between requests; several may be in
// flight, and each calls back once, on the main thread, in the order the answers come.
//
// app/ makes one for the run and binds it (Binding<ScoreClient>); the rating screen finds it
// there. A callback may outlive the screen that asked, so the screen guards its own.
class ScoreClient {
public:
    using Callback = std::function<void(const PlayersScore&)>;

    // How much of a score answer is read: a page of ten players with a handful of
    // properties each is a few kilobytes.
    static constexpr JsonBounds ANSWER_BOUNDS{std::size_t{256} * 1024, 8, 32};

    // `http` is observed and must outlive the client.
    ScoreClient(HttpClient& http, BackendAddresses addresses);

    // GET the page `page` of `count` players for the player's uuid (preference USER_GUID;
    // page -1: the page that holds the player). Returns at once. A failed request (transport
    // error, a status other than 200) is reported through the logger's Error and its body is
    // still converted and handed on, so an empty body arrives as a page without a list. A
    // body that is not a score answer (not JSON, a member of the wrong type, over the bounds)
    // is reported and the callback does not run.
    void getScore(int count, int page, Callback callback);

    // The conversion alone: an empty text is a page with no list and zeros. GameError naming
    // the problem for a text that is not a score answer.
    static PlayersScore processJson(std::string_view text);

    // The requests still waiting for their answers.
    [[nodiscard]] std::size_t waitingRoutines() const { return runner_.runningCount(); }

private:
    Routine request(int count, int page, Callback callback);

    HttpClient& http_;
    BackendAddresses addresses_;
    // Last member: destroyed first, so no routine outlives what it uses.
    RoutineRunner runner_;
};

}  // namespace inkvale
