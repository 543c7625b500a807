#pragma once
// Small numeric and colour helpers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/text/text_mesh.hpp"

class Useful {
  public:
    // (sin t + 1) / 2 in full precision.
    static float Sin01(float t);
    // To one decimal place; an exact half goes to the even tenth.
    static float Round(float f);
    static float Round(double d);
};

class Tools {
  public:
    static bool FastAbsWithinRange(float val, float range);
    // "#RRGGBB", alpha left out; each channel clamped and truncated to 0..255.
    static std::string RGBToHex(engine::Color color);
    // The first six characters as RRGGBB (no "#"); characters that are not
    // upper-case hex digits count as -1. Raises an index error on a shorter text.
    static engine::Color HexToRGB(std::string_view color);
    static std::string GetHex(int num);
    static int HexToInt(char hexChar);
    // Upper-cased hexadecimal; -1 for any other character, 0 for an empty text.
    static int HexStringToInt(std::string_view hexString);

    // The rich label's text, walked into lines of runs. Markup: "##" is one
    // "#"; "#!" brings the default colour back; "#n", "#x", "#i" give the next
    // run the normal, bold or italic font; "#RRGGBBAA" colours what follows
    // (at least ten characters must remain from its "#"); a line break ends the
    // line. A bad colour code stops the label: neither the run before it nor
    // anything after it is drawn.
    enum class FancyFont { Default, Normal, Bold, Italic };
    struct FancyRun {
        std::string text;
        std::optional<engine::Color> color;  // none: the interface's own colour
        FancyFont font = FancyFont::Default;
        int trailingSpaces = 0;  // each widens the gap after the run by 5 pixels
    };
    struct FancyText {
        std::vector<std::vector<FancyRun>> lines{1};
        bool stopped = false;  // at a bad colour code
    };
    static FancyText FancyLabelRuns(std::string_view text);
    // Draws the label in the immediate-mode interface at `rect` (screen pixels
    // from the top-left corner), each line placed by `alignment`. The interface
    // has one font, so the runs' fonts are not told apart on screen.
    static void FancyLabel(engine::Rect rect, std::string_view text,
                           engine::TextAlignment alignment);
};

class Colors {
  public:
    static constexpr engine::Color Orange() { return {1.0f, 0.5f, 0.0f, 1.0f}; }
};
