/*
 * Builds the output in one left-to-right pass over the format, copying plain characters, folding
 * doubled braces into one and replacing each placeholder with its argument, padded to the given
 * width. A check that fails throws, so a partly built text is not returned.
 */
#include "core/logging/text_form.hpp"

#include <cctype>

#include "core/framework_errors.hpp"

namespace DovrinGames::Logging {

namespace {
[[noreturn]] void Malformed() {
    throw Corvane::FormatError("Input string was not in a correct format.");
}
}  // namespace

std::string CompositeFormat(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            // A closing brace outside a placeholder is legal only when doubled.
            Malformed();
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        std::size_t index = 0;
        bool digits = false;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            digits = true;
            ++i;
            // Stopping inside the loop keeps a long run of digits from overflowing index; the
            // width loop below does the same.
            if (index > 1000000) Malformed();
        }
        // Rejects placeholders without a number, such as "{}" or "{x}".
        if (!digits) Malformed();
        long width = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            bool negative = false;
            if (i < format.size() && format[i] == '-') {
                negative = true;
                ++i;
            }
            bool widthDigits = false;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
                width = width * 10 + (format[i] - '0');
                widthDigits = true;
                ++i;
                if (width > 100000) Malformed();
            }
            if (!widthDigits) Malformed();
            if (negative) width = -width;
        }
        if (i < format.size() && format[i] == ':') {
            // Format strings of numbers are not used by the game; skip to the brace.
            while (i < format.size() && format[i] != '}') ++i;
        }
        // Only the closing brace may follow the parts read so far, so "{0 }" with its space is
        // rejected.
        if (i >= format.size() || format[i] != '}') Malformed();
        ++i;
        if (index >= args.size())
            throw Corvane::FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size "
                "of the argument list.");
        const std::string& arg = args[index];
        std::size_t pad = static_cast<std::size_t>(width < 0 ? -width : width);
        // Width 5 with "42" puts three spaces before it and width -5 puts them after; a longer
        // argument is not cut. Lengths are counted in bytes.
        if (width > 0 && arg.size() < pad) out.append(pad - arg.size(), ' ');
        out += arg;
        if (width < 0 && arg.size() < pad) out.append(pad - arg.size(), ' ');
    }
    return out;
}

}  // namespace DovrinGames::Logging
