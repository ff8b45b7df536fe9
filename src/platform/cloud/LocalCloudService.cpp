#include "platform/cloud/LocalCloudService.h"

#include "platform/GameError.h"

namespace inkvale {

// LocalCloudService is not built yet.

}  // namespace inkvale
