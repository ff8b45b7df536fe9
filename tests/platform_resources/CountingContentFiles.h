#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ContentFiles.h"

namespace inkvale::test {

// Passes every call on to other content files and counts them per path, so a test can see
// that a resource was read once however often it was asked for, and that a refused path
// never reached the content at all.
class CountingContentFiles final : public ContentFiles {
public:
    explicit CountingContentFiles(const ContentFiles& inner) : inner_(inner) {}

    [[nodiscard]] std::string readFile(std::string_view relativePath) const override {
        ++reads_[std::string(relativePath)];
        ++calls_;
        return inner_.readFile(relativePath);
    }
    [[nodiscard]] bool directoryExists(std::string_view relativePath) const override {
        ++calls_;
        return inner_.directoryExists(relativePath);
    }
    [[nodiscard]] std::vector<std::string> listDirectory(
        std::string_view relativePath) const override {
        ++listings_[std::string(relativePath)];
        ++calls_;
        return inner_.listDirectory(relativePath);
    }

    [[nodiscard]] int reads(const std::string& path) const { return countOf(reads_, path); }
    [[nodiscard]] int listings(const std::string& path) const { return countOf(listings_, path); }
    [[nodiscard]] int totalReads() const {
        int total = 0;
        for (const auto& entry : reads_) {
            total += entry.second;
        }
        return total;
    }
    // Every call of any kind.
    [[nodiscard]] int calls() const { return calls_; }

private:
    static int countOf(const std::map<std::string, int>& counts, const std::string& path) {
        const auto it = counts.find(path);
        return it == counts.end() ? 0 : it->second;
    }

    const ContentFiles& inner_;
    mutable std::map<std::string, int> reads_;
    mutable std::map<std::string, int> listings_;
    mutable int calls_ = 0;
};

}  // namespace inkvale::test
