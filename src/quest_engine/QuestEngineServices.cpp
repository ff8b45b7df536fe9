/*
 * Hands out the quest engine's services by looking up the Binding of each port at every call;
 * nothing is cached here, so a call sees whatever is bound at that moment.
 */
#include "QuestEngineServices.h"

#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/log/ToastPresenter.h"
#include "quest_engine/QuestFileSource.h"
#include "quest_engine/QuestReaderPort.h"
#include "quest_engine/ScenarioLookup.h"
#include "quest_engine/StartQuestFlag.h"

namespace inkvale {

const ScenarioLookup& QuestEngineServices::scenarioLookup() {
    return Binding<ScenarioLookup>::current();
}

QuestFileSource& QuestEngineServices::questFiles() {
    return Binding<QuestFileSource>::current();
}

QuestReaderPort& QuestEngineServices::reader() {
    // Uses bound() and tests for null, unlike the other getters, so that the failure carries its
    // own message.
    QuestReaderPort* reader = Binding<QuestReaderPort>::bound();
    if (reader == nullptr) {
        throw GameError("Can't find MQR in scene");
    }
    return *reader;
}

const StartQuestFlag& QuestEngineServices::startQuestFlag() {
    return Binding<StartQuestFlag>::current();
}

ToastPresenter& QuestEngineServices::toasts() {
    return Binding<ToastPresenter>::current();
}

bool QuestEngineServices::hasScenarioLookup() {
    // Lets callers test for the lookup without risking the GameError of scenarioLookup.
    return Binding<ScenarioLookup>::bound() != nullptr;
}

}  // namespace inkvale
