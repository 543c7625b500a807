// The object pool: places of every size kept apart and aligned, freed places
// handed out again in order, and the count of idle room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/object/object_pool.hpp"

using engine::ObjectPool;

namespace {

constexpr std::size_t kRun = 16 * 64 * 1024;  // the slabs the pool takes at once

struct Live {
    unsigned char* place;
    std::size_t size;
    unsigned char mark;
};

bool Intact(const Live& l) {
    for (std::size_t i = 0; i < l.size; ++i)
        if (l.place[i] != l.mark) return false;
    return true;
}

}  // namespace

// Many objects of mixed sizes made and freed in a random order, pooled sizes and
// heap sizes alike: each keeps every byte written to it until it is freed.
TEST(ObjectPool, PlacesAreAlignedApartAndKeepTheirBytes) {
    ObjectPool pool;
    std::mt19937 draw(7);
    std::vector<Live> live;
    for (int step = 0; step < 20000; ++step) {
        if (live.empty() || draw() % 3 != 0) {
            const std::size_t size = 1 + draw() % 1100;
            auto* place = static_cast<unsigned char*>(pool.Allocate(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(place) % 16, 0u) << size;
            const auto mark = static_cast<unsigned char>(step);
            std::memset(place, mark, size);
            live.push_back({place, size, mark});
        } else {
            const std::size_t i = draw() % live.size();
            ASSERT_TRUE(Intact(live[i])) << "object of " << live[i].size << " bytes overwritten";
            pool.Free(live[i].place, live[i].size);
            live[i] = live.back();
            live.pop_back();
        }
    }
    for (const Live& l : live) {
        EXPECT_TRUE(Intact(l)) << "object of " << l.size << " bytes overwritten";
        pool.Free(l.place, l.size);
    }
    EXPECT_EQ(pool.IdleBytes() % kRun, 0u) << "every place is free again";
}

TEST(ObjectPool, AFreedPlaceServesTheNextObjectOfItsSize) {
    ObjectPool pool;
    void* forty = pool.Allocate(40);
    pool.Free(forty, 40);
    void* larger = pool.Allocate(49);  // a size of its own: 64 bytes
    EXPECT_NE(larger, forty);
    void* sameStep = pool.Allocate(33);  // rounds to 48, as 40 did
    EXPECT_EQ(sameStep, forty);
    pool.Free(larger, 49);
    pool.Free(sameStep, 33);
}

TEST(ObjectPool, IdleBytesCountTheRoomNoObjectHolds) {
    ObjectPool pool;
    EXPECT_EQ(pool.IdleBytes(), 0u);
    void* hundred = pool.Allocate(100);  // 112 bytes of the first slabs
    EXPECT_EQ(pool.IdleBytes(), kRun - 112);
    void* large = pool.Allocate(2000);  // from the general heap: no slab room
    EXPECT_EQ(pool.IdleBytes(), kRun - 112);
    pool.Free(large, 2000);
    pool.Free(hundred, 100);
    EXPECT_EQ(pool.IdleBytes(), kRun);
}

// A level freed in any order and made again takes the places it had, in the
// order it makes its objects: the oldest slab first, its lowest place first.
TEST(ObjectPool, PlacesGoInOrderWhateverOrderTheyWereFreedIn) {
    ObjectPool pool;
    std::vector<void*> first;
    for (int i = 0; i < 3000; ++i) first.push_back(pool.Allocate(64));  // three slabs of 64 bytes
    std::vector<void*> byAddress = first;
    std::sort(byAddress.begin(), byAddress.end(), std::less<void*>());
    std::vector<void*> freeing = first;
    std::shuffle(freeing.begin(), freeing.end(), std::mt19937(11));
    for (void* p : freeing) pool.Free(p, 64);
    std::vector<void*> again;
    for (int i = 0; i < 3000; ++i) again.push_back(pool.Allocate(60));
    EXPECT_EQ(again, byAddress);
    for (void* p : again) pool.Free(p, 60);
}
