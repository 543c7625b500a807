// The weather action switches the rain first, then the weather, both by their
// blends, and the ambient sound only while no rain falls; it is done at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "feedback/weather_feedback.hpp"
#include "triggers/actions/weather_action.hpp"

namespace {

// Puts both kinds of switch and the ambience into one list, so a test can compare their order as
// well as their arguments.
struct Recording : WeatherFeedback {
    std::vector<std::string> calls;
    void SwitchRain(RainType r, bool instant) override {
        // The suffix appears only for an instant switch, so an expected plain "rain 2" also
        // demands that instant was false.
        calls.push_back("rain " + std::to_string(static_cast<int>(r)) +
                        (instant ? " at once" : ""));
    }
    void SwitchWeather(WeatherType w, bool instant) override {
        calls.push_back("weather " + std::to_string(static_cast<int>(w)) +
                        (instant ? " at once" : ""));
    }
    void SwitchAmbience(AmbienceType a) override {
        calls.push_back("ambience " + std::to_string(static_cast<int>(a)));
    }
};

TEST(WeatherAction, RainThenWeatherAndTheAmbienceOnlyWhenDry) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    Recording sink;
    WeatherFeedback::Install(&sink);
    struct Case {
        RainType rain;
        AmbienceType ambience;
        std::vector<std::string> calls;
    };
    // Weather is Night in each row, hence the constant "weather 3". NoChange rain is still passed
    // on, as "rain 1", while the last row expects no ambience call.
    const Case cases[] = {
        {RainType::Raining, AmbienceType::Desert, {"rain 2", "weather 3"}},
        {RainType::Drizzle, AmbienceType::Hell, {"rain 3", "weather 3"}},
        {RainType::Clear, AmbienceType::Desert, {"rain 4", "weather 3", "ambience 12"}},
        {RainType::NoChange, AmbienceType::NoChange, {"rain 1", "weather 3"}},
    };
    for (const Case& c : cases) {
        // The sink outlives each row; uncleared, the second row would compare four entries with
        // its two.
        sink.calls.clear();
        WeatherAction action;
        action.info->weatherType = WeatherType::Night;
        action.info->rainType = c.rain;
        action.info->ambienceType = c.ambience;
        action.Start();
        EXPECT_EQ(action.state, TriggerActionState::Done);
        EXPECT_EQ(sink.calls, c.calls) << static_cast<int>(c.rain);
    }
    // The sink is a local, so it is taken out before it dies; the EXPECT checks above don't return
    // early and skip this.
    WeatherFeedback::Uninstall(&sink);
}

}  // namespace
