#pragma once
// The stored forms that only trigger action records use, for their field lists
// (see map/record_fields.hpp): a cell behind a presence flag, lists of cells and
// floats stored as a count that is 0 for a missing list, whole-number lists, and
// a float stored as an eight-byte double.

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "map/grid_point.hpp"
#include "map/record_io.hpp"

namespace level {

// A flag, then the column and row when it is set. Reading a cleared flag leaves
// the field as it was.
struct OptionalCell {
    static constexpr std::size_t MinBytes = 1;
    static void Write(const GridPointPtr& p, LevelRecordWriter& w) {
        w.WriteBoolean(p != nullptr);
        if (!p) return;
        w.WriteInt32(p->collumn);
        w.WriteInt32(p->row);
    }
    static void Read(GridPointPtr& p, LevelRecordReader& r) {
        if (!r.ReadBoolean()) return;
        if (!p) p = GridPoint::New();
        p->collumn = r.ReadInt32();
        p->row = r.ReadInt32();
    }
};

// A count (0 for a missing list), then the items; a count of 0 or less reads
// back as a missing list.
template <class T, std::size_t ItemBytes, class Item>
struct OptionalList {
    static constexpr std::size_t MinBytes = 4;
    static void Write(const std::optional<std::vector<T>>& items, LevelRecordWriter& w) {
        w.WriteInt32(items ? static_cast<std::int32_t>(items->size()) : 0);
        if (items)
            for (const T& item : *items) Item::Write(item, w);
    }
    static void Read(std::optional<std::vector<T>>& items, LevelRecordReader& r) {
        const std::int32_t count = r.ReadInt32();
        if (count <= 0) {
            items.reset();
            return;
        }
        std::size_t n = r.CheckedCount(count, ItemBytes, "list entry");
        std::vector<T> read;
        read.reserve(n);
        for (std::size_t i = 0; i < n; ++i) read.push_back(Item::Read(r));
        items = std::move(read);
    }
};

struct CellItem {
    static void Write(const GridPointPtr& p, LevelRecordWriter& w) {
        w.WriteInt32(p ? p->collumn : 0);
        w.WriteInt32(p ? p->row : 0);
    }
    static GridPointPtr Read(LevelRecordReader& r) {
        const std::int32_t c = r.ReadInt32();
        return GridPoint::New(c, r.ReadInt32());
    }
};

struct FloatItem {
    static void Write(float v, LevelRecordWriter& w) { w.WriteSingle(v); }
    static float Read(LevelRecordReader& r) { return r.ReadSingle(); }
};

using CellList = OptionalList<GridPointPtr, 8, CellItem>;
using FloatList = OptionalList<float, 4, FloatItem>;

// A count, then one int per entry (a list that is always there).
struct IntList {
    static constexpr std::size_t MinBytes = 4;
    template <class E>
    static void Write(const std::vector<E>& items, LevelRecordWriter& w) {
        w.WriteInt32(static_cast<std::int32_t>(items.size()));
        for (E e : items) w.WriteInt32(static_cast<std::int32_t>(e));
    }
    template <class E>
    static void Read(std::vector<E>& items, LevelRecordReader& r) {
        std::size_t n = r.CheckedCount(r.ReadInt32(), 4, "list entry");
        std::vector<E> read;
        read.reserve(n);
        for (std::size_t i = 0; i < n; ++i) read.push_back(static_cast<E>(r.ReadInt32()));
        items = std::move(read);
    }
};

// A float kept in an eight-byte IEEE double; read back narrowed to a float.
struct AsDouble {
    static constexpr std::size_t MinBytes = 8;
    static void Write(float v, LevelRecordWriter& w) {
        const double d = v;
        std::uint64_t bits = 0;
        static_assert(sizeof bits == sizeof d);
        std::memcpy(&bits, &d, sizeof d);
        w.WriteUInt32(static_cast<std::uint32_t>(bits));
        w.WriteUInt32(static_cast<std::uint32_t>(bits >> 32));
    }
    static void Read(float& v, LevelRecordReader& r) {
        const std::uint64_t low = r.ReadUInt32();
        const std::uint64_t bits = low | (static_cast<std::uint64_t>(r.ReadUInt32()) << 32);
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        v = static_cast<float>(d);
    }
};

}  // namespace level
