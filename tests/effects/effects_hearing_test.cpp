// What a player hears, rendered by the loopback sound device with the generated
// sounds: a blast falls off with distance and is muffled after a sudden low-pass,
// the music grows when a fight starts, and the announcer counts a level in.

#include <gtest/gtest.h>

#include <cmath>

#include "effects/sound/announcer.hpp"
#include "effects/sound/sound.hpp"
#include "effects_fixture.hpp"
#include "engine/audio/openal_backend.hpp"
#include "persistence/player_options.hpp"
#include "rules/statistics_controller.hpp"

namespace {

constexpr int kRate = 44100;
constexpr int kFrameSamples = kRate / 60;

class Hearing : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    engine::OpenALBackend* out_ = nullptr;
    Sound* sound_ = nullptr;

    // The level with the music at `music` (0: none); the camera at (160, 100).
    void MakeLevel(float music) {
        PlayerOptions::Instance().musicVolume = music;
        PlayerOptions::Instance().suppressAnnouncer = false;
        std::unique_ptr<engine::OpenALBackend> backend;
        try {
            backend = engine::OpenALBackend::OpenLoopback(kRate);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no loopback sound device: " << e.what();
        }
        out_ = backend.get();
        effects_test::AddServices(engine_, std::move(backend), true);
        effects_test::MakeLevelIn(engine_, 40, 20, 160, 100);
        Map::GetMapData()->theme = LevelTheme::Jungle;
        Map::GetMapData()->ambience = AmbienceType::None;
        sound_ = Sound::GetInstance();
        ASSERT_NE(sound_, nullptr);
        Frames(2);
    }
    // Frames of the game with the device rendering along; the samples heard.
    std::vector<float> Frames(int n) {
        std::vector<float> heard;
        for (int i = 0; i < n; ++i) {
            engine_.Step();
            auto buf = out_->Render(kFrameSamples);
            heard.insert(heard.end(), buf.begin(), buf.end());
        }
        return heard;
    }
    static double Rms(const std::vector<float>& s) {
        double sum = 0;
        for (float v : s) sum += static_cast<double>(v) * v;
        return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
    }
    // The share of the signal's power in its fast changes (the left channel's
    // sample-to-sample steps): high tones make it large.
    static double Brightness(const std::vector<float>& s) {
        double steps = 0, all = 1e-12;
        for (std::size_t i = 2; i < s.size(); i += 2) {
            const double d = s[i] - s[i - 2];
            steps += d * d;
            all += static_cast<double>(s[i]) * s[i];
        }
        return steps / all;
    }
    // The blast of an explosion sound at (x, y), as heard over half a second.
    std::vector<float> Blast(float x, float y) {
        EffectsRandom::Reset(3);  // the same clip every time
        EffectsController::PlayExplosionSound(x, y, 0.4f);
        return Frames(30);
    }
};

TEST_F(Hearing, ABlastFallsOffWithDistanceAndIsMuffledAfterASuddenLowPass) {
    MakeLevel(0.0f);
    EXPECT_LT(Rms(Frames(10)), 1e-4);  // nothing sounds yet
    const std::vector<float> near = Blast(160, 100);
    Frames(180);
    const std::vector<float> mid = Blast(160, 100 + 207);  // straight up: no pan
    Frames(180);
    const std::vector<float> far = Blast(160, 100 + 500);
    Frames(180);
    ASSERT_GT(Rms(near), 0.01);
    EXPECT_NEAR(Rms(mid) / Rms(near), 0.5, 0.08);
    EXPECT_NEAR(Rms(far) / Rms(near), 0.1, 0.03);

    if (!out_->HasLowPassFilters()) GTEST_SKIP() << "the device has no low-pass filters";
    Sound::SuddenLowPass(1.0f, {160, 100, 0});
    const std::vector<float> muffled = Blast(160, 100);
    EXPECT_LT(Brightness(muffled), 0.5 * Brightness(near));
    EXPECT_LT(Rms(muffled), Rms(near));
}

TEST_F(Hearing, TheMusicGrowsWhenTheFightingStarts) {
    MakeLevel(1.0f);
    ASSERT_TRUE(sound_->useMusicIntensity);
    Frames(60 * 8);  // past the loud opening: the calm layer
    const double calm = Rms(Frames(120));
    ASSERT_GT(calm, 0.005);
    ASSERT_FALSE(sound_->highIntensityMusic->isPlaying());
    for (int kill = 0; kill < 4; ++kill) {
        StatisticsController::AddMusicIntensity(0.5f);
        Frames(30);
    }
    const double fight = Rms(Frames(120));
    EXPECT_TRUE(sound_->highIntensityMusic->isPlaying());
    EXPECT_GT(fight, 1.15 * calm) << "calm " << calm << " fight " << fight;
}

TEST_F(Hearing, TheAnnouncerCountsALevelIn) {
    MakeLevel(0.0f);
    const std::vector<float> before = Frames(30);
    std::vector<double> lines;
    for (auto call :
         {+[] { Announcer::Announce3(1, 1); }, +[] { Announcer::Announce2(1, 1); },
          +[] { Announcer::Announce1(1, 1); }, +[] { Announcer::AnnounceGo(1, 1, 0); }}) {
        call();
        lines.push_back(Rms(Frames(60)));
    }
    EXPECT_LT(Rms(before), 1e-4);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_GT(lines[i], 0.01) << "line " << i;
    EXPECT_EQ(Announcer::currentAnouncement(), "GO!");
}

}  // namespace
