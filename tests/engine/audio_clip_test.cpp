/*
 * Turns clips into WAV bytes and back, decodes an Ogg Vorbis fixture, and feeds FromBytes data it
 * must refuse. The caller passes no format, so the bytes themselves decide how they are read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "test_support.hpp"

using namespace engine;

TEST(AudioClip, WavRoundTripKeepsSamplesRateAndChannels) {
    auto clip = AudioClip::Create("beep", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f}, 2, 22050);
    auto bytes = clip->ToWav();
    auto back = AudioClip::FromBytes("beep", bytes);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 22050);
    // Samples are counted per channel: six interleaved values in two channels make 3, which last
    // 3/22050 s.
    ASSERT_EQ(back->samples(), 3u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(back->data()[i], clip->data()[i], 1e-4f);
    EXPECT_FLOAT_EQ(back->length(), 3.0f / 22050.0f);
}

TEST(AudioClip, DamagedDataGivesAnErrorNamingTheClip) {
    auto good = AudioClip::Create("x", std::vector<float>(100, 0.1f), 1, 8000)->ToWav();
    // Nothing at all, a bare RIFF tag, a WAV that ends before its samples do, and an Ogg tag with
    // no stream behind it.
    std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'R', 'I', 'F', 'F'},
        std::vector<std::uint8_t>(good.begin(), good.begin() + 60),  // data chunk cut short
        {'O', 'g', 'g', 'S', 0, 0, 0},
    };
    for (auto& b : bad) {
        try {
            AudioClip::FromBytes("hurt", b);
            ADD_FAILURE() << "accepted " << b.size() << " bytes";
        } catch (const AudioFormatError& e) {
            // The clip's name has to be in the message, so that a bad asset can be found from the
            // error.
            EXPECT_NE(std::string(e.what()).find("hurt"), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClip, OggVorbisDecodes) {
    // tests/fixtures/audio/tone440.ogg: half a second of a 440 Hz tone, mono, 8 kHz.
    std::ifstream in(testing_support::FixturePath("audio/tone440.ogg"), std::ios::binary);
    // Stops here if the fixture is missing, before an empty buffer looks like a decoding error.
    ASSERT_TRUE(in);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto clip = AudioClip::FromBytes("tone440", bytes);
    EXPECT_EQ(clip->name(), "tone440");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    int crossings = 0;
    // A sine changes sign twice a cycle, so half a second at 440 Hz gives about 440 crossings;
    // half of that over the length is the frequency.
    for (std::size_t i = 1; i < clip->samples(); ++i)
        if ((clip->data()[i - 1] < 0) != (clip->data()[i] < 0)) ++crossings;
    EXPECT_NEAR(crossings / 2.0 / clip->length(), 440, 10);
}
