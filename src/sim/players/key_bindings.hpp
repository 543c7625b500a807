#pragma once
// The keys of the four keyboard players: ten controls each, any number of keys
// on a control (an empty list leaves the control unbound).

#include <array>
#include <vector>

#include "engine/input/key_code.hpp"

struct PlayerKeys {
    std::vector<engine::KeyCode> Fire, Special, Jump, Up, Down, Left, Right, HighFive, Gesture,
        Sprint;
};

// Player 1 on the arrows (or A, D, W, S), player 2 on the number pad; players 3
// and 4 are unbound until the player sets them.
inline std::array<PlayerKeys, 4> DefaultPlayerKeys() {
    using K = engine::KeyCode;
    std::array<PlayerKeys, 4> keys;
    PlayerKeys& one = keys[0];
    one.Fire = {K::X, K::J, K::LeftControl};
    one.Special = {K::C, K::L, K::RightShift};
    one.Jump = {K::Space, K::Z, K::K};
    one.Up = {K::UpArrow, K::W};
    one.Down = {K::DownArrow, K::S};
    one.Left = {K::LeftArrow, K::A};
    one.Right = {K::RightArrow, K::D};
    one.HighFive = {K::V, K::H, K::RightControl};
    one.Gesture = {K::G};
    one.Sprint = {K::LeftShift};
    PlayerKeys& two = keys[1];
    two.Fire = {K::Keypad1};
    two.Special = {K::Keypad3};
    two.Jump = {K::Keypad0};
    two.Up = {K::Keypad8};
    two.Down = {K::Keypad5};
    two.Left = {K::Keypad4};
    two.Right = {K::Keypad6};
    two.HighFive = {K::Keypad2};
    two.Gesture = {K::Keypad9};
    two.Sprint = {K::Keypad7};
    return keys;
}
