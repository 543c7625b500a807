/*
 * Turns level records into bytes and back, and moves those bytes to and from disk. Read checks the
 * file's size, loads it and hands the bytes to Decode, which checks the magic, the record and the
 * end of the data. Failures found on the way become a LevelFileError with the file's name in it.
 */
#include "map/level_file.hpp"

#include <sstream>

#include "core/framework_errors.hpp"
#include "engine/console/console.hpp"
#include "engine/storage/safe_file.hpp"
#include "map/level_record_error.hpp"
#include "map/map_data.hpp"
#include "map/record_io.hpp"

namespace {

// Takes four bits at a time from the top, so there are always eight digits: 0x4A gives 0x0000004A.
std::string Hex(std::uint32_t v) {
    static const char* digits = "0123456789ABCDEF";
    std::string s = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) s += digits[(v >> shift) & 0xF];
    return s;
}

}  // namespace

std::unique_ptr<MapData> LevelFile::Decode(const std::string& bytes, const std::string& name) {
    auto fail = [&](const std::string& why) -> LevelFileError {
        return LevelFileError("Level file '" + name + "' " + why);
    };
    if (bytes.size() > kMaxBytes)
        throw fail("is too large (" + std::to_string(bytes.size()) + " bytes)");
    // Four bytes are the magic alone; a shorter input could not even be told apart by kind.
    if (bytes.size() < 4) throw fail("is cut short: it has no level record");
    BytesInputStream in(bytes);
    LevelRecordReader reader(in);
    std::uint32_t magic = reader.ReadUInt32();
    if (magic != kMagic) throw fail("is not a level file (it starts with " + Hex(magic) + ")");
    auto record = std::make_unique<MapData>();
    // The reader's own errors don't know the file, so they are rethrown with its name. The
    // half-filled record is freed on the way out.
    try {
        record->Deserialize(reader);
    } catch (const Corvane::EndOfStreamError&) {
        throw fail("is cut short: the level record ends early");
    } catch (const LevelRecordTooLarge& e) {
        throw fail(std::string("is too large: ") + e.what());
    } catch (const LevelRecordError& e) {
        throw fail(std::string("is damaged: ") + e.what());
    } catch (const Corvane::FormatError& e) {
        throw fail(std::string("is damaged: ") + e.what());
    }
    if (std::size_t left = reader.Remaining(); left > 0)
        throw fail("is damaged: " + std::to_string(left) + " bytes follow the level record");
    return record;
}

std::unique_ptr<MapData> LevelFile::Read(const std::filesystem::path& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) throw LevelFileError("Level file '" + path.string() + "' cannot be opened");
    // Checked before loading, so an oversized file is never read into memory.
    if (size > kMaxBytes)
        throw LevelFileError("Level file '" + path.string() + "' is too large (" +
                             std::to_string(size) + " bytes)");
    std::optional<std::string> text;
    // A throw and an empty result both leave text unset and end in the same error.
    try {
        text = engine::ReadFileText(path);
    } catch (const std::exception&) {
    }
    if (!text) throw LevelFileError("Level file '" + path.string() + "' cannot be opened");
    return Decode(*text, path.string());
}

std::unique_ptr<MapData> LevelFile::TryRead(const std::filesystem::path& path) {
    try {
        // Only LevelFileError becomes null; other exceptions, such as running out of memory, still
        // reach the caller.
        return Read(path);
    } catch (const LevelFileError& e) {
        engine::Console::LogWarning(e.what());
        return nullptr;
    }
}

std::string LevelFile::Encode(const MapData& record) {
    std::ostringstream out;
    LevelRecordWriter writer(out);
    // The magic goes first because Decode reads it before the record.
    writer.WriteUInt32(kMagic);
    record.Serialize(writer);
    return std::move(out).str();
}

void LevelFile::Write(const std::filesystem::path& path, const MapData& record) {
    // Encoding finishes before the disk is touched, so a failure in it leaves the old file alone.
    std::string bytes = Encode(record);
    engine::WriteFileSafely(path, bytes);
}
