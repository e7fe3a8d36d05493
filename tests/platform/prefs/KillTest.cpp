/*
 * Checks that the preference store survives the sudden death of its process. A forked child writes
 * numbered frames and reports each through a pipe after saving it, while the parent waits for a
 * given number, kills the child and reads the remaining reports. The parent then opens the same
 * directory and compares the stored keys with the last frame reported.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/prefs/SqlitePreferenceStore.h"
#include "tests/platform/prefs/TempDirectory.h"

// A writer killed with SIGKILL at any moment keeps every frame it saved, whole, and no part of
// the frame it was in.
namespace prefs {
namespace {

constexpr int kKeysPerFrame = 40;
constexpr int kMaxFrames = 100000;

std::string FrameKey(int frame, int key) {
    return "frame." + std::to_string(frame) + ".key." + std::to_string(key);
}

// The child: frame after frame, writes its keys, overwrites the shared ones, saves, and reports
// the frame's number through the pipe.
[[noreturn]] void WriteFrames(const std::filesystem::path& directory, int progress) {
    try {
        SqlitePreferenceStore store(directory);
        for (int frame = 1; frame <= kMaxFrames; ++frame) {
            for (int key = 0; key < kKeysPerFrame; ++key) {
                store.SetInt(FrameKey(frame, key), frame * 1000 + key);
            }
            store.SetString("last.text", "frame " + std::to_string(frame));
            // Once a frame is saved, it is the only one that still has its key 0. This shows
            // whether deletions are saved together with the writes.
            store.DeleteKey(FrameKey(frame - 1, 0));
            store.SetInt("last", frame);
            store.Save();
            // Sent only after Save has returned, so a number in the pipe stands for a saved frame.
            if (::write(progress, &frame, sizeof frame) != sizeof frame) {
                ::_exit(3);
            }
        }
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(0);
}

// The next frame number from the pipe, or 0 at its end.
int ReadProgress(int progress) {
    int frame = 0;
    std::size_t got = 0;
    while (got < sizeof frame) {
        const ssize_t n = ::read(progress, reinterpret_cast<char*>(&frame) + got, sizeof frame - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // The end of the pipe and read errors both give 0, which is free for this because frames
        // start at 1.
        if (n <= 0) {
            return 0;
        }
        got += static_cast<std::size_t>(n);
    }
    return frame;
}

class KillTest : public ::testing::TestWithParam<int> {
protected:
    TempDirectory directory;
};

TEST_P(KillTest, EverySavedFrameSurvivesWholeAndNoPartOfTheNext) {
    const int killAfter = GetParam();
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // Forked before the parent opens a store, since an SQLite connection must not be carried
    // across a fork.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        WriteFrames(directory.Path(), pipeEnds[1]);
    }
    ::close(pipeEnds[1]);

    int reported = 0;
    while (reported < killAfter) {
        const int frame = ReadProgress(pipeEnds[0]);
        ASSERT_NE(frame, 0) << "the writer stopped early";
        reported = frame;
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // Reads the reports sent between the last one awaited and the kill. The loop ends because the
    // parent has closed its own write end; left open, it would block the last read.
    for (int frame; (frame = ReadProgress(pipeEnds[0])) != 0;) {
        reported = frame;
    }
    ::close(pipeEnds[0]);

    SqlitePreferenceStore store(directory.Path());
    const int last = store.GetInt("last");
    EXPECT_GE(last, reported);
    // The kill can fall between Save and the report, which leaves one saved frame more than was
    // reported.
    EXPECT_LE(last, reported + 1);
    EXPECT_EQ(store.GetString("last.text"), last == 0 ? "" : "frame " + std::to_string(last));
    for (int frame = 1; frame <= last; ++frame) {
        EXPECT_EQ(store.HasKey(FrameKey(frame, 0)), frame == last) << frame;
        for (int key = 1; key < kKeysPerFrame; ++key) {
            // The fallback of -1 cannot equal an expected value, so a missing key fails too.
            ASSERT_EQ(store.GetInt(FrameKey(frame, key), -1), frame * 1000 + key) << frame << "." << key;
        }
    }
    for (int key = 0; key < kKeysPerFrame; ++key) {
        ASSERT_FALSE(store.HasKey(FrameKey(last + 1, key))) << key;
    }
}

// With 0 the child is killed without waiting for a report, perhaps before its first save; last may
// then be 0.
INSTANTIATE_TEST_SUITE_P(KilledAfterFrame, KillTest, ::testing::Values(0, 1, 25));

}  // namespace
}  // namespace prefs
