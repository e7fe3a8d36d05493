/*
 * Checks an in-place shuffle that walks from the end of a list and swaps each position with a
 * drawn one. A random service that records the bound of each draw and can answer from a script
 * makes both the number of draws and the resulting order predictable. The random service is passed
 * in or, when left out, taken from the global RandomService::Game, which a fixture clears and
 * restores around its tests.
 */
#include "app/services/curves/ListExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

namespace tessera {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records the bound of every draw, answering from a script (or from its seed when the script is done).
class RecordingRandomService final : public RandomService {
  public:
    explicit RecordingRandomService(std::vector<int> script = {})
        : RandomService(1), _script(std::move(script)) {}
    using RandomService::Int;
    int Int(int maxValue) override {
        // Recorded before answering, so the size already counts this draw and size - 1 is its
        // place in the script. With a script of three, the fourth draw goes to the seeded base
        // class. Scripted values are returned without checking them against maxValue.
        bounds.push_back(maxValue);
        return bounds.size() <= _script.size() ? _script[bounds.size() - 1] : RandomService::Int(maxValue);
    }
    std::vector<int> bounds;

  private:
    std::vector<int> _script;
};

TEST(ListExtensionsTest, ShortListsDrawNothing) {
    RecordingRandomService random;
    std::vector<int> empty;
    std::vector<int> single{9};
    ListExtensions::Shuffle(empty, &random);
    ListExtensions::Shuffle(single, &random);
    EXPECT_THAT(empty, IsEmpty());
    EXPECT_THAT(single, ElementsAre(9));
    EXPECT_THAT(random.bounds, IsEmpty());
}

TEST(ListExtensionsTest, SwapsFromTheEndWithOneDrawPerStep) {
    // The list goes from 0 1 2 3 to 3 1 2 0, then to 2 1 3 0, and the last step leaves it alone.
    // The bounds 4, 3, 2 show that a position may be swapped with itself and that the first
    // position needs no draw.
    RecordingRandomService random({0, 0, 1});
    std::vector<int> list{0, 1, 2, 3};
    ListExtensions::Shuffle(list, &random);
    // k=0 swaps 0 and 3, k=0 swaps 0 and 2, k=1 swaps 1 with itself.
    EXPECT_THAT(list, ElementsAre(2, 1, 3, 0));
    EXPECT_THAT(random.bounds, ElementsAre(4, 3, 2));
}

TEST(ListExtensionsTest, SameSeedGivesTheSamePermutation) {
    std::vector<int> ordered(50);
    std::iota(ordered.begin(), ordered.end(), 0);
    std::vector<int> a = ordered;
    std::vector<int> b = ordered;
    RandomService first(1234);
    RandomService second(1234);
    ListExtensions::Shuffle(a, &first);
    ListExtensions::Shuffle(b, &second);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, ordered);
    // Sorting back to the ordered list proves that the shuffle neither lost nor duplicated an
    // element.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, ordered);
}

TEST(ListExtensionsTest, WorksOnAnyRandomAccessRange) {
    // Draw 2 leaves "c" in place, then draw 0 swaps "b" with "a".
    RecordingRandomService random({2, 0});
    std::array<std::string, 3> names{"a", "b", "c"};
    ListExtensions::Shuffle(names, &random);
    EXPECT_THAT(names, ElementsAre("b", "a", "c"));
}

class ListExtensionsGameTest : public ::testing::Test {
  protected:
    void TearDown() override { RandomService::Game = std::move(_saved); }

  private:
    // Moving the global service out leaves Game null at the start of each test, as gtest builds a
    // new fixture object for each one. TearDown puts it back, which also destroys any service a
    // test has installed.
    std::unique_ptr<RandomService> _saved = std::move(RandomService::Game);
};

TEST_F(ListExtensionsGameTest, WithoutARandomServiceTheGameServiceDraws) {
    auto game = std::make_unique<RecordingRandomService>();
    // Ownership moves to Game on the next line, so the recorder is read through this reference,
    // which stays valid until Game is replaced in TearDown.
    RecordingRandomService& recording = *game;
    RandomService::Game = std::move(game);
    std::vector<int> list{1, 2, 3};
    ListExtensions::Shuffle(list);
    EXPECT_THAT(recording.bounds, ElementsAre(3, 2));
}

TEST_F(ListExtensionsGameTest, WithoutAnyRandomServiceItThrows) {
    // Two elements are the shortest list that needs a draw, and here there is no service to make
    // it.
    std::vector<int> list{1, 2};
    EXPECT_THROW(ListExtensions::Shuffle(list), std::logic_error);
}

}  // namespace
}  // namespace tessera
