/*
 * Binds layout type names to the behaviour classes that implement them, in the registry passed in.
 * Chained takes() calls declare the settings a type accepts and the kind of each value. The
 * strings are separate from the C++ names, so renaming a class changes neither the type name nor
 * the setting names that layouts use.
 */
#include "extras/ExtrasBehaviours.h"

#include "extras/AllighObjectToAnchors.h"
#include "extras/AwardSoundPlayOnAppear.h"
#include "extras/BetaTestSettings.h"
#include "extras/GridLayourColumnSizeUpdater.h"
#include "extras/HardClickSoundButtonAttacher.h"
#include "extras/HidePanelIfClickOutside.h"
#include "extras/MightClickSoundButtonAttacher.h"
#include "extras/NewYearBonusAttacher.h"
#include "extras/ObjectHighlightingImage.h"
#include "extras/ParticleControl.h"
#include "extras/ParticleScaler.h"
#include "extras/PixelDragThresholdScaler.h"
#include "extras/PlatformServicesInitializer.h"
#include "extras/PlayerNickSaver.h"
#include "extras/RichTextLinkHandler.h"
#include "extras/ScaleToSafeArea.h"
#include "extras/SleepSettingControl.h"
#include "platform/scenes/BehaviourRegistry.h"

namespace inkvale {

void registerExtrasBehaviours(BehaviourRegistry& registry) {
    registry.add<ObjectHighlightingImage>("ObjectHighlightingImage");
    registry.add<RichTextLinkHandler>("RichTextLinkHandler");
    registry.add<SleepSettingControl>("SleepSettingControl")
        .takes("UNSLEEP_TIME", SettingKind::Number);
    // The key and kind must agree with BetaTestSettings::start, which reads "betaTestsEnabled" as
    // a boolean and falls back to false.
    registry.add<BetaTestSettings>("BetaTestSettings")
        .takes("betaTestsEnabled", SettingKind::Boolean);
    registry.add<ParticleControl>("ParticleControl");
    registry.add<ParticleScaler>("ParticleScaler");
    registry.add<GridLayourColumnSizeUpdater>("GridLayourColumnSizeUpdater");
    registry.add<ScaleToSafeArea>("ScaleToSafeArea");
    // AllighObjectToAnchors::start reads this same key; when it is false or unset, the element
    // stays where its anchors put it.
    registry.add<AllighObjectToAnchors>("AllighObjectToAnchors")
        .takes("rightOutOfBorder", SettingKind::Boolean);
    registry.add<PixelDragThresholdScaler>("PixelDragThresholdScaler")
        .takes("threshold", SettingKind::Integer);
    // Each takes() adds one setting to the same registration, here an element and a text.
    registry.add<HidePanelIfClickOutside>("HidePanelIfClickOutside")
        .takes("animator", SettingKind::Element)
        .takes("toggle", SettingKind::Text);
    registry.add<NewYearBonusAttacher>("NewYearBonusAttacher");
    registry.add<PlatformServicesInitializer>("PlatformServicesInitializer");
    registry.add<HardClickSoundButtonAttacher>("HardClickSoundButtonAttacher");
    registry.add<MightClickSoundButtonAttacher>("MightClickSoundButtonAttacher");
    // No setting is declared because start() reads none; the volume comes from MusicControl.
    registry.add<AwardSoundPlayOnAppear>("AwardSoundPlayOnAppear");
    registry.add<PlayerNickSaver>("PlayerNickSaver");
}

}  // namespace inkvale
