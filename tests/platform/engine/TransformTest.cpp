/*
 * Builds small trees of scene objects and checks how their transforms combine, how they are moved
 * within the tree, and how components are found in it. World values are compared with hand-worked
 * numbers or with a plain recomputation that climbs the parents from the local values. The pose
 * tests first read every world value, then make one change, so that an answer kept from before the
 * change would show as wrong. Sibling and parent tests compare lists of names in order, and
 * refused calls are counted through the errors the fixture collects.
 */
#include "tests/platform/engine/EngineFixture.h"

#include <cstdint>
#include <map>

namespace engine::testing {
namespace {

using math::Quaternion;
using math::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Compares each axis on its own with an absolute tolerance. A NaN on any axis fails the match,
// because every comparison with NaN is false.
MATCHER_P(Near, expected, "") {
    constexpr float kTolerance = 1e-4f;
    return std::fabs(arg.x - expected.x) < kTolerance && std::fabs(arg.y - expected.y) < kTolerance &&
           std::fabs(arg.z - expected.z) < kTolerance;
}

class TransformTest : public EngineTest {
  public:
    std::vector<std::string> ChildNames(const Transform& t) {
        std::vector<std::string> names;
        for (int i = 0; i < t.childCount(); ++i) {
            names.push_back(t.GetChild(i)->sceneObject().name());
        }
        return names;
    }
    std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (SceneObject* root : host.scenes().activeScene().GetRootObjects()) {
            names.push_back(root->name());
        }
        return names;
    }
};

TEST_F(TransformTest, WorldValuesApplyEachParentsScaleRotationAndPosition) {
    Transform& grand = Create("grand").transform();
    grand.setLocalPosition({0, 0, 10});
    grand.setLocalScale({2, 2, 2});
    Transform& parent = Create("parent", &grand.sceneObject()).transform();
    parent.setLocalPosition({1, 2, 3});
    parent.setLocalRotation(Quaternion::AngleAxis(90, Vector3::up()));
    Transform& child = Create("child", &parent.sceneObject()).transform();
    child.setLocalPosition({1, 0, 0});

    // parent in world: (2, 4, 16); its +x axis points along world -z; the grandparent doubles lengths.
    EXPECT_THAT(parent.position(), Near(Vector3{2, 4, 16}));
    // The parent's quarter turn takes (1, 0, 0) to (0, 0, -1), its position gives (1, 2, 2), and
    // the grandparent doubles that and adds 10 to z: (2, 4, 14).
    EXPECT_THAT(child.position(), Near(Vector3{2, 4, 14}));
    EXPECT_THAT(child.rotation() * Vector3::right(), Near(Vector3{0, 0, -1}));

    child.setPosition({0, 0, 0});
    EXPECT_THAT(child.position(), Near(Vector3{0, 0, 0}));
    // A world position is stored as a local one, so it has to go back through both ancestors. The
    // world origin is (0, 0, -5) below the grandparent, (-1, -2, -8) from the parent, and (8, -2,
    // -1) once the parent's turn is undone.
    EXPECT_THAT(child.localPosition(), Near(parent.InverseTransformPoint({0, 0, 0})));
    child.setRotation(Quaternion::identity());
    EXPECT_THAT(child.rotation() * Vector3::forward(), Near(Vector3::forward()));
}

TEST_F(TransformTest, ZeroScaleMapsBackToZeroInsteadOfDividing) {
    Transform& flat = Create("flat").transform();
    flat.setLocalScale({0, 1, 1});
    // A scale of zero on x flattens every x to the same place, so there is no true inverse. The
    // answer on that axis is 0, where 5 / 0 would give infinity; y and z still map back normally.
    EXPECT_THAT(flat.InverseTransformPoint({5, 3, 0}), Near(Vector3{0, 3, 0}));
}

struct ReparentCase {
    const char* name;
    bool worldPositionStays;
    Vector3 expectedLocal;
    Vector3 expectedWorld;
    // GoogleTest finds this by argument-dependent lookup and prints the name in failures in place
    // of the raw bytes of the struct.
    friend void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }
};

class ReparentTest : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, KeepsWorldOrLocalPosition) {
    Transform& parent = Create("parent").transform();
    parent.setLocalPosition({1, 0, 0});
    parent.setLocalScale({2, 2, 2});
    Transform& object = Create("object").transform();
    object.setLocalPosition({5, 0, 0});

