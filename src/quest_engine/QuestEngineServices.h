#pragma once

namespace inkvale {

class ScenarioLookup;
class QuestFileSource;
class QuestReaderPort;
class StartQuestFlag;
class ToastPresenter;

// The services the quest engine reaches at run time. app/ (or a test, or a tool) binds each
// in the current Process with a Binding of its port (Binding<QuestFileSource> ...); the
// bound objects are observed, not owned, and the binding ends before they do.
class QuestEngineServices {
public:
    QuestEngineServices() = delete;

    // Each fails with a GameError naming the missing port when nothing is bound. The
    // reader's failure reads "Can't find MQR in scene", as the reader is the MQR.
    static const ScenarioLookup& scenarioLookup();
    static QuestFileSource& questFiles();
    static QuestReaderPort& reader();
    static const StartQuestFlag& startQuestFlag();
    static ToastPresenter& toasts();

    static bool hasScenarioLookup();
};

}  // namespace inkvale
