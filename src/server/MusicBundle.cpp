/*
 * Turns an uncompressed ustar archive into a map from music name to audio bytes, or throws at the
 * first check that fails. parse walks from header to header: it verifies the checksum, reads the
 * fields, checks name, size and data, then jumps to the next 512-byte boundary until it meets a
 * zero block. Clips gather in a local bundle returned only at the end, so a failed archive yields
 * nothing. The bytes are copied, so the bundle does not depend on the archive afterwards.
 */
#include "server/MusicBundle.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/GameError.h"
#include "platform/TextUtil.h"

namespace inkvale {

namespace {

// Headers and data both start on multiples of this. The offsets and field lengths below are in
// bytes within one ustar header.
constexpr std::size_t BLOCK = 512;
constexpr std::size_t NAME_FIELD = 100;
constexpr std::size_t SIZE_OFFSET = 124;
constexpr std::size_t SIZE_FIELD = 12;
constexpr std::size_t CHECKSUM_OFFSET = 148;
constexpr std::size_t CHECKSUM_FIELD = 8;
constexpr std::size_t TYPE_OFFSET = 156;
constexpr std::size_t PREFIX_OFFSET = 345;
constexpr std::size_t PREFIX_FIELD = 155;

std::string at(std::size_t offset) {
    return "Music bundle: the entry at byte " + std::to_string(offset);
}

bool allZero(std::string_view block) {
    return std::all_of(block.begin(), block.end(), [](char c) { return c == '\0'; });
}

// A NUL-terminated field.
std::string_view field(std::string_view header, std::size_t offset, std::size_t length) {
    std::string_view text = header.substr(offset, length);
    // Without a NUL find gives npos and the whole field is kept, as for a name that fills all 100
    // bytes.
    return text.substr(0, text.find('\0'));
}

// An octal number field, ended by NUL or blanks; nullopt when it is not one.
std::optional<std::size_t> octal(std::string_view text) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(start);
    // The explicit length 2 keeps the NUL in the search set; a plain C string would end before it.
    text = text.substr(0, text.find_first_of(std::string_view(" \0", 2)));
    // Eleven octal digits need at most 33 bits, which bounds the value built below.
    if (text.empty() || text.size() > 11) {
        return std::nullopt;
    }
    std::size_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '7') {
            return std::nullopt;
        }
        // "17" gives 1, then 1 * 8 + 7 = 15.
        value = value * 8 + static_cast<std::size_t>(c - '0');
    }
    return value;
}

// The stored checksum is the sum of all header bytes, with its own eight bytes counted as blanks
// because their value is not known while summing. Those eight alone add 8 * 32 = 256.
bool checksumHolds(std::string_view header) {
    const std::optional<std::size_t> stored = octal(header.substr(CHECKSUM_OFFSET, CHECKSUM_FIELD));
    if (!stored) {
        return false;
    }
    std::size_t sum = 0;
    for (std::size_t i = 0; i < BLOCK; ++i) {
        const bool inChecksum = i >= CHECKSUM_OFFSET && i < CHECKSUM_OFFSET + CHECKSUM_FIELD;
        sum += inChecksum ? static_cast<std::size_t>(' ') : static_cast<unsigned char>(header[i]);
    }
    return sum == *stored;
}

enum class AudioKind { Ogg, Wav };

// The clip name of a plain entry name "<name>.ogg" / "<name>.wav" and what it must hold.
std::pair<std::string, AudioKind> clipName(std::string_view name, const std::string& where) {
    const std::string shown = where + " \"" + std::string(name) + "\"";
    if (name.empty()) {
        throw GameError(where + " has no name");
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // Only the offset is named here, which keeps the control byte out of this message.
            throw GameError(where + " has a control byte in its name");
        }
        if (c == '/' || c == '\\') {
            throw GameError(shown + " is not a plain name");
        }
    }
    if (name.find("..") != std::string_view::npos) {
        throw GameError(shown + " is not a plain name");
    }
    const std::size_t dot = name.rfind('.');
    // A dot in first place, as in ".ogg", would leave an empty clip name.
    if (dot == std::string_view::npos || dot == 0) {
        throw GameError(shown + " does not end in .ogg or .wav");
    }
    // Only the last dot counts, so "a.b.ogg" is the clip "a.b".
    const std::string_view ending = name.substr(dot);
    if (TextUtil::equalsIgnoreAsciiCase(ending, ".ogg")) {
        return {std::string(name.substr(0, dot)), AudioKind::Ogg};
    }
    if (TextUtil::equalsIgnoreAsciiCase(ending, ".wav")) {
        return {std::string(name.substr(0, dot)), AudioKind::Wav};
    }
    throw GameError(shown + " does not end in .ogg or .wav");
}

