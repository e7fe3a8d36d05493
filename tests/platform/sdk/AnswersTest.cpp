/*
 * Checks how pending requests get their answers: by hand through Release, at once, on a worker
 * thread, after a delay or not at all. A request is filed under a name with a callback, and the
 * policy for that name, or else the default one, decides when the callback runs and with which
 * outcome. Received supplies the callback and notes what arrived and on which thread. Delayed
 * answers depend on a running host, so those tests step its frames.
 */
#include "platform/sdk/Answers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "platform/engine/Host.h"

namespace sdk {
namespace {

// Records the outcome of one answer and the thread it came on.
struct Received {
    std::optional<Outcome> outcome;
    std::thread::id thread;

    // The callback holds a pointer to this object, so a Received must stay in place and outlive
    // any answer it may still get.
    Answers::Deliver Deliver() {
        return [this](Outcome answer) {
            outcome = answer;
            thread = std::this_thread::get_id();
        };
    }
};

TEST(AnswersTest, HeldAnswersWaitUntilReleasedOldestFirst) {
    Answers answers("sdk.Test");
    Received first;
    Received second;
    answers.Answer("Load", first.Deliver());
    answers.Answer("Load", second.Deliver());
    EXPECT_EQ(answers.held("Load"), 2u);
    EXPECT_FALSE(first.outcome);

    // One release answers one request. The code 204 goes to the first, and the second keeps
    // waiting.
    EXPECT_TRUE(answers.Release("Load", Outcome::Failure(204)));
    ASSERT_TRUE(first.outcome);
    EXPECT_EQ(first.outcome->errorCode, 204);
    EXPECT_FALSE(second.outcome);

    EXPECT_TRUE(answers.Release("Load"));
    EXPECT_FALSE(second.outcome->failed());
    // Release returns false when no request waits under the name, whether its queue has run empty
    // or the name was never used.
    EXPECT_FALSE(answers.Release("Load"));
    EXPECT_FALSE(answers.Release("Other"));
}

TEST(AnswersTest, ReleaseOnAWorkerThreadDeliversThereAndReturnsAfterIt) {
    Answers answers("sdk.Test");
    Received received;
    answers.Answer("Load", received.Deliver());

    EXPECT_TRUE(answers.Release("Load", {}, Thread::Worker));

    // Read without joining or waiting: Release has returned, so the worker has already delivered.
    ASSERT_TRUE(received.outcome);
    EXPECT_NE(received.thread, std::this_thread::get_id());
}

// A policy and what a single request should see of it. The worker flag and error code are compared
// only when an answer arrived, so for Held and Never they are just fillers.
struct PolicyCase {
    const char* name;
    AnswerPolicy policy;
    bool answeredAtOnce;
    bool onWorker;
    std::int32_t errorCode;
};

class AnswerPolicyTest : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(AnswerPolicyTest, AnswersAsThePolicySays) {
    const PolicyCase& test = GetParam();
    Answers answers("sdk.Test");
    answers.SetPolicy("Load", test.policy);
    Received received;

    answers.Answer("Load", received.Deliver());

    // Checked right after Answer returns, so "at once" holds for the worker policies too: the call
    // waits for the worker to deliver.
    EXPECT_EQ(received.outcome.has_value(), test.answeredAtOnce);
    if (received.outcome) {
        EXPECT_EQ(received.outcome->errorCode, test.errorCode);
        EXPECT_EQ(received.thread != std::this_thread::get_id(), test.onWorker);
    }
    // Tells Held from Never, which both leave the outcome empty. A held request can still be
    // released later, while Never keeps nothing.
    EXPECT_EQ(answers.held("Load"), test.policy.timing == AnswerPolicy::Timing::Held ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Policies, AnswerPolicyTest,
    ::testing::Values(PolicyCase{"Held", AnswerPolicy::Held(), false, false, 0},
                      PolicyCase{"AtOnce", AnswerPolicy::AtOnce(), true, false, 0},
                      PolicyCase{"FailedAtOnce", AnswerPolicy::AtOnce(-1009), true, false, -1009},
                      PolicyCase{"OnWorkerThread", AnswerPolicy::OnWorkerThread(), true, true, 0},
                      PolicyCase{"FailedOnWorkerThread", AnswerPolicy::OnWorkerThread(7), true, true, 7},
                      PolicyCase{"Never", AnswerPolicy::Never(), false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnswersTest, TheDefaultPolicyServesRequestsWithoutOne) {
    Answers answers("sdk.Test");
    // Load has no policy of its own and gets the default's failure 3. Show has one, which takes
    // precedence and holds it.
    answers.SetDefaultPolicy(AnswerPolicy::AtOnce(3));
    answers.SetPolicy("Show", AnswerPolicy::Held());
    Received load;
    Received show;

    answers.Answer("Load", load.Deliver());
    answers.Answer("Show", show.Deliver());

    ASSERT_TRUE(load.outcome);
    EXPECT_EQ(load.outcome->errorCode, 3);
    EXPECT_FALSE(show.outcome);
}

TEST(AnswersTest, AnAfterAnswerComesOnceTheHostsUnscaledTimeHasPassed) {
    engine::ManualClock clock;
    engine::Host host(clock);
    // With a time scale of zero, scaled time stands still, so the answer can arrive only if the
    // delay runs on unscaled time.
    host.time().setTimeScale(0.0f);
    Answers answers("sdk.Test");
    answers.SetPolicy("Load", AnswerPolicy::After(0.5f, 2));
    Received received;

    answers.Answer("Load", received.Deliver());
    // At 60 frames a second, 29 frames last 0.483 s and 31 last 0.517 s. The two checks lie either
    // side of the 0.5 s delay and avoid frame 30, where rounding could decide.
    host.runFrames(29);
    EXPECT_FALSE(received.outcome);
    host.runFrames(2);

    ASSERT_TRUE(received.outcome);
    EXPECT_EQ(received.outcome->errorCode, 2);
}

TEST(AnswersTest, AnAfterAnswerEndsWithItsAnswers) {
    engine::ManualClock clock;
    engine::Host host(clock);
    Received received;
    {
        // The inner scope destroys Answers while its delayed answer is pending. That must cancel
        // it, although the host runs on past the delay.
        Answers answers("sdk.Test");
        answers.SetPolicy("Load", AnswerPolicy::After(0.1f));
        answers.Answer("Load", received.Deliver());
    }
    host.runFrames(20);
    EXPECT_FALSE(received.outcome);
}

TEST(AnswersTest, AnAfterAnswerAskedForOnAWorkerThreadIsHeld) {
    engine::ManualClock clock;
    engine::Host host(clock);
    Answers answers("sdk.Test");
    answers.SetPolicy("Load", AnswerPolicy::After(0.1f));
    Received received;

    // A delay can't be started from a worker thread, so the request falls back to being held.
    // Running frames doesn't deliver it, and it still counts as waiting.
    RunOn(Thread::Worker, [&] { answers.Answer("Load", received.Deliver()); });
    host.runFrames(20);

    EXPECT_FALSE(received.outcome);
    EXPECT_EQ(answers.held("Load"), 1u);
}

TEST(AnswersTest, AnAfterAnswerWithoutAHostIsHeld) {
    Answers answers("sdk.Test");
    // There is no host to measure the delay, so the request is held and not lost.
    answers.SetPolicy("Load", AnswerPolicy::After(0.1f));
    Received received;

    answers.Answer("Load", received.Deliver());

    EXPECT_EQ(answers.held("Load"), 1u);
}

}  // namespace
}  // namespace sdk
