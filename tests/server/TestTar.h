#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace inkvale::test {

// Writes ustar archives for the music bundle tests, faults included on request.
class TestTar {
public:
    // One entry; `declaredSize` overrides the size field (for entries that lie about it).
    TestTar& add(std::string_view name, std::string_view bytes, char type = '0',
                 long declaredSize = -1, bool breakChecksum = false) {
        std::string header(512, '\0');
        header.replace(0, std::min<std::size_t>(name.size(), 100), name.substr(0, 100));
        put(header, 100, "0000644");
        put(header, 108, "0000000");
        put(header, 116, "0000000");
        char size[13];
        std::snprintf(
            size, sizeof(size), "%011lo",
            static_cast<unsigned long>(declaredSize >= 0 ? static_cast<unsigned long>(declaredSize)
                                                         : bytes.size()));
        put(header, 124, size);
        put(header, 136, "00000000000");
        header[156] = type;
        put(header, 257, "ustar");
        put(header, 263, "00");
        header.replace(148, 8, 8, ' ');
        unsigned long sum = 0;
        for (const char c : header) {
            sum += static_cast<unsigned char>(c);
        }
        if (breakChecksum) {
            ++sum;
        }
        char checksum[8];
        std::snprintf(checksum, sizeof(checksum), "%06lo", sum);
        header.replace(148, 7, checksum, 7);
        archive_ += header;
        archive_ += bytes;
        archive_.append((512 - bytes.size() % 512) % 512, '\0');
        return *this;
    }
    // The archive with its two end blocks.
    [[nodiscard]] std::string finish() const { return archive_ + std::string(1024, '\0'); }
    // Without the end blocks, as a cut download would be.
    [[nodiscard]] const std::string& unfinished() const { return archive_; }

    static std::string ogg(std::string_view payload) { return "OggS" + std::string(payload); }
    static std::string wav(std::string_view payload) {
        return std::string("RIFF\x24\x00\x00\x00WAVE", 12) + std::string(payload);
    }

private:
    static void put(std::string& header, std::size_t offset, std::string_view text) {
        header.replace(offset, text.size(), text);
    }

    std::string archive_;
};

}  // namespace inkvale::test
