/*
 * Keeps a two-dimensional array in one vector, so a whole grid can be copied, compared or walked
 * through cells() as a single run.
 */
#pragma once
// A [columns, rows] array indexed [column, row], stored column by column.

#include <cstddef>
#include <vector>

template <class T>
class Grid2D {
  public:
    Grid2D() = default;
    Grid2D(int columns, int rows, const T& fill = T{})
        : columns_(columns),
          rows_(rows),
          cells_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), fill) {}

    int GetLength0() const { return columns_; }
    int GetLength1() const { return rows_; }
    bool Contains(int c, int r) const { return c >= 0 && c < columns_ && r >= 0 && r < rows_; }

    T& operator()(int c, int r) { return cells_[Index(c, r)]; }
    const T& operator()(int c, int r) const { return cells_[Index(c, r)]; }

    std::vector<T>& cells() { return cells_; }
    const std::vector<T>& cells() const { return cells_; }
    bool operator==(const Grid2D&) const = default;

  private:
    // With 4 rows, cell (2, 1) is at 2 * 4 + 1 = 9. Nothing is checked here, so a caller unsure of
    // its cell must ask Contains first; a row too large could land in the next column.
    std::size_t Index(int c, int r) const {
        return static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_) +
               static_cast<std::size_t>(r);
    }
    int columns_ = 0;
    int rows_ = 0;
    std::vector<T> cells_;
};
