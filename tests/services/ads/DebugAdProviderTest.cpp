/*
 * Drives DebugAdProvider frame by frame on a manual clock and checks that it completes shows after
 * a fixed time, reports them to tracking and keeps the model's flag for rewarded videos in step.
 * The tracking calls end in a mock inside the process-wide TrackingService, and the consent line
 * in a log appender. Tests set their expectations on the mock first, start a show, then run frames
 * until the callback has come.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/engine/Host.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "services/ads/DebugAdProvider.h"
#include "services/tracking/TrackingService.h"
#include "tests/services/tracking/MockTracker.h"

namespace tessera::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::NiceMock;

class DebugAdProviderTest : public ::testing::Test {
  protected:
    DebugAdProviderTest() {
        logging::AddAppender(log_);
        auto tracker = std::make_unique<NiceMock<MockTracker>>();
        // The tracking service will own the mock; this pointer serves to set expectations and is
        // dead once the service is reset.
        tracker_ = tracker.get();
        std::vector<std::unique_ptr<ITracker>> trackers;
        trackers.push_back(std::move(tracker));
        contexts_.app().ReplaceGdprAnalytics(GdprStatus::NotAffected);
        TrackingService::Instance =
            std::make_unique<TrackingService>(contexts_, std::move(trackers), nullptr);
        // This is the consent to tracking, without which the mock could not be relied on to hear
        // anything. The consent of the ad back end is given separately by a test.
        TrackingService::Instance->SetGdprConsent(true);
    }
    ~DebugAdProviderTest() override {
        // Destroys the mock as well, and that is when gMock verifies its expectations.
        TrackingService::Instance.reset();
        logging::RemoveAppender(log_);
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const std::string& line : log_->Lines()) {
            // Searched anywhere in the line, so the level in front is kept and can be compared.
            if (line.find("tessera.DebugAdProvider: ") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    Contexts contexts_;
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
    NiceMock<MockTracker>* tracker_ = nullptr;
    // Constructed after contexts_ but before the constructor's body, so at a time when this test's
    // tracking service and log appender are not yet installed.
    DebugAdProvider provider_{contexts_};
};

TEST_F(DebugAdProviderTest, IsInitializedByTheConsentAndAlwaysReady) {
    // Holds from construction on, before any consent is given.
    EXPECT_TRUE(contexts_.app().isRewardedVideoAvailable());
    int initialized = 0;
    provider_.OnInitialized().Subscribe([&initialized] { ++initialized; });
    provider_.SetConsent(false);
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(provider_.IsInterstitialReady());
    EXPECT_TRUE(provider_.IsRewardedVideoReady());
    EXPECT_THAT(Lines(), ElementsAre("[INFO]  tessera.DebugAdProvider: DebugAdProvider has consent: False"));
}

TEST_F(DebugAdProviderTest, AnInterstitialIsTrackedAndCompletesAfterASecond) {
    EXPECT_CALL(*tracker_, TrackInterstitialShow("level_complete", 1));
    std::vector<bool> results;
    provider_.ShowInterstitial("level_complete", [&results](bool shown) { results.push_back(shown); });
    // At 60 frames a second, 59 frames are just short of the second and the 61 reached below just
    // past it. The spare frame on either side absorbs rounding in the summed frame times.
    host_.runFrames(59);
    EXPECT_TRUE(results.empty());
    host_.runFrames(2);
    EXPECT_THAT(results, ElementsAre(true));
}

TEST_F(DebugAdProviderTest, ARewardedVideoIsWatchedAndTheNextLoadsForThreeSeconds) {
    EXPECT_CALL(*tracker_, TrackRewardedVideoShow("boost"));
    std::vector<bool> results;
    int failures = 0;
    provider_.ShowRewardedVideo(
        "boost", [&results](bool r) { results.push_back(r); }, [&failures] { ++failures; });
    // The flag falls within the call, before a frame has run.
    EXPECT_FALSE(contexts_.app().isRewardedVideoAvailable());
    EXPECT_TRUE(host_.runUntil([&results] { return !results.empty(); }, 62));
    EXPECT_THAT(results, ElementsAre(true));
    EXPECT_TRUE(host_.runUntil([this] { return contexts_.app().isRewardedVideoAvailable(); }, 122));
    // The video takes about 60 frames and the flag returns about 120 later, so the three seconds
    // count from the start of the show and not from its end. The limits of 62 and 122 frames leave
    // a little slack.
    EXPECT_GE(host_.time().frameCount(), 180);
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace tessera::testing
