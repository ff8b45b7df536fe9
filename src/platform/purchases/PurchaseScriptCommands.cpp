/*
 * Carries out script commands against the bound purchase service. Redeeming goes through the
 * interface shared by all services, but answering a purchase has no call there, so dynamic_cast
 * finds out which of two known kinds is bound and any other kind ends in a GameError.
 */
#include "platform/purchases/PurchaseScriptCommands.h"

#include "platform/GameError.h"
#include "platform/purchases/PromoCodes.h"
#include "platform/purchases/PurchaseServices.h"
#include "platform/purchases/SandboxStore.h"
#include "platform/purchases/ScriptedPurchaseService.h"

namespace inkvale {

void PurchaseScriptCommands::redeem(std::string_view code) {
    PromoCodes::redeem(code);
}

void PurchaseScriptCommands::answerPurchase(bool completed) {
    if (!PurchaseServices::has()) {
        throw GameError("No in-app purchase service is bound to answer a purchase");
    }
    PurchaseService& service = PurchaseServices::current();
    if (auto* store = dynamic_cast<SandboxStore*>(&service)) {
        if (completed) {
            store->confirmOpenPurchase();
        } else {
            store->cancelOpenPurchase();
        }
        return;
    }
    if (auto* fake = dynamic_cast<ScriptedPurchaseService*>(&service)) {
        // A waiting purchase is answered now; otherwise the answer is stored for a coming one, so
        // a script may give the command before or after the purchase starts.
        if (fake->waitingCount() > 0) {
            completed ? fake->completeWaiting() : fake->failWaiting();
        } else {
            fake->setNextAnswer(completed ? ScriptedPurchaseService::Answer::Complete
                                          : ScriptedPurchaseService::Answer::Fail);
        }
        return;
    }
    throw GameError("The bound in-app purchase service cannot be answered from a script");
}

}  // namespace inkvale
