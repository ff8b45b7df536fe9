#pragma once

#include <string_view>

namespace inkvale {

// What the automation script's cloud commands do, against whichever cloud service is bound
// in the current Process:
//   `cloud success|empty|error|open-error`   the scripted fake's cloud answer: given to the
//                                            read waiting for one, or else queued for the
//                                            next read (open-error: the next open);
//   `cloud signed-in|sign-in-failed`         the scripted fake's sign-in answer: given to
//                                            the sign-in waiting for one, or else queued for
//                                            the next.
// With the local cloud bound they fail: it is driven through its sheet, as a player does
// (`type NAME`, then `tap-text Войти` or `tap-text Отмена`). Each failure is a GameError
// saying what was missing (no service, a word that is no answer).
class CloudScriptCommands {
public:
    CloudScriptCommands() = delete;

    static void answer(std::string_view word);
};

}  // namespace inkvale
