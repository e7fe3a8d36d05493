/*
 * Runs the tween shortcuts against engine objects, with a host stepped frame by frame. Typed
 * getters, setters and shortcut calls are wrapped into uniform records, so one table can feed
 * several tests that start them on the same kind of object; single tests then cover relative ends,
 * swings, kills and destruction. The host hands its frame times to the tween manager, so tweens
 * move only while a test runs frames. Several tests change a property after creating its tween,
 * because the start value is read at the first update and not at creation. The expected numbers
 * take sixty frames as one second.
 */
#include "platform/tween/Shortcuts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Host.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tween {
namespace {

using engine::Transform;
using math::Color;
using math::Quaternion;
using math::Vector2;
using math::Vector3;
using Floats = std::vector<float>;

// The Flat overloads turn each value type into a list of its components, so one comparison serves
// them all. Lists of different types mostly differ in length, which ExpectNear checks first.
Floats Flat(float value) { return {value}; }
Floats Flat(Vector2 v) { return {v.x, v.y}; }
Floats Flat(Vector3 v) { return {v.x, v.y, v.z}; }
Floats Flat(Color c) { return {c.r, c.g, c.b, c.a}; }
// A rotation and its negation turn alike: compared with w >= 0.
Floats Flat(Quaternion q) {
    // For example, 350 degrees about z has w = cos(175°), about -0.996, and is flipped to the
    // components of a -10 degree turn. Choose test angles away from 180 degrees, where w is close
    // to zero and rounding could pick either sign.
    const float sign = q.w < 0.0f ? -1.0f : 1.0f;
    return {q.x * sign, q.y * sign, q.z * sign, q.w * sign};
}

void ExpectNear(const Floats& actual, const Floats& expected) {
    // A failed ASSERT leaves only this helper, not the calling test. It has to come before the
    // loop, which indexes both lists by the length of the first.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // The margin absorbs the rounding that builds up when a tween is advanced by many small
        // frame times.
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "component " << i;
    }
}

// The object's transform, or its component of type T, added on first use.
template <class T>
T& Part(engine::SceneObject& object) {
    // The branch must be a compile-time one: the transform comes from the object itself, and the
    // component calls below are not instantiated for it.
    if constexpr (std::is_same_v<T, Transform>) {
        return object.transform();
    } else {
        // Looking before adding makes repeated calls give the same component. The target addresses
        // compared in the KillTarget test depend on that.
        T* found = object.GetComponent<T>();
        return found != nullptr ? *found : object.AddComponent<T>();
    }
}

