/*
 * Both calls ask the binding afresh, so a service bound, ended or replaced between two calls is
 * noticed.
 */
#include "platform/purchases/PurchaseServices.h"

#include "platform/Binding.h"
#include "platform/purchases/PurchaseService.h"

namespace inkvale {

PurchaseService& PurchaseServices::current() {
    return Binding<PurchaseService>::current();
}

bool PurchaseServices::has() {
    return Binding<PurchaseService>::bound() != nullptr;
}

}  // namespace inkvale
