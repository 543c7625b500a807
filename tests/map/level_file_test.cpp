// Level files: whole records or a clear error naming the file, never half a record.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/engine.hpp"
#include "map/campaign.hpp"
#include "map/level_file.hpp"
#include "map/level_record_error.hpp"
#include "map/map_data.hpp"
#include "record_test_support.hpp"
#include "test_support.hpp"

namespace {

// A small level with something in each part the tests damage: a 4 x 3 grid with an earth floor, a
// doodad with a tag, a trigger and a list with one forced hero.
MapData SmallLevel() {
    MapData record(4, 3);
    for (int c = 0; c < 4; ++c) (*record.foregroundBlocks)(c, 0) = TerrainType::Earth;
    auto doodad = std::make_shared<DoodadInfo>(GridPoint::New(1, 1), DoodadType::Mook);
    doodad->tag = "guard";
    record.DoodadList().push_back(doodad);
    record.TriggerList().push_back(std::make_shared<TriggerInfo>());
    record.forcedVeks = std::vector<HeroType>{HeroType::Random};
    return record;
}

// Gives the refusal's text, or "" when the bytes decode. Only LevelFileError is caught, so an
// exception of another type leaves the helper and fails the test that called it.
std::string ErrorOf(const std::string& bytes, const std::string& name = "test.bytes") {
    try {
        LevelFile::Decode(bytes, name);
    } catch (const LevelFileError& e) {
        return e.what();
    }
    return "";
}

// Replaces four bytes at `offset` with a little-endian int.
std::string WithInt(std::string bytes, std::size_t offset, std::int32_t value) {
    std::string le(4, '\0');
    // Lowest byte first: 400 is 0x190 and becomes 90 01 00 00. The cast to unsigned makes -1 come
    // out as four FF bytes.
    for (int i = 0; i < 4; ++i)
        le[static_cast<std::size_t>(i)] =
            static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes.replace(offset, 4, le);
}

// Offsets inside a level file: the magic, then the record.
constexpr std::size_t kWidthAt = 4 + 81 + 4 + 7 * 4;
// The sums count bytes, which puts the width at 117 and the height at 121. The tests below
// overwrite bytes at these places, so a change to the layout before the grid has to be carried
// over here.
constexpr std::size_t kHeightAt = kWidthAt + 4;

}  // namespace

TEST(LevelFile, WritesAndReadsAFile) {
    testing_support::TempFolder folder;
    MapData record = SmallLevel();
    LevelFile::Write(folder / "small.bytes", record);
    auto back = LevelFile::Read(folder / "small.bytes");
    ASSERT_NE(back, nullptr);
    // Comparing the encodings covers whatever the format stores, without a comparison for each
    // field.
    EXPECT_EQ(LevelFile::Encode(*back), LevelFile::Encode(record));
    EXPECT_EQ(LevelFile::Encode(record).substr(0, 4), map_test::Hex("4A0A7F90"));
}

TEST(LevelFile, EveryTruncationIsRefusedWithTheFileName) {
    std::string bytes = LevelFile::Encode(SmallLevel());
    // Starts at 0, the empty file, and stops one byte short of the whole, which would load.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        std::string message = ErrorOf(bytes.substr(0, length), "levels/cut.bytes");
        EXPECT_NE(message.find("'levels/cut.bytes'"), std::string::npos) << length;
        // Either the data ends inside a value, or a size read before the end no
        // longer fits in what is left.
        bool told = message.find("cut short") != std::string::npos ||
                    message.find("does not fit") != std::string::npos;
        EXPECT_TRUE(told) << length << ": " << message;
    }
}

TEST(LevelFile, OversizedAndGarbledDataIsRefusedBeforeAllocating) {
    const std::string bytes = LevelFile::Encode(SmallLevel());
    struct Case {
        const char* what;
        std::string data;
        const char* expected;
    };
    // Behind the height come two layers of one byte per cell, 2 * 4 * 3 = 24 bytes, so the trigger
    // count starts at 149.
    const std::size_t cellsEnd = kHeightAt + 4 + 2 * 4 * 3;
    // The huge grid has 2^60 cells, a product that is 0 in 32 bits, so the size has to be worked
    // out in a wider type to be refused. A width of 400 is within the largest level allowed, but
    // its 2 * 400 * 3 = 2400 cell bytes are more than the file holds.
    const Case cases[] = {
        {"wrong magic", "XXXX" + bytes.substr(4),
         "is not a level file (it starts with 0x58585858)"},
        {"negative width", WithInt(bytes, kWidthAt, -1), "is negative"},
        {"huge grid", WithInt(WithInt(bytes, kWidthAt, 1 << 30), kHeightAt, 1 << 30),
         "does not fit"},
        {"grid larger than the file", WithInt(bytes, kWidthAt, 400), "does not fit"},
        {"huge trigger count", WithInt(bytes, cellsEnd, 0x7FFFFFFF), "trigger count"},
        {"negative trigger count", WithInt(bytes, cellsEnd, -5), "negative trigger count"},
        {"bytes after the record", bytes + "junk", "4 bytes follow the level record"},
    };
    for (const auto& c : cases) {
        std::string message = ErrorOf(c.data);
        EXPECT_NE(message.find("Level file 'test.bytes'"), std::string::npos) << c.what;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }
}

