#include "saves/RemoteSaveHelper.h"

namespace inkvale {

// RemoteSaveHelper is not built yet.

}  // namespace inkvale
