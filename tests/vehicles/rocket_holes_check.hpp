#pragma once
// The rocket holes of a battery, a tank's or a mech's: shown while the gun
// faces ahead, hidden (and the salvo started over) once it turns, shown again
// when it faces ahead once more, and hidden for good when it dies.

#include <gtest/gtest.h>

#include "engine/engine.hpp"

namespace vehicle_test {

template <class Battery>
void ExpectHolesFollowTheTurn(engine::Engine& e, Battery& battery) {
    auto shown = [&battery] {
        int n = 0;
        for (auto& hole : battery.rocketHoles) n += hole && hole->gameObject().activeSelf();
        return n;
    };
    const int holes = static_cast<int>(battery.rocketHoles.size());
    ASSERT_GT(holes, 0);
    e.Step();
    EXPECT_FALSE(battery.hidingHoles);
    EXPECT_EQ(shown(), holes) << "facing ahead";
    battery.fireIndex = 2;
    battery.currentTurnFrame = 1;
    e.Step();
    EXPECT_TRUE(battery.hidingHoles);
    EXPECT_EQ(shown(), 0) << "turning";
    EXPECT_EQ(battery.fireIndex, 0) << "the salvo starts over";
    battery.currentTurnFrame = 0;
    e.Step();
    EXPECT_FALSE(battery.hidingHoles);
    EXPECT_EQ(shown(), holes) << "facing ahead again";
    battery.health = 0;
    e.Step();
    EXPECT_TRUE(battery.hidingHoles);
    EXPECT_EQ(shown(), 0) << "dead";
}

}  // namespace vehicle_test
