#include "platform/ads/AdvertisingServices.h"

#include "platform/GameError.h"
#include "platform/Process.h"

namespace inkvale {

namespace {

struct BoundAdvertising {
    AdvertisingService* service = nullptr;
};

BoundAdvertising& bound() {
    return Process::current().state<BoundAdvertising>();
}

}  // namespace

void AdvertisingServices::bind(AdvertisingService* service) {
    bound().service = service;
}

AdvertisingService& AdvertisingServices::service() {
    AdvertisingService* service = bound().service;
    if (service == nullptr) {
        throw GameError("No advertising service is bound");
    }
    return *service;
}

bool AdvertisingServices::has() {
    return bound().service != nullptr;
}

}  // namespace inkvale
