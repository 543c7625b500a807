#pragma once
// Memory for engine objects.
//
// A level makes and frees tens of thousands of scene objects and components,
// and frees them all together when it goes. The general heap spends much of a
// load's allocation time sorting and merging those frees. The pool instead
// keeps slabs of equal places, one size (in steps of 16 bytes) to a slab, with
// a bit for each place that is free. An object takes the first free place of
// its size: in the oldest slab of that size with room, the lowest in it. So
// whatever order the objects before it went in, a level loaded over the level
// before lays its objects out in the order it makes them, as on a fresh heap,
// and walking its blocks walks memory forward.
//
// Slabs are kept for the life of the pool: the places a large level used serve
// the next one. Objects larger than the pooled sizes come from the general heap.
// The pool is not thread-safe: engine objects are made and freed on the game's
// one thread, as the live-object table already asks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ObjectPool {
  public:
    static constexpr std::size_t kStep = 16;
    static constexpr std::size_t kLargestPooled = 1024;
    static constexpr std::size_t kSlabBytes = 64 * 1024;
    // Slabs are taken from the general heap this many at a time.
    static constexpr std::size_t kSlabsAtOnce = 16;
    static constexpr std::size_t kRunBytes = kSlabBytes * kSlabsAtOnce;

    constexpr ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    // Gives the slabs back. Every object from this pool must be gone.
    ~ObjectPool();

    // Room for `size` bytes, aligned for any object of up to 16-byte alignment.
    void* Allocate(std::size_t size);
    // `size` is the size given to Allocate.
    void Free(void* place, std::size_t size) noexcept;

    // The bytes of the pool's slabs that hold no object (free places, slab
    // headers, slabs not yet given a size): what the heap counts as in use but
    // the objects do not.
    std::size_t IdleBytes() const { return heldBytes_ - usedBytes_; }

    // The pool that engine objects come from.
    static ObjectPool& Shared();

  private:
    struct Slab;
    // The slabs of one size, in the order they were made.
    struct Size {
        std::vector<Slab*> slabs;
        // No slab before this one has a free place.
        std::size_t firstWithRoom = 0;
    };
    static constexpr std::size_t kSizes = kLargestPooled / kStep;

    Slab* NewSlab(std::size_t sizeIndex);

    std::array<Size, kSizes> sizes_{};
    // Slabs taken from the heap and not yet given a size, and every run of
    // slabs taken.
    std::byte* spare_ = nullptr;
    std::size_t spareSlabs_ = 0;
    std::vector<void*> runs_;
    std::size_t heldBytes_ = 0;
    std::size_t usedBytes_ = 0;
};

}  // namespace engine
