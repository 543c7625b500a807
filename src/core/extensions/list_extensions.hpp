/*
 * Picks list items at random in proportion to integer or float weights, and builds shuffled
 * copies. A weighted pick makes one draw against the caller's weight total, then walks the list
 * subtracting weights until the draw falls within an item's share; WeightedSelection turns that
 * index into the item.
 */
#pragma once
// Weighted selection and shuffles over indexable lists. A null generator draws
// from ListRandomiser, the current engine's clock-seeded generator.

#include <functional>
#include <string>
#include <vector>

#include "core/framework_errors.hpp"
#include "core/random/generators.hpp"

namespace Corvane::Extensions {

class ListExtensions {
  public:
    static Maths::IRandomNumberGenerator& ListRandomiser();

    // weightSum must be the total of all the weights; it is not computed here. With weights 2, 3,
    // 5, a sum of 10 and a draw of 4, the first item leaves 2, which is below 3, so index 1 is
    // returned.
    template <class T>
    static int WeightedSelectionIndex(const std::vector<T>& list, int weightSum,
                                      const std::function<int(const T&)>& weight,
                                      Maths::IRandomNumberGenerator* generator = nullptr) {
        if (weightSum < 1) throw ArgumentError("WeightSum should be a positive value", "weightSum");
        auto* g = generator ? generator : &ListRandomiser();
        int r = Maths::RandomNumberGeneratorExtensions::Next(g, weightSum);
        if (list.empty())
            throw InvalidOperationError("Cannot perform selection on an empty collection");
        for (std::size_t i = 0; i < list.size(); ++i) {
            int w = weight(list[i]);
            if (r < w) return static_cast<int>(i);
            r -= w;
        }
        // Reached when the draw lies past the real total: weights 1 and 2 with a weightSum of 5
        // and a draw of 4 leave 1 over.
        throw ArgumentError(
            "Weighted selection exceeded indexable range. Is your weightSum correct?", "weightSum");
    }

    template <class T>
    static int WeightedSelectionIndex(const std::vector<T>& list, float weightSum,
                                      const std::function<float(const T&)>& weight,
                                      Maths::IRandomNumberGenerator* generator = nullptr) {
        // Negated so that NaN is rejected along with zero and negatives.
        if (!(weightSum > 0.0f))
            throw ArgumentError("WeightSum should be a positive value", "weightSum");
        auto* g = generator ? generator : &ListRandomiser();
        double r = Maths::RandomNumberGeneratorExtensions::Next(g, static_cast<double>(weightSum));
        if (list.empty())
            throw InvalidOperationError("Cannot perform selection on an empty collection");
        for (std::size_t i = 0; i < list.size(); ++i) {
            double w = static_cast<double>(weight(list[i]));
            if (r < w) return static_cast<int>(i);
            r -= w;
        }
        throw ArgumentError(
            "Weighted selection exceeded indexable range. Is your weightSum correct?", "weightSum");
    }

    template <class T, class W, class F>
    static const T& WeightedSelection(const std::vector<T>& list, W weightSum, const F& weight,
                                      Maths::IRandomNumberGenerator* generator = nullptr) {
        using R = decltype(weight(list.front()));
        // R, the return type of weight, steers the call to the int or float overload. The result
        // refers into list and lives no longer than that element.
        return list[WeightedSelectionIndex<T>(list, weightSum, std::function<R(const T&)>(weight),
                                              generator)];
    }

    // A new array in a uniformly random order (inside-out Fisher-Yates, n draws).
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list,
                                  Maths::IRandomNumberGenerator* generator = nullptr) {
        auto* g = generator ? generator : &ListRandomiser();
        std::vector<T> out(list.size());
        // For A, B, C and draws 0, 0, 1 the output grows as A, then B A, then B C A.
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto j = static_cast<std::size_t>(
                Maths::RandomNumberGeneratorExtensions::Next(g, static_cast<int>(i) + 1));
            if (j != i) out[i] = out[j];
            out[j] = list[i];
        }
        return out;
    }
};

}  // namespace Corvane::Extensions
