#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Diagnostic.h"
#include "FreshPlayerFlag.h"
#include "InMemoryQuestFile.h"
#include "LintReader.h"
#include "SilentToasts.h"
#include "platform/Binding.h"
#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "quest_engine/IMiniQuest.h"
#include "quest_engine/QuestCollection.h"

namespace inkvale {

// One quest file as the game sees it: read with the game's reader and built through the
// catalogue inside a game process of its own, with the log recorded and the reader, toasts
// and preferences replaced by questlint's stand-ins.
//
// Sessions nest game processes, so they must end in the reverse order they began: keep
// one at a time.
class QuestFileSession {
public:
    explicit QuestFileSession(std::string path);
    ~QuestFileSession();
    QuestFileSession(const QuestFileSession&) = delete;
    QuestFileSession& operator=(const QuestFileSession&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    // False when the file could not be opened; nothing else is then known.
    [[nodiscard]] bool readable() const { return readable_; }
    // The file model; absent when the file could not be read or the reader rejected it.
    [[nodiscard]] const std::optional<QuestCollection>& model() const { return model_; }
    // What stopped the reading ("cannot read file", the reader's failure with its line).
    [[nodiscard]] const std::optional<Diagnostic>& readFailure() const { return readFailure_; }
    // The failure of the game's whole-file load, when it failed after the file was read.
    [[nodiscard]] const std::optional<Diagnostic>& loadFailure() const { return loadFailure_; }

    // The runnable quest built from model()->quests[index]; null when building that quest
    // failed (see buildFailure).
    [[nodiscard]] const IMiniQuest* runnable(std::size_t index) const;
    [[nodiscard]] const std::optional<Diagnostic>& buildFailure(std::size_t index) const;

    // The first quest of that name, as its index in the model.
    [[nodiscard]] std::optional<std::size_t> findQuest(std::string_view name) const;
    // The quest a single-quest command works on; null after telling `err` why there is
    // none (the file could not be read, or has no quest of that name).
    const QuestObj* questForCommand(std::string_view name, std::ostream& err) const;

    [[nodiscard]] RecordingLogSink& log() { return log_; }
    [[nodiscard]] LintReader& reader() { return reader_; }

    // The line a failure points at: a QuestFileError's line, looked for through the causes
    // the logger wraps around it; 0 when none names a line.
    static int failureLine(const std::exception& failure);
    // The message of the innermost failure, without its type name.
    static std::string innermostMessage(const std::exception& failure);

private:
    // The session's game process with questlint's stand-ins bound in it. The bindings end
    // before the process does.
    struct GameProcess {
        explicit GameProcess(QuestFileSession& session);
        Process process;
        Binding<LogSink> log;
        Binding<QuestReaderPort> reader;
        Binding<ToastPresenter> toasts;
        Binding<StartQuestFlag> startQuest;
        Binding<QuestFileSource> questFile;
    };

    void loadThroughCatalogue();

    std::string path_;
    bool readable_ = false;
    std::optional<QuestCollection> model_;
    std::optional<Diagnostic> readFailure_;
    std::optional<Diagnostic> loadFailure_;

    // These outlive the process that observes them.
    RecordingLogSink log_;
    LintReader reader_;
    SilentToasts toasts_;
    FreshPlayerFlag startQuest_;
    std::unique_ptr<InMemoryQuestFile> file_;
    std::unique_ptr<GameProcess> process_;

    // Per model quest: the built quest (owned by the catalogue, or by ownQuests_ when the
    // whole-file load failed and quests were built one by one) or why it failed.
    std::vector<const IMiniQuest*> runnable_;
    std::vector<std::optional<Diagnostic>> buildFailures_;
    std::vector<std::unique_ptr<IMiniQuest>> ownQuests_;
};

}  // namespace inkvale
