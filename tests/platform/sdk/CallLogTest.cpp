/*
 * Checks the record of SDK calls in its two forms: typed values that tests can compare, and text
 * that goes to the log. Recording a call stores it and also writes its text form to the named
 * logger, with secrets replaced.
 */
#include "platform/sdk/CallLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/log/MemoryAppender.h"

namespace sdk {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(CallLogTest, KeepsCallsInOrderWithTheirArgumentTypes) {
    CallLog log("sdk.Test");
    log.Record("First", {std::int32_t{3}, std::int64_t{3}, 0.01f, 0.01, std::string("text"), true});
    log.Record("Second");
    log.Record("First", {Parameters{{"level", std::int64_t{2}}}});

    const std::vector<Call> calls = log.calls();
    // ASSERT stops the test here if calls are missing, before the indexing below would run past
    // the end.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].arguments[0], Value(std::int32_t{3}));
    // Values are equal only if their types match as well: 3 as 32-bit differs from 3 as 64-bit,
    // and a float 0.01 from a double.
    EXPECT_NE(calls[0].arguments[0], Value(std::int64_t{3}));
    EXPECT_NE(calls[0].arguments[2], Value(0.01));
    EXPECT_THAT(log.names(), ElementsAre("First", "Second", "First"));
    EXPECT_EQ(log.Named("First").size(), 2u);

    log.Clear();
    EXPECT_TRUE(log.calls().empty());
}

TEST(CallLogTest, TextFormShowsTypesAndHidesSecrets) {
    const Call call{"Start",
                    {Secret{std::string("key-123")}, Secret{std::int64_t{42}}, std::int32_t{7},
                     std::int64_t{8}, 0.5f, 0.25, std::string("x"), None{}, Parameters{{"a", false}}}};
    // Suffixes show the number types: i32, i64, f and d. Texts are quoted, and a secret reads the
    // same whether it holds text or a number.
    EXPECT_EQ(ToString(call), "Start(<secret>, <secret>, 7i32, 8i64, 0.5f, 0.25d, \"x\", none, {a=false})");
}

TEST(CallLogTest, TextFormEscapesAndCutsTexts) {
    const Call call{"SetDefaults", {std::string("{\n  \"a\": 1\n}"), std::string(2000, 'x')}};
    const std::string text = ToString(call);
    // Line breaks become a backslash and an n, while the quotes inside the text stay as they are.
    EXPECT_THAT(text, ::testing::StartsWith("SetDefaults(\"{\\n  \"a\": 1\\n}\", \"xxx"));
    // The long text is cut, and its full length of 2000 bytes is given in its place.
    EXPECT_THAT(text, ::testing::HasSubstr("(2000 bytes)"));
    // No real line break may remain, so a call takes up a single line in the log.
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(CallLogTest, WritesEveryCallToItsLoggerWithoutSecrets) {
    auto appender = std::make_shared<logging::MemoryAppender>();
    logging::AddAppender(appender);
    CallLog log("sdk.Test");
    log.Record("SetSdkKey", {Secret{std::string("very-secret-key")}});
    logging::RemoveAppender(appender);

    ASSERT_EQ(appender->Lines().size(), 1u);
    EXPECT_THAT(appender->Lines()[0], HasSubstr("SetSdkKey(<secret>)"));
    EXPECT_THAT(appender->Lines()[0], Not(HasSubstr("very-secret-key")));
}

}  // namespace
}  // namespace sdk
