/*
 * Keeps two lists of names in memory in step with one JSON file and its backup. load() tries the
 * main file, then the backup, through readCopy() and parse(), and records in main_ and refusal_
 * how the main file may be treated afterwards. A change edits the lists first and then calls
 * save(), which consults both fields, copies damaged bytes aside if need be and writes the whole
 * document. When save() throws, the change takes its edit back. Until load() has run, refusal_
 * holds its starting text and save() throws.
 */
#include "platform/purchases/StoreLedger.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

namespace {

using Json = nlohmann::json;
using Outcome = DataFolder::Read::Outcome;

constexpr std::string_view OWNED = "owned";
constexpr std::string_view REDEEMED = "redeemed";
// What the bounded parse calls the text in its messages.
constexpr std::string_view WHAT = "ledger";
// Set-aside copies tried before the ledger gives up finding a free name.
constexpr int MAX_SET_ASIDE_COPIES = 100;
// The parser's own message quotes the token it stopped at, which may be most of the file.
constexpr std::size_t MAX_PROBLEM_CHARS = 200;

std::string quoted(std::string_view name) {
    return "'" + std::string(name) + "'";
}

// The text cut to at most `maxChars` bytes, not inside a UTF-8 character.
std::string cut(std::string text, std::size_t maxChars) {
    if (text.size() <= maxChars) {
        return text;
    }
    // text[end] is the first byte dropped. While it is a continuation byte (10xxxxxx), cutting
    // there would split a character, so the cut moves back: with a two-byte letter at bytes 199
    // and 200 and a limit of 200, end becomes 199 and the whole letter goes. The dots come on top
    // of the limit.
    std::size_t end = maxChars;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
        --end;
    }
    text.resize(end);
    return text + "...";
}

// One member's list of product ids; empty when it reads, else what is wrong.
std::string readNames(const Json& document, std::string_view key, std::vector<std::string>& into) {
    const auto member = document.find(std::string(key));
    if (member == document.end()) {
        return "it has no " + quoted(key) + " member (" + BoundedJson::shortText(document) + ")";
    }
    if (!member->is_array()) {
        return quoted(key) + " is not an array but " + BoundedJson::shortText(*member);
    }
    // Names read before a bad one stay in `into`; parse() empties the lists when a problem comes
    // back.
    for (const Json& name : *member) {
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            return quoted(key) + " holds " + BoundedJson::shortText(name) + ", not a product id";
        }
        into.push_back(name.get<std::string>());
    }
    return {};
}

// What reading one copy of the ledger found.
struct CopyRead {
    enum class Kind {
        // A ledger: its lists were taken.
        LEDGER,
        MISSING,
        // Bytes that hold no ledger, kept in `bytes`.
        DAMAGED,
        // Not read at all: over the size bound, or no readable regular file.
        UNREAD,
    };
    Kind kind = Kind::MISSING;
    std::string problem = "missing";
    std::string bytes;
};

// Fills the lists only when the copy is a ledger. Otherwise they are left as they were or emptied
// by parse(), so load() can pass the same two lists for the main file and then for the backup.
CopyRead readCopy(const DataFolder& folder, std::string_view name, std::vector<std::string>& owned,
                  std::vector<std::string>& redeemed) {
    DataFolder::Read read = folder.readFile(name, StoreLedger::MAX_FILE_BYTES);
    CopyRead copy;
    switch (read.outcome) {
        case Outcome::MISSING:
            return copy;
        case Outcome::TOO_LARGE:
        case Outcome::UNREADABLE:
            copy.kind = CopyRead::Kind::UNREAD;
            copy.problem = std::move(read.problem);
            return copy;
        case Outcome::READ:
            break;
    }
    copy.problem = StoreLedger::parse(read.bytes, owned, redeemed);
    if (copy.problem.empty()) {
        copy.kind = CopyRead::Kind::LEDGER;
    } else {
        copy.kind = CopyRead::Kind::DAMAGED;
        copy.bytes = std::move(read.bytes);
    }
    return copy;
}

}  // namespace

