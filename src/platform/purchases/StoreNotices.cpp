/*
 * Sorts a failed write into one of four reasons by searching the messages of the failure and those
 * it wraps, then builds the player's sentence from a fixed opening and the reason's text.
 */
#include "platform/purchases/StoreNotices.h"

#include <cerrno>
#include <system_error>

#include "platform/GameError.h"

namespace inkvale {

namespace {

// Whether the failure or any failure it wraps says `text`.
bool says(const std::exception& failure, std::string_view text) {
    return anyFailureInChain(failure, [text](const std::exception& each) {
        return std::string_view(each.what()).find(text) != std::string_view::npos;
    });
}

// The match is on text, so it works only while the writers quote the message that
// generic_category() gives for the same code.
bool saysSystemError(const std::exception& failure, int error) {
    return says(failure, std::generic_category().message(error));
}

}  // namespace

StoreNotices::Reason StoreNotices::reasonOf(const std::exception& failure, bool refused) {
    // Tested first, because the ledger's refusal quotes why its file could not be read, and a
    // system text in there could pass for a failed write.
    if (refused) {
        return Reason::DAMAGED_FILE;
    }
    if (saysSystemError(failure, ENOSPC) || saysSystemError(failure, EDQUOT)) {
        return Reason::NO_SPACE;
    }
    // The last text is the one a data folder made read-only by hand (a test's) gives.
    if (saysSystemError(failure, EROFS) || saysSystemError(failure, EACCES) ||
        saysSystemError(failure, EPERM) || says(failure, "the data folder is read-only")) {
        return Reason::READ_ONLY;
    }
    return Reason::NOT_WRITTEN;
}

std::string_view StoreNotices::reasonText(Reason reason) {
    switch (reason) {
        case Reason::NO_SPACE:
            return NO_SPACE_TEXT;
        case Reason::READ_ONLY:
            return READ_ONLY_TEXT;
        case Reason::DAMAGED_FILE:
            return DAMAGED_FILE_TEXT;
        case Reason::NOT_WRITTEN:
            break;
    }
    return NOT_WRITTEN_TEXT;
}

std::string StoreNotices::purchaseRefused(Reason reason) {
    return std::string(PURCHASE_REFUSED) + std::string(reasonText(reason)) + ".";
}

std::string StoreNotices::promoCodeRefused(Reason reason) {
    return std::string(PROMO_CODE_REFUSED) + std::string(reasonText(reason)) + ".";
}

// HAND_OVER_HELD_END brings its own full stop, so none is added here as in the two notices above.
std::string StoreNotices::handOverHeld(Reason reason) {
    return std::string(HAND_OVER_HELD) + std::string(reasonText(reason)) +
           std::string(HAND_OVER_HELD_END);
}

}  // namespace inkvale
