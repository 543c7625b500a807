// Feeds arbitrary text to the sprite-sheet index reader as an index.json. Any
// input must end in an index or a runtime_error naming the file; an index that
// loads is written out again and must read back the same.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "engine/render/sprite_sheet_index.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SpriteSheetIndex index;
    try {
        index = engine::SpriteSheetIndex::Parse(fuzz::Text(data, size), "art/index.json");
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::string again = engine::SpriteSheetIndex::ToJson(index.sheets());
    try {
        auto back = engine::SpriteSheetIndex::Parse(again, "art/index.json");
        if (engine::SpriteSheetIndex::ToJson(back.sheets()) != again)
            fuzz::Fail("an index written again reads back otherwise");
    } catch (const std::runtime_error& e) {
        fuzz::Fail(std::string("an index written again is refused: ") + e.what());
    }
    return 0;
}