    // Keeping the world position means solving 1 + 2 * x = 5, so the local x becomes 2. Keeping
    // the local 5 puts the object at 1 + 2 * 5 = 11 in the world.
    object.SetParent(&parent, GetParam().worldPositionStays);

    EXPECT_EQ(object.parent(), &parent);
    EXPECT_THAT(object.localPosition(), Near(GetParam().expectedLocal));
    EXPECT_THAT(object.position(), Near(GetParam().expectedWorld));
}

INSTANTIATE_TEST_SUITE_P(Modes, ReparentTest,
                         ::testing::Values(ReparentCase{"WorldStays", true, {2, 0, 0}, {5, 0, 0}},
                                           ReparentCase{"LocalStays", false, {5, 0, 0}, {11, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// World values worked out afresh from the local values of a chain, as the transform defines them:
// a point of the space of `t` (world space for null), and a transform's position and rotation.
Vector3 WorldPoint(const Transform* t, Vector3 point) {
    // Climbs from the innermost space outwards. In each step scale comes first, then rotation,
    // then position; another order gives other points as soon as a scale is uneven or a position
    // is not zero.
    for (const Transform* a = t; a != nullptr; a = a->parent()) {
        point = a->localPosition() + a->localRotation() * Vector3::Scale(a->localScale(), point);
    }
    return point;
}

// A local position is a point in the parent's space, so the climb starts at the parent and leaves
// out the transform's own scale and rotation. For a root the parent is null and the local position
// comes back as it is.
Vector3 WorldPosition(const Transform& t) { return WorldPoint(t.parent(), t.localPosition()); }

// The parent's rotation stands on the left because it applies after the local one. Scale plays no
// part in it.
Quaternion WorldRotation(const Transform& t) {
    return t.parent() != nullptr ? WorldRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

// A chain grand > parent > child, the child's sibling and another root, all posed.
class WorldPoseTest : public EngineTest {
  public:
    // The turns are about different axes and some scales are uneven, so mixing up the order of the
    // steps changes the results. No scale is zero, which the inverse checks depend on.
    WorldPoseTest() {
        Pose(grand, {0, 0, 10}, Quaternion::AngleAxis(30, Vector3::up()), {2, 2, 2});
        Pose(parent, {1, 2, 3}, Quaternion::AngleAxis(90, Vector3::right()), Vector3::one());
        Pose(child, {1, 0, 0}, Quaternion::AngleAxis(45, Vector3::forward()), {1, 3, 1});
        Pose(sibling, {0, 1, 0}, Quaternion::identity(), Vector3::one());
        Pose(other, {5, 0, 0}, Quaternion::AngleAxis(60, Vector3::up()), {1, 2, 1});
    }

    static void Pose(Transform& t, Vector3 position, Quaternion rotation, Vector3 scale) {
        t.setLocalPosition(position);
        t.setLocalRotation(rotation);
        t.setLocalScale(scale);
    }

    // The order matters: the change test collects names in this order and compares the list as a
    // whole, so the lists in the table follow it too.
    std::vector<Transform*> All() { return {&grand, &parent, &child, &sibling, &other}; }

    // Members are initialised in the order they are declared, before the constructor body poses
    // them. A parent must therefore stand above the children created under it.
    Transform& grand = Create("grand").transform();
    Transform& parent = Create("parent", &grand.sceneObject()).transform();
    Transform& child = Create("child", &parent.sceneObject()).transform();
    Transform& sibling = Create("sibling", &parent.sceneObject()).transform();
    Transform& other = Create("other").transform();
};

struct PoseChange {
    std::string name;
    // Takes the base fixture, through which the change reaches the five transforms; the test
    // passes itself.
    std::function<void(WorldPoseTest&)> change;
    std::vector<std::string> placedAnew;  // whose change counts grow
    friend void PrintTo(const PoseChange& c, std::ostream* os) { *os << c.name; }
};

class WorldPoseChangeTest : public WorldPoseTest, public ::testing::WithParamInterface<PoseChange> {};

// One row per kind of change. Its name becomes part of the test name, so it must be unique and
// hold only letters, digits or underscores. A transform left out of the last list must keep its
// change count.
const PoseChange kPoseChanges[] = {
    {"GrandparentMoved",
     [](WorldPoseTest& t) {
         // A move at the top places the whole chain anew, while the separate root must not notice
         // it.
         t.grand.setLocalPosition({-3, 1, 0});
     },
     {"grand", "parent", "child", "sibling"}},
    {"GrandparentScaled",
     [](WorldPoseTest& t) {
         t.grand.setLocalScale({1, 0.5f, 4});
     },
     {"grand", "parent", "child", "sibling"}},
    {"ParentTurned",
     [](WorldPoseTest& t) { t.parent.setLocalRotation(Quaternion::AngleAxis(20, Vector3::up())); },
     {"parent", "child", "sibling"}},
    {"ParentPlacedInTheWorld",
     [](WorldPoseTest& t) {
         t.parent.setPosition({7, 7, 7});
         t.parent.setRotation(Quaternion::AngleAxis(-40, Vector3::forward()));
     },
     {"parent", "child", "sibling"}},
    {"ChildPlacedInTheWorldUnderAMovedParent",
     [](WorldPoseTest& t) {
         // The parent moves first, so the child's world position must be turned into a local one
         // with the parent's new pose and not a remembered one. The sibling is listed only because
         // it follows the parent.
         t.parent.setLocalPosition({0, -2, 0});
         t.child.setPosition({1, 1, 1});
         t.child.setRotation(Quaternion::AngleAxis(10, Vector3::right()));
     },
     {"parent", "child", "sibling"}},
    {"GrandparentMovedAfterAChildWasReadAgain",
     [](WorldPoseTest& t) {
         t.grand.setLocalRotation(Quaternion::AngleAxis(80, Vector3::right()));
         (void)t.child.position();
         // The read just above brings the child up to date after the turn, while the sibling has
         // not been read since. This second move therefore meets descendants in both states and
         // must reach both.
         t.grand.setLocalPosition({2, 2, 2});
     },
     {"grand", "parent", "child", "sibling"}},
    {"ParentMovedUnderAnotherKeepingItsWorldPose",
     [](WorldPoseTest& t) { t.parent.SetParent(&t.other, true); },
     {"parent", "child", "sibling"}},
    {"ParentMovedUnderAnotherKeepingItsLocalValues",
     [](WorldPoseTest& t) { t.parent.SetParent(&t.other, false); },
     {"parent", "child", "sibling"}},
    {"ParentMovedToTheRoots",
     [](WorldPoseTest& t) { t.parent.SetParent(nullptr, false); },
     {"parent", "child", "sibling"}},
    {"ChildMovedUnderAnotherThenThatMoved",
     [](WorldPoseTest& t) {
         t.child.SetParent(&t.other, false);
         // The child must now follow its new parent. Its old parent and sibling stay where they
         // were, so their counts must not grow.
         t.other.setLocalPosition({0, 0, -5});
     },
     {"child", "other"}},
    {"ChildPlacedInTheWorldAtOnceUnderAMovedParent",
     [](WorldPoseTest& t) {
         t.parent.setLocalPosition({0, -2, 0});
         t.child.SetWorldPose({1, 1, 1}, Quaternion::AngleAxis(10, Vector3::right()));
     },
     {"parent", "child", "sibling"}},
    {"SiblingScaled",
     [](WorldPoseTest& t) {
         // Scaling leaves the sibling's own position and rotation alone but changes where its
         // points land, so its count must grow all the same.
         t.sibling.setLocalScale({2, 2, 2});
     },
     {"sibling"}},
};

TEST_P(WorldPoseChangeTest, WorldValuesAndChangeCountsFollowTheChangeEverywhereBelowIt) {
    // Three different values, so that swapped axes do not cancel out.
    const Vector3 probe{0.5f, -1, 2};
    for (Transform* t : All()) {  // every pose and map remembered before the change
        (void)t->position();
        (void)t->rotation();
        (void)t->TransformPoint(probe);
        (void)t->InverseTransformPoint(probe);
    }
    // Copied before the change and keyed by name, which works because the five names differ.
    std::map<std::string, std::uint64_t> counts;
    for (const Transform* t : All()) {
        counts[t->sceneObject().name()] = t->changeCount();
    }
    GetParam().change(*this);
    std::vector<std::string> placedAnew;
    for (Transform* t : All()) {
        SCOPED_TRACE(t->sceneObject().name());
        EXPECT_THAT(t->position(), Near(WorldPosition(*t)));
        EXPECT_EQ(t->rotation(), WorldRotation(*t));
        EXPECT_THAT(t->TransformPoint(probe), Near(WorldPoint(t, probe)));
        // Starts from the recomputed world point and not from TransformPoint, so an error shared
        // by both directions cannot hide.
        EXPECT_THAT(t->InverseTransformPoint(WorldPoint(t, probe)), Near(probe));
        // Only the fact of a difference counts, not its size, since a row may make several changes
        // to one transform.
        if (t->changeCount() != counts[t->sceneObject().name()]) {
            placedAnew.push_back(t->sceneObject().name());
        }
    }
    // Works both ways: a transform that was missed and one that was counted without need both make
    // the lists differ.
    EXPECT_EQ(placedAnew, GetParam().placedAnew);
}

INSTANTIATE_TEST_SUITE_P(Changes, WorldPoseChangeTest, ::testing::ValuesIn(kPoseChanges),
                         [](const auto& info) { return info.param.name; });

TEST_F(WorldPoseTest, PoseSetAtOnceHasTheLocalValuesOfPositionThenRotation) {
    const Vector3 position{1.5f, -2.25f, 7};
    const Quaternion rotation =
        Quaternion::AngleAxis(33, Vector3::up()) * Quaternion::AngleAxis(-20, Vector3::right());
    // Handling the child first is harmless for its check, as the grandparent moves only after the
    // child's values have been compared.
    for (Transform* t : {&child, &grand}) {  // below a scaled and turned chain, and a root
        SCOPED_TRACE(t->sceneObject().name());
        t->setPosition(position);
        t->setRotation(rotation);
        // These are copies of what the two separate setters stored, and the standard that the
        // single call must meet.
        const Vector3 localPosition = t->localPosition();
        const Quaternion localRotation = t->localRotation();
        // Without this reset the values from the two setters would still be in place, and a call
        // that did nothing would pass.
        t->setLocalPosition(Vector3::zero());
        t->setLocalRotation(Quaternion::identity());
        t->SetWorldPose(position, rotation);
        EXPECT_EQ(t->localPosition(), localPosition);
        EXPECT_EQ(t->localRotation(), localRotation);
    }
}

TEST_F(TransformTest, SiblingOrderCanBeChangedAndIsClamped) {
    SceneObject& p = Create("p");
    Transform& a = Create("a", &p).transform();
    Create("b", &p);
    Transform& c = Create("c", &p).transform();

    c.SetSiblingIndex(0);
    // The order was a, b, c; the object is taken out and put in at the index, and the others keep
    // their order.
    EXPECT_THAT(ChildNames(p.transform()), ElementsAre("c", "a", "b"));
    a.SetAsLastSibling();
    EXPECT_THAT(ChildNames(p.transform()), ElementsAre("c", "b", "a"));
    // An index below zero counts as the first place and one past the end as the last, here 2 of 0
    // to 2.
    a.SetSiblingIndex(-5);
    EXPECT_THAT(ChildNames(p.transform()), ElementsAre("a", "c", "b"));
    a.SetSiblingIndex(99);
    EXPECT_THAT(ChildNames(p.transform()), ElementsAre("c", "b", "a"));
    EXPECT_EQ(a.GetSiblingIndex(), 2);
    // Reading a child is not clamped as setting an index is: outside 0 to 2 the answer is null.
    EXPECT_EQ(p.transform().GetChild(3), nullptr);
    EXPECT_EQ(p.transform().GetChild(-1), nullptr);
}

TEST_F(TransformTest, ReparentingMovesBetweenChildrenAndRootsAsLastSibling) {
    SceneObject& p = Create("p");
    SceneObject& a = Create("a", &p);
    Create("b", &p);
    Create("r");

    // A null parent makes the object a root, placed after those already there.
    a.transform().SetParent(nullptr);
    EXPECT_THAT(RootNames(), ElementsAre("p", "r", "a"));
    EXPECT_THAT(ChildNames(p.transform()), ElementsAre("b"));
    EXPECT_EQ(&a.scene(), &host.scenes().activeScene());

    // For a root the index counts among the roots of the scene.
    a.transform().SetSiblingIndex(0);
    EXPECT_THAT(RootNames(), ElementsAre("a", "p", "r"));

    // The object was first among the children before it left, but it comes back as the last one.
    a.transform().SetParent(&p.transform());
    EXPECT_THAT(ChildNames(p.transform()), ElementsAre("b", "a"));
    EXPECT_THAT(RootNames(), ElementsAre("p", "r"));
}

TEST_F(TransformTest, ParentingIntoItsOwnSubtreeIsRefused) {
    SceneObject& p = Create("p");
    SceneObject& c = Create("c", &p);
    // A loop of parents would never reach null, so a climb such as the one in WorldPoint would not
    // end. An object's own child and the object itself are both refused, each with one logged
    // error and the tree left unchanged.
    p.transform().SetParent(&c.transform());
    p.transform().SetParent(&p.transform());
    EXPECT_EQ(p.transform().parent(), nullptr);
    EXPECT_EQ(c.transform().parent(), &p.transform());
    EXPECT_EQ(Errors().size(), 2u);
}

struct Marker : Component {};
// Derived so that a search for the base type has to find it as well.
struct DerivedMarker : Marker {};

TEST_F(TransformTest, ComponentsAreFoundByTypeAlsoInChildren) {
    SceneObject& root = Create("root");
    Marker& first = root.AddComponent<Marker>();
    DerivedMarker& second = root.AddComponent<DerivedMarker>();
    SceneObject& hidden = Create("hidden", &root);
    Marker& inHidden = hidden.AddComponent<Marker>();
    SceneObject& shown = Create("shown", &root);
    Marker& inShown = shown.AddComponent<Marker>();
    // Done after the components are added, so the searches below differ only in whether they look
    // into inactive objects.
    hidden.SetActive(false);

    EXPECT_EQ(root.GetComponent<Marker>(), &first);
    EXPECT_EQ(root.GetComponent<DerivedMarker>(), &second);
    EXPECT_THAT(root.GetComponents<Marker>(), ElementsAre(&first, &second));
    // The predicate turns down the first match, so the search must go on to the next component of
    // the type.
    EXPECT_EQ(root.FindComponent<Marker>([&first](const Marker& marker) { return &marker != &first; }),
              &second);
    EXPECT_EQ(root.FindComponent<Marker>([](const Marker&) { return false; }), nullptr);
    EXPECT_EQ(&first.sceneObject(), &root);
    // The object's own components come first, then those of its children in sibling order. The
    // inactive child is passed over unless true is given.
    EXPECT_THAT(root.GetComponentsInChildren<Marker>(), ElementsAre(&first, &second, &inShown));
    EXPECT_THAT(root.GetComponentsInChildren<Marker>(true),
                ElementsAre(&first, &second, &inHidden, &inShown));
    EXPECT_EQ(shown.GetComponentInChildren<DerivedMarker>(), nullptr);
    // The rule also holds for the object the search starts from: being inactive itself, it yields
    // nothing without true.
    EXPECT_EQ(hidden.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(hidden.GetComponentInChildren<Marker>(true), &inHidden);
    EXPECT_FALSE(hidden.activeInHierarchy());
    // Finding nothing is a normal answer and must not log an error.
    EXPECT_THAT(Errors(), IsEmpty());
}

// Each number makes a separate component type, an easy way to get many of them.
template <int N>
struct Kind : Component {};

// Answers are remembered: a type asked for before its component was added, and more types than are
// remembered at once, still give the right component.
TEST_F(TransformTest, ComponentFoundByTypeFollowsLaterAdditions) {
    SceneObject& object = Create("object");
    // Both types are asked for while the object has neither, so that a remembered null would be
    // noticed. The single addition that follows must correct both answers.
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(object.GetComponent<DerivedMarker>(), nullptr);
    DerivedMarker& derived = object.AddComponent<DerivedMarker>();
    EXPECT_EQ(object.GetComponent<Marker>(), &derived);
    Marker& plain = object.AddComponent<Marker>();
    // The component added first stays the answer, even though the later one is of exactly the type
    // asked for.
    EXPECT_EQ(object.GetComponent<Marker>(), &derived);

    const std::vector<Component*> kinds{&object.AddComponent<Kind<0>>(), &object.AddComponent<Kind<1>>(),
                                        &object.AddComponent<Kind<2>>(), &object.AddComponent<Kind<3>>(),
                                        &object.AddComponent<Kind<4>>()};
    // A round asks for seven types in turn. The second asks for them all again, when earlier
    // answers may have been pushed out by later ones.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(object.GetComponent<Kind<0>>(), kinds[0]);
        EXPECT_EQ(object.GetComponent<Kind<1>>(), kinds[1]);
        EXPECT_EQ(object.GetComponent<Kind<2>>(), kinds[2]);
        EXPECT_EQ(object.GetComponent<Kind<3>>(), kinds[3]);
        EXPECT_EQ(object.GetComponent<Kind<4>>(), kinds[4]);
        EXPECT_EQ(object.GetComponent<DerivedMarker>(), &derived);
        // This type is not added at all, so its answer must be null in both rounds.
        EXPECT_EQ(object.GetComponent<Kind<5>>(), nullptr);
    }
    EXPECT_THAT(object.GetComponents<Marker>(), ElementsAre(&derived, &plain));
}

}  // namespace
}  // namespace engine::testing
