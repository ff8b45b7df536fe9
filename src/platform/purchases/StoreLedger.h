#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BoundedJson.h"

namespace inkvale {

class DataFolder;

// What the sandbox store keeps for the player in the data folder ("sandbox_store.json"):
// the purchases it has charged but not yet handed over to the game (owned), and the promo
// codes already used. Written atomically with a backup at every change; read from the
// backup when the main file is unreadable.
//
//   {"owned": ["money2"], "redeemed": ["code_award_1"]}
//
// Both members must be there, each a list of product ids: a document without them is a
// damaged file, never an empty store, since an empty store would take used promo codes
// again. A file that was not read as a ledger is never written over. One whose bytes were
// read (not JSON, over the bounds, missing members, wrong types) is copied aside as
// "sandbox_store.json.damaged" (then "-2", "-3"...) before the first change is written, and
// the change goes over it with the backup left as it was. One that could not be read at all
// (larger than MAX_FILE_BYTES, a folder, a pipe, a device, a file the system refuses) stays
// where it is and the ledger refuses every change for this run.
class StoreLedger {
public:
    static constexpr std::string_view FILE_NAME = "sandbox_store.json";
    static constexpr std::string_view SET_ASIDE_SUFFIX = ".damaged";
    // A ledger holds a few dozen names; anything near this is damage.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{256} * 1024U;
    static constexpr JsonBounds BOUNDS{MAX_FILE_BYTES, 8, 64};

    // `folder` is observed and must outlive the ledger. Nothing is read before load().
    explicit StoreLedger(DataFolder& folder) : folder_(folder) {}

    // Reads the file, or its backup when the file does not hold a ledger (logged, naming the
    // file and what is wrong with it). A missing file with no backup is an empty ledger.
    // GameError naming both files and their problems when neither holds a ledger; the ledger
    // is then empty and refuses every change.
    void load();

    [[nodiscard]] const std::vector<std::string>& owned() const { return owned_; }
    [[nodiscard]] bool owns(std::string_view product) const;
    [[nodiscard]] bool wasRedeemed(std::string_view code) const;

    // Each writes the file; on failure a GameError naming it and why, the change undone.
    void addOwned(std::string_view product);
    // Removes the oldest purchase of the product; false when none was owned.
    bool removeOwned(std::string_view product);
    // Marks the code used and its product owned, in one write, so a code is never used up
    // without its product or given without being used up.
    void redeem(std::string_view code);

    // Why changes are refused without trying to write (the file was not read this run);
    // empty while they may be written.
    [[nodiscard]] const std::string& refusal() const { return refusal_; }
    // The file as messages show it.
    [[nodiscard]] std::string shownPath() const;

    // The ledger held by a document's text: empty when it is one, else what is wrong with it
    // (over the bounds, not JSON, a member missing or of the wrong type); `owned` and
    // `redeemed` get its lists. Never walks the document recursively, so no input can
    // exhaust the stack.
    static std::string parse(std::string_view text, std::vector<std::string>& owned,
                             std::vector<std::string>& redeemed);

private:
    // What load() found in the main file.
    enum class MainFile {
        // Read as a ledger, or missing: changes replace it, its copy becoming the backup.
        GOOD,
        // Read, but no ledger: copied aside before the first change, kept in `damaged_`.
        DAMAGED,
        // Copied aside already; a change replaces it and leaves the backup as it is.
        SET_ASIDE,
        // Not read at all: never written over (see refusal_).
        LEFT_IN_PLACE,
    };

    void save();
    void setAside();

    DataFolder& folder_;
    std::vector<std::string> owned_;
    std::vector<std::string> redeemed_;
    MainFile main_ = MainFile::LEFT_IN_PLACE;
    std::string damaged_;
    std::string refusal_ = "The sandbox store's ledger was not read, so nothing is written";
};

}  // namespace inkvale
