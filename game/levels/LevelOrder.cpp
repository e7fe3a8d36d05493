/*
 * Maps a level number to content. ContentIndex works out the repeat and the place in it, and has
 * ShuffledRepeat build that repeat's order on first use. Orders are kept by repeat number alone,
 * so they expect unchanged counts.
 */
#include "game/levels/LevelOrder.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "app/services/curves/ListExtensions.h"
#include "app/services/random/RandomService.h"

namespace tessera {

std::int32_t LevelOrder::ContentIndex(std::int32_t levelNumber, const Counts& counts) {
    if (levelNumber < counts.levelCount) {
        return levelNumber;
    }
    const std::int32_t repeating = counts.levelCount - counts.removedLowerLevels;
    // With 10 levels and 4 removed, 6 repeat: level 17 is 7 past the count, which gives repeat 2
    // and position 1.
    const std::int32_t repeat = (levelNumber - counts.levelCount) / repeating + 1;
    const std::int32_t position = (levelNumber - counts.levelCount) % repeating;
    auto found = _repeats.find(repeat);
    if (found == _repeats.end()) {
        found = _repeats.emplace(repeat, ShuffledRepeat(repeat, counts)).first;
    }
    return found->second[static_cast<std::size_t>(position)];
}

std::vector<std::int32_t> LevelOrder::ShuffledRepeat(std::int32_t repeat, const Counts& counts) {
    const std::int32_t repeating = counts.levelCount - counts.removedLowerLevels;
    std::vector<std::int32_t> order(static_cast<std::size_t>(repeating));
    std::iota(order.begin(), order.end(), counts.removedLowerLevels);
    RandomService random(repeat);
    // At least 1, or the loop would not advance. 10 entries in 3 groups give chunks of 3, 3, 3 and
    // 1.
    const auto chunk = static_cast<std::size_t>(std::max(repeating / counts.shuffleGroups, 1));
    for (std::size_t start = 0; start < order.size(); start += chunk) {
        std::span<std::int32_t> part(order.data() + start, std::min(chunk, order.size() - start));
        ListExtensions::Shuffle(part, &random);
    }
    return order;
}

}  // namespace tessera