// One shortcut, started on an object over one second with the linear ease.
struct Shortcut {
    // Also used as the test's name suffix, so it must be unique within a suite and hold only
    // letters, digits and underscores.
    std::string name;
    // Gives the address that KillTarget is expected to match. Calling it may add the component to
    // the object.
    std::function<const void*(engine::SceneObject&)> target;
    // Creates the tween and returns its handle. The property does not change until the next frame
    // runs.
    std::function<Tween(Tweens&, engine::SceneObject&)> start;
    // For a tween to an end value: its property read as floats, set to the start or the end value,
    // and the values 0, 0.5 and 1 s in.
    std::function<Floats(engine::SceneObject&)> read = {};
    // Empty for shortcuts without an end value, as is read. Calling an empty std::function throws,
    // so those records must stay out of ShortcutValueTest.
    std::function<void(engine::SceneObject&, bool atEnd)> put = {};
    Floats from = {}, mid = {}, to = {};
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the record's
// raw bytes.
void PrintTo(const Shortcut& shortcut, std::ostream* out) { *out << shortcut.name; }

// Erases Target and Value by capturing plain function pointers in lambdas. Callers spell out both
// template arguments, since the types could not be deduced from lambdas; with them given,
// captureless lambdas convert to the pointer types.
template <class Target, class Value>
Shortcut ToValue(std::string name, Value (*get)(const Target&), void (*set)(Target&, Value),
                 Tween (*shortcut)(Tweens&, Target&, Value end), Value from, Value mid, Value to) {
    // Filled by position, so the order here must follow the fields of Shortcut. Everything is
    // captured by value, which lets a record outlive this call.
    return {std::move(name),
            [](engine::SceneObject& object) -> const void* { return &Part<Target>(object); },
            [shortcut, to](Tweens& tweens, engine::SceneObject& object) {
                // The linear ease makes mid the plain average of from and to. With the default
                // ease, which is three quarters done at half time, Move would have x at 4 and not
                // 3 on its way from 1 to 5.
                return shortcut(tweens, Part<Target>(object), to).SetEase(Ease::Linear);
            },
            [get](engine::SceneObject& object) { return Flat(get(Part<Target>(object))); },
            [set, from, to](engine::SceneObject& object, bool atEnd) {
                set(Part<Target>(object), atEnd ? to : from);
            },
            Flat(from),
            Flat(mid),
            Flat(to)};
}

// Builds a record for a motion that returns to its start. The fields left out keep their empty
// defaults, and no ease is set, so the shortcut's own timing stays in place.
template <class Target>
Shortcut Swinging(std::string name, Tween (*shortcut)(Tweens&, Target&)) {
    return {
        .name = std::move(name),
        .target = [](engine::SceneObject& object) -> const void* { return &Part<Target>(object); },
        .start = [shortcut](Tweens& tweens,
                            engine::SceneObject& object) { return shortcut(tweens, Part<Target>(object)); }};
}

// The engine's generator, seeded.
RandomRange Seeded(std::int32_t seed) {
    // Held by shared_ptr so that copies of the lambda draw from one sequence and keep the
    // generator alive for as long as any copy exists.
    auto random = std::make_shared<engine::Random>();
    random->InitState(seed);
    return [random](float min, float max) { return random->Range(min, max); };
}

// One row per shortcut to an end value: name, getter, setter, shortcut, then the values at the
// start, half way and at the end. A new row is picked up by each test that uses the tables, but a
// new target type also changes the count of six in the KillTarget test.
std::vector<Shortcut> ValueShortcuts() {
    using ui::CanvasGroup;
    using ui::CanvasText;
    using ui::Image;
    using ui::RectTransform;
    // Rows for a single axis or for alpha still compare the whole vector or colour. MoveAnchoredX
    // goes from 10 to 50 while y must stay 5, and FadeAnImage must leave red, green and blue at
    // 0.2, 0.4 and 0.6. ScaleLocalUniformly passes one number for all axes, so (1, 2, 3) is at (2,
    // 2.5, 3) on its way to (3, 3, 3).
    return {
        ToValue<Transform, Vector3>(
            "Move", [](const Transform& t) { return t.position(); },
            [](Transform& t, Vector3 p) { t.setPosition(p); },
            [](Tweens& tw, Transform& t, Vector3 end) { return Move(tw, t, end, 1.0f); }, {1, 2, 3},
            {3, 4, 5}, {5, 6, 7}),
        ToValue<Transform, Vector3>(
            "MoveLocal", [](const Transform& t) { return t.localPosition(); },
            [](Transform& t, Vector3 p) { t.setLocalPosition(p); },
            [](Tweens& tw, Transform& t, Vector3 end) { return MoveLocal(tw, t, end, 1.0f); }, {1, 2, 3},
            {3, 4, 5}, {5, 6, 7}),
        ToValue<RectTransform, Vector2>(
            "MoveAnchored", [](const RectTransform& r) { return r.anchoredPosition(); },
            [](RectTransform& r, Vector2 p) { r.setAnchoredPosition(p); },
            [](Tweens& tw, RectTransform& r, Vector2 end) { return MoveAnchored(tw, r, end, 1.0f); },
            {10, -20}, {30, 0}, {50, 20}),
        ToValue<RectTransform, Vector2>(
            "MoveAnchoredX", [](const RectTransform& r) { return r.anchoredPosition(); },
            [](RectTransform& r, Vector2 p) { r.setAnchoredPosition(p); },
            [](Tweens& tw, RectTransform& r, Vector2 end) { return MoveAnchoredX(tw, r, end.x, 1.0f); },
            {10, 5}, {30, 5}, {50, 5}),
        ToValue<RectTransform, Vector2>(
            "MoveAnchoredY", [](const RectTransform& r) { return r.anchoredPosition(); },
            [](RectTransform& r, Vector2 p) { r.setAnchoredPosition(p); },
            [](Tweens& tw, RectTransform& r, Vector2 end) { return MoveAnchoredY(tw, r, end.y, 1.0f); },
            {5, 10}, {5, 30}, {5, 50}),
        ToValue<RectTransform, Vector2>(
            "MoveAnchorMin", [](const RectTransform& r) { return r.anchorMin(); },
            [](RectTransform& r, Vector2 a) { r.setAnchorMin(a); },
            [](Tweens& tw, RectTransform& r, Vector2 end) { return MoveAnchorMin(tw, r, end, 1.0f); }, {1, 0},
            {0.5f, 0.25f}, {0, 0.5f}),
        ToValue<RectTransform, Vector2>(
            "MoveAnchorMax", [](const RectTransform& r) { return r.anchorMax(); },
            [](RectTransform& r, Vector2 a) { r.setAnchorMax(a); },
            [](Tweens& tw, RectTransform& r, Vector2 end) { return MoveAnchorMax(tw, r, end, 1.0f); }, {2, 1},
            {1.5f, 1}, {1, 1}),
        ToValue<Transform, Vector3>(
            "ScaleLocal", [](const Transform& t) { return t.localScale(); },
            [](Transform& t, Vector3 s) { t.setLocalScale(s); },
            [](Tweens& tw, Transform& t, Vector3 end) { return ScaleLocal(tw, t, end, 1.0f); }, {1, 2, 3},
            {2, 2, 2}, {3, 2, 1}),
        ToValue<Transform, Vector3>(
            "ScaleLocalUniformly", [](const Transform& t) { return t.localScale(); },
            [](Transform& t, Vector3 s) { t.setLocalScale(s); },
            [](Tweens& tw, Transform& t, Vector3 end) { return ScaleLocal(tw, t, end.x, 1.0f); }, {1, 2, 3},
            {2, 2.5f, 3}, {3, 3, 3}),
        ToValue<Transform, Quaternion>(
            "RotateLocalTheShorterWay", [](const Transform& t) { return t.localRotation(); },
            [](Transform& t, Quaternion r) { t.setLocalRotation(r); },
            [](Tweens& tw, Transform& t, Quaternion end) {
                // The shortcut takes Euler angles, so the end rotation is converted back. From 350
                // to 10 degrees the shorter way is 20 degrees through 0, which makes the identity
                // the middle; the longer way would be at 180.
                return RotateLocal(tw, t, end.eulerAngles(), 1.0f);
            },
            Quaternion::Euler({0, 0, 350}), Quaternion::identity(), Quaternion::Euler({0, 0, 10})),
        ToValue<Image, Color>(
            "ChangeColorOfAnImage", [](const Image& g) { return g.color(); },
            [](Image& g, Color c) { g.setColor(c); },
            [](Tweens& tw, Image& g, Color end) { return ChangeColor(tw, g, end, 1.0f); }, {1, 0, 0, 0},
            {0.5f, 0.5f, 0.25f, 0.5f}, {0, 1, 0.5f, 1}),
        ToValue<CanvasText, Color>(
            "ChangeColorOfAText", [](const CanvasText& g) { return g.color(); },
            [](CanvasText& g, Color c) { g.setColor(c); },
            [](Tweens& tw, CanvasText& g, Color end) { return ChangeColor(tw, g, end, 1.0f); }, {0, 0, 0, 1},
            {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}),
        ToValue<Image, Color>(
            "FadeAnImage", [](const Image& g) { return g.color(); }, [](Image& g, Color c) { g.setColor(c); },
            [](Tweens& tw, Image& g, Color end) { return Fade(tw, g, end.a, 1.0f); },
            {0.2f, 0.4f, 0.6f, 0.1f}, {0.2f, 0.4f, 0.6f, 0.5f}, {0.2f, 0.4f, 0.6f, 0.9f}),
        ToValue<CanvasText, Color>(
            "FadeAText", [](const CanvasText& g) { return g.color(); },
            [](CanvasText& g, Color c) { g.setColor(c); },
            [](Tweens& tw, CanvasText& g, Color end) { return Fade(tw, g, end.a, 1.0f); },
            {0.3f, 0.3f, 0.3f, 1}, {0.3f, 0.3f, 0.3f, 0.5f}, {0.3f, 0.3f, 0.3f, 0}),
        ToValue<CanvasGroup, float>(
            "FadeACanvasGroup", [](const CanvasGroup& g) { return g.alpha(); },
            [](CanvasGroup& g, float a) { g.setAlpha(a); },
            [](Tweens& tw, CanvasGroup& g, float end) { return Fade(tw, g, end, 1.0f); }, 0.2f, 0.6f, 1.0f),
        ToValue<engine::Camera, float>(
            "ChangeFieldOfView", [](const engine::Camera& c) { return c.fieldOfView(); },
            [](engine::Camera& c, float degrees) { c.setFieldOfView(degrees); },
            [](Tweens& tw, engine::Camera& c, float end) { return ChangeFieldOfView(tw, c, end, 1.0f); },
            60.0f, 67.5f, 75.0f),
    };
}

// Adds the two swinging shortcuts, for tests that need only target and start.
std::vector<Shortcut> AllShortcuts() {
    std::vector<Shortcut> all = ValueShortcuts();
    all.push_back(Swinging<Transform>("PunchScale", [](Tweens& tw, Transform& t) {
        return PunchScale(tw, t, {0.1f, 0.1f, 0.0f}, 1.0f, 7);
    }));
    // Seeded is called inside the lambda, so each started shake gets a fresh generator and repeats
    // the same sequence.
    all.push_back(Swinging<Transform>("ShakeLocalPosition", [](Tweens& tw, Transform& t) {
        return ShakeLocalPosition(tw, t, 1.0f, {1.2f, 1.2f, 1.2f}, Seeded(7));
    }));
    return all;
}

std::string NameOf(const ::testing::TestParamInfo<Shortcut>& info) { return info.param.name; }

// A host whose frames run the tweens, and an object under a parent that moves and scales it.
class ShortcutsTest : public ::testing::Test {
  protected:
    // The body runs after all members below are built, so both the host and the parent exist here.
    ShortcutsTest() {
        host.setTweenUpdater([this](float deltaTime, float unscaled) { tweens.Update(deltaTime, unscaled); });
        // Offset and scale keep world and local values apart: local x = 1 is world x = 100 + 2 * 1
        // = 102. A shortcut that mixed up the two spaces would miss its expected values.
        parent.transform().setLocalPosition({100.0f, 0.0f, 0.0f});
        parent.transform().setLocalScale({2.0f, 2.0f, 2.0f});
    }

