/*
 * Queues analytics events and uploads them in batches, one per player uuid, holding each event
 * until the backend accepts its batch. sendEvent stamps and queues; a forced event, a focus loss,
 * a pause, a quit or a save load then leads to checkRegisterAndSendUnsendedEventsAndSaveIfFail,
 * which registers an unregistered player or starts a sending pass. The queue, its flags and the
 * events held by passes live in process state, while the client object owns the running routines.
 * Before the preferences are loaded nothing is queued and an event is posted once. Passes and file
 * writes do nothing until the queue has been read.
 */
#include "AnalyticsClient.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "BackendAnswer.h"
#include "Guid.h"
#include "ServerEventRequest.h"
#include "persistence/PrefsControl.h"
#include "platform/AtomicFileWriter.h"
#include "platform/BoundedJson.h"
#include "platform/DataFolder.h"
#include "platform/DeviceIdentity.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/TextUtil.h"
#include "platform/http/HttpClient.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/AppInfo.h"
#include "platform/loop/Completion.h"
#include "platform/loop/GameLoop.h"

namespace inkvale {

namespace {

// What the client keeps for the whole run: the queue, its flags and the one client object.
struct AnalyticsClientState {
    // Absent until readQueueFile has a record. loaded is raised only after this is filled and
    // lowered before it is emptied, so code that has seen loaded true may dereference it.
    std::optional<AnalyticData> analyticData;
    bool loaded = false;
    // Up for as long as a registration runs, so further sending occasions do not start a second
    // one while the first waits for its answer.
    bool tryingRegister = false;
    // A queue file that cannot be written would otherwise report an error event at once,
    // whose pass writes the file again and fails again, for as long as the disk refuses:
    // the first failure of a run is reported, later ones are only logged.
    bool writeFailureReported = false;
    // The events each running sending pass holds, by pass, until the backend takes or refuses
    // their batch. They are written with the queue, so a pass cut off by a quit or a crash
    // leaves them in the file for the next run.
    std::map<std::uint64_t, std::vector<AnalyticsEvent>> inFlight;
    // Only goes up, so the order of the map is the order in which the passes started. Passes can
    // overlap: a forced event reported while one waits starts another with its own entry.
    std::uint64_t nextPass = 1;
};

// The state belongs to the Process and not to the client, so a client started later in the same
// process finds it as the last one left it.
AnalyticsClientState& state() {
    return Process::current().state<AnalyticsClientState>();
}

std::string statusText(const HttpResponse& response) {
    return std::to_string(response.status);
}

// Used for the two requests that answer with a user id. A good status is not enough there: their
// callers also need BackendAnswer::userId to find an id in the body. Uploads are judged by
// ExactlyHttpOk instead.
bool registrationLikeSuccess(const HttpResponse& response) {
    return BackendAnswer::succeeded(response, BackendAnswer::Rule::BelowHttpError);
}

// The "www.error" of a registration or user id answer that gave no user id: the transport
// error, or what was wrong with an answer that arrived with a good status.
std::string whyNoUserId(const HttpResponse& response) {
    if (!registrationLikeSuccess(response)) {
        return response.transportError;
    }
    return "the body is not a user id (a decimal integer)";
}

// The failure's message, and its innermost cause when it wraps one.
std::string failureText(const std::exception& failure) {
    if (innerFailure(failure) == nullptr) {
        return failure.what();
    }
    return SimpleLogger::describeFailure(failure);
}

// How much of the queue the saving line names.
constexpr std::size_t MAX_LISTED_EVENTS = 100;
constexpr std::size_t MAX_LISTED_NAME_BYTES = 60;

std::string appVersion() {
    return std::string(AppInfo::versionText());
}

// Read anew at each call. sendEvent copies the result into the event, so a later change of the
// preference does not move queued events to another uuid.
std::string currentUuid() {
    return PrefsControl::getPlayerPrefString(PrefsEnum::USER_GUID);
}

}  // namespace

AnalyticsClient::AnalyticsClient(HttpClient& http, AnalyticsEndpoints endpoints,
                                 DataFolder& dataFolder, std::string deviceId)
    : http_(http),
      endpoints_(std::move(endpoints)),
      dataFolder_(dataFolder),
      deviceId_(std::move(deviceId)) {
    // Checked at the start because these functions are called much later, under handlers that only
    // log, where a missing one would show as nothing more than failing requests.
    if (!endpoints_.registration || !endpoints_.userId || !endpoints_.eventBatch ||
        !endpoints_.encodeBody) {
        throw GameError("The analytics client needs every backend address and the body encoder");
    }
    AnalyticsClientState& s = state();
    // Tested before live_ is bound, so a refused second client leaves the binding of the running
    // one alone.
    if (Binding<AnalyticsClient>::bound() != nullptr) {
        throw GameError("A second analytics client was started in the same process");
    }
    // Bound before the queue file is read: an unreadable file is reported through the logger, and
    // an event made from that report needs instance() to find this client.
    live_.emplace(*this);
    // A registration cut off when an earlier client stopped never reached the line that lowers the
    // flag. Left up, it would keep this client from ever registering the player.
    s.tryingRegister = false;
    SimpleLogger::Log(LogType::EVENTS, "AnalyticsClient start");
    readQueueFile();
    // Comes last because a constructor that throws does not run the destructor, which is what
    // unsubscribes; an earlier subscription could then outlive the object its callback captures.
    focusSubscription_ =
        AppFocus::current().subscribe([this](AppFocusChange change) { onFocusChange(change); });
}

AnalyticsClient::~AnalyticsClient() {
    // Must come first: a running pass holds a reference to its entry in inFlight, which is cleared
    // below.
    runner_.stop();
    if (Process::exists()) {
        AppFocus::current().unsubscribe(focusSubscription_);
        // The stopped passes' events go back to the queue, and to the file below.
        AnalyticsClientState& s = state();
        std::vector<AnalyticsEvent> held;
        if (s.analyticData) {
            // The map runs from the oldest pass to the newest, and the whole is put in front of
            // the list, so the events that left the queue first are first again.
            for (const auto& pass : s.inFlight) {
                held.insert(held.end(), pass.second.begin(), pass.second.end());
            }
            std::vector<AnalyticsEvent>& list = s.analyticData->unsendedEventList;
            list.insert(list.begin(), held.begin(), held.end());
        }
        // Cleared before the write, because writeQueueFile adds what inFlight holds to the list
        // and would store these events twice.
        s.inFlight.clear();
        // Without finishBeforeQuit the unanswered batches may not be on disk yet. A failure
        // is only logged: an error event now would start a pass on a stopped client.
        if (!held.empty()) {
            // Raising the flag makes writeQueueFile log a failure instead of reporting it. The old
            // value is put back afterwards, so a later client in this process can still report its
            // first failure.
            const bool reported = s.writeFailureReported;
            s.writeFailureReported = true;
            try {
                writeQueueFile();
            } catch (const std::exception& failure) {
                SimpleLogger::Log(
                    LogType::ERRORS,
                    std::string("Error during serialize events list. ") + failureText(failure));
            }
            s.writeFailureReported = reported;
        }
    }
}

// --- Reporting ------------------------------------------------------------------------

void AnalyticsClient::sendEvent(EventEnum event, EventParameters parameters, bool forceSending) {
    const std::string_view name = toString(event);
    try {
        // Until the preferences are loaded there is no player uuid to queue the event under, so it
        // is posted straight away under NOT_LOADED_UUID.
        if (!PrefsControl::prefsLoaded()) {
            sendAnonymously(name, parameters);
            return;
        }
        AnalyticsClientState& s = state();
        // The throw ends in the handler below: the event is logged as dropped, and the game code
        // that reported it sees no exception.
        if (!s.loaded || !s.analyticData) {
            throw GameError("the event queue is not loaded, event " + std::string(name) +
                            " dropped");
        }
        AnalyticsEvent queued{std::string(name), std::move(parameters), currentUuid()};
        // Stamped when the event is reported, not when it is sent, so a batch that is retried
        // keeps its first time and event_guid. It throws when no client is running, before
        // anything is queued.
        stamp(queued.parameters, name);
        // So far the event is only in memory; it reaches the file with the next writeQueueFile,
        // such as the one that ends a pass.
        s.analyticData->unsendedEventList.push_back(std::move(queued));
        if (forceSending) {
            checkRegisterAndSendUnsendedEventsAndSaveIfFail();
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Log(LogType::ERRORS,
                          std::string("Error during sending event.") + failureText(failure));
    }
}

// sendingPass looks up cdate, event_guid and app_version under these same keys to fill the fields
// of the request, so a key renamed here must be renamed there too.
void AnalyticsClient::stamp(EventParameters& parameters, std::string_view eventName) {
    parameters.set("event_name", std::string(eventName));
    parameters.set("cdate", instance().cdate());
    parameters.set("event_guid", Guid::newGuidText());
    parameters.set("app_version", appVersion());
}

std::string AnalyticsClient::cdate() const {
    const auto utc = runner_.loop().timeSource().utcNow();
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(utc.time_since_epoch()).count();
    return std::to_string(milliseconds);
}

void AnalyticsClient::sendAnonymously(std::string_view eventName,
                                      const EventParameters& parameters) {
    // The stamps go into the fields of the request only. Unlike queued events, the parameters are
    // sent just as the caller gave them.
    AnalyticsClient& client = instance();
    ServerEvent event;
    event.eventName = std::string(eventName);
    event.cdate = client.cdate();
    event.eventGuid = Guid::newGuidText();
    event.appVersion = appVersion();
    event.parameters = parameters;
    const std::string json = ServerEventRequest{{std::move(event)}}.toJson();
    SimpleLogger::Log(LogType::DEBUG, "Sending event now:\n" + json);
    // Nobody waits for the answer: the event is sent once and never queued.
    client.post(NOT_LOADED_UUID, json);
}

void AnalyticsClient::post(std::string_view uuid, std::string_view json) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = endpoints_.eventBatch(uuid);
    request.body = endpoints_.encodeBody(json);
    // The result of send is dropped on purpose, so neither an answer nor a transport error comes
    // back to the caller.
    static_cast<void>(http_.send(std::move(request)));
}

// --- Sending occasions ----------------------------------------------------------------

void AnalyticsClient::checkRegisterAndSendUnsendedEventsAndSaveIfFail() {
    // Both the registered flag and the uuid are player preferences, so nothing can be decided
    // before these are loaded. Queued events stay where they are.
    if (!PrefsControl::prefsLoaded()) {
        return;
    }
    try {
        AnalyticsClient& client = instance();
        // A registered player's events go out at once. For anyone else registration comes first
        // and starts the pass itself once it succeeds.
        if (PrefsControl::getPlayerPrefBool(PrefsEnum::USER_REGISTRATED)) {
            client.startPass();
            return;
        }
        if (state().tryingRegister) {
            return;
        }
        client.startRegistration();
    } catch (const std::exception& failure) {
        // The events stay queued for the next occasion; the save loader goes on.
        SimpleLogger::Log(LogType::ERRORS,
                          std::string("Error during sending events: ") + failureText(failure));
    }
}

// Leaving the game in some way is an occasion to send; coming back is not. Exceptions are caught
// here so that they do not pass into AppFocus, which makes the call.
void AnalyticsClient::onFocusChange(AppFocusChange change) {
    try {
        if (!PrefsControl::prefsLoaded()) {
            return;
        }
        switch (change) {
            case AppFocusChange::FocusLost:
                // Without a loaded queue a focus loss does nothing, while a pause or a quit goes
                // on and can still register the player.
                if (!state().loaded) {
                    return;
                }
                SimpleLogger::Log(LogType::ANALYTICS, "Send events on focus lost");
                break;
            case AppFocusChange::Paused:
                break;
            case AppFocusChange::Quitting:
                SimpleLogger::Log(LogType::ANALYTICS, "Send events on app quit");
                break;
            case AppFocusChange::FocusGained:
            case AppFocusChange::Resumed:
                return;
        }
        checkRegisterAndSendUnsendedEventsAndSaveIfFail();
    } catch (const std::exception& failure) {
        SimpleLogger::Log(LogType::ERRORS,
                          std::string("Error during sending events: ") + failureText(failure));
    }
}

void AnalyticsClient::startPass() {
    // An unreadable queue file leaves the queue unloaded for the run: no pass, no file.
    if (!state().loaded) {
        return;
    }
    runner_.start(sendingPass());
}

void AnalyticsClient::startRegistration() {
    runner_.start(registration());
}

// Asks the backend to register the current uuid. Both a refusal and an exception are only logged
// and leave USER_REGISTRATED as it was, which is what makes a later occasion try again.
Routine AnalyticsClient::registration() {
    AnalyticsClientState& s = state();
    s.tryingRegister = true;
    try {
        const std::string uuid = currentUuid();
        SimpleLogger::Log(LogType::ANALYTICS, "Register uuid: " + uuid);
        HttpRequest request;
        request.url = endpoints_.registration(uuid, appVersion());
        const HttpResponse response = co_await http_.send(std::move(request)).wait();
        const std::optional<std::string> userId =
            registrationLikeSuccess(response) ? BackendAnswer::userId(response.body) : std::nullopt;
        if (!userId) {
            // An answer without a user id is a failed registration: the player stays
            // unregistered and the next sending occasion registers again.
            writeQueueFile();
            SimpleLogger::Log(LogType::ANALYTICS,
                              "Error. Register response: status = " + statusText(response) +
                                  ", message = " + BackendAnswer::shortBody(response.body) +
                                  ", www.error = " + whyNoUserId(response));
        } else {
            // Saved before the steps below, so later occasions start passes even if handing on the
            // user id throws.
            PrefsControl::savePlayerPref(PrefsEnum::USER_REGISTRATED, true);
            SimpleLogger::Log(LogType::ANALYTICS,
                              "Success. Register response: status = " + statusText(response) +
                                  ", message = " + *userId);
            handOnUserId(*userId);
            startPass();
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Log(LogType::ERRORS,
                          std::string("Error during registration: ") + failureText(failure));
    }
    // Reached after success, refusal and exception alike, since the handler above swallows the
    // failure; a return added inside the try would need to lower the flag too.
    state().tryingRegister = false;
}

// Takes the whole list, sends it in one batch per guid, one after the other, and writes the file
// at the end. startPass has checked that the queue is loaded, so analyticData is dereferenced
// without a test.
Routine AnalyticsClient::sendingPass() {
    AnalyticsClientState& s = state();
    const std::uint64_t pass = s.nextPass++;
    // The pass holds its copy in the client state, not in the list: events reported from
    // now on go to the emptied list, yet a queue file written meanwhile still has these.
    std::vector<AnalyticsEvent>& copy = s.inFlight[pass];
    copy = std::move(s.analyticData->unsendedEventList);
    // A moved-from vector is only promised to be valid, so it is emptied explicitly before new
    // events are added.
    s.analyticData->unsendedEventList.clear();
    std::size_t unconfirmed = copy.size();

    // The distinct guids in order of first appearance. Events with guids A, B, A give two batches:
    // the first and third event under A, then the second under B. Events without a guid compare
    // equal and form a batch of their own.
    std::vector<std::optional<std::string>> guids;
    for (const AnalyticsEvent& event : copy) {
        if (std::find(guids.begin(), guids.end(), event.guid) == guids.end()) {
            guids.push_back(event.guid);
        }
    }

    for (const std::optional<std::string>& guid : guids) {
        std::vector<AnalyticsEvent> batch;
        // Copied and not moved, because copy has to keep the events while the request is out:
        // writeQueueFile reads them from there.
        for (const AnalyticsEvent& event : copy) {
            if (event.guid == guid) {
                batch.push_back(event);
            }
        }
        // Either outcome takes the batch out of the pass; a refused one goes back to the list.
        const auto release = [&copy, &guid] {
            std::erase_if(copy,
                          [&guid](const AnalyticsEvent& event) { return event.guid == guid; });
        };
        const auto requeue = [&batch, &release] {
            // Without this the events would be both in the pass and in the list, and a file
            // written before the pass ends would hold them twice. batch is a copy of its own, so
            // the erase does not touch it.
            release();
            std::vector<AnalyticsEvent>& list = state().analyticData->unsendedEventList;
            // Requeued events go behind those reported during the wait, so the list is not
            // strictly in order of time; each event still carries its own cdate.
            list.insert(list.end(), batch.begin(), batch.end());
        };
        try {
            ServerEventRequest request;
            for (const AnalyticsEvent& event : batch) {
                ServerEvent wire;
                wire.eventName = event.eventName;
                // An event read from the file may lack a stamp; the field then stays absent
                // instead of getting a value made up at sending time.
                const auto stamped = [&event](std::string_view key) -> std::optional<std::string> {
                    const std::string* value = event.parameters.find(key);
                    return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
                };
                wire.cdate = stamped("cdate");
                wire.eventGuid = stamped("event_guid");
                wire.appVersion = stamped("app_version");
                wire.parameters = event.parameters;
                request.events.push_back(std::move(wire));
            }
            const std::string json = request.toJson();
            SimpleLogger::Log(LogType::DEBUG, "Sending events data:\n " + json);
            HttpRequest post;
            post.method = HttpMethod::Post;
            post.url = endpoints_.eventBatch(guid.value_or(std::string()));
            post.body = endpoints_.encodeBody(json);
            // Other code runs while this waits, and may add or remove passes. The reference copy
            // stays valid, because a std::map does not move its other entries on insertion or
            // removal.
            const HttpResponse response = co_await http_.send(std::move(post)).wait();
            if (!response.arrived()) {
                // No answer arrived, so the batch waits in the list for the next occasion; the
                // loop goes on with the next guid.
                requeue();
                SimpleLogger::Log(LogType::ANALYTICS,
                                  response.transportError + ". Save event for further try");
            } else if (BackendAnswer::succeeded(response, BackendAnswer::Rule::ExactlyHttpOk)) {
                // The number logged is what was unconfirmed before this batch is taken off: five
                // events in batches of three and two, both accepted, give 5 and then 2.
                SimpleLogger::Log(LogType::ANALYTICS,
                                  "Events uploaded (" + std::to_string(unconfirmed) +
                                      "), upload response: status = " + statusText(response) +
                                      ", message = " + response.body);
                unconfirmed -= batch.size();
                release();
            } else {
                requeue();
                SimpleLogger::Log(LogType::ANALYTICS,
                                  "Events are NOT uploaded, server response: status = " +
                                      statusText(response) + ", message = " + response.body);
            }
        } catch (const std::exception& failure) {
            // Also covers a failure before sending, such as one from the body encoder, so a batch
            // that never went out is kept as well.
            requeue();
            SimpleLogger::Log(LogType::ERRORS,
                              std::string("Error during sending events: ") + failureText(failure));
        }
    }
    // Each batch has been released by now, so the entry is empty. A pass that had nothing to send
    // also comes through here and writes the file.
    state().inFlight.erase(pass);
    writeQueueFile();
}

// --- Quitting -------------------------------------------------------------------------

std::size_t AnalyticsClient::eventsInFlight() {
    std::size_t count = 0;
    for (const auto& pass : state().inFlight) {
        count += pass.second.size();
    }
    return count;
}

// Gives running requests up to limit to finish while the loop goes on running frames. Failures are
// logged, so they do not stop the quit.
void AnalyticsClient::finishBeforeQuit(GameLoop& loop, std::chrono::nanoseconds limit) {
    try {
        // The quit occasion, when the window did not report one (a headless run, an end
        // the game asked for itself).
        AppFocus::current().report(AppFocusChange::Quitting);
        // Whatever the wait below cuts off is on disk already.
        writeQueueFile();
        TimeSource& time = loop.timeSource();
        const std::chrono::nanoseconds deadline = time.now() + limit;
        while (runner_.runningCount() > 0 && time.now() < deadline) {
            // The earlier of the two times is taken, so a remainder shorter than one poll interval
            // ends at the deadline and not past it.
            time.waitUntil(std::min(deadline, time.now() + QUIT_POLL_INTERVAL));
            // The wait runs whole frames, so the loop gets its turn and routines waiting for an
            // answer can go on.
            loop.frame();
        }
        // A registration or a user id request may be what is still running, so the number of
        // events named here can be 0.
        if (runner_.runningCount() > 0) {
            SimpleLogger::Log(LogType::EVENTS,
                              "The game quits with " + std::to_string(eventsInFlight()) +
                                  " analytic events unanswered; they stay queued for the next run");
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Log(LogType::ERRORS, std::string("Error while sending events at quit: ") +
                                               failureText(failure));
    }
}

// --- User id --------------------------------------------------------------------------

void AnalyticsClient::loadUserId(const std::string& userId) {
    // An id the save already holds is passed on at once without a request; an empty one is asked
    // for in the background.
    if (!userId.empty()) {
        handOnUserId(userId);
        return;
    }
    try {
        AnalyticsClient& client = instance();
        client.runner_.start(client.receiveUserId());
    } catch (const std::exception& failure) {
        SimpleLogger::Log(LogType::ERRORS,
                          std::string("Error during receiving user id: ") + failureText(failure));
        // The receiver is told even when no request could be started, and gets an empty id.
        handOnUserId(std::string());
    }
}

// Ends by handing on either the received id or, after any logged failure, an empty text. It makes
// one request and does not repeat it.
Routine AnalyticsClient::receiveUserId() {
    std::string userId;
    try {
        const std::string uuid = currentUuid();
        SimpleLogger::Log(LogType::ANALYTICS, "Receiving user id for uuid: " + uuid);
        HttpRequest request;
        request.url = endpoints_.userId(uuid);
        const HttpResponse response = co_await http_.send(std::move(request)).wait();
        const std::optional<std::string> received =
            registrationLikeSuccess(response) ? BackendAnswer::userId(response.body) : std::nullopt;
        if (!received) {
            SimpleLogger::Log(
                LogType::ANALYTICS,
                "Error during receiving user id. Response: status = " + statusText(response) +
                    ", message = " + BackendAnswer::shortBody(response.body) +
                    ", www.error = " + whyNoUserId(response));
        } else {
            SimpleLogger::Log(LogType::ANALYTICS,
                              "Success. user id response: status = " + statusText(response) +
                                  ", message = " + *received);
            userId = *received;
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Log(LogType::ERRORS,
                          std::string("Error during receiving user id: ") + failureText(failure));
    }
    handOnUserId(userId);
}

void AnalyticsClient::handOnUserId(const std::string& userId) {
    const UserIdReceiver* bound = UserIdReceiverBinding::bound();
    // A copy, so a receiver that ends its own binding finishes its call.
    const auto receive = bound != nullptr ? bound->receive : nullptr;
    // Without a bound receiver the id is dropped here and not kept for one that binds later.
    if (receive) {
        receive(userId);
    }
}

// --- The queue file -------------------------------------------------------------------

void AnalyticsClient::readQueueFile() {
    AnalyticsClientState& s = state();
    // The queue counts as unloaded during the read, so an error reported meanwhile can neither add
    // to it nor write over the file being examined.
    s.loaded = false;
    s.analyticData.reset();

    // Returns false for a missing file and true once record is filled, and throws for anything
    // else. record is assigned only after a full parse, so a failure leaves it as it was.
    const auto readRecord = [this](std::string_view file, std::optional<AnalyticData>& record) {
        const std::string shownPath = dataFolder_.shownPath(file);
        const DataFolder::Read read = dataFolder_.readFile(file, MAX_QUEUE_FILE_BYTES);
        if (read.outcome == DataFolder::Read::Outcome::MISSING) {
            return false;
        }
        if (read.outcome != DataFolder::Read::Outcome::READ) {
            throw GameError("Error during load serialized file: " + shownPath + ";",
                            std::make_exception_ptr(GameError(read.problem)));
        }
        try {
            try {
                record = AnalyticData::fromFileText(read.bytes);
            } catch (const std::exception&) {
                // Two layers are wrapped around the parser's reason: what was being done, then
                // which file it was. failureText later brings out the innermost cause.
                throw GameError("Error during deserialize AnalyticData", std::current_exception());
            }
        } catch (const std::exception&) {
            throw GameError("Error during load serialized file: " + shownPath + ";",
                            std::current_exception());
        }
        return true;
    };

    std::optional<AnalyticData> record;
    try {
        if (!readRecord(FILE_NAME, record)) {
            // A missing file means an empty queue, and the backup is not consulted; that happens
            // only for a file that is there but unreadable.
            record = AnalyticData{};
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error(failure);
        record.reset();
        // The damaged file is never written over: it is kept under another name, or, where
        // that fails, left in place with nothing queued this run.
        std::string keptAs;
        try {
            keptAs = dataFolder_.setAside(FILE_NAME);
        } catch (const std::exception& renameFailure) {
            SimpleLogger::Log(LogType::ERRORS,
                              "The unreadable event queue file is left in place and no event is "
                              "queued in this run: " +
                                  failureText(renameFailure));
            // loaded is still false at this point, which is what makes sendEvent drop events and
            // writeQueueFile leave the file alone for the rest of the run.
            return;
        }
        SimpleLogger::Log(LogType::EVENTS, "The unreadable event queue file is kept as " +
                                               dataFolder_.shownPath(keptAs));
        // The backup stays as it is for the run: the last good copy, or a damaged one kept
        // for whoever looks into it.
        keepBackup_ = true;
        const std::string backup = DataFolder::backupPath(FILE_NAME);
        try {
            if (readRecord(backup, record)) {
                SimpleLogger::Log(LogType::EVENTS, "Analytic events read from the backup " +
                                                       dataFolder_.shownPath(backup));
            } else {
                record = AnalyticData{};
                SimpleLogger::Log(LogType::EVENTS,
                                  "The event queue starts empty: there is no backup " +
                                      dataFolder_.shownPath(backup));
            }
        } catch (const std::exception& backupFailure) {
            record = AnalyticData{};
            SimpleLogger::Log(LogType::ERRORS,
                              "The backup of the event queue is unreadable too, the queue "
                              "starts empty: " +
                                  failureText(backupFailure));
        }
    }
    if (!record) {
        return;
    }
    // Events stored without a uuid are given the device id, so sendingPass sends them as a batch
    // under that. queuedEvents is left as it was read.
    for (AnalyticsEvent& event : record->unsendedEventList) {
        if (!event.guid) {
            event.guid = deviceId_;
        }
    }
    s.analyticData = std::move(record);
    s.loaded = true;
}

void AnalyticsClient::writeQueueFile() {
    AnalyticsClientState& s = state();
    if (!s.loaded || !s.analyticData) {
        return;
    }
    // The file keeps what running passes hold too: an event leaves it only once the backend
    // took its batch. They go first, having been queued before the list's events.
    AnalyticData data = *s.analyticData;
    // Merged into the copy and not into the live list, from which the next pass would send these
    // events a second time while their first request is still out.
    std::vector<AnalyticsEvent> held;
    for (const auto& pass : s.inFlight) {
        held.insert(held.end(), pass.second.begin(), pass.second.end());
    }
    data.unsendedEventList.insert(data.unsendedEventList.begin(), held.begin(), held.end());
    std::string listing = "Saving analytic events:\n";
    if (data.unsendedEventList.empty() && data.queuedEvents.empty()) {
        listing += " empty";
    }
    // Names come from the queue file too: the line lists a bounded number, each cut short.
    std::size_t listed = 0;
    std::size_t unlisted = 0;
    for (const auto* list : {&data.unsendedEventList, &data.queuedEvents}) {
        for (const AnalyticsEvent& event : *list) {
            // The count runs across both lists: with 130 events the line names the first 100 and
            // ends with "and 30 more".
            if (listed == MAX_LISTED_EVENTS) {
                ++unlisted;
                continue;
            }
            ++listed;
            listing += event.eventName.size() <= MAX_LISTED_NAME_BYTES
                           ? event.eventName
                           : BoundedJson::shortText(nlohmann::json(event.eventName),
                                                    MAX_LISTED_NAME_BYTES);
            listing += "; ";
        }
    }
    if (unlisted > 0) {
        listing += "and " + std::to_string(unlisted) + " more";
    }
    SimpleLogger::Log(LogType::EVENTS, listing);
    try {
        std::string text;
        try {
            // The text is complete before writeFile is called, so a failure to build it leaves the
            // file on disk untouched.
            text = data.toFileText();
        } catch (const std::exception&) {
            throw GameError("Error during serialization of AnalyticData to path " +
                                dataFolder_.shownPath(FILE_NAME),
                            std::current_exception());
        }
        dataFolder_.writeFile(FILE_NAME, text,
                              keepBackup_ ? AtomicFileWriter::Backup::KEEP_EXISTING
                                          : AtomicFileWriter::Backup::KEEP_CURRENT);
    } catch (const std::exception& failure) {
        const std::string message = "Error during serialize events list. " + failureText(failure);
        if (s.writeFailureReported) {
            SimpleLogger::Log(LogType::ERRORS, message);
            return;
        }
        // Raised before the error is logged, because the logger can turn it into an event whose
        // pass comes back to this method; raised afterwards, it would not stop that circle.
        s.writeFailureReported = true;
        SimpleLogger::Error(message);
    }
}

// --- State ----------------------------------------------------------------------------

AnalyticsClient& AnalyticsClient::instance() {
    // Callers inside this class run this within their own try blocks or let the exception reach
    // sendEvent's, so a missing client ends as a line in the log.
    AnalyticsClient* client = Binding<AnalyticsClient>::bound();
    if (client == nullptr) {
        throw GameError("Can't find AnalyticsClient: no analytics client is running");
    }
    return *client;
}

bool AnalyticsClient::loaded() {
    return state().loaded;
}

bool AnalyticsClient::tryingRegister() {
    return state().tryingRegister;
}

// Null until a queue has been read. Points into the shared state, so it does not outlast that
// queue, and it leaves out events held by running passes.
const AnalyticData* AnalyticsClient::analyticData() {
    const AnalyticsClientState& s = state();
    return s.analyticData ? &*s.analyticData : nullptr;
}

bool AnalyticsClient::running() {
    return Binding<AnalyticsClient>::bound() != nullptr;
}

// Accepts a machine id of exactly 32 hex digits after trimming, lowers its letters and groups it
// 8-4-4-4-12: 0123456789ABCDEF0123456789ABCDEF becomes 01234567-89ab-cdef-0123-456789abcdef. An
// absent id, or one of another length or with other characters, gives the fixed text at the end.
std::string AnalyticsClient::systemDeviceId(const DeviceIdentity& device) {
    if (const std::optional<std::string> id = device.machineId()) {
        std::string hex(TextUtil::trim(*id));
        std::transform(hex.begin(), hex.end(), hex.begin(), [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        });
        if (hex.size() == 32 && std::all_of(hex.begin(), hex.end(), [](char c) {
                return TextUtil::hexDigitValue(c) >= 0;
            })) {
            return std::string(hex.substr(0, 8)) + "-" + std::string(hex.substr(8, 4)) + "-" +
                   std::string(hex.substr(12, 4)) + "-" + std::string(hex.substr(16, 4)) + "-" +
                   std::string(hex.substr(20));
        }
    }
    return "00000000-0000-0000-0000-000000000000";
}

}  // namespace inkvale
