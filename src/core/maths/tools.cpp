#include "core/maths/tools.hpp"

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdint>

#include "core/framework_errors.hpp"

float Useful::Sin01(float t) {
    return (std::sin(t) + 1.0f) * 0.5f;
}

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
        int n = static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
        return GetHex(n / 16) + GetHex(n % 16);
    };
    return "#" + channel(color.r) + channel(color.g) + channel(color.b);
}

engine::Color Tools::HexToRGB(std::string_view color) {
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
        result = static_cast<std::int32_t>(static_cast<std::uint32_t>(result) +
                                           static_cast<std::uint32_t>(digit) * place);
        place <<= 4;
    }
    return result;
}
