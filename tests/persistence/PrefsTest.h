#pragma once

#include "persistence/PrefsControl.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {

// A fresh game process with the device store faked in memory and the save already loaded,
// so the player preferences can be read.
class PrefsTest : public GameProcessTest {
protected:
    PrefsTest() { PrefsControl::setPrefsLoaded(true); }

    MemoryKeyValueStore local;
    PrefsControl::LocalStoreBinding localBinding{local};
};

}  // namespace inkvale::test
