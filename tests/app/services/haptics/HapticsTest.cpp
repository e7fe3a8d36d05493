/*
 * Runs the haptic systems frame by frame and reads the result from the motor's record of
 * vibrations. A test stores a preference, initializes the systems, creates request entities and
 * then runs a frame, in that order, because the preference is loaded during initialization and the
 * requests are gone after the frame's cleanup. Parameterized tables cover the ranking of requests
 * and the loading of the saved preference; a last test switches the preference while the systems
 * run. The motor and the installed preference store are shared by the whole process, so the
 * fixture resets both around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/haptics/TapticFeedbackService.h"
#include "app/services/haptics/TapticFeedbackSystem.h"
#include "app/services/haptics/VibrationUserDataSystem.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "ecs/events/app/AppCleanupSystems.h"
#include "platform/android/VibrationMotor.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The vibration preference, the feedback system and the App cleanup, in the root list's order.
class HapticsTest : public ::testing::Test {
  protected:
    // The store must be installed before the systems initialize, since the vibration preference is
    // read from it. The preference system is added ahead of the feedback system, and the cleanup
    // comes last.
    void SetUp() override {
        android::VibrationMotor::Instance().Reset();
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        systems.Add(std::make_unique<VibrationUserDataSystem>(contexts));
        systems.Add(std::make_unique<TapticFeedbackSystem>(contexts, service));
        systems.Add(std::make_unique<AppCleanupSystems>(contexts));
    }

    void TearDown() override {
        PlayerPrefs::Install(nullptr);
        android::VibrationMotor::Instance().Reset();
    }

    // Execute has to come first: it acts on the pending requests, which the cleanup then removes.
    void Frame() {
        systems.Execute();
        systems.Cleanup();
    }

    // The record grows until the motor is reset, so a test that runs several frames sees the
    // vibrations of all of them.
    static const std::vector<std::int64_t>& Vibrations() { return android::VibrationMotor::Instance().vibrations(); }

    // Members are destroyed in reverse order, so the systems go before the contexts and the
    // service they were built with. Keep systems declared last.
    Contexts contexts;
    TapticFeedbackService service;
    Feature systems;
};

// One haptic request, as the widgets and popups make them.
struct Request {
    enum class Kind { Impact, Notification, Selection } kind;
    // A plain integer, so that a case can also carry a number outside the enum. Selection requests
    // leave it unused.
    std::int32_t value = 0;

    // Puts one new entity with a single feedback component into the context. Nothing vibrates
    // until the next Frame.
    void MakeIn(AppContext& app) const {
        AppEntity* entity = app.CreateEntity();
        switch (kind) {
            case Kind::Impact:
                entity->AddTapticImpactFeedback(static_cast<ImpactFeedback>(value));
                break;
            case Kind::Notification:
                entity->AddTapticNotificationFeedback(static_cast<NotificationFeedback>(value));
                break;
            case Kind::Selection:
                entity->isTapticSelectionFeedback(true);
                break;
        }
    }
};

Request Impact(ImpactFeedback value) { return {Request::Kind::Impact, static_cast<std::int32_t>(value)}; }
Request Notification(NotificationFeedback value) {
    return {Request::Kind::Notification, static_cast<std::int32_t>(value)};
}
const Request Selection{Request::Kind::Selection};

// The cases fill the fields by position and leave out trailing defaults, so the field order
// matters: a lone false after the vibrations turns the preference off, and true, false takes the
// motor away.
struct FrameCase {
    // Becomes part of the test's name, where googletest accepts only letters, digits and
    // underscores and wants no duplicates.
    const char* name;
    std::vector<Request> requests;
    std::vector<std::int64_t> vibrations;
    bool vibrationEnabled = true;
    bool motorPresent = true;
};

class HapticFrameTest : public HapticsTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(HapticFrameTest, AFrameOfRequestsGivesAtMostOneVibration) {
    const FrameCase& c = GetParam();
    // Both switches are set before Initialize, which loads the preference.
    PlayerPrefs::SetInt(VibrationUserDataSystem::Key, c.vibrationEnabled ? 1 : 0);
    android::VibrationMotor::Instance().setPresent(c.motorPresent);
    systems.Initialize();
    for (const Request& request : c.requests)
        request.MakeIn(contexts.app());
    Frame();
    EXPECT_THAT(Vibrations(), ElementsAreArray(c.vibrations));

    // No new request is made, so an unchanged record shows that the first frame's requests were
    // removed.
    Frame();
    EXPECT_THAT(Vibrations(), ElementsAreArray(c.vibrations)) << "the requests last one frame";
}

using enum ImpactFeedback;
using NF = NotificationFeedback;

// A notification other than None gives a single 20 and hides any impact: Heavy with Error records
// 20, not 50 and not both. Without one the strongest impact counts, so Light, Heavy and Medium
// together record 50. Selections, a None impact and the unknown value 7 record nothing.
INSTANTIATE_TEST_SUITE_P(
    Requests, HapticFrameTest,
    ::testing::Values(FrameCase{"Light", {Impact(Light)}, {10}}, FrameCase{"Medium", {Impact(Medium)}, {20}},
                      FrameCase{"Heavy", {Impact(Heavy)}, {50}},
                      FrameCase{"StrongestImpactWins", {Impact(Light), Impact(Heavy), Impact(Medium)}, {50}},
                      FrameCase{"NotificationOutranksImpact", {Impact(Heavy), Notification(NF::Error)}, {20}},
                      FrameCase{"OneVibrationForSeveralNotifications",
                                {Notification(NF::Success), Notification(NF::Warning)},
                                {20}},
                      FrameCase{"NoneNotificationLeavesTheImpact", {Notification(NF::None), Impact(Light)}, {10}},
                      FrameCase{"SelectionsOnly", {Selection, Selection}, {}},
                      FrameCase{"ImpactOutranksSelection", {Selection, Impact(Light)}, {10}},
                      FrameCase{"NoneImpact", {Impact(None)}, {}},
                      FrameCase{"OutOfRangeImpact", {Impact(static_cast<ImpactFeedback>(7))}, {}},
                      FrameCase{"VibrationOff", {Impact(Heavy), Notification(NF::Success)}, {}, false},
                      FrameCase{"NoVibratorHardware", {Impact(Heavy)}, {}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct SavedVibrationCase {
    const char* name;
    // Without a value the key is left out of the store altogether, which is not the same as a
    // saved 0.
    std::optional<std::int32_t> saved;
    bool enabled;
    std::int32_t savedAfterFirstFrame;
};

class SavedVibrationTest : public HapticsTest, public ::testing::WithParamInterface<SavedVibrationCase> {};

// Only a loaded VibrationEnabled is a change, written back in the first frame.
TEST_P(SavedVibrationTest, OnlyAOneOrNothingSavedStartsWithVibrationOn) {
    const SavedVibrationCase& c = GetParam();
    if (c.saved)
        PlayerPrefs::SetInt(VibrationUserDataSystem::Key, *c.saved);
    systems.Initialize();
    EXPECT_EQ(contexts.app().isVibrationEnabled(), c.enabled);
    Frame();
    // The default of -1 tells a key that was not written from a saved 0. A saved 2 reads as off
    // and stays 2, because switched-off vibration is not written back at the start.
    EXPECT_EQ(PlayerPrefs::GetInt(VibrationUserDataSystem::Key, -1), c.savedAfterFirstFrame);
}

INSTANTIATE_TEST_SUITE_P(SavedValues, SavedVibrationTest,
                         ::testing::Values(SavedVibrationCase{"Absent", std::nullopt, true, 1},
                                           SavedVibrationCase{"Zero", 0, false, 0},
                                           SavedVibrationCase{"One", 1, true, 1},
                                           SavedVibrationCase{"Two", 2, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The preference is seen by the feedback system in the frame in which it changes, so the
// notification sent together with the switch already vibrates.
TEST_F(HapticsTest, SwitchingVibrationOnSavesItAndVibratesInTheSameFrame) {
    // Starting from 0 makes the later switch a real change that has to be saved.
    PlayerPrefs::SetInt(VibrationUserDataSystem::Key, 0);
    systems.Initialize();
    Frame();

    // What the settings screen's switch does.
    contexts.app().isVibrationEnabled(true);
    Notification(NF::Success).MakeIn(contexts.app());
    Frame();
    EXPECT_EQ(PlayerPrefs::GetInt(VibrationUserDataSystem::Key), 1);
    EXPECT_THAT(Vibrations(), ElementsAre(20));

    // Switching off works within the same frame too: the heavy impact adds nothing, and the 20 in
    // the record is the one from the frame before.
    contexts.app().isVibrationEnabled(false);
    Impact(Heavy).MakeIn(contexts.app());
    Frame();
    EXPECT_EQ(PlayerPrefs::GetInt(VibrationUserDataSystem::Key), 0);
    EXPECT_THAT(Vibrations(), ElementsAre(20));
}

}  // namespace
}  // namespace tessera
