/*
 * Asks Binding on each call and caches nothing, so callers get whatever is bound at that moment.
 */
#include "platform/cloud/CloudServices.h"

#include "platform/Binding.h"
#include "platform/cloud/CloudSaveService.h"

namespace inkvale {

CloudSaveService& CloudServices::current() {
    return Binding<CloudSaveService>::current();
}

bool CloudServices::has() {
    return Binding<CloudSaveService>::bound() != nullptr;
}

}  // namespace inkvale
