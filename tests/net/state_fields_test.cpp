// A synced state's one field list: packed as one record a field in the list's
// order, read back keeping or refusing what does not match.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/state_fields.hpp"
#include "net/wire_error.hpp"

namespace {

struct Sample {
    float speed = 0.0f;
    int count = 0;
    std::uint8_t mode = 0;
    template <class F>
    void Fields(F& f) {
        f("speed", speed);
        f.template As<std::int32_t>("count", count);
        f("mode", mode);
    }
};

std::vector<std::uint8_t> Packed(const Sample& s) {
    VantorStream stream;
    PackStateFields(stream, s);
    return stream.ByteArray();
}

TEST(StateFields, EachFieldIsOneRecordInTheListsOrder) {
    // float 1.5 (key 9, 0x3FC00000 little-endian), int 7 (key 11), byte 3 (key 8).
    const std::vector<std::uint8_t> expected{9, 0x00, 0x00, 0xC0, 0x3F, 11, 7, 0, 0, 0, 8, 3};
    EXPECT_EQ(Packed(Sample{1.5f, 7, 3}), expected);
}

TEST(StateFields, AStateReadsBackWhatWasPacked) {
    VantorStream in(Packed(Sample{-2.25f, 40000, 200}));
    const Sample s = UnpackStateFields(in, Sample{}, StateRead::Refuse, "a sample's");
    EXPECT_EQ(s.speed, -2.25f);
    EXPECT_EQ(s.count, 40000);
    EXPECT_EQ(s.mode, 200);
}

TEST(StateFields, AMismatchKeepsTheFieldOrRefusesTheStateNamingIt) {
    // Records of other types where the speed and the mode stand, and the stream
    // ends before a field of a second sample would.
    VantorStream writer;
    writer.Serialize(std::int32_t{5});
    writer.Serialize(std::int32_t{6});
    writer.Serialize(true);
    const std::vector<std::uint8_t> bytes = writer.ByteArray();

    VantorStream keep(bytes);
    const Sample kept =
        UnpackStateFields(keep, Sample{8.0f, 1, 9}, StateRead::KeepOnMismatch, "a sample's");
    EXPECT_EQ(kept.speed, 8.0f);
    EXPECT_EQ(kept.count, 6);
    EXPECT_EQ(kept.mode, 9);
    const Sample missing =
        UnpackStateFields(keep, Sample{4.0f, 2, 1}, StateRead::KeepOnMismatch, "a sample's");
    EXPECT_EQ(missing.speed, 4.0f);
    EXPECT_EQ(missing.count, 2);

    VantorStream refuse(bytes);
    try {
        UnpackStateFields(refuse, Sample{}, StateRead::Refuse, "a sample's");
        FAIL() << "a state with a mismatched field was taken";
    } catch (const WireError& e) {
        EXPECT_NE(std::string(e.what()).find("a sample's state record holds no speed"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
