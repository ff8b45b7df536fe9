#pragma once

#include <string>
#include <string_view>

#include "platform/loop/RoutineRunner.h"

namespace inkvale {

class AssetLoader;
class GameLoop;
class MusicBundle;

// The scenarios' music as far as the game has it today: each released scenario shown asks
// for its track (Scenario::MusicBinding), which starts the download of the music bundle
// through the asset loader (the cache answers once it holds the bundle) and plays the wanted
// track from it on the music channel of the bound AudioPlayer. The track wanted when the
// bundle arrives is the one played, so of quick switches the last one wins; a failed
// download plays nothing and the next scenario shown tries again. The bundle is not kept:
// the next request is the cache's. The menu theme and the default track are the music
// controller's, which takes this hook over once it exists.
class ScenarioMusicDownload {
public:
    ScenarioMusicDownload(GameLoop& loop, AssetLoader& assets);
    ScenarioMusicDownload(const ScenarioMusicDownload&) = delete;
    ScenarioMusicDownload& operator=(const ScenarioMusicDownload&) = delete;

    // An empty name logs the error "Wrong name of clip: " and changes nothing. A failure to
    // start the download is logged as "Error during playing clip with name: " + the name.
    void playMusic(std::string_view musicName);

    [[nodiscard]] const std::string& wanted() const { return wanted_; }

private:
    void play(const MusicBundle& bundle) const;

    AssetLoader& assets_;
    std::string wanted_;
    // Last, so no download routine outlives what it calls back into.
    RoutineRunner routines_;
};

}  // namespace inkvale
