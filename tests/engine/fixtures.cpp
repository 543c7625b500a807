/*
 * Ties the names used for messages and properties to members of the shared test components, while
 * Bystander registers none.
 */
#include "fixtures.hpp"

KAVOX_REGISTER(engine_test::Recorder) {
    t.Method("Hit", &engine_test::Recorder::Hit);
    t.Method("Ping", &engine_test::Recorder::Ping);
    t.Property("value", &engine_test::Recorder::value);
    t.Property("label", &engine_test::Recorder::label);
}

KAVOX_REGISTER(engine_test::Listener) {
    t.Method("Hit", &engine_test::Listener::Hit);
}

KAVOX_REGISTER(engine_test::Bystander) {}
