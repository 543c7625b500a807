#pragma once
// Colour markup in canvas texts: "<color=#ff0000>red</color>" draws "red" in
// red. Colours are "#rrggbb" or "#rrggbbaa"; tags nest, and "</color>" returns
// to the colour outside. A tag that is not well formed, and a closing tag with
// nothing open, stay in the text as written; a colour left open runs to the end.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.hpp"

namespace engine::ui {

struct MarkedText {
    std::string plain;  // the text without its tags, UTF-8
    // One entry per character of `plain` (code points): the markup colour, or
    // none for the text's own colour.
    std::vector<std::optional<Color>> colors;
};

MarkedText ParseMarkup(std::string_view text);
// "#rrggbb" or "#rrggbbaa" (either case); none for anything else.
std::optional<Color> ParseHexColor(std::string_view hex);

}  // namespace engine::ui
