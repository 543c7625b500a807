/*
 * Registers Damage by name, so a message so named reaches the recorder.
 */
#include "damage_recorder.hpp"

KAVOX_REGISTER(DamageRecorder) {
    t.Method("Damage", &DamageRecorder::Damage);
}
