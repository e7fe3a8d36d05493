/*
 * Checks that a list of delegates tells its entries apart by owner and method, calls them in the
 * order they were added, and copes with a listener that changes the list in the middle of a call.
 * The listeners write to one shared vector of strings, so a single comparison shows who ran, in
 * what order and who did not. The last test swaps the plain owners for an engine component and
 * destroys it while its delegate is still listed.
 */
#include "ui/elements/UiDelegate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;

using Calls = std::vector<std::string>;

// Logs its name, the method and the argument, as in "a.First1", so an entry identifies both the
// listener and the Invoke that reached it. The log is held by reference and has to outlive the
// owner.
class Owner {
  public:
    Owner(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void First(int value) { calls_.push_back(name_ + ".First" + std::to_string(value)); }
    void Second(int value) { calls_.push_back(name_ + ".Second" + std::to_string(value)); }

  private:
    Calls& calls_;
    std::string name_;
};

using List = UiDelegateList<int>;
using Delegate = List::Delegate;

TEST(UiDelegateTest, EqualWhenTheyCallTheSameMethodOnTheSameOwner) {
    Calls calls;
    Owner a(calls, "a"), b(calls, "b");
    EXPECT_EQ(Delegate::Of<&Owner::First>(a), Delegate::Of<&Owner::First>(a));
    EXPECT_NE(Delegate::Of<&Owner::First>(a), Delegate::Of<&Owner::Second>(a));
    EXPECT_NE(Delegate::Of<&Owner::First>(a), Delegate::Of<&Owner::First>(b));
}

TEST(UiDelegateListTest, RemovingTakesTheLastEqualEntry) {
    Calls calls;
    Owner a(calls, "a"), b(calls, "b");
    List list;
    list.Add(Delegate::Of<&Owner::First>(a));
    list.Add(Delegate::Of<&Owner::First>(b));
    list.Add(Delegate::Of<&Owner::First>(a));
    // The list is a, b, a here. Taking the last a leaves a, b; taking the first would leave b, a
    // and turn the expected order round.
    list.Remove(Delegate::Of<&Owner::First>(a));
    list.Remove(Delegate::Of<&Owner::Second>(a));  // absent: nothing
    list.Invoke(1);
    EXPECT_THAT(calls, ElementsAre("a.First1", "b.First1")) << "added twice, removed once: called once";

    list.Clear();
    list.Invoke(2);
    EXPECT_EQ(calls.size(), 2u);
}

// Changes the list it is called from.
class Meddler {
  public:
    Meddler(List& list, Calls& calls) : list_(list), calls_(calls) {}
    void RemoveOther(int) {
        calls_.push_back("RemoveOther");
        list_.Remove(other);
    }
    void RemoveSelf(int) {
        calls_.push_back("RemoveSelf");
        // Builds a new delegate instead of keeping the one that was added; this finds the entry
        // because equality looks at owner and method.
        list_.Remove(Delegate::Of<&Meddler::RemoveSelf>(*this));
    }
    void AddOther(int) {
        calls_.push_back("AddOther");
        list_.Add(other);
    }

    // Starts on a method that does nothing, so it is callable before a test points it at a real
    // listener.
    Delegate other = Delegate::Of<&Meddler::Noop>(*this);

  private:
    void Noop(int) {}
    List& list_;
    Calls& calls_;
};

TEST(UiDelegateListTest, AListenerThatChangesTheListNeitherSkipsOthersNorCallsRemovedOnes) {
    Calls calls;
    Owner a(calls, "a"), b(calls, "b");
    List list;
    Meddler meddler(list, calls);
    meddler.other = Delegate::Of<&Owner::Second>(b);
    // Goes first so that its removal moves every later entry forward while the list is being
    // walked; a walk by plain index would then skip a.First.
    list.Add(Delegate::Of<&Meddler::RemoveSelf>(meddler));
    list.Add(Delegate::Of<&Owner::First>(a));
    list.Add(Delegate::Of<&Meddler::RemoveOther>(meddler));
    // Stands behind RemoveOther, which takes it out before its turn, so "b.Second1" must not
    // appear. AddOther then puts it back during the same call, and it still has to wait.
    list.Add(meddler.other);
    list.Add(Delegate::Of<&Meddler::AddOther>(meddler));
    list.Invoke(1);
    EXPECT_THAT(calls, ElementsAre("RemoveSelf", "a.First1", "RemoveOther", "AddOther"));
}

TEST(UiDelegateListTest, AListenerAddedDuringACallIsCalledFromTheNextOneOn) {
    Calls calls;
    Owner b(calls, "b");
    List list;
    Meddler meddler(list, calls);
    meddler.other = Delegate::Of<&Owner::Second>(b);
    list.Add(Delegate::Of<&Meddler::AddOther>(meddler));
    list.Invoke(1);
    EXPECT_THAT(calls, ElementsAre("AddOther"));
    // AddOther adds a second copy during this call, but only the copy from the first call runs,
    // hence a single "b.Second2".
    list.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("AddOther", "AddOther", "b.Second2"));
}

class ComponentOwner : public engine::Component {
  public:
    void Handle(int) { ++calls; }
    int calls = 0;
};

TEST(UiDelegateListTest, ADelegateOfADestroyedComponentCallsNothing) {
    engine::ManualClock clock;
    engine::Host host{clock};
    engine::SceneObject& object = host.CreateObject("Owner");
    auto& owner = object.AddComponent<ComponentOwner>();
    List list;
    list.Add(Delegate::Of<&ComponentOwner::Handle>(owner));
    list.Invoke(1);
    EXPECT_EQ(owner.calls, 1);

    // Frees the component, so `owner` dangles from here on and its count had to be read before.
    host.DestroyImmediate(object);
    list.Invoke(2);  // under AddressSanitizer: no use of the freed owner
    // The entry of the destroyed owner stays in the list; Invoke passes over it instead of
    // removing it.
    EXPECT_FALSE(list.empty());
}

}  // namespace
}  // namespace tessera
