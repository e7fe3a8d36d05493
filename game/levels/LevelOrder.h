#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace tessera {

// Turns level numbers into content indices. Below the level count a level is its own content;
// from there on levels replay the content above the removed lower levels, repeat by repeat, each
// repeat in its own shuffled order. A repeat's order depends only on its number and the
// configuration, so it is the same on every run; each is made once, when first needed.
class LevelOrder {
  public:
    struct Counts {
        std::int32_t levelCount;          // N
        std::int32_t removedLowerLevels;  // B
        std::int32_t shuffleGroups;
    };

    std::int32_t ContentIndex(std::int32_t levelNumber, const Counts& counts);

  private:
    // B, ..., N - 1, cut into chunks of max(R / shuffleGroups, 1), each chunk shuffled by a random
    // service seeded with the repeat.
    static std::vector<std::int32_t> ShuffledRepeat(std::int32_t repeat, const Counts& counts);

    std::map<std::int32_t, std::vector<std::int32_t>> _repeats;
};

}  // namespace tessera
