/*
 * Ties an AppFocus subscription to an object's lifetime: the constructor's handler turns focus and
 * quit changes into static InterfaceControl calls, and the destructor ends the subscription by the
 * id it kept.
 */
#include "FocusSaves.h"

#include "catalogue/InterfaceControl.h"

namespace inkvale {

FocusSaves::FocusSaves()
    : subscription_(AppFocus::current().subscribe([](AppFocusChange change) {
          switch (change) {
              case AppFocusChange::FocusGained:
                  InterfaceControl::onApplicationFocus(true);
                  break;
              case AppFocusChange::FocusLost:
                  InterfaceControl::onApplicationFocus(false);
                  break;
              case AppFocusChange::Quitting:
                  InterfaceControl::onApplicationQuit();
                  break;
              case AppFocusChange::Paused:
              case AppFocusChange::Resumed:
                  break;
          }
      })) {}

FocusSaves::~FocusSaves() {
    // Asks for current() afresh, so the Process current at construction must still be current here
    // for the id to match.
    AppFocus::current().unsubscribe(subscription_);
}

}  // namespace inkvale