// Whole, readable levels larger than any level the game makes are refused.
TEST(LevelFile, GridsBeyondTheLargestLevelAreRefused) {
    struct Case {
        int w, h;
        bool refused;
    } cases[] = {{1024, 256, false}, {1025, 1, true}, {1, 257, true}, {2048, 256, true}};
    // The limit is on each side, not on the area: 1025 x 1 has few cells and is still refused,
    // while 1024 x 256 exactly passes. The records are whole, so the check that the grid fits the
    // data cannot be what refuses them.
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.w) + " x " + std::to_string(k.h));
        const std::string message = ErrorOf(LevelFile::Encode(MapData(k.w, k.h)), "big.bytes");
        if (!k.refused) {
            EXPECT_EQ(message, "");
            continue;
        }
        EXPECT_NE(message.find("Level file 'big.bytes' is too large"), std::string::npos)
            << message;
        EXPECT_NE(message.find("at most 1024 x 256"), std::string::npos) << message;
    }
}

TEST(LevelFile, HugeCountsInsideRecordsAreBounded) {
    // A doodad count, a string length and an action count far beyond the data.
    MapData record(1, 1);
    record.DoodadList().push_back(std::make_shared<DoodadInfo>(GridPoint::New(), DoodadType::Mook));
    std::string bytes = LevelFile::Encode(record);
    // In a 1 x 1 level the height is followed by two cell bytes and the four-byte trigger count,
    // so the doodad count is at 121 + 4 + 2 + 4 = 131.
    std::size_t doodadCountAt = kHeightAt + 4 + 2 + 4;
    EXPECT_NE(ErrorOf(WithInt(bytes, doodadCountAt, 100000000)).find("doodad count"),
              std::string::npos);
    // The doodad's tag: present, with a length of about 2^28 bytes.
    std::string tagged = bytes;
    // The tag begins 13 bytes into the doodad. Its single byte for "no string" is swapped for a
    // presence byte and a four-byte length, seven bits to a byte, so the data grows by four bytes.
    std::size_t tagAt = doodadCountAt + 4 + 13;
    tagged.replace(tagAt, 1, map_test::Hex("01 FFFFFF7F"));
    EXPECT_NE(ErrorOf(tagged).find("cut short"), std::string::npos);

    // A trigger action count far beyond the data.
    MapData withTrigger(1, 1);
    withTrigger.TriggerList().push_back(std::make_shared<TriggerInfo>());
    std::string triggered = LevelFile::Encode(withTrigger);
    // Same start as the doodad count above, but here it is the place of the first trigger, whose
    // action count comes 42 bytes in.
    std::size_t actionCountAt = kHeightAt + 4 + 2 + 4 + 42;
    EXPECT_NE(ErrorOf(WithInt(triggered, actionCountAt, 100000000)).find("trigger action count"),
              std::string::npos)
        << ErrorOf(WithInt(triggered, actionCountAt, 100000000));
}

TEST(LevelFile, CampaignLevelCountIsBounded) {
    Campaign campaign;
    std::string bytes = map_test::Write(campaign);
    // With no levels in the campaign the level count is the last thing written, so it is found
    // from the end.
    bytes = WithInt(bytes, bytes.size() - 4, 50000000);
    Campaign back;
    EXPECT_THROW(map_test::Read(back, bytes), LevelRecordError);
    // The failed read must also leave the campaign empty, not resized to the count it was given.
    EXPECT_EQ(back.Length(), 0);
}

// Read throws for a file it cannot use, while TryRead returns null and puts the same kind of
// message on the console. The capture has to be running before TryRead is called to see it.
TEST(LevelFile, MissingFileAndTryReadWarn) {
    testing_support::TempFolder folder;
    try {
        LevelFile::Read(folder / "none.bytes");
        FAIL();
    } catch (const LevelFileError& e) {
        EXPECT_NE(std::string(e.what()).find("none.bytes' cannot be opened"), std::string::npos);
    }
    { std::ofstream(folder / "bad.bytes") << "garbage!"; }
    engine::Engine engine;
    engine::Engine::Scope scope(engine);
    engine::ConsoleCapture capture;
    EXPECT_EQ(LevelFile::TryRead(folder / "bad.bytes"), nullptr);
    EXPECT_TRUE(capture.Contains("bad.bytes' is not a level file"));
}

// Every single damaged byte of a real level either still reads as a whole record
// or is refused with a level file error; nothing else escapes and nothing crashes.
TEST(LevelFile, DamagedBytesAreReadWholeOrRefused) {
    MapData record = SmallLevel();
    auto trigger = std::make_shared<TriggerInfo>();
    trigger->name = "gate";
    trigger->actions->push_back(std::make_shared<ZandrelBombardmentActionInfo>());
    // Hanging the trigger on the doodad takes the damage into nested records as well: doodad,
    // trigger, name and action.
    record.DoodadList()[0]->triggerInfo = trigger;
    const std::string bytes = LevelFile::Encode(record);
    int refused = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The values cover both ends of a byte and both sides of its top bit. Where one equals the
        // byte already there, the file is unchanged and simply loads.
        for (unsigned char value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            std::string damaged = bytes;
            damaged[i] = static_cast<char>(value);
            try {
                auto back = LevelFile::Decode(damaged, "damaged.bytes");
                EXPECT_NE(back, nullptr);
            } catch (const LevelFileError& e) {
                ++refused;
                EXPECT_NE(std::string(e.what()).find("'damaged.bytes'"), std::string::npos);
            }
        }
    }
    // Without this the test would also pass if decoding accepted everything; a changed byte in the
    // magic alone must give refusals.
    EXPECT_GT(refused, 0);
}
