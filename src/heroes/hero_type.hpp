#pragma once
// The heroes. The roster names the fifty-two heroes 0 to 51.

#include <cstdint>

enum class HeroType : std::int32_t {
    None = -1,
    Velkis = 1,
    Gethwick = 24,
    Vintrell = 28,
    Wystrel = 44,
    Final = 52,
    SuicideVek = 500,
    Random = 1000,
    GorrumTank = 1500,
};
