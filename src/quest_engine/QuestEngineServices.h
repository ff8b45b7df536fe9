#pragma once

namespace inkvale {

class ScenarioLookup;
class QuestFileSource;
class QuestReaderPort;
class StartQuestFlag;
class ToastPresenter;

// The services the quest engine reaches at run time, bound by app/ (or a test, or a tool)
// in the current Process. The bound objects are observed, not owned: whoever binds one
// keeps it alive while it is bound, and binds null before it goes.
class QuestEngineServices {
public:
    static void bindScenarioLookup(const ScenarioLookup* lookup);
    static void bindQuestFiles(QuestFileSource* files);
    static void bindReader(QuestReaderPort* reader);
    static void bindStartQuestFlag(const StartQuestFlag* flag);
    static void bindToasts(ToastPresenter* toasts);

    // Each fails with a GameError naming the missing service when nothing is bound. The
    // reader's failure reads "Can't find MQR in scene", as the reader is the MQR.
    static const ScenarioLookup& scenarioLookup();
    static QuestFileSource& questFiles();
    static QuestReaderPort& reader();
    static const StartQuestFlag& startQuestFlag();
    static ToastPresenter& toasts();

    static bool hasScenarioLookup();
};

}  // namespace inkvale
