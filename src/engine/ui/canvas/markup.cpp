/*
 * Splits a marked-up string into plain text and a parallel list with one colour entry per code
 * point. The parser scans once from left to right and keeps the open colours on a stack, whose top
 * colours the next piece of text. Anything that fails as a tag falls through to being plain text,
 * so no input is rejected.
 */
#include "engine/ui/canvas/markup.hpp"

#include "engine/text/font.hpp"

namespace engine::ui {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Code points in a UTF-8 piece that holds no tag.
std::size_t CountCharacters(std::string_view s) {
    return DecodeUtf8(s).size();
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
    // Only lengths 7 and 9 pass, so every digit pair read below is complete.
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    // Alpha keeps its 1 when only six digits are given.
    float parts[4] = {1, 1, 1, 1};
    // Seven characters give three rounds and nine give four. "#ff8000" becomes 1, 128 / 255 (about
    // 0.5) and 0.
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const int hi = HexDigit(hex[1 + 2 * i]), lo = HexDigit(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

MarkedText ParseMarkup(std::string_view text) {
    MarkedText out;
    std::vector<Color> open;
    std::size_t i = 0;
    // Adds the text and its colour entries together, which keeps the two in step. Pieces are cut
    // only around '<', a single byte in UTF-8, so no character is split.
    auto emit = [&](std::string_view piece) {
        out.plain.append(piece);
        const std::optional<Color> c =
            open.empty() ? std::nullopt : std::optional<Color>(open.back());
        out.colors.insert(out.colors.end(), CountCharacters(piece), c);
    };
    constexpr std::string_view kOpen = "<color=", kClose = "</color>";
    while (i < text.size()) {
        const std::size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            emit(text.substr(i));
            break;
        }
        if (lt > i) emit(text.substr(i, lt - i));
        const std::string_view rest = text.substr(lt);
        if (rest.starts_with(kClose) && !open.empty()) {
            open.pop_back();
            i = lt + kClose.size();
            continue;
        }
        if (rest.starts_with(kOpen)) {
            // The position counts from the '<', so lt is added to go on behind the tag. In
            // "a<color=#ff0000>b", lt is 1 and gt is 14, and reading resumes at 16, the "b".
            const std::size_t gt = rest.find('>');
            if (gt != std::string_view::npos) {
                if (auto c = ParseHexColor(rest.substr(kOpen.size(), gt - kOpen.size()))) {
                    open.push_back(*c);
                    i = lt + gt + 1;
                    continue;
                }
            }
        }
        // Only the '<' is taken as text, so a proper tag that starts later in the same stretch is
        // still found.
        emit(text.substr(lt, 1));  // not a tag: the '<' is text
        i = lt + 1;
    }
    return out;
}

}  // namespace engine::ui
