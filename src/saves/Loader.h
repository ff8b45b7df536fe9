#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "persistence/GameDataFrom213.h"
#include "saves/RemoteLoadStatus.h"

namespace inkvale {

// Which save the game loads: the default save without an account; with one, the account
// save on this device, the default save or the cloud copy, asking the player where the
// choice would lose progress.
class Loader {
public:
    Loader() = delete;

    static constexpr std::string_view BIND_TITLE = "Привязка аккаунта";
    static constexpr std::string_view BIND_TEXT =
        "На привязываемом аккаунте уже есть сохранение, Вы хотите его загрузить (прогресс от "
        "текущей игры будет потерян) или перезаписать текущей игрой (сохранение на аккаунте "
        "будет потеряно)?";
    static constexpr std::string_view LOAD_BUTTON = "Загрузить";
    static constexpr std::string_view OVERWRITE_BUTTON = "Перезаписать";
    static constexpr std::string_view RETRY_BUTTON = "Повторить";
    static constexpr std::string_view LOAD_ERROR_TITLE = "Ошибка загрузки";
    static constexpr std::string_view LOAD_ERROR_TEXT =
        "Мы не можем проверить наличие сохранения на Вашем аккаунте из-за ошибки соединения. "
        "Если Вы уверены, что там ничего важного нет, Вы можете использовать текущий прогресс "
        "(все данные на аккаунте будут перезаписаны) или повторить попытку соединения";
    static constexpr std::string_view LOAD_TITLE = "Загрузка";
    static constexpr std::string_view LOAD_TEXT =
        "На подключаемом аккаунте уже есть сохранение! Вы можете его загрузить (прогресс от "
        "текущей игры будет потерян) или перезаписать его текущим прогрессом. Будьте "
        "внимательны! Отменить эту операцию будет невозможно.\nЧто Вы выбираете?";

    // Told when a first start's save cannot be written (a full disk, a read-only folder).
    static constexpr std::string_view FIRST_SAVE_FAILED_TITLE = "Ошибка";
    static constexpr std::string_view FIRST_SAVE_FAILED_TEXT =
        "Не удалось записать файл сохранения. Игра продолжится, но прогресс может не "
        "сохраниться. Пожалуйста, проверьте свободное место на устройстве.";

    // Signed in: loadForAuthorizedUser, otherwise loadForNonAuthorizedUser.
    static void initLoading();
    static void loadForAuthorizedUser();
    // The default save, or a first start's written there first (when that write fails the
    // player is told and the first start is loaded all the same).
    static void loadForNonAuthorizedUser();
    // The record in a save file (Saver::readGameData, with its backup and critical error).
    [[nodiscard]] static std::optional<GameDataFrom213> loadFromMemory(std::string_view path);

    static void afterRemoteSaveFinishedLoading(const std::optional<GameDataFrom213>& remote,
                                               RemoteLoadStatus status);
    // The newer of the account save and the cloud copy, written where it is missing.
    [[nodiscard]] static GameDataFrom213 syncRemoteAndLocalSaves(
        GameDataFrom213 local, const std::optional<GameDataFrom213>& remote,
        RemoteLoadStatus status);
    // The default save (or a first start's) moved to the account save and written to the
    // cloud; the record to load. `replacedNumber` is the save number of the account's save
    // it replaces, when known (the cloud copy read, the account save on the device): the
    // device's save is numbered above it, so the account's other devices take it as the
    // newer one instead of writing their older progress back over it.
    [[nodiscard]] static GameDataFrom213 loadGameFromDefaultSaveAndSync(
        std::optional<std::int64_t> replacedNumber = std::nullopt);
};

}  // namespace inkvale
