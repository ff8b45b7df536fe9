#include "platform/purchases/PurchaseServices.h"

#include "platform/GameError.h"
#include "platform/Process.h"

namespace inkvale {

namespace {

struct BoundPurchaseService {
    PurchaseService* service = nullptr;
};

BoundPurchaseService& bound() {
    return Process::current().state<BoundPurchaseService>();
}

}  // namespace

void PurchaseServices::bind(PurchaseService* service) {
    bound().service = service;
}

PurchaseService& PurchaseServices::current() {
    PurchaseService* service = bound().service;
    if (service == nullptr) {
        throw GameError("No in-app purchase service is bound");
    }
    return *service;
}

bool PurchaseServices::has() {
    return bound().service != nullptr;
}

}  // namespace inkvale
