/*
 * Names the two members; a value cast from another number falls through to "Undefined".
 */
#include "platform/analytics/AcquisitionType.h"

namespace inkvale {

std::string_view toString(AcquisitionType type) {
    switch (type) {
        case AcquisitionType::Soft:
            return "Soft";
        case AcquisitionType::Premium:
            return "Premium";
    }
    return "Undefined";
}

}  // namespace inkvale
