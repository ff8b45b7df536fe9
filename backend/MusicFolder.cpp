#include "MusicFolder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <utility>

#include "BackendError.h"

namespace inkvale::backend {

namespace {

constexpr std::size_t BLOCK = 512;
// The name field of a ustar header holds 100 bytes; the game reads no prefix field.
constexpr std::size_t MAX_NAME_BYTES = 99;

bool endsWithIgnoreCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) {
        return false;
    }
    const std::string_view tail = text.substr(text.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(), [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

// Why the game would refuse this clip, or empty.
std::string clipProblem(std::string_view name, std::string_view bytes) {
    if (name.size() > MAX_NAME_BYTES) {
        return "its name is longer than " + std::to_string(MAX_NAME_BYTES) + " bytes";
    }
    if (name == ".." || name.find("..") != std::string_view::npos) {
        return "its name holds \"..\"";
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '\\') {
            return "its name holds a control byte or a backslash";
        }
    }
    if (bytes.size() > MusicFolder::MAX_CLIP_BYTES) {
        return "it is larger than " + std::to_string(MusicFolder::MAX_CLIP_BYTES) + " bytes";
    }
    if (endsWithIgnoreCase(name, ".ogg")) {
        return bytes.starts_with("OggS") ? "" : "it does not start as an OGG file (\"OggS\")";
    }
    if (endsWithIgnoreCase(name, ".wav")) {
        const bool wave =
            bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WAVE";
        return wave ? "" : "it does not start as a WAV file (\"RIFF....WAVE\")";
    }
    return "it is neither .ogg nor .wav";
}

void writeOctal(char* field, std::size_t width, std::uint64_t value) {
    // width - 1 digits and a NUL, as tar writes them.
    std::snprintf(field, width, "%0*llo", static_cast<int>(width - 1),
                  static_cast<unsigned long long>(value));
}

void appendEntry(std::string& archive, std::string_view name, std::string_view bytes) {
    std::array<char, BLOCK> header{};
    std::copy(name.begin(), name.end(), header.begin());
    writeOctal(&header[100], 8, 0644);
    writeOctal(&header[108], 8, 0);
    writeOctal(&header[116], 8, 0);
    writeOctal(&header[124], 12, bytes.size());
    writeOctal(&header[136], 12, 0);
    header[156] = '0';
    constexpr std::string_view MAGIC = "ustar";
    std::copy(MAGIC.begin(), MAGIC.end(), &header[257]);
    header[263] = '0';
    header[264] = '0';
    // The checksum is summed with its own field read as spaces.
    std::fill(&header[148], &header[156], ' ');
    unsigned sum = 0;
    for (const char c : header) {
        sum += static_cast<unsigned char>(c);
    }
    std::snprintf(&header[148], 8, "%06o", sum);
    header[155] = ' ';
    archive.append(header.data(), header.size());
    archive.append(bytes);
    archive.append((BLOCK - bytes.size() % BLOCK) % BLOCK, '\0');
}

}  // namespace

MusicFolder::MusicFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

MusicFolder::Bundle MusicFolder::pack() const {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder_, error);
    if (error) {
        throw BackendError("Can't read the music folder " + folder_.string() + ": " +
                           error.message());
    }
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::directory_entry& entry : entries) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    Bundle bundle;
    std::size_t total = 0;
    // The game knows a clip by its name without the ending: "forest.ogg" and "forest.wav"
    // would be one name twice.
    std::set<std::string> musicNames;
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        const auto leaveOut = [&](const std::string& why) {
            std::string line = name;
            line += ": ";
            line += why;
            bundle.leftOut.push_back(std::move(line));
        };
        // Links are not followed: only what lies in the folder itself is served.
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) {
            leaveOut("not a plain file");
            continue;
        }
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (error || size > MAX_CLIP_BYTES) {
            leaveOut(error ? "can't read its size"
                           : "it is larger than " + std::to_string(MAX_CLIP_BYTES) + " bytes");
            continue;
        }
        std::ifstream stream(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(stream)),
                          std::istreambuf_iterator<char>());
        if (!stream.good() && !stream.eof()) {
            leaveOut("can't read it");
            continue;
        }
        if (const std::string problem = clipProblem(name, bytes); !problem.empty()) {
            leaveOut(problem);
            continue;
        }
        const std::string musicName = name.substr(0, name.size() - 4);
        if (musicNames.contains(musicName)) {
            leaveOut("another clip is already named \"" + musicName + "\"");
            continue;
        }
        if (bundle.clips == MAX_CLIPS) {
            leaveOut("the bundle already holds " + std::to_string(MAX_CLIPS) + " clips");
            continue;
        }
        if (total + bytes.size() > MAX_TOTAL_BYTES) {
            leaveOut("the clips before it fill the bundle's " + std::to_string(MAX_TOTAL_BYTES) +
                     " bytes");
            continue;
        }
        musicNames.insert(musicName);
        total += bytes.size();
        appendEntry(bundle.archive, name, bytes);
        ++bundle.clips;
    }
    if (bundle.clips > 0) {
        bundle.archive.append(2 * BLOCK, '\0');
    }
    return bundle;
}

}  // namespace inkvale::backend
