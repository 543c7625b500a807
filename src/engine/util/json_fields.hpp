#pragma once
// Whole numbers read from JSON documents that come from files: a value must be a
// JSON integer inside the range the reader can use, so a float such as 1e30 or
// 16.5, a string or a number past the range is refused by name instead of being
// converted (a float too large for an int cannot be converted at all).

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonFieldError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// object[key] as an int in [lo, hi]; JsonFieldError naming the key otherwise.
inline int JsonInt(const nlohmann::json& object, const char* key, int lo, int hi) {
    const nlohmann::json& v = object.at(key);
    std::int64_t n = 0;
    bool fits = false;
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        fits = u <= static_cast<std::uint64_t>(hi);
        n = fits ? static_cast<std::int64_t>(u) : 0;
    } else if (v.is_number_integer()) {
        n = v.get<std::int64_t>();
        fits = n >= lo && n <= hi;
    } else {
        throw JsonFieldError(std::string("\"") + key + "\" is " + v.dump().substr(0, 40) +
                             ", not a whole number");
    }
    if (!fits || n < lo)
        throw JsonFieldError(std::string("\"") + key + "\" is " + v.dump() + ", outside " +
                             std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(n);
}

// As above, with `fallback` when the object has no such key.
inline int JsonInt(const nlohmann::json& object, const char* key, int lo, int hi, int fallback) {
    return object.contains(key) ? JsonInt(object, key, lo, hi) : fallback;
}

}  // namespace engine
