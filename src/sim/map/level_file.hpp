#pragma once
// Level files in the game's own binary form: the 32-bit little-endian magic
// 0x907F0A4A followed by the level record, nothing after it. Reading either gives
// a whole record or nothing, with an error that names the file.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class MapData;

class LevelFileError : public std::runtime_error {
  public:
    explicit LevelFileError(const std::string& message) : std::runtime_error(message) {}
};

class LevelFile {
  public:
    static constexpr std::uint32_t kMagic = 0x907F0A4Au;
    // Far above any real level (a 1024 x 1024 level is 2 MiB of cells).
    static constexpr std::uintmax_t kMaxBytes = 64u * 1024u * 1024u;

    // The record of the file; LevelFileError naming the file when it cannot be
    // opened or is truncated, oversized or garbled.
    static std::unique_ptr<MapData> Read(const std::filesystem::path& path);
    // The record of these bytes; `name` is what the error messages call them.
    static std::unique_ptr<MapData> Decode(const std::string& bytes, const std::string& name);
    // As Read, but logs the error as a warning and returns null.
    static std::unique_ptr<MapData> TryRead(const std::filesystem::path& path);

    static std::string Encode(const MapData& record);
    // Writes safely: an error part-way leaves any earlier file whole.
    static void Write(const std::filesystem::path& path, const MapData& record);
};
