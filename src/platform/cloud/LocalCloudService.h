#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cloud/CloudSaveService.h"

namespace inkvale {

class GameLoop;

// The desktop's own cloud: sign-in asks for an account name in a small sheet; each
// account's saved games are files in a "cloud" folder that every data folder of this user
// shares, so two data folders behave as two devices of one player. The player id is made
// once per account name and kept in that folder. Writes are atomic; of two overlapping
// writes the newer one wins.
class LocalCloudService final : public CloudSaveService {
public:
    LocalCloudService(GameLoop& loop, std::filesystem::path cloudFolder);

    void signIn() override;
    [[nodiscard]] std::optional<Player> currentPlayer() const override;
    void signOut() override;
    void openSavedGame(std::string_view name, OpenCallback done) override;
    void readSavedGameData(const SavedGame& game, ReadCallback done) override;
    void writeSavedGameData(const SavedGame& game, std::string bytes, WriteCallback done) override;
    void deleteSavedGame(const SavedGame& game) override;

private:
    GameLoop& loop_;
    std::filesystem::path folder_;
    std::optional<Player> player_;
};

}  // namespace inkvale