std::string StoreLedger::parse(std::string_view text, std::vector<std::string>& owned,
                               std::vector<std::string>& redeemed) {
    owned.clear();
    redeemed.clear();
    Json document;
    try {
        document = BoundedJson::parse(text, BOUNDS, WHAT);
    } catch (const GameError& failure) {
        // The caller names the file; the parse's own name for it is dropped.
        std::string_view problem = failure.what();
        // "ledger: " takes 8 bytes, 6 for WHAT and 2 for the separator; both parts must match
        // before they are dropped.
        if (problem.starts_with(WHAT) && problem.substr(WHAT.size()).starts_with(": ")) {
            problem.remove_prefix(WHAT.size() + 2);
        }
        return cut(std::string(problem), MAX_PROBLEM_CHARS);
    }
    if (!document.is_object()) {
        return "not a JSON object but " + BoundedJson::shortText(document);
    }
    std::string problem = readNames(document, OWNED, owned);
    if (problem.empty()) {
        problem = readNames(document, REDEEMED, redeemed);
    }
    // A good "owned" beside a bad "redeemed" must not leave half a ledger behind, so both lists
    // go.
    if (!problem.empty()) {
        owned.clear();
        redeemed.clear();
    }
    return problem;
}

std::string StoreLedger::shownPath() const {
    return folder_.shownPath(FILE_NAME);
}

void StoreLedger::load() {
    owned_.clear();
    redeemed_.clear();
    damaged_.clear();
    main_ = MainFile::LEFT_IN_PLACE;
    const std::string shown = shownPath();
    const std::string backup = DataFolder::backupPath(FILE_NAME);
    const std::string shownBackup = folder_.shownPath(backup);

    CopyRead main = readCopy(folder_, FILE_NAME, owned_, redeemed_);
    if (main.kind == CopyRead::Kind::LEDGER) {
        main_ = MainFile::GOOD;
        refusal_.clear();
        return;
    }
    const CopyRead old = readCopy(folder_, backup, owned_, redeemed_);
    if (old.kind != CopyRead::Kind::LEDGER) {
        // Only when both are missing is an empty ledger right. A missing main file beside a
        // damaged backup goes on to the error below, since codes may already have been used.
        if (main.kind == CopyRead::Kind::MISSING && old.kind == CopyRead::Kind::MISSING) {
            // A first start.
            main_ = MainFile::GOOD;
            refusal_.clear();
            return;
        }
        owned_.clear();
        redeemed_.clear();
        refusal_ = "The sandbox store writes nothing: neither " + shown + " nor its backup " +
                   shownBackup + " holds a ledger";
        throw GameError("The sandbox store cannot read " + shown + ": " + main.problem +
                        "; nor its backup " + shownBackup + ": " + old.problem);
    }
    refusal_.clear();
    if (main.kind == CopyRead::Kind::MISSING) {
        main_ = MainFile::GOOD;
        SimpleLogger::Error("The sandbox store's file " + shown + " is missing; read its backup " +
                            shownBackup);
    } else if (main.kind == CopyRead::Kind::DAMAGED) {
        main_ = MainFile::DAMAGED;
        damaged_ = std::move(main.bytes);
        SimpleLogger::Error("The sandbox store's file " + shown + " is damaged: " + main.problem +
                            "; read its backup " + shownBackup +
                            " instead. The damaged file is copied aside before the store writes "
                            "again");
    } else {
        // The backup's lists still serve owns() and wasRedeemed(), while the filled refusal_ makes
        // save() throw before it touches a file.
        main_ = MainFile::LEFT_IN_PLACE;
        refusal_ = "The sandbox store does not write over " + shown +
                   ", which it could not read (" + main.problem + ")";
        SimpleLogger::Error("The sandbox store cannot read " + shown + ": " + main.problem +
                            "; read its backup " + shownBackup + " instead. " + shown +
                            " is left as it is, and nothing is written until it can be read");
    }
}

bool StoreLedger::owns(std::string_view product) const {
    return std::find(owned_.begin(), owned_.end(), product) != owned_.end();
}

