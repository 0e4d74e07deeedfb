/*
 * Points the engine's persistent data path at a newly made directory for the life of one object
 * and deletes that directory at the end. The store is static, so its loaded contents are dropped
 * on both sides, and a test must create the folder before it touches PlayerPrefs. The helpers
 * read, write and list the files directly, past the store, so a test flushes before it looks for
 * its changes.
 */
#pragma once
// A fresh persistent data folder for one test, with the store unloaded before and after so
// each test starts from what is on disk.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "persistence/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SafeFile.h"

class TempDataFolder {
public:
    TempDataFolder() {
        // mkdtemp replaces the six trailing X characters in place, so it needs a writable string,
        // and path_ is taken from that string only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "bubblegrove-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        engine::Device::SetPersistentDataPath(path_);
        Utilities::PlayerPrefs::Unload();
    }
    ~TempDataFolder() {
        Utilities::PlayerPrefs::Unload();
        engine::SafeFile::ClearFaults();
        // The overload with an error code keeps remove_all from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path File(std::string_view name) const { return path_ / name; }
    bool Exists(std::string_view name) const { return std::filesystem::exists(File(name)); }

    std::optional<std::string> Read(std::string_view name) const {
        std::ifstream in(File(name), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void Write(std::string_view name, std::string_view contents) const {
        std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }

    /// The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.insert(entry.path().filename().string());
        return {names.begin(), names.end()};
    }

    /// The entries of a plain save text, whatever their order.
    static std::multiset<std::string> Entries(std::string_view text) {
        std::multiset<std::string> entries;
        // Without this an empty text would give one empty entry instead of none.
        if (text.empty()) return entries;
        for (std::size_t start = 0;;) {
            const std::size_t found = text.find(" ; ", start);
            // "a : 1 ; b : 2" has its separator at 5: the first entry is characters 0 to 4, the
            // next starts at 8 and, with no further separator, runs to the end.
            entries.emplace(text.substr(start, found == std::string_view::npos ? found : found - start));
            if (found == std::string_view::npos) return entries;
            start = found + 3;
        }
    }

    static constexpr std::string_view PLAIN = "PlayerPrefs.txt";
    static constexpr std::string_view SECURE = "AdvancedPlayerPrefs.txt";

private:
    std::filesystem::path path_;
};
