/*
 * Checks which members a Systems group lists, in what order and under which names, with small
 * systems that take part in different phases or in none.
 */
#include "platform/ecs/Systems.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ecs {
namespace {

using ::testing::ElementsAre;

struct Marker : ISystem {};
struct Runner : IExecuteSystem {
    void Execute() override {}
};
template <class T>
struct Wrapper : ICleanupSystem {
    void Cleanup() override {}
};

std::vector<std::string> Names(const Systems& systems) {
    std::vector<std::string> names;
    for (const ISystem* member : systems.members()) {
        names.push_back(SystemName(*member));
    }
    return names;
}

TEST(SystemsTest, ListsEveryMemberInOrderByItsName) {
    Systems root("Root");
    root.Add(std::make_unique<Runner>());
    root.Add(std::make_unique<Systems>("Barrier"));
    root.Add(std::make_unique<Marker>());  // in no phase, still a member
    Systems unnamed;
    root.Add(unnamed);
    root.Add(std::make_unique<Wrapper<Runner>>());

    // A group without a name goes by its type, and a template keeps the namespaces inside its
    // brackets.
    EXPECT_THAT(Names(root), ElementsAre("Runner", "Barrier", "Marker", "Systems", "Wrapper<ecs::(anonymous namespace)::Runner>"));
    EXPECT_EQ(SystemName(root), "Root");
    // Runner and the two groups, even though those are empty; Marker and Wrapper do not execute.
    EXPECT_EQ(root.executeCount(), 3);
}

}  // namespace
}  // namespace ecs
