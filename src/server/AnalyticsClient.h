#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AnalyticData.h"
#include "AnalyticsEndpoints.h"
#include "platform/AppFocus.h"
#include "platform/Binding.h"
#include "platform/HookBinding.h"
#include "platform/analytics/EventEnum.h"
#include "platform/analytics/EventParameters.h"
#include "platform/loop/Routine.h"
#include "platform/loop/RoutineRunner.h"

namespace inkvale {

class DataFolder;
class GameLoop;
class DeviceIdentity;
class HttpClient;
struct HttpResponse;

// The game's own event reporter. Every screen reports through the static sendEvent; the
// client stamps the event and queues it, and sends the queue to the backend in batches, one
// per player uuid, when a sending occasion comes: an urgent event, the game losing the
// focus, pausing or quitting, and the save loader's call once the preferences are loaded.
// Events not sent yet are kept in the queue file "SUSPENDED_EVENTS.dat" in the data folder
// at the end of every sending pass, so they survive a restart; an event leaves that file only
// once the backend acknowledged its batch (the file keeps what running passes hold), so a
// quit or a crash while a batch waits for its answer loses nothing. The client also registers
// the player with the backend once and asks for the player's user id.
//
// The queue and its flags belong to the current Process; the one client object hosts the
// waiting routines and the HTTP client. app/ creates it on the loop's Process after the
// GameSession (see AnalyticsBinding) and keeps it for the whole run.
class AnalyticsClient {
public:
    static constexpr std::string_view FILE_NAME = "SUSPENDED_EVENTS.dat";
    // Where a queue file that could not be read is kept, so writing the queue never
    // destroys it; a later damaged file is kept beside it (".damaged.2", ...).
    static constexpr std::string_view DAMAGED_FILE_NAME = "SUSPENDED_EVENTS.dat.damaged";
    // A larger queue file (or backup) is not read: it is reported as unreadable. Thousands
    // of events fit; an event takes a few hundred bytes.
    static constexpr std::size_t MAX_QUEUE_FILE_BYTES = AnalyticData::MAX_FILE_BYTES;
    // Where events reported before the player preferences exist are sent instead of a uuid.
    static constexpr std::string_view NOT_LOADED_UUID = "_data_not_loaded_";

    // The client starts: clears the registration flag, logs "AnalyticsClient start", reads
    // the queue file from `dataFolder` and becomes the Process's instance. `http` and
    // `dataFolder` are observed and must outlive the client. `deviceId` stands in for the uuid
    // of queued events that an older build wrote without one. Subscribes to the Process's
    // AppFocus.
    //
    // A queue file that cannot be read (damaged, over a bound of AnalyticData, not a regular
    // file) is reported as an error and set aside (DataFolder::setAside: DAMAGED_FILE_NAME, or
    // the next free number after it); the queue is then the
    // backup's, or empty when the backup is missing or unreadable too. When the file cannot
    // be renamed (a folder under its name, a read-only disk) it stays, and no queue is loaded
    // for the run.
    AnalyticsClient(HttpClient& http, AnalyticsEndpoints endpoints, DataFolder& dataFolder,
                    std::string deviceId);
    ~AnalyticsClient();
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    // The only way to report an event. The parameters become the event's own. Before the
    // player preferences are loaded the event goes out at once on its own, unstamped and
    // unqueued; afterwards it is stamped ("event_name", "cdate", "event_guid",
    // "app_version", replacing values of those keys) and queued, and `forceSending` starts
    // a sending occasion. A failure is logged under ERRORS and drops the event; the caller
    // never sees it.
    static void sendEvent(EventEnum event, EventParameters parameters, bool forceSending = false);

    // A sending occasion: a sending pass when the player is registered, else a registration
    // (unless one is running) followed by a pass when it succeeds. Does nothing while the
    // player preferences are not loaded.
    static void checkRegisterAndSendUnsendedEventsAndSaveIfFail();

    // The user id from the save file. A non-empty one is handed on at once; for an empty
    // one the backend is asked, and the id its answer carries is handed on: empty when the
    // request failed or the body is not a decimal integer (BackendAnswer::userId). The
    // registration takes its answer's id the same way; one without is a failed registration.
    static void loadUserId(const std::string& userId);
    // Who gets the user id (the game control keeps it for the save and the main screen),
    // bound with a UserIdReceiverBinding. With none bound, or an empty one, it is dropped.
    struct UserIdReceiver {
        std::function<void(const std::string& userId)> receive;
    };
    using UserIdReceiverBinding = HookBinding<UserIdReceiver>;

    // The client's state in the current Process.
    // Whether the queue was loaded (false before a client starts, and for the whole run when
    // the file was unreadable and could not be set aside).
    [[nodiscard]] static bool loaded();
    [[nodiscard]] static bool tryingRegister();
    // The queue in memory; null until it is loaded.
    [[nodiscard]] static const AnalyticData* analyticData();
    [[nodiscard]] static bool running();

    // The longest the game waits at quit for the backend's answers.
    static constexpr std::chrono::nanoseconds QUIT_WAIT = std::chrono::seconds(2);
    // How often the quit wait runs a frame, so the HTTP client is polled.
    static constexpr std::chrono::nanoseconds QUIT_POLL_INTERVAL = std::chrono::milliseconds(5);

    // What app/ calls once its frame loop has stopped and before anything is torn down: the
    // quit occasion (reported to the AppFocus when the window has not), then the queue file
    // is written with every event, those of running passes too, and frames run on `loop`
    // until every sending pass, registration and user id request has its answer or `limit`
    // has passed on the loop's time source. A batch the backend has not acknowledged by
    // then stays in the file for the next run. Never throws: a failure is logged.
    void finishBeforeQuit(GameLoop& loop, std::chrono::nanoseconds limit = QUIT_WAIT);

    // The events the running sending passes hold: sent, not answered yet. They are in the
    // queue file but not in analyticData()'s list.
    [[nodiscard]] static std::size_t eventsInFlight();

    // The sending passes, registrations and user id requests still waiting for an answer.
    [[nodiscard]] std::size_t waitingRoutines() const { return runner_.runningCount(); }

    // The device identifier of this device: its machine id (32 hex digits, either case, blanks
    // around allowed) written as a lower-case GUID, or the all-zero GUID when it has none of
    // that form.
    [[nodiscard]] static std::string systemDeviceId(const DeviceIdentity& device);

private:
    static AnalyticsClient& instance();
    static void sendAnonymously(std::string_view eventName, const EventParameters& parameters);
    static void stamp(EventParameters& parameters, std::string_view eventName);
    static void handOnUserId(const std::string& userId);

    void onFocusChange(AppFocusChange change);
    void startPass();
    void startRegistration();
    void readQueueFile();
    void writeQueueFile();
    void post(std::string_view uuid, std::string_view json);

    Routine registration();
    Routine sendingPass();
    Routine receiveUserId();

    [[nodiscard]] std::string cdate() const;

    HttpClient& http_;
    AnalyticsEndpoints endpoints_;
    DataFolder& dataFolder_;
    std::string deviceId_;
    // Set when the queue file was unreadable and was set aside: the backup then stays as it
    // is when the queue is written again.
    bool keepBackup_ = false;
    AppFocus::Id focusSubscription_ = 0;
    // This client as the Process's one, from the check that it is the only one on.
    std::optional<Binding<AnalyticsClient>> live_;
    // Last member: destroyed first, so no routine outlives what it uses.
    RoutineRunner runner_;
};

}  // namespace inkvale
