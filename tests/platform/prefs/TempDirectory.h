/*
 * Gives a test a directory path of its own, built from the process id and the test's name, and
 * clears it at both ends of its life.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace prefs {

// A fresh directory named after the running test, removed at the end.
class TempDirectory {
public:
    TempDirectory()
        : path_(std::filesystem::path(::testing::TempDir()) /
                ("tessera-prefs-" + std::to_string(::getpid()) + "-" + TestName())) {
        // Clears leftovers of an earlier run but does not create the directory.
        std::filesystem::remove_all(path_);
    }
    ~TempDirectory() { std::filesystem::remove_all(path_); }

    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    // Needs a running test. Typed and parameterized names contain slashes, which would nest
    // directories: "Suite/0.Name" becomes "Suite_0.Name".
    static std::string TestName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        return name;
    }

    std::filesystem::path path_;
};

}  // namespace prefs
