#pragma once
// Where the hierarchy searches of the core stop climbing: the object whose
// direct children count as the tops of their hierarchies (in the game, the
// running level's map object, so the level's parts are searched each on its
// own). The layer that owns that object names how to find it; with no finder,
// or while the finder finds nothing, a search climbs to the root.

namespace engine {
class Transform;
}  // namespace engine

class HierarchyTop {
  public:
    using Finder = engine::Transform* (*)();

    static void SetFinder(Finder finder) { finder_ = finder; }
    // The object's transform on the current engine, or null.
    static engine::Transform* Find() { return finder_ != nullptr ? finder_() : nullptr; }

  private:
    static inline Finder finder_ = nullptr;
};
