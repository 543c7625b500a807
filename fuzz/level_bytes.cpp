// Feeds arbitrary bytes to the level file reader (the raw record after its magic,
// or LZF-compressed XML). Any input must end in a whole level or an error; a
// level that loads is written back as compressed XML and must read back the same.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "engine/storage/codecs.hpp"
#include "fuzz_support.hpp"
#include "map/level_file.hpp"
#include "map/map_data.hpp"
#include "persistence/file_io.hpp"
#include "persistence/level_xml.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<MapData> level;
    try {
        level = FileIO::LoadLevelBytes(std::span(data, size));
    } catch (const std::exception&) {
        return 0;
    }
    const engine::Bytes again = engine::codec::LzfCompress(persistence::MapDataToXml(*level));
    std::unique_ptr<MapData> back;
    try {
        back = FileIO::LoadLevelBytes(again);
    } catch (const std::exception& e) {
        fuzz::Fail(std::string("a level written back is refused: ") + e.what());
    }
    if (LevelFile::Encode(*back) != LevelFile::Encode(*level))
        fuzz::Fail("a level written back reads back otherwise");
    return 0;
}