bool holdsAudio(std::string_view bytes, AudioKind kind) {
    if (kind == AudioKind::Ogg) {
        return bytes.starts_with("OggS");
    }
    // The size test comes first because substr(8, 4) throws on fewer than 8 bytes. Bytes 4 to 7
    // hold the RIFF length and are not compared.
    return bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WAVE";
}

}  // namespace

MusicBundle MusicBundle::parse(std::string_view archive) {
    if (archive.size() > MAX_ARCHIVE_BYTES) {
        throw GameError("Music bundle of " + std::to_string(archive.size()) +
                        " bytes is over the bound of " + std::to_string(MAX_ARCHIVE_BYTES));
    }
    MusicBundle bundle;
    std::size_t total = 0;
    std::size_t offset = 0;
    bool ended = false;
    while (offset + BLOCK <= archive.size()) {
        const std::string_view header = archive.substr(offset, BLOCK);
        // Has to precede the checksum test, which a zero block fails because its checksum field
        // has no digits. The first zero block ends the walk, and whatever follows it is not read.
        if (allZero(header)) {
            ended = true;
            break;
        }
        const std::string where = at(offset);
        if (!checksumHolds(header)) {
            throw GameError(where + " has a damaged header (checksum)");
        }
        const std::string_view name = field(header, 0, NAME_FIELD);
        const std::string named = where + " \"" + std::string(name) + "\"";
        const char type = header[TYPE_OFFSET];
        // ustar marks a plain file with '0', older tar archives with NUL. Links, directories and
        // extension headers carry other types.
        if (type != '0' && type != '\0') {
            throw GameError(named + " is not a plain file");
        }
        // ustar joins prefix and name with a slash, so a filled prefix means a path even when the
        // name field looks plain.
        if (!field(header, PREFIX_OFFSET, PREFIX_FIELD).empty()) {
            throw GameError(named + " is not a plain name (it has a path prefix)");
        }
        const std::optional<std::size_t> size = octal(header.substr(SIZE_OFFSET, SIZE_FIELD));
        if (!size) {
            throw GameError(named + " has a damaged size");
        }
        auto [clip, kind] = clipName(name, where);
        if (*size > MAX_CLIP_BYTES) {
            throw GameError(named + " of " + std::to_string(*size) +
                            " bytes is over the bound of " + std::to_string(MAX_CLIP_BYTES));
        }
        // Each size has already passed MAX_CLIP_BYTES and the total is tested after every
        // addition, so the sum cannot overflow.
        total += *size;
        if (total > MAX_TOTAL_BYTES) {
            throw GameError(named + " takes the clips over the bound of " +
                            std::to_string(MAX_TOTAL_BYTES) + " bytes");
        }
        const std::size_t dataStart = offset + BLOCK;
        // The loop condition guarantees dataStart is within the archive, so this subtraction does
        // not wrap; adding the size to the offset is avoided.
        if (archive.size() - dataStart < *size) {
            throw GameError(named + " is cut short");
        }
        const std::string_view bytes = archive.substr(dataStart, *size);
        if (!holdsAudio(bytes, kind)) {
            throw GameError(named + " is not " + (kind == AudioKind::Ogg ? "OGG" : "WAV") +
                            " audio");
        }
        // Tested before inserting: the 257th entry fails here, even when it repeats a name.
        if (bundle.clips_.size() == MAX_CLIPS) {
            throw GameError(named + " is one clip more than the bound of " +
                            std::to_string(MAX_CLIPS));
        }
        if (!bundle.clips_.emplace(std::move(clip), std::string(bytes)).second) {
            throw GameError(named + " repeats a music name");
        }
        // Rounds the data up to whole blocks: 700 bytes take (700 + 511) / 512 = 2 blocks, so the
        // next header is 1024 bytes on. If the padding is missing, offset passes the archive's end
        // and the loop stops without ended set.
        offset = dataStart + (*size + BLOCK - 1) / BLOCK * BLOCK;
    }
    if (!ended) {
        throw GameError("Music bundle is cut short at byte " + std::to_string(offset) +
                        " (no end blocks)");
    }
    if (bundle.clips_.empty()) {
        throw GameError("Music bundle holds no clip");
    }
    return bundle;
}

// The map's transparent comparison looks the name up without building a string. The pointer refers
// into the map, so it must not be used after the bundle is destroyed.
const std::string* MusicBundle::clip(std::string_view musicName) const {
    const auto it = clips_.find(musicName);
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace inkvale
