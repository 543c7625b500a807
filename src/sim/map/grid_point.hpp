#pragma once
// One cell of the block grid by column and row. Grid points are shared by
// reference (a doodad record and its copy may hold the same one) and compare and
// hash by value. Their text form "C:<collumn> R:<row>" lets a tag name a cell.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vector.hpp"
#include "net/wire_traits.hpp"

class GridPoint;
using GridPointPtr = std::shared_ptr<GridPoint>;

class GridPoint : public std::enable_shared_from_this<GridPoint> {
  public:
    std::int32_t collumn = 0;
    std::int32_t row = 0;

    GridPoint() = default;
    GridPoint(std::int32_t c, std::int32_t r) : collumn(c), row(r) {}
    // Each coordinate truncated toward zero.
    explicit GridPoint(engine::Vector2 v)
        : collumn(static_cast<std::int32_t>(v.x)), row(static_cast<std::int32_t>(v.y)) {}

    static GridPointPtr New(std::int32_t c = 0, std::int32_t r = 0) {
        return std::make_shared<GridPoint>(c, r);
    }

    std::int32_t c() const { return collumn; }
    std::int32_t r() const { return row; }

    // The record cell of a loaded cell: the super-checkpoint load offsets taken
    // off while a super-checkpoint start is in force.
    std::int32_t CollumnAdjusted() const;
    std::int32_t RowAdjusted() const;
    // This same grid point when no super-checkpoint start is in force, else a new
    // one. A grid point not held by a GridPointPtr gets a copy in the first case.
    GridPointPtr Adjusted();

    bool operator==(const GridPoint& o) const { return collumn == o.collumn && row == o.row; }
    // Equality of two possibly absent grid points: both absent, or equal cells.
    static bool Same(const GridPoint* a, const GridPoint* b) {
        if (a == nullptr || b == nullptr) return a == b;
        return *a == *b;
    }
    static bool Same(const GridPointPtr& a, const GridPointPtr& b) {
        return Same(a.get(), b.get());
    }

    std::int32_t GetHashCode() const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(row) ^
                                         (static_cast<std::uint32_t>(collumn) * 17u));
    }

    GridPoint operator+(const GridPoint& o) const {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(collumn) + o.collumn),
                static_cast<std::int32_t>(static_cast<std::uint32_t>(row) + o.row)};
    }
    GridPoint operator-(const GridPoint& o) const {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(collumn) - o.collumn),
                static_cast<std::int32_t>(static_cast<std::uint32_t>(row) - o.row)};
    }
    GridPoint operator-() const {
        return {static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(collumn)),
                static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(row))};
    }

    // "C:12 R:3".
    std::string ToString() const;
    // The grid point of that text form, or none for anything else.
    static GridPointPtr FromString(const std::optional<std::string>& str);
};

template <>
struct std::hash<GridPoint> {
    std::size_t operator()(const GridPoint& p) const noexcept {
        return static_cast<std::uint32_t>(p.GetHashCode());
    }
};

// A grid point as a record of the wire: row, then column.
KAVOX_WIRE_RECORD(GridPoint, "GridPoint");

// A plain pair of cell coordinates.
struct GridPos {
    std::int32_t c = 0;
    std::int32_t r = 0;
    GridPos() = default;
    GridPos(std::int32_t c_, std::int32_t r_) : c(c_), r(r_) {}
    bool operator==(const GridPos&) const = default;
    // "(4, 7)".
    std::string ToString() const;
};
