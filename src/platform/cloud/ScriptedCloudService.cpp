#include "platform/cloud/ScriptedCloudService.h"

#include "platform/GameError.h"

namespace inkvale {

// ScriptedCloudService is not built yet.

}  // namespace inkvale
