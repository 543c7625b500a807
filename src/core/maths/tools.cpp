/*
 * Converts small numbers and colours and draws text with inline markup. Colours go to and from
 * hexadecimal through HexToInt and GetHex, which handle one digit each. FancyLabelRuns is the
 * parser: it splits the text into lines of runs that carry the colour and font in force.
 * FancyLabel then measures each line, places it by its alignment and draws the runs.
 */
#include "core/maths/tools.hpp"

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdint>

#include "core/framework_errors.hpp"
#include "engine/math/mathf.hpp"
#include "engine/ui/imgui/immediate_gui.hpp"

float Useful::Sin01(float t) {
    return (std::sin(t) + 1.0f) * 0.5f;
}

// Keeps one decimal: 0.25 becomes 2.5, then 2, then 0.2, while 0.75 becomes 7.5, then 8, then 0.8.
float Useful::Round(double d) {
    // nearbyint rounds halves to even under the default rounding mode.
    return static_cast<float>(std::nearbyint(d * 10.0) / 10.0);
}

float Useful::Round(float f) {
    return Round(static_cast<double>(f));
}

bool Tools::FastAbsWithinRange(float val, float range) {
    return std::abs(val) <= range;
}

std::string Tools::GetHex(int num) {
    static constexpr std::string_view digits = "0123456789ABCDEF";
    if (num < 0 || num > 15) throw Corvane::IndexOutOfRangeError();
    return std::string(1, digits[static_cast<std::size_t>(num)]);
}

int Tools::HexToInt(char hexChar) {
    if (hexChar >= '0' && hexChar <= '9') return hexChar - '0';
    if (hexChar >= 'A' && hexChar <= 'F') return hexChar - 'A' + 10;
    return -1;
}

std::string Tools::RGBToHex(engine::Color color) {
    auto channel = [](float v) {
        // The fraction is cut, not rounded: 0.5 gives 127, split into 7 and 15, so "7F".
        int n = static_cast<int>(engine::Mathf::Clamp01(v) * 255.0f);
        return GetHex(n / 16) + GetHex(n % 16);
    };
    return "#" + channel(color.r) + channel(color.g) + channel(color.b);
}

engine::Color Tools::HexToRGB(std::string_view color) {
    // The digits are read from position 0, so the text comes without the "#" that RGBToHex puts in
    // front.
    if (color.size() < 6) throw Corvane::IndexOutOfRangeError();
    auto pair = [&](int i) {
        return static_cast<float>(16 * HexToInt(color[i]) + HexToInt(color[i + 1])) / 255.0f;
    };
    return {pair(0), pair(2), pair(4), 1.0f};
}

int Tools::HexStringToInt(std::string_view hexString) {
    std::int32_t result = 0;
    std::uint32_t place = 1;
    for (auto it = hexString.rbegin(); it != hexString.rend(); ++it) {
        int digit = HexToInt(static_cast<char>(std::toupper(static_cast<unsigned char>(*it))));
        if (digit < 0) return -1;
        // Works from the last digit: "1F" is 15 * 1 + 1 * 16 = 31. The sum runs unsigned because
        // signed overflow is undefined; "FFFFFFFF" comes out as -1, the value that also marks a
        // bad digit.
        result = static_cast<std::int32_t>(static_cast<std::uint32_t>(result) +
                                           static_cast<std::uint32_t>(digit) * place);
        place <<= 4;
    }
    return result;
}

