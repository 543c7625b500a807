#include "engine/object/object_pool.hpp"

#include <bit>
#include <new>

#include "engine/object/object.hpp"

namespace engine {

// A slab starts with its header and a bit for each of its places (set while
// the place is free); its places follow.
struct ObjectPool::Slab {
    std::uint32_t index = 0;  // among the slabs of its size
    std::uint16_t placeBytes = 0;
    std::uint16_t places = 0;
    std::uint16_t freePlaces = 0;
    std::uint16_t firstPlace = 0;     // from the slab's start
    std::uint16_t firstFreeWord = 0;  // no word of bits before it has one set

    static constexpr std::size_t kHeaderBytes = 16;
    std::uint64_t* bits() {
        return reinterpret_cast<std::uint64_t*>(reinterpret_cast<std::byte*>(this) + kHeaderBytes);
    }
};

namespace {

static_assert(std::has_single_bit(ObjectPool::kSlabBytes),
              "a place's slab is found by rounding its address down");

constexpr std::size_t RoundUp(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}

// The shared pool lives until the process ends: objects of static lifetime may
// be freed after everything else is torn down, so it is never destroyed.
union NeverDestroyed {
    ObjectPool pool;
    constexpr NeverDestroyed() : pool() {}
    ~NeverDestroyed() {}
};
constinit NeverDestroyed shared;

}  // namespace

ObjectPool::~ObjectPool() {
    for (void* run : runs_) ::operator delete (run, std::align_val_t{kSlabBytes});
}

ObjectPool& ObjectPool::Shared() {
    return shared.pool;
}

void* ObjectPool::Allocate(std::size_t size) {
    if (size > kLargestPooled) return ::operator new(size);
    const std::size_t sizeIndex = size == 0 ? 0 : (size - 1) / kStep;
    Size& of = sizes_[sizeIndex];
    Slab* slab = nullptr;
    for (; of.firstWithRoom < of.slabs.size(); ++of.firstWithRoom)
        if (of.slabs[of.firstWithRoom]->freePlaces) {
            slab = of.slabs[of.firstWithRoom];
            break;
        }
    if (!slab) slab = NewSlab(sizeIndex);
    std::uint64_t* bits = slab->bits();
    std::size_t word = slab->firstFreeWord;
    while (bits[word] == 0) ++word;
    slab->firstFreeWord = static_cast<std::uint16_t>(word);
    const std::size_t place = word * 64 + static_cast<std::size_t>(std::countr_zero(bits[word]));
    bits[word] &= bits[word] - 1;
    --slab->freePlaces;
    usedBytes_ += slab->placeBytes;
    return reinterpret_cast<std::byte*>(slab) + slab->firstPlace + place * slab->placeBytes;
}

ObjectPool::Slab* ObjectPool::NewSlab(std::size_t sizeIndex) {
    if (!spareSlabs_) {
        void* run = ::operator new (kRunBytes, std::align_val_t{kSlabBytes});
        try {
            runs_.push_back(run);
        } catch (...) {
            ::operator delete (run, std::align_val_t{kSlabBytes});
            throw;
        }
        spare_ = static_cast<std::byte*>(run);
        spareSlabs_ = kSlabsAtOnce;
        heldBytes_ += kRunBytes;
    }
    // Listed before it is taken, so that a failure to list it loses nothing.
    // Every slab of the size before it is full: it is the first with room.
    std::vector<Slab*>& slabs = sizes_[sizeIndex].slabs;
    slabs.push_back(reinterpret_cast<Slab*>(spare_));
    static_assert(sizeof(Slab) <= Slab::kHeaderBytes);
    auto* slab = new (spare_) Slab;
    slab->index = static_cast<std::uint32_t>(slabs.size() - 1);
    spare_ += kSlabBytes;
    --spareSlabs_;

    // As many places as fit after the header and their bits.
    const std::size_t placeBytes = (sizeIndex + 1) * kStep;
    std::size_t places = (kSlabBytes - Slab::kHeaderBytes) / placeBytes;
    auto firstPlace = [&] { return RoundUp(Slab::kHeaderBytes + RoundUp(places, 64) / 8, kStep); };
    while (firstPlace() + places * placeBytes > kSlabBytes) --places;
    slab->placeBytes = static_cast<std::uint16_t>(placeBytes);
    slab->places = static_cast<std::uint16_t>(places);
    slab->freePlaces = slab->places;
    slab->firstPlace = static_cast<std::uint16_t>(firstPlace());
    std::uint64_t* bits = slab->bits();
    for (std::size_t w = 0; w < places / 64; ++w) bits[w] = ~std::uint64_t{0};
    if (places % 64) bits[places / 64] = (std::uint64_t{1} << (places % 64)) - 1;
    return slab;
}

void ObjectPool::Free(void* place, std::size_t size) noexcept {
    if (!place) return;
    if (size > kLargestPooled) {
        ::operator delete(place);
        return;
    }
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(place) &
                                         ~static_cast<std::uintptr_t>(kSlabBytes - 1));
    const auto offset = static_cast<std::size_t>(static_cast<std::byte*>(place) -
                                                 reinterpret_cast<std::byte*>(slab));
    const std::size_t n = (offset - slab->firstPlace) / slab->placeBytes;
    slab->bits()[n / 64] |= std::uint64_t{1} << (n % 64);
    if (n / 64 < slab->firstFreeWord) slab->firstFreeWord = static_cast<std::uint16_t>(n / 64);
    ++slab->freePlaces;
    usedBytes_ -= slab->placeBytes;
    Size& of = sizes_[slab->placeBytes / kStep - 1];
    if (slab->index < of.firstWithRoom) of.firstWithRoom = slab->index;
}

// Under AddressSanitizer engine objects come from the general heap, which it
// watches: a freed object stays poisoned for a long while instead of being
// handed out again at once, so a use after free is caught.
#if defined(__SANITIZE_ADDRESS__)
#define KAVOX_HEAP_WATCHED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KAVOX_HEAP_WATCHED 1
#endif
#endif

#ifdef KAVOX_HEAP_WATCHED
void* Object::operator new(std::size_t size) {
    return ::operator new(size);
}
void Object::operator delete(void* place, std::size_t) noexcept {
    ::operator delete(place);
}
#else
void* Object::operator new(std::size_t size) {
    return ObjectPool::Shared().Allocate(size);
}
void Object::operator delete(void* place, std::size_t size) noexcept {
    ObjectPool::Shared().Free(place, size);
}
#endif

void* Object::operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}
void Object::operator delete(void* place, std::size_t, std::align_val_t alignment) noexcept {
    ::operator delete(place, alignment);
}

}  // namespace engine
