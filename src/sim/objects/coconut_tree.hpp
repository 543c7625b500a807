#pragma once
// A palm with coconuts hanging under its crown. The coconuts are grown with the
// tree on every peer, asleep until something knocks them: a shot that hits one
// (they are shootable), or a blast or a heavy landing near enough to shake the
// tree hard, which knocks every coconut still hanging loose. In network play a
// shake drops them only on the host's word (every peer shakes its own copy of
// the tree, each on its own view of the shots and blasts that meet it).

#include <vector>

#include "objects/level_object_kinds.hpp"

class Coconut;

class CoconutTree : public TreeFoliage {
    KAVOX_COMPONENT(CoconutTree, TreeFoliage)

  public:
    int coconutCount = 3;
    // A shake weaker than this only rustles the leaves.
    float dropForce = 40.0f;
    std::vector<engine::Ref<Coconut>> coconuts;

    void Start() override;
    void Shake(float xM, float yM, float force, float distance, bool createLeaves) override;
    // The coconuts still hanging.
    int Hanging() const;
};
