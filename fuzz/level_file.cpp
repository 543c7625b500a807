// Feeds arbitrary bytes to the level file reader as a player's level file. Any
// input must end in a whole record or a LevelFileError, never in a crash, a
// hang or unbounded memory; a record that loads is written back and must read
// back the same.

#include <cstddef>
#include <cstdint>

#include "fuzz_support.hpp"
#include "map/level_file.hpp"
#include "map/map_data.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<MapData> record;
    try {
        record = LevelFile::Decode(fuzz::Text(data, size), "fuzz.bytes");
    } catch (const LevelFileError&) {
        return 0;
    }
    const std::string again = LevelFile::Encode(*record);
    try {
        if (LevelFile::Encode(*LevelFile::Decode(again, "again.bytes")) != again)
            fuzz::Fail("a level written back reads back otherwise");
    } catch (const LevelFileError& e) {
        fuzz::Fail(std::string("a level written back is refused: ") + e.what());
    }
    return 0;
}
