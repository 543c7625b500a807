/*
 * Parks one pending call on a component of the unit's game object, whose next Update runs it once.
 */
#include "choose_later.hpp"

#include <utility>

namespace lan_test {

KAVOX_REGISTER(ChooseLater) {}

void ChooseLater::Update() {
    // Emptied before it runs, so a call that f itself sets is kept for a later Update.
    if (auto f = std::exchange(call, nullptr)) f();
}

void ChooseInNextFrame(TestMarvadiAnim& u, std::function<void(PolymorphicAI&, int, int)> orders) {
    auto* chooser = u.gameObject().GetComponent<ChooseLater>();
    if (chooser == nullptr) chooser = &u.gameObject().AddComponent<ChooseLater>();
    // A second request before that Update replaces the first; u is captured by reference, so it
    // must still exist then.
    chooser->call = [&u, orders = std::move(orders)] {
        PolymorphicAI& brain = *u.enemyAI;
        const PolymorphicAI::Choice choice(brain);
        orders(brain, u.collumn, u.row);
    };
}

}  // namespace lan_test
