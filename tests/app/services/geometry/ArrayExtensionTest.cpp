/*
 * Checks reading with a wrapped index and removing by value or by index on vectors. The removals
 * return a new vector and leave the source as it was, so the tests reuse one constant source.
 * Indexes are treated differently: reading wraps past the end but rejects negatives, while
 * RemoveAt rejects both.
 */
#include "app/services/geometry/ArrayExtension.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tessera {
namespace {

using ::testing::ElementsAre;

const std::vector<std::string> kThree{"a", "b", "c"};

TEST(ArrayExtensionTest, GetAtIndexWrapped) {
    // The index is taken modulo the size 3: 7 gives 1, and so does 2147483647, which is 3 *
    // 715827882 + 1.
    const std::pair<int, const char*> cases[] = {{0, "a"}, {2, "c"}, {3, "a"}, {7, "b"}, {2147483647, "b"}};
    for (const auto& [index, expected] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ArrayExtension::GetAtIndexWrapped(kThree, index), expected);
    }
    // An empty vector has no size to wrap by, so a default value is returned whatever the index.
    EXPECT_EQ(ArrayExtension::GetAtIndexWrapped(std::vector<std::string>{}, 5), "");
    EXPECT_EQ(ArrayExtension::GetAtIndexWrapped(std::vector<int>{}, 0), 0);
    EXPECT_THROW(ArrayExtension::GetAtIndexWrapped(kThree, -1), std::out_of_range);
}

TEST(ArrayExtensionTest, RemoveDropsTheFirstOccurrenceOnly) {
    const std::vector<int> source{4, 1, 4, 2};
    EXPECT_THAT(ArrayExtension::Remove(source, 4), ElementsAre(1, 4, 2));
    // A value that does not occur gives back all elements, without an error.
    EXPECT_THAT(ArrayExtension::Remove(source, 9), ElementsAre(4, 1, 4, 2));
    EXPECT_THAT(ArrayExtension::Remove(std::vector<int>{}, 9), ElementsAre());
}

TEST(ArrayExtensionTest, RemoveAt) {
    EXPECT_THAT(ArrayExtension::RemoveAt(kThree, 0), ElementsAre("b", "c"));
    EXPECT_THAT(ArrayExtension::RemoveAt(kThree, 1), ElementsAre("a", "c"));
    EXPECT_THAT(ArrayExtension::RemoveAt(kThree, 2), ElementsAre("a", "b"));
    EXPECT_THAT(ArrayExtension::RemoveAt(std::vector<int>{5}, 0), ElementsAre());
    // Index 3 equals the size and is the first one past the end.
    for (const int index : {-1, 3, 100}) {
        EXPECT_THROW(ArrayExtension::RemoveAt(kThree, index), std::out_of_range) << index;
    }
    EXPECT_THROW(ArrayExtension::RemoveAt(std::vector<int>{}, 0), std::out_of_range);
}

}  // namespace
}  // namespace tessera
