/*
 * Wraps another decoder with a folder of finished pixel files. A request for a large vector sprite
 * becomes a key text whose hash names the file, and the file is believed only when the whole key
 * stored inside it matches. Otherwise the wrapped decoder runs and its pixels are written for next
 * time. A failed write is reported, at most once, and the decoded picture is still returned.
 */
#include "platform/sdl/RasterCacheDecoder.h"

#include <array>
#include <cstring>
#include <fstream>
#include <iostream>
#include <system_error>
#include <utility>

namespace inkvale {

namespace {

// Written first in every entry; a file that does not start so is not ours.
constexpr std::array<char, 8> MAGIC{'I', 'N', 'K', 'R', 'A', 'S', 'T', '1'};

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

std::string hex(std::uint64_t value) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text(16, '0');
    // Filled from the right, one digit per four bits, so leading zeros stay and the text is 16
    // digits long: 0x1F gives fourteen zeros and then 1f.
    for (int i = 15; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = DIGITS[value & 0xFU];
        value >>= 4U;
    }
    return text;
}

// What an entry must say about itself to be the sprite at that size: its file, the hash
// and length of its bytes and the size asked.
std::string keyOf(const SpriteResource& sprite, int width, int height) {
    return sprite.file + '\n' + hex(fnv1a(sprite.bytes)) + '\n' +
           std::to_string(sprite.bytes.size()) + '\n' + std::to_string(width) + 'x' +
           std::to_string(height);
}

template <class T>
void put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof(value));
}

template <class T>
bool get(std::ifstream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof(value)));
}

}  // namespace

RasterCacheDecoder::RasterCacheDecoder(ImageDecoder& decoder, std::filesystem::path folder)
    : decoder_(decoder), folder_(std::move(folder)) {}

ImageDecoder::Size RasterCacheDecoder::naturalSize(const SpriteResource& sprite) {
    return decoder_.naturalSize(sprite);
}

std::filesystem::path RasterCacheDecoder::entryPath(const SpriteResource& sprite, int width,
                                                    int height) const {
    return folder_ / (hex(fnv1a(keyOf(sprite, width, height))) + ".raster");
}

DecodedImage RasterCacheDecoder::decode(const SpriteResource& sprite, int width, int height) {
    // Multiplied in 64 bits so the product cannot overflow an int. 1080 x 1920 is 2,073,600 pixels
    // and is kept; 500 x 500 is 250,000, under the limit of 262,144, and goes straight through, as
    // does 0 x 0 for the natural size.
    const bool kept = sprite.format == SpriteFormat::Svg &&
                      static_cast<std::int64_t>(width) * height >= MIN_PIXELS;
    if (!kept) {
        return decoder_.decode(sprite, width, height);
    }
    const std::string key = keyOf(sprite, width, height);
    const std::filesystem::path entry = entryPath(sprite, width, height);
    DecodedImage image;
    if (read(entry, key, image)) {
        ++hits_;
        return image;
    }
    image = decoder_.decode(sprite, width, height);
    write(entry, key, image);
    return image;
}

bool RasterCacheDecoder::read(const std::filesystem::path& entry, const std::string& key,
                              DecodedImage& image) const {
    std::ifstream in(entry, std::ios::binary);
    if (!in) {
        return false;
    }
    std::array<char, MAGIC.size()> magic{};
    std::uint32_t keyLength = 0;
    // The length is compared before the key is read, so a damaged length cannot ask for a huge
    // string.
    if (!in.read(magic.data(), magic.size()) || magic != MAGIC || !get(in, keyLength) ||
        keyLength != key.size()) {
        return false;
    }
    std::string storedKey(keyLength, '\0');
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The bounds are checked before the buffer is sized; at 16384 each way it takes 1 GiB at most.
    if (!in.read(storedKey.data(), keyLength) || storedKey != key || !get(in, width) ||
        !get(in, height) || width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        return false;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height) * 4U);
    // A short file fails the read and a long one fails the peek, so the length has to match
    // exactly. The caller's image stays untouched until both have passed.
    if (!in.read(reinterpret_cast<char*>(rgba.data()), static_cast<std::streamsize>(rgba.size())) ||
        in.peek() != std::ifstream::traits_type::eof()) {
        return false;
    }
    image.width = width;
    image.height = height;
    image.rgba = std::move(rgba);
    return true;
}

void RasterCacheDecoder::write(const std::filesystem::path& entry, const std::string& key,
                               const DecodedImage& image) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // Written beside and renamed into place, so a reader never sees half an entry.
    const std::filesystem::path part = entry.string() + ".part";
    {
        // The inner block closes the stream, writing out what is still buffered, before the file
        // is renamed.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(MAGIC.data(), MAGIC.size());
            put(out, static_cast<std::uint32_t>(key.size()));
            out.write(key.data(), static_cast<std::streamsize>(key.size()));
            put(out, static_cast<std::int32_t>(image.width));
            put(out, static_cast<std::int32_t>(image.height));
            out.write(reinterpret_cast<const char*>(image.rgba.data()),
                      static_cast<std::streamsize>(image.rgba.size()));
        }
        if (!out) {
            std::filesystem::remove(part, error);
            report("Cannot write the picture cache entry " + part.string() +
                   "; pictures are rasterised every time");
            return;
        }
    }
    std::filesystem::rename(part, entry, error);
    if (error) {
        // Taken first, because the remove below reuses error and would overwrite the reason.
        const std::string why = error.message();
        std::filesystem::remove(part, error);
        report("Cannot put the picture cache entry " + entry.string() + " in place: " + why);
        return;
    }
    ++writes_;
}

void RasterCacheDecoder::report(const std::string& line) {
    // exchange sets the flag and returns its old value, so the first call goes on and later ones
    // stop here.
    if (std::exchange(reported_, true)) {
        return;
    }
    if (onError_) {
        onError_(line);
    } else {
        std::cerr << line << '\n';
    }
}

}  // namespace inkvale
