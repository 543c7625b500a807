/*
 * Builds a bare engine and steps one frame without failing.
 */
#include <gtest/gtest.h>
#include "engine/engine.hpp"
TEST(Smoke, Boots) {
    engine::Engine e;
    e.Step();
}
