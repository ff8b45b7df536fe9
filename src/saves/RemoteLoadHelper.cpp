#include "saves/RemoteLoadHelper.h"

namespace inkvale {

// RemoteLoadHelper is not built yet.

}  // namespace inkvale
