#pragma once

#include <cstddef>
#include <limits>
#include <ranges>
#include <stdexcept>

#include "app/services/random/RandomService.h"

namespace tessera {

struct ListExtensions {
    // Fisher-Yates shuffle from the end, in place: n - 1 draws of Int(bound) for n elements.
    // Draws from the Game random service when randomService is null.
    template <std::ranges::random_access_range List>
    static void Shuffle(List& list, RandomService* randomService = nullptr) {
        RandomService& random = randomService != nullptr ? *randomService : GameService();
        const auto size = std::ranges::size(list);
        if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
            throw std::invalid_argument("Shuffle needs a list of at most 2^31 - 1 elements");
        }
        const auto first = std::ranges::begin(list);
        for (int n = static_cast<int>(size); n > 1;) {
            const int k = random.Int(n);
            --n;
            std::ranges::iter_swap(first + k, first + n);
        }
    }

  private:
    static RandomService& GameService() {
        if (!RandomService::Game) {
            throw std::logic_error("Shuffle without a random service needs RandomService::Game");
        }
        return *RandomService::Game;
    }
};

}  // namespace tessera
