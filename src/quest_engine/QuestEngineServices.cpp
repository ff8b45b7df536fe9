#include "QuestEngineServices.h"

#include "platform/GameError.h"
#include "platform/Process.h"

namespace inkvale {

namespace {

struct Bound {
    const ScenarioLookup* lookup = nullptr;
    QuestFileSource* files = nullptr;
    QuestReaderPort* reader = nullptr;
    const StartQuestFlag* startQuestFlag = nullptr;
    ToastPresenter* toasts = nullptr;
};

Bound& bound() {
    return Process::current().state<Bound>();
}

template <class T>
T& require(T* service, const char* missing) {
    if (service == nullptr) {
        throw GameError(missing);
    }
    return *service;
}

}  // namespace

void QuestEngineServices::bindScenarioLookup(const ScenarioLookup* lookup) {
    bound().lookup = lookup;
}
void QuestEngineServices::bindQuestFiles(QuestFileSource* files) {
    bound().files = files;
}
void QuestEngineServices::bindReader(QuestReaderPort* reader) {
    bound().reader = reader;
}
void QuestEngineServices::bindStartQuestFlag(const StartQuestFlag* flag) {
    bound().startQuestFlag = flag;
}
void QuestEngineServices::bindToasts(ToastPresenter* toasts) {
    bound().toasts = toasts;
}

const ScenarioLookup& QuestEngineServices::scenarioLookup() {
    return require(bound().lookup, "No scenario catalogue is bound to the quest engine");
}
QuestFileSource& QuestEngineServices::questFiles() {
    return require(bound().files, "No quest file source is bound to the quest engine");
}
QuestReaderPort& QuestEngineServices::reader() {
    return require(bound().reader, "Can't find MQR in scene");
}
const StartQuestFlag& QuestEngineServices::startQuestFlag() {
    return require(bound().startQuestFlag,
                   "No START_QUEST_PASSED preference is bound to the quest engine");
}
ToastPresenter& QuestEngineServices::toasts() {
    return require(bound().toasts, "No toast presenter is bound to the quest engine");
}

bool QuestEngineServices::hasScenarioLookup() {
    return bound().lookup != nullptr;
}

}  // namespace inkvale