Tools::FancyText Tools::FancyLabelRuns(std::string_view text) {
    FancyText out;
    std::optional<engine::Color> colour;
    FancyFont font = FancyFont::Default;
    std::size_t pos = 0;
    // Runs take the colour and font of the moment, so pending text is emitted before either
    // changes.
    const auto emit = [&](std::string_view run) {
        FancyRun r{std::string(run), colour, font, 0};
        for (auto it = run.rbegin(); it != run.rend() && *it == ' '; ++it) ++r.trailingSpaces;
        out.lines.back().push_back(std::move(r));
    };
    while (true) {
        const std::size_t hash = text.find('#', pos);
        const std::size_t brk = text.find('\n', pos);
        if (hash == std::string_view::npos && brk == std::string_view::npos) {
            emit(text.substr(pos));
            return out;
        }
        // npos is the largest value, so this also holds when there is a line break and no hash.
        if (brk < hash) {
            emit(text.substr(pos, brk - pos));
            out.lines.emplace_back();
            pos = brk + 1;
            continue;
        }
        const char code = hash + 1 < text.size() ? text[hash + 1] : '\0';
        if (code == '#') {
            // The run ends with the first hash and the second is skipped: "a##b" gives "a#" and
            // "b".
            emit(text.substr(pos, hash + 1 - pos));
            pos = hash + 2;
            continue;
        }
        const std::string_view run = text.substr(pos, hash - pos);
        // None of these characters is a hexadecimal digit, so they cannot be taken for the start
        // of a colour code.
        if (code == '!' || code == 'n' || code == 'x' || code == 'i') {
            emit(run);
            if (code == '!')
                colour.reset();
            else
                font = code == 'n' ? FancyFont::Normal
                                   : (code == 'x' ? FancyFont::Bold : FancyFont::Italic);
            pos = hash + 2;
            continue;
        }
        // A colour code: four hexadecimal pairs, red, green, blue and alpha.
        if (text.size() - hash < 10) {
            // A colour code needs its hash, eight digits and at least one character after them;
            // otherwise parsing ends here and the text since pos is not emitted.
            out.stopped = true;
            return out;
        }
        float channel[4];
        for (int i = 0; i < 4; ++i) {
            const int v =
                HexStringToInt(text.substr(hash + 1 + 2 * static_cast<std::size_t>(i), 2));
            if (v < 0) {
                out.stopped = true;
                return out;
            }
            channel[i] = static_cast<float>(v) / 255.0f;
        }
        emit(run);
        colour = engine::Color{channel[0], channel[1], channel[2], channel[3]};
        pos = hash + 9;
    }
}

void Tools::FancyLabel(engine::Rect rect, std::string_view text, engine::TextAlignment alignment) {
    auto* gui = engine::Engine::Current().FindService<engine::ui::ImmediateGui>();
    if (!gui) return;
    // A text whose parsing stopped early is still drawn, with the runs found up to then.
    const FancyText laid = FancyLabelRuns(text);
    constexpr float kSpaceWidth = 5.0f;
    gui->BeginArea(rect);
    gui->BeginVertical();
    const float gap = gui->ControlSpacing();
    for (const auto& line : laid.lines) {
        // The line's own width (its labels, their trailing gaps and the
        // interface's spacing between them) places it for the centre and right.
        float width = 0.0f;
        int items = 0;
        for (const FancyRun& r : line) {
            width += gui->TextWidth(r.text);
            ++items;
            if (r.trailingSpaces > 0) {
                width += kSpaceWidth * static_cast<float>(r.trailingSpaces);
                ++items;
            }
        }
        width += gap * static_cast<float>(std::max(0, items - 1));
        // The gap before the first label follows the lead space itself.
        const float spare = gui->AvailableWidth() - width;
        gui->BeginHorizontal();
        // With 200 available, a width of 100 and a gap of 4, centring leads with 46 and the gap
        // brings the first label to 50; right alignment leads with 96.
        if (alignment == engine::TextAlignment::Center)
            gui->Space(std::max(0.0f, spare * 0.5f - gap));
        if (alignment == engine::TextAlignment::Right) gui->Space(std::max(0.0f, spare - gap));
        for (const FancyRun& r : line) {
            if (r.color)
                gui->Label(r.text, *r.color);
            else
                gui->Label(r.text);
            if (r.trailingSpaces > 0)
                gui->Space(kSpaceWidth * static_cast<float>(r.trailingSpaces));
        }
        gui->EndHorizontal();
    }
    gui->EndVertical();
    gui->EndArea();
}
