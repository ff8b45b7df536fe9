#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace inkvale {

// The downloaded background music: one audio clip per story, named by its music name. On
// the wire and in the cache it is an uncompressed ustar archive of plain files
// "<music name>.ogg" or "<music name>.wav" (docs/music-bundle.md). Nothing from the archive
// is used before all of it passed the checks.
class MusicBundle {
public:
    static constexpr std::size_t MAX_CLIPS = 256;
    static constexpr std::size_t MAX_CLIP_BYTES = std::size_t{16} * 1024U * 1024U;
    static constexpr std::size_t MAX_TOTAL_BYTES = std::size_t{64} * 1024U * 1024U;
    // The archive around the clips: a header per entry, padding and the end blocks.
    static constexpr std::size_t MAX_ARCHIVE_BYTES = MAX_TOTAL_BYTES + (MAX_CLIPS + 2) * 1024U;

    // The clips of an archive. GameError naming the entry (or the archive offset) and the
    // fault: a damaged or truncated header, an entry that is not a plain file, a name with a
    // "/", "..", a control byte or no ".ogg"/".wav" ending, a repeated name, bytes that are
    // not OGG ("OggS") or WAV ("RIFF....WAVE") as the ending says, a clip or a total over its
    // bound, too many clips, or no clip at all.
    static MusicBundle parse(std::string_view archive);

    // The clip's bytes, or null when the bundle has none by that name.
    [[nodiscard]] const std::string* clip(std::string_view musicName) const;
    [[nodiscard]] const std::map<std::string, std::string, std::less<>>& clips() const {
        return clips_;
    }

private:
    std::map<std::string, std::string, std::less<>> clips_;
};

}  // namespace inkvale