    // Declaration order is construction order: the host takes the clock, and the object takes the
    // parent's transform. After a test destroys the object through the host, this reference must
    // not be used.
    engine::ManualClock clock;
    engine::Host host{clock};
    Tweens tweens;
    engine::SceneObject& parent = host.CreateObject("parent");
    engine::SceneObject& object = host.CreateObject("object", &parent.transform());
};

class ShortcutValueTest : public ShortcutsTest, public ::testing::WithParamInterface<Shortcut> {};

// The property stands at the end value when the tween is created and is put to the start value
// before the first frame. Only a start read at that first update gives the expected middle.
TEST_P(ShortcutValueTest, ReachesItsEndFromTheValueAtItsFirstUpdate) {
    const Shortcut& shortcut = GetParam();
    shortcut.put(object, /*atEnd=*/true);  // a start value read now would leave nothing to move
    const Tween tween = shortcut.start(tweens, object);
    shortcut.put(object, /*atEnd=*/false);
    host.runFrames(30);
    ExpectNear(shortcut.read(object), shortcut.mid);
    EXPECT_TRUE(tween.IsActive());
    // This makes 61 frames for a one second tween. The spare frame allows for a sum of sixty
    // rounded frame times that falls just short of one second.
    host.runFrames(31);
    ExpectNear(shortcut.read(object), shortcut.to);
    EXPECT_FALSE(tween.IsActive());
}

// Takes only the records that have read and put, which the test calls without checking.
INSTANTIATE_TEST_SUITE_P(Shortcuts, ShortcutValueTest, ::testing::ValuesIn(ValueShortcuts()), NameOf);

class AnyShortcutTest : public ShortcutsTest, public ::testing::WithParamInterface<Shortcut> {};

// Destruction must end a tween without calling OnComplete or OnKill; both are counted together as
// endings.
TEST_P(AnyShortcutTest, EndsSilentlyWhenItsObjectIsDestroyed) {
    int updates = 0;
    int endings = 0;
    const Tween tween = GetParam()
                            .start(tweens, object)
                            .OnUpdate([&] { ++updates; })
                            .OnComplete([&] { ++endings; })
                            .OnKill([&] { ++endings; });
    host.runFrames(10);
    host.Destroy(object);
    host.runFrames(60);  // destroyed at the end of the first of them, after its tweens
    // Ten updates before Destroy and one in the frame that carries the destruction out. The
    // remaining 59 frames add none.
    EXPECT_EQ(updates, 11);
    EXPECT_EQ(endings, 0);
    EXPECT_FALSE(tween.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, AnyShortcutTest, ::testing::ValuesIn(AllShortcuts()), NameOf);

// Starts all shortcuts on one object, then kills target by target and checks each handle after
// each kill.
TEST_F(ShortcutsTest, KillTargetEndsEveryShortcutOfThatTargetAndNoOther) {
    const std::vector<Shortcut> shortcuts = AllShortcuts();
    std::vector<Tween> started;
    std::map<const void*, int> countByTarget;
    for (const Shortcut& shortcut : shortcuts) {
        started.push_back(shortcut.start(tweens, object));
        // The expected result of KillTarget is counted from the table. The transform, for
        // instance, has seven: Move, MoveLocal, two scalings, the rotation, the punch and the
        // shake.
        ++countByTarget[shortcut.target(object)];
    }
    ASSERT_EQ(countByTarget.size(), 6u);  // transform, rect, image, text, canvas group, camera
    // One frame makes the kills meet tweens that have already run.
    host.runFrames(1);

    std::vector<const void*> killed;
    // The map is ordered by address, which can differ between runs, so the checks compare with the
    // targets killed so far and not with a fixed order.
    for (const auto& [target, count] : countByTarget) {
        EXPECT_EQ(tweens.KillTarget(target), count);
        killed.push_back(target);
        for (std::size_t i = 0; i < shortcuts.size(); ++i) {
            const bool targetKilled =
                std::find(killed.begin(), killed.end(), shortcuts[i].target(object)) != killed.end();
            EXPECT_EQ(started[i].IsActive(), !targetKilled) << shortcuts[i].name;
        }
    }
}

// Start values are set after the tweens are created, so the sums prove that a relative end is
// added to the start read later: y = 7 + 100 = 107 and 30 + 90 = 120 degrees. The image keeps its
// initial alpha of 1, and 1 - 0.75 leaves 0.25.
TEST_F(ShortcutsTest, RelativeShortcutsAddTheirEndToTheStart) {
    Transform& transform = object.transform();
    auto& rect = object.AddComponent<ui::RectTransform>();
    auto& image = object.AddComponent<ui::Image>();
    MoveLocal(tweens, transform, {1.0f, 1.0f, -1.0f}, 0.5f).SetRelative();
    MoveAnchoredY(tweens, rect, 100.0f, 0.5f).SetRelative();
    RotateLocal(tweens, transform, {0.0f, 0.0f, 90.0f}, 0.5f).SetRelative();
    Fade(tweens, image, -0.75f, 0.5f).SetRelative();
    transform.setLocalPosition({1.0f, 2.0f, 3.0f});
    transform.setLocalRotation(Quaternion::Euler({0.0f, 0.0f, 30.0f}));
    rect.setAnchoredPosition({5.0f, 7.0f});
    host.runFrames(31);

    ExpectNear(Flat(transform.localPosition()), {2.0f, 3.0f, 2.0f});
    ExpectNear(Flat(transform.localRotation()), Flat(Quaternion::Euler({0.0f, 0.0f, 120.0f})));
    ExpectNear(Flat(rect.anchoredPosition()), {5.0f, 107.0f});
    ExpectNear(Flat(image.color()), {1.0f, 1.0f, 1.0f, 0.25f});
}

// The scale is 2 at creation and 1 before the first frame. Swinging around 2 would break the upper
// bound of 1 + 0.1 = 1.1.
TEST_F(ShortcutsTest, PunchScaleSwingsTheLocalScaleAroundItsStartAndBack) {
    Transform& transform = object.transform();
    transform.setLocalScale({2.0f, 2.0f, 2.0f});
    float widest = 0.0f;
    PunchScale(tweens, transform, {0.1f, 0.1f, 0.0f}, 0.5f, 7).OnUpdate([&] {
        widest = std::max(widest, transform.localScale().x);
    });
    transform.setLocalScale({1.0f, 1.0f, 1.0f});
    host.runFrames(31);
    // The lower bound shows that the scale really swung, which the end value alone could not tell.
    EXPECT_GT(widest, 1.05f);
    EXPECT_LE(widest, 1.1f);
    // Compared exactly: the last update must restore the start itself, not a value close to it.
    EXPECT_EQ(transform.localScale(), (Vector3{1.0f, 1.0f, 1.0f}));
}

// The shake works on the local position while the parent rises by 10. Had it stored a world
// position, the object would not end at 100 + 2 * 1 = 102 across and 10 up.
TEST_F(ShortcutsTest, ShakeLocalPositionShakesAroundTheStartWhileAMovingParentCarriesIt) {
    Transform& transform = object.transform();
    float farthest = 0.0f;
    ShakeLocalPosition(tweens, transform, 0.6f, {1.2f, 1.2f, 1.2f}, Seeded(7)).OnUpdate([&] {
        farthest = std::max(farthest, Vector3::Distance(transform.localPosition(), {1.0f, 0.0f, 0.0f}));
    });
    Move(tweens, parent.transform(), {100.0f, 10.0f, 0.0f}, 1.0f);
    transform.setLocalPosition({1.0f, 0.0f, 0.0f});
    // Covers the shake of 0.6 seconds and the parent's move of one second, with a frame to spare.
    host.runFrames(61);
    EXPECT_GT(farthest, 0.5f);
    EXPECT_EQ(transform.localPosition(), (Vector3{1.0f, 0.0f, 0.0f}));
    ExpectNear(Flat(transform.position()), {102.0f, 10.0f, 0.0f});
}

TEST_F(ShortcutsTest, ACallbackMayKillItsTargetsTweensAndStartOthers) {
    Transform& transform = object.transform();
    auto& image = object.AddComponent<ui::Image>();
    bool moved = false;
    // Linear from 1 to 3, so the scale is about 2 when the move ends after half a second. One
    // frame adds about 0.033, which the margin of 0.05 below allows for.
    ScaleLocal(tweens, transform, 3.0f, 1.0f).SetEase(Ease::Linear);
    MoveLocal(tweens, transform, {10.0f, 0.0f, 0.0f}, 0.5f).OnComplete([&] {
        moved = true;
        // This target also owns the tween whose callback is running. The fade belongs to the
        // image, another target, and is started after the kill.
        tweens.KillTarget(&transform);
        Fade(tweens, image, 0.0f, 0.5f);
    });
    // Stops once the callback has run. It is an ASSERT because the checks below mean nothing
    // without that moment.
    ASSERT_TRUE(host.runUntil([&] { return moved; }, 40));
    const Vector3 scaleWhenKilled = transform.localScale();
    EXPECT_NEAR(scaleWhenKilled.x, 2.0f, 0.05f);
    EXPECT_EQ(image.color().a, 1.0f);  // the fade starts in the next update

    host.runFrames(31);
    EXPECT_EQ(transform.localPosition(), (Vector3{10.0f, 0.0f, 0.0f}));
    EXPECT_EQ(transform.localScale(), scaleWhenKilled);
    EXPECT_EQ(image.color().a, 0.0f);
}

// The move was created first and runs first in each update. On its fifth update it destroys the
// object, so the fade gets four updates and not five, and neither tween reports a kill.
TEST_F(ShortcutsTest, AnObjectDestroyedByACallbackEndsItsOtherTweensInTheSameUpdate) {
    auto& group = object.AddComponent<ui::CanvasGroup>();
    int moves = 0;
    int fades = 0;
    int kills = 0;
    MoveLocal(tweens, object.transform(), {1.0f, 1.0f, 1.0f}, 1.0f)
        .OnUpdate([&] {
            if (++moves == 5) {
                host.DestroyImmediate(object);
            }
        })
        .OnKill([&] { ++kills; });
    Fade(tweens, group, 0.0f, 1.0f).OnUpdate([&] { ++fades; }).OnKill([&] { ++kills; });
    host.runFrames(20);
    EXPECT_EQ(moves, 5);
    EXPECT_EQ(fades, 4);
    EXPECT_EQ(kills, 0);
}

}  // namespace
}  // namespace tween
