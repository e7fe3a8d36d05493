#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <ranges>
#include <stdexcept>

#include "app/services/random/IRandomGenerator.h"

namespace tessera {

// Seeded random choices. Main thread only.
class RandomService {
  public:
    // Set at start-up: App and View from their seeds, then Game from App's first Int().
    static inline std::unique_ptr<RandomService> App;
    // Cosmetic choices of views.
    static inline std::unique_ptr<RandomService> View;
    // Gameplay choices.
    static inline std::unique_ptr<RandomService> Game;

    explicit RandomService(std::int32_t seed);
    explicit RandomService(std::unique_ptr<IRandomGenerator> random);
    virtual ~RandomService() = default;

    RandomService(const RandomService&) = delete;
    RandomService& operator=(const RandomService&) = delete;

    // True when Float() < chance: never for 0, always for 1.
    virtual bool Bool(float chance);
    // In [0, 2^31 - 1).
    virtual int Int();
    // In [0, maxValue), 0 when maxValue is 0; throws std::invalid_argument when maxValue < 0.
    virtual int Int(int maxValue);
    // In [minValue, maxValue), minValue when both are equal; throws std::invalid_argument when
    // minValue > maxValue.
    virtual int Int(int minValue, int maxValue);
    // -1 or +1.
    virtual int Sign();
    // In [0, 1).
    virtual float Float();
    // (maxValue - minValue) * Float() + minValue.
    virtual float Float(float minValue, float maxValue);

    // A copy of one element; throws std::invalid_argument when there is none.
    template <std::ranges::random_access_range List>
    std::ranges::range_value_t<const List> Element(const List& elements) {
        const auto count = std::ranges::size(elements);
        if (count == 0) {
            throw std::invalid_argument("Element needs a non-empty list");
        }
        if (count > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
            throw std::invalid_argument("Element needs a list of at most 2^31 - 1 elements");
        }
        return std::ranges::begin(elements)[Int(0, static_cast<int>(count))];
    }

  private:
    std::unique_ptr<IRandomGenerator> _random;
};

}  // namespace tessera
