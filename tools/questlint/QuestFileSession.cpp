/*
 * Reads one quest file into memory, parses it into a model and has the game's catalogue build
 * runnable quests from it. The constructor does all the work in order: read the bytes, start the
 * game process with its bindings, parse, then load through the catalogue. Each stage that fails
 * leaves a diagnostic behind, and a failure to read or parse ends the work there. The accessors
 * look up those stored results, with model, runnable and build failure of a quest sharing one
 * index.
 */
#include "QuestFileSession.h"

#include <exception>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <utility>

#include "platform/GameError.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/QuestFileError.h"
#include "quest_engine/QuestFileReader.h"

namespace inkvale {

namespace {

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts nothing, which sets the failbit of `text` and leaves `in` alone, so it
    // comes back as an empty string and not as nullopt.
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(text).str();
}

}  // namespace

QuestFileSession::QuestFileSession(std::string path) : path_(std::move(path)) {
    const std::optional<std::string> text = readWholeFile(path_);
    if (!text) {
        readFailure_ = Diagnostic{0, "cannot read file", false};
        return;
    }
    readable_ = true;

    // This must exist before the process is made, because the GameProcess constructor dereferences
    // file_ to bind it.
    file_ = std::make_unique<InMemoryQuestFile>(path_, *text);
    process_ = std::make_unique<GameProcess>(*this);

    try {
        model_ = QuestFileReader::read(*text);
    } catch (const QuestFileError& failure) {
        readFailure_ = Diagnostic{failure.line(), failure.what(), false};
        return;
    } catch (const std::exception& failure) {
        readFailure_ = Diagnostic{0, failure.what(), false};
        return;
    }
    // Reached only with model_ set, which the function dereferences without a check.
    loadThroughCatalogue();
}

// `process` is missing from this list but is declared first, so it is default-constructed before
// any binding is made.
QuestFileSession::GameProcess::GameProcess(QuestFileSession& session)
    : log(session.log_),
      reader(session.reader_),
      toasts(session.toasts_),
      startQuest(session.startQuest_),
      questFile(*session.file_) {}

QuestFileSession::~QuestFileSession() {
    // The quests built here and the catalogue's go before the process that holds the
    // bindings to this session's stand-ins.
    ownQuests_.clear();
    process_.reset();
}

void QuestFileSession::loadThroughCatalogue() {
    const std::size_t count = model_->quests.size();
    // Both vectors get one slot per model quest up front, so an index is valid in either of them
    // whichever way the load goes.
    runnable_.assign(count, nullptr);
    buildFailures_.assign(count, std::nullopt);
    MiniQuestCatalog& catalogue = MiniQuestCatalog::instance();
    try {
        const MiniQuestCatalog::QuestList& quests = catalogue.getQuests(path_);
        for (std::size_t i = 0; i < count && i < quests.size(); ++i) {
            runnable_[i] = quests[i].get();
        }
        // Drops what was logged during loading, so a later reader of the log doesn't take it for
        // the output of a play-through.
        log_.clear();
        return;
    } catch (const std::exception& failure) {
        loadFailure_ = Diagnostic{failureLine(failure), innermostMessage(failure), false};
    }
    // The game refuses the whole file; build what can be built, quest by quest, so every
    // sound quest can still be checked and played.
    for (std::size_t i = 0; i < count; ++i) {
        try {
            ownQuests_.push_back(catalogue.processQuestObj(model_->quests[i], path_));
            // The raw pointer stays good when ownQuests_ grows, since the vector moves the
            // unique_ptrs and not the quests.
            runnable_[i] = ownQuests_.back().get();
        } catch (const std::exception& failure) {
            buildFailures_[i] = Diagnostic{failureLine(failure), innermostMessage(failure), false};
        }
    }
    log_.clear();
}

const IMiniQuest* QuestFileSession::runnable(std::size_t index) const {
    return index < runnable_.size() ? runnable_[index] : nullptr;
}

const std::optional<Diagnostic>& QuestFileSession::buildFailure(std::size_t index) const {
    // The function returns a reference, so the answer for an index out of range needs an object
    // that outlives the call.
    static const std::optional<Diagnostic> none;
    return index < buildFailures_.size() ? buildFailures_[index] : none;
}

std::optional<std::size_t> QuestFileSession::findQuest(std::string_view name) const {
    if (!model_) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < model_->quests.size(); ++i) {
        if (model_->quests[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

const QuestObj* QuestFileSession::questForCommand(std::string_view name, std::ostream& err) const {
    // Each path that leaves model_ empty sets readFailure_, so past this check the model can be
    // dereferenced.
    if (readFailure_) {
        err << path_ << ':' << readFailure_->line << ": " << readFailure_->message << '\n';
        return nullptr;
    }
    const std::optional<std::size_t> index = findQuest(name);
    if (!index) {
        err << "questlint: " << path_ << " has no quest named \"" << name << "\"\n";
        return nullptr;
    }
    return &model_->quests[*index];
}

int QuestFileSession::failureLine(const std::exception& failure) {
    int line = 0;
    anyFailureInChain(failure, [&line](const std::exception& cause) {
        if (const auto* fileError = dynamic_cast<const QuestFileError*>(&cause);
            fileError != nullptr) {
            line = fileError->line();
            return true;
        }
        return false;
    });
    return line;
}

std::string QuestFileSession::innermostMessage(const std::exception& failure) {
    std::string message;
    anyFailureInChain(failure, [&message](const std::exception& cause) {
        // Each cause visited overwrites the one before, and returning false asks for the next, so
        // the last one visited supplies the message.
        message = cause.what();
        return false;
    });
    return message;
}

}  // namespace inkvale
