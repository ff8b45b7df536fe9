#pragma once

namespace inkvale {

// How a dialog's body text is aligned: centred for nearly every dialog, left for the
// shop's purchase confirmations.
enum class MessageAlignment { CENTER, LEFT };

}  // namespace inkvale
