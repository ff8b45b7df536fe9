#include "platform/purchases/StoreLedger.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/AtomicFileWriter.h"
#include "platform/GameError.h"

namespace inkvale {

namespace {

using Json = nlohmann::json;

bool readNames(const Json& document, const char* key, std::vector<std::string>& into,
               std::string& problem) {
    if (!document.contains(key)) {
        return true;
    }
    const Json& list = document[key];
    if (!list.is_array()) {
        problem = std::string("'") + key + "' is not an array";
        return false;
    }
    for (const Json& name : list) {
        if (!name.is_string() || name.get<std::string>().empty()) {
            problem = std::string("'") + key + "' holds " + name.dump() + ", not a product id";
            return false;
        }
        into.push_back(name.get<std::string>());
    }
    return true;
}

}  // namespace

bool StoreLedger::parseInto(const std::string& text, std::vector<std::string>& owned,
                            std::vector<std::string>& redeemed, std::string& problem) {
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    return readNames(document, "owned", owned, problem) &&
           readNames(document, "redeemed", redeemed, problem);
}

void StoreLedger::load() {
    owned_.clear();
    redeemed_.clear();
    std::string problem;
    const std::optional<std::string> main = AtomicFileWriter::read(file_, &problem);
    if (!main && problem.empty() && !std::filesystem::exists(AtomicFileWriter::backupPath(file_))) {
        return;
    }
    if (main && parseInto(*main, owned_, redeemed_, problem)) {
        return;
    }
    owned_.clear();
    redeemed_.clear();
    const std::filesystem::path backup = AtomicFileWriter::backupPath(file_);
    std::string backupProblem;
    const std::optional<std::string> old = AtomicFileWriter::read(backup, &backupProblem);
    if (old && parseInto(*old, owned_, redeemed_, backupProblem)) {
        return;
    }
    owned_.clear();
    redeemed_.clear();
    throw GameError("The sandbox store cannot read " + file_.string() + ": " +
                    (problem.empty() ? "missing" : problem) + "; nor its backup " +
                    backup.string() + ": " + (backupProblem.empty() ? "missing" : backupProblem));
}

bool StoreLedger::owns(std::string_view product) const {
    return std::find(owned_.begin(), owned_.end(), product) != owned_.end();
}

bool StoreLedger::wasRedeemed(std::string_view code) const {
    return std::find(redeemed_.begin(), redeemed_.end(), code) != redeemed_.end();
}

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

void StoreLedger::addRedeemed(std::string_view code) {
    redeemed_.emplace_back(code);
    try {
        save();
    } catch (...) {
        redeemed_.pop_back();
        throw;
    }
}

void StoreLedger::save() const {
    const Json document{{"owned", owned_}, {"redeemed", redeemed_}};
    AtomicFileWriter::write(file_, document.dump(2) + "\n");
}

}  // namespace inkvale