bool StoreLedger::wasRedeemed(std::string_view code) const {
    return std::find(redeemed_.begin(), redeemed_.end(), code) != redeemed_.end();
}

// Duplicates are kept, one entry per purchase. The new entry is the last, so pop_back() undoes
// exactly this change.
void StoreLedger::addOwned(std::string_view product) {
    owned_.emplace_back(product);
    try {
        save();
    } catch (...) {
        owned_.pop_back();
        throw;
    }
}

bool StoreLedger::removeOwned(std::string_view product) {
    const auto it = std::find(owned_.begin(), owned_.end(), product);
    if (it == owned_.end()) {
        return false;
    }
    // An index, because erase() invalidates `it`. With owned [a, b, a], removing a takes index 0
    // and leaves [b, a]; if the write fails, the entry returns to index 0 and the order is as
    // before.
    const auto position = it - owned_.begin();
    std::string removed = std::move(*it);
    owned_.erase(it);
    try {
        save();
    } catch (...) {
        owned_.insert(owned_.begin() + position, std::move(removed));
        throw;
    }
    return true;
}

// The code itself serves as the product id, so the same text goes into both lists before the
// single save(), and a failure takes both back.
void StoreLedger::redeem(std::string_view code) {
    redeemed_.emplace_back(code);
    owned_.emplace_back(code);
    try {
        save();
    } catch (...) {
        redeemed_.pop_back();
        owned_.pop_back();
        throw;
    }
}

void StoreLedger::setAside() {
    const std::string base = std::string(FILE_NAME) + std::string(SET_ASIDE_SUFFIX);
    for (int copy = 1; copy <= MAX_SET_ASIDE_COPIES; ++copy) {
        const std::string name = copy == 1 ? base : base + "-" + std::to_string(copy);
        // A bound of 0 bytes will do, as only the name's existence matters: with an outcome other
        // than MISSING, the name counts as taken. The first copy has no number, the next ends in
        // "-2", the last in "-100".
        if (folder_.readFile(name, 0).outcome != Outcome::MISSING) {
            continue;
        }
        try {
            folder_.writeFile(name, damaged_, AtomicFileWriter::Backup::KEEP_EXISTING);
        } catch (const std::exception&) {
            // The cause travels inside the new error, so StoreNotices::reasonOf() can still look
            // for a full disk behind it.
            throw GameError("Can't copy the damaged " + shownPath() + " aside before writing it",
                            std::current_exception());
        }
        SimpleLogger::Log(LogType::SAVE_LOAD, "The sandbox store copied its damaged file " +
                                                  shownPath() + " aside as " +
                                                  folder_.shownPath(name));
        return;
    }
    throw GameError("Can't copy the damaged " + shownPath() + " aside: " + base + " to " + base +
                    "-" + std::to_string(MAX_SET_ASIDE_COPIES) + " are all taken");
}

void StoreLedger::save() {
    if (!refusal_.empty()) {
        throw GameError(refusal_);
    }
    if (main_ == MainFile::DAMAGED) {
        // If this throws, the state stays DAMAGED and the main file is not written. Once it
        // succeeds, SET_ASIDE is recorded before the write, so a write that fails is retried
        // without making a second copy.
        setAside();
        damaged_.clear();
        main_ = MainFile::SET_ASIDE;
    }
    // Each inner pair starts with a string, so nlohmann::json builds an object with two members,
    // not an array.
    const Json document{{std::string(OWNED), owned_}, {std::string(REDEEMED), redeemed_}};
    // The backup of a main file that held no ledger is the last good copy: it stays.
    folder_.writeFile(FILE_NAME, document.dump(2) + "\n",
                      main_ == MainFile::SET_ASIDE ? AtomicFileWriter::Backup::KEEP_EXISTING
                                                   : AtomicFileWriter::Backup::KEEP_CURRENT);
    // Reached only after a successful write: the main file is a ledger again, so the next save()
    // may let it become the backup.
    main_ = MainFile::GOOD;
}

}  // namespace inkvale
