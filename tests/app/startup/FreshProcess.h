#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace tessera::testing {

// Runs the scenario in a child process of its own, so that every scenario starts a fresh
// application: the shared contexts and the services exist once per process. The child's failures
// are printed to its stderr, which the parent shows, and fail the test through the exit code.
template <class Scenario>
void RunInFreshProcess(Scenario scenario) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::testing::TestPartResultArray results;
            {
                const ::testing::ScopedFakeTestPartResultReporter reporter(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
                scenario();
            }
            int failures = 0;
            for (int i = 0; i < results.size(); ++i) {
                const ::testing::TestPartResult& result = results.GetTestPartResult(i);
                if (result.failed()) {
                    ++failures;
                    std::fprintf(stderr, "%s:%d: Failure\n%s\n",
                                 result.file_name() ? result.file_name() : "?", result.line_number(),
                                 result.message());
                }
            }
            std::exit(failures == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace tessera::testing
