#pragma once
// The text form of a value, as the logging and list helpers print it: numbers in
// their shortest exact form, bools as True/False, texts as they stand.

#include <charconv>
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace DovrinGames::Logging {

template <class T>
concept Streamable = requires(std::ostream& os, const T& v) {
    os << v;
};

template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        return std::string(buf, r.ptr);
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else if constexpr (Streamable<T>) {
        std::ostringstream os;
        os << value;
        return os.str();
    } else {
        static_assert(sizeof(T) == 0, "no text form for this type");
    }
}

// Composite formatting: "{0}" and "{1,5}" take the numbered argument (right-aligned
// to 5 places; a negative width aligns left), "{{" and "}}" stand for single
// braces. A malformed format or a missing argument raises Corvane::FormatError.
std::string CompositeFormat(std::string_view format, const std::vector<std::string>& args);

template <class... A>
std::vector<std::string> ToTexts(const A&... args) {
    return {ToText(args)...};
}

}  // namespace DovrinGames::Logging
