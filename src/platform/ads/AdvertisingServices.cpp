/*
 * Resolves the service through its Binding on each call; has() tests bound() for null, service()
 * needs a binding.
 */
#include "platform/ads/AdvertisingServices.h"

#include "platform/Binding.h"
#include "platform/ads/AdvertisingService.h"

namespace inkvale {

AdvertisingService& AdvertisingServices::service() {
    return Binding<AdvertisingService>::current();
}

bool AdvertisingServices::has() {
    return Binding<AdvertisingService>::bound() != nullptr;
}

}  // namespace inkvale
