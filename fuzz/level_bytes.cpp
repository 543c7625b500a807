// Feeds arbitrary bytes to the level file reader (the raw record after its magic,
// or LZF-compressed XML). Any input must end in a whole level or an error. A
// level that loads is written as compressed XML and read again, twice: the two
// must agree (the first pass may settle what the XML cannot tell apart: a text
// without a value and the record's default text, a float that is not a number).

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "engine/storage/codecs.hpp"
#include "fuzz_support.hpp"
#include "map/map_data.hpp"
#include "persistence/file_io.hpp"
#include "persistence/level_xml.hpp"

namespace {
std::unique_ptr<MapData> ThroughXml(const MapData& level) {
    const engine::Bytes packed = engine::codec::LzfCompress(persistence::MapDataToXml(level));
    try {
        return FileIO::LoadLevelBytes(packed);
    } catch (const std::exception& e) {
        fuzz::Fail(std::string("a level written back is refused: ") + e.what());
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<MapData> level;
    try {
        level = FileIO::LoadLevelBytes(std::span(data, size));
    } catch (const std::exception&) {
        return 0;
    }
    const std::unique_ptr<MapData> once = ThroughXml(*level);
    const std::unique_ptr<MapData> twice = ThroughXml(*once);
    if (persistence::MapDataToXml(*twice) != persistence::MapDataToXml(*once))
        fuzz::Fail("a level written back reads back otherwise");
    return 0;
}
