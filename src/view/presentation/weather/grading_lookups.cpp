#include "presentation/weather/grading_lookups.hpp"

#include <algorithm>
#include <cmath>

namespace grading_lookups {

namespace {

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A look: saturation, then a multiply and an add per channel.
struct Look {
    float saturation;
    engine::Color mul, add;
    engine::Color Apply(engine::Color c) const {
        const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        auto ch = [&](float v, float m, float a) {
            return (grey + (v - grey) * saturation) * m + a;
        };
        return {ch(c.r, mul.r, add.r), ch(c.g, mul.g, add.g), ch(c.b, mul.b, add.b), 1};
    }
};

Look WeatherLook(WeatherType w) {
    switch (w) {
        case WeatherType::Night:
            return {0.7f, {0.55f, 0.62f, 0.85f, 1}, {0.0f, 0.01f, 0.05f, 0}};
        case WeatherType::Burning:
            return {1.1f, {1.15f, 0.82f, 0.6f, 1}, {0.06f, 0.0f, 0.0f, 0}};
        case WeatherType::Overcast:
            return {0.6f, {0.88f, 0.9f, 0.95f, 1}, {0.03f, 0.03f, 0.04f, 0}};
        case WeatherType::DampCave:
            return {0.75f, {0.78f, 0.88f, 0.82f, 1}, {0.0f, 0.02f, 0.01f, 0}};
        default:  // the day: the picture as it is drawn
            return {1.0f, {1, 1, 1, 1}, {0, 0, 0, 0}};
    }
}

// Each theme's own cast over the weather's look.
engine::Color ThemeCast(LevelTheme t) {
    switch (t) {
        case LevelTheme::Hell:
            return {1.1f, 0.85f, 0.8f, 1};
        case LevelTheme::City:
        case LevelTheme::America:
            return {0.95f, 1.0f, 1.05f, 1};
        case LevelTheme::Forest:
            return {0.95f, 1.04f, 0.95f, 1};
        case LevelTheme::BurningJungle:
            return {1.08f, 0.95f, 0.85f, 1};
        case LevelTheme::Desert:
            return {1.06f, 1.0f, 0.86f, 1};
        case LevelTheme::Jungle:
            break;
    }
    return {1, 1.02f, 0.97f, 1};
}

}  // namespace

engine::Image Make(const std::function<engine::Color(engine::Color)>& look) {
    engine::Image img(256, 16);
    for (int b = 0; b < 16; ++b)
        for (int g = 0; g < 16; ++g)
            for (int r = 0; r < 16; ++r) {
                const engine::Color c = look({r / 15.0f, g / 15.0f, b / 15.0f, 1});
                img.Set(b * 16 + r, g, {Byte(c.r), Byte(c.g), Byte(c.b), 255});
            }
    return img;
}

engine::Image ForWeather(LevelTheme theme, WeatherType weather) {
    const Look look = WeatherLook(weather);
    // By day the level shows its own colours; the theme's cast joins the other
    // weathers.
    const engine::Color cast =
        weather == WeatherType::Day ? engine::Color::white() : ThemeCast(theme);
    return Make([&](engine::Color c) { return look.Apply(c) * cast; });
}

engine::Image Tinted(engine::Color tint) {
    return Make([&](engine::Color c) { return c * tint; });
}

engine::Image Mix(const engine::Image& a, const engine::Image& b, float t) {
    engine::Image out = a;
    for (std::size_t i = 0; i < out.rgba.size() && i < b.rgba.size(); ++i)
        out.rgba[i] =
            static_cast<std::uint8_t>(std::lround(a.rgba[i] * (1.0f - t) + b.rgba[i] * t));
    return out;
}

engine::Image Identity() {
    // The same table every time: worked out once, handed out as copies.
    static const engine::Image table = Make([](engine::Color c) { return c; });
    return table;
}

engine::Image TimeSlow() {
    // Slowed time: the colours drained to a fifth and cast cold and blue, the
    // darks lifted a little.
    const Look look{0.2f, {0.85f, 0.95f, 1.12f, 1}, {0.0f, 0.02f, 0.06f, 0}};
    return Make([&](engine::Color c) { return look.Apply(c); });
}

}  // namespace grading_lookups
