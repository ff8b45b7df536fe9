#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace inkvale {

// What the sandbox store keeps for the player in the data folder ("sandbox_store.json"):
// the purchases it has charged but not yet handed over to the game (owned), and the promo
// codes already used. Written atomically with a backup at every change; read from the
// backup when the main file is unreadable.
//
//   {"owned": ["money2"], "redeemed": ["code_award_1"]}
class StoreLedger {
public:
    static constexpr std::string_view FILE_NAME = "sandbox_store.json";

    StoreLedger() = default;
    explicit StoreLedger(std::filesystem::path file) : file_(std::move(file)) {}

    // Reads the file; a missing file is an empty ledger. GameError naming the file and the
    // problem when neither it nor its backup can be read.
    void load();

    [[nodiscard]] const std::vector<std::string>& owned() const { return owned_; }
    [[nodiscard]] bool owns(std::string_view product) const;
    [[nodiscard]] bool wasRedeemed(std::string_view code) const;

    // Each writes the file (GameError naming it on failure, the change then undone).
    void addOwned(std::string_view product);
    // Removes the oldest purchase of the product; false when none was owned.
    bool removeOwned(std::string_view product);
    void addRedeemed(std::string_view code);

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

private:
    void save() const;
    static bool parseInto(const std::string& text, std::vector<std::string>& owned,
                          std::vector<std::string>& redeemed, std::string& problem);

    std::filesystem::path file_;
    std::vector<std::string> owned_;
    std::vector<std::string> redeemed_;
};

}  // namespace inkvale
