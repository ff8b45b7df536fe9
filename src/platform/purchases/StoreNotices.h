#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace inkvale {

// What the sandbox store tells the player when it cannot write a purchase down, and why, in
// the store's own words. The reason is read from the failed write: the system's text for a
// full disk or a folder that takes no writes (the same texts the file writers quote), and the
// ledger's refusal to write over a file it could not read.
class StoreNotices {
public:
    enum class Reason {
        NO_SPACE,
        READ_ONLY,
        // The store's file was damaged and is left as it is.
        DAMAGED_FILE,
        // Any other failed write.
        NOT_WRITTEN,
    };

    static constexpr std::string_view NO_SPACE_TEXT = "на устройстве не осталось свободного места";
    static constexpr std::string_view READ_ONLY_TEXT =
        "папка с данными игры доступна только для чтения";
    static constexpr std::string_view DAMAGED_FILE_TEXT =
        "файл покупок поврежден, и игра не стала его перезаписывать";
    static constexpr std::string_view NOT_WRITTEN_TEXT = "не удалось записать файл покупок";

    // "Покупка не совершена: <reason>." The purchase was refused: nothing is owed.
    static constexpr std::string_view PURCHASE_REFUSED = "Покупка не совершена: ";
    // "Промокод не активирован: <reason>." The code stays unused.
    static constexpr std::string_view PROMO_CODE_REFUSED = "Промокод не активирован: ";
    // "Покупка пока не выдана: <reason>. Она не пропадет: игра выдаст ее, как только сможет
    // сохранить." A purchase owed from before waits in the store's file.
    static constexpr std::string_view HAND_OVER_HELD = "Покупка пока не выдана: ";
    static constexpr std::string_view HAND_OVER_HELD_END =
        ". Она не пропадет: игра выдаст ее, как только сможет сохранить.";
    // A purchase asked of a store that did not open.
    static constexpr std::string_view STORE_CLOSED =
        "Покупка не совершена: магазин сейчас недоступен.";

    // The reason of a failed write; `refused` when the ledger refused it without trying.
    [[nodiscard]] static Reason reasonOf(const std::exception& failure, bool refused);
    [[nodiscard]] static std::string_view reasonText(Reason reason);

    [[nodiscard]] static std::string purchaseRefused(Reason reason);
    [[nodiscard]] static std::string promoCodeRefused(Reason reason);
    [[nodiscard]] static std::string handOverHeld(Reason reason);
};

}  // namespace inkvale
