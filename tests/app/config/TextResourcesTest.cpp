/*
 * Checks how TextResources finds and loads the files in a directory's "text" folder by name, and
 * which errors reading raises. The fixture gives a test a directory of its own, the test puts
 * files there, and the results are the loaded text, nullopt or the message of a FileReadError. A
 * name without a file gives nullopt, while a file that is there but cannot be read throws.
 * ReadWholeFile is tested on its own too: its messages lack the quoted path that Load puts in
 * front.
 */
#include "app/config/TextResources.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace tessera {
namespace {

class TextResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // TempDir is shared by the tests, so the test's name makes the path unique. A
        // parameterized name holds a slash, such as "RefusesAtOnce/Fifo", and so gives two nested
        // folders.
        directory_ = std::filesystem::path(::testing::TempDir()) /
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Leftovers of an aborted run would change the results: mkfifo, for one, fails on a path
        // that exists.
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_ / "text");
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::filesystem::path AddResource(const std::string& name, const std::string& text) {
        const auto path = directory_ / "text" / (name + ".txt");
        // Binary mode keeps line ends as given. The temporary stream closes at the end of this
        // statement, so the file is complete when its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path directory_;
};

TEST_F(TextResourcesTest, LoadsTheWholeTextOfANamedResource) {
    AddResource("base", "a=1\r\nb=2\n");
    const TextResources resources(directory_);
    EXPECT_TRUE(resources.Exists("base"));
    EXPECT_EQ(resources.Load("base"), "a=1\r\nb=2\n");
    EXPECT_FALSE(resources.Exists("German"));
    EXPECT_EQ(resources.Load("German"), std::nullopt);
}

TEST_F(TextResourcesTest, NamesThatLeaveTheDirectoryNameNothing) {
    AddResource("base", "a=1");
    // This file lies one level above "text", so "../outside" with ".txt" joined on unchecked would
    // reach it. Likewise "text/base" would find the resource if names were resolved against
    // directory_ itself.
    std::ofstream(directory_ / "outside.txt") << "a=1";
    const TextResources resources(directory_);
    for (const char* name : {"", ".", "..", "../outside", "text/base", "..\\outside"}) {
        EXPECT_FALSE(resources.Exists(name)) << name;
        EXPECT_EQ(resources.Load(name), std::nullopt) << name;
    }
}

// The message of the FileReadError that `read` throws; empty when it throws none.
template <class Read>
std::string FailureOf(Read read) {
    try {
        read();
    } catch (const FileReadError& error) {
        return error.what();
    }
    return {};
}

TEST_F(TextResourcesTest, AnUnreadableResourceIsNoEmptyText) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind the superuser";
    }
    const auto path = AddResource("base", "a=1");
    // The file still exists but cannot be opened, which tells this case from a missing resource.
    // TearDown can still delete it, since removal needs rights on the folder, not on the file.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    EXPECT_EQ(FailureOf([&] { TextResources(directory_).Load("base"); }),
              "\"" + path.string() + "\" cannot be opened: Permission denied");
    EXPECT_EQ(FailureOf([&] { ReadWholeFile(path); }), "cannot be opened: Permission denied");
}

TEST_F(TextResourcesTest, AnOversizedResourceIsRefusedNamingItsFile) {
    const auto path = AddResource("base", "a=1");
    // The limit is inclusive: one byte above kMaxFileSize is refused, exactly kMaxFileSize loads
    // in full. Resizing grows the file without the test having to write that much.
    std::filesystem::resize_file(path, kMaxFileSize + 1);
    EXPECT_EQ(FailureOf([&] { TextResources(directory_).Load("base"); }),
              "\"" + path.string() + "\" is larger than 8388608 bytes");
    std::filesystem::resize_file(path, kMaxFileSize);
    EXPECT_EQ(TextResources(directory_).Load("base")->size(), kMaxFileSize);
}

// Only regular files count as resources; a file of another kind is refused, naming it, before
// anything is read from it, so nothing waits on a FIFO or reads a device.
TEST_F(TextResourcesTest, OnlyRegularFilesAreResources) {
    const auto text = directory_ / "text";
    ASSERT_EQ(::mkfifo((text / "German.txt").c_str(), 0600), 0);
    // The expected failure names the device, not the link, so a resource's kind is judged by what
    // its link leads to.
    std::filesystem::create_symlink("/dev/zero", text / "French.txt");
    std::filesystem::create_directory(text / "Dutch.txt");
    // A link whose target does not exist counts as a missing resource: nullopt, no error.
    std::filesystem::create_symlink(text / "nowhere.txt", text / "Danish.txt");
    const TextResources resources(directory_);
    for (const auto& [name, failure] : {std::pair{"German", "is a FIFO"}, std::pair{"French", "is a device"},
                                        std::pair{"Dutch", "is a directory"}}) {
        EXPECT_FALSE(resources.Exists(name)) << name;
        EXPECT_EQ(FailureOf([&] { resources.Load(name); }),
                  "\"" + (text / (std::string(name) + ".txt")).string() + "\" " + failure);
    }
    EXPECT_FALSE(resources.Exists("Danish"));
    EXPECT_EQ(resources.Load("Danish"), std::nullopt);
}

struct UnreadableCase {
    const char* name;
    // A plain function pointer, so the lambdas passed in may capture nothing. They must return
    // void, since ASSERT_EQ leaves its function by a bare return.
    void (*make)(const std::filesystem::path& file);
    const char* failure;
};

class ReadWholeFileTest : public TextResourcesTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(ReadWholeFileTest, RefusesAtOnce) {
    const auto file = directory_ / "file";
    GetParam().make(file);
    EXPECT_EQ(FailureOf([&] { ReadWholeFile(file); }), GetParam().failure);
}

// "Missing" creates nothing, so its failure comes from opening the path. Here an absent file is an
// error, whereas TextResources::Load turns it into nullopt.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadWholeFileTest,
    ::testing::Values(
        UnreadableCase{"Fifo", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "is a FIFO"},
        UnreadableCase{"LinkToDevZero",
                       [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); }, "is a device"},
        UnreadableCase{"Directory", [](const auto& f) { std::filesystem::create_directory(f); },
                       "is a directory"},
        UnreadableCase{"Missing", [](const auto&) {}, "cannot be opened: No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextResourcesTest, ReadWholeFileReadsEveryByte) {
    // The length is given because the constructor from a C string would stop at the zero byte and
    // keep only "a".
    const std::string bytes("a\0b\r\n\xFF", 6);
    EXPECT_EQ(ReadWholeFile(AddResource("base", bytes)), bytes);
    EXPECT_EQ(ReadWholeFile(AddResource("empty", "")), "");
}

}  // namespace
}  // namespace tessera
