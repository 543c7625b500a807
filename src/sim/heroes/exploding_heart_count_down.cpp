#include "heroes/exploding_heart_count_down.hpp"

KAVOX_REGISTER(ExplodingHeartCountDown) {}
