/*
 * Runs the same typed tests against the memory store and the SQLite store, so both have to give
 * the same answers through IPreferenceStore. For each test the fixture picks a fresh temporary
 * path, builds the store under test through the matching MakeStore specialization and hands it out
 * by interface reference. The tests write, read and delete through that reference, and some also
 * capture the log to check what a mismatched read reports.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "tests/platform/prefs/TempDirectory.h"

// Behaviour shared by every preference store.
namespace prefs {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Has no general definition: each type in StoreTypes needs its own specialization, because the
// stores' constructors take different arguments. A type listed without one does not build.
template <typename Store>
std::unique_ptr<IPreferenceStore> MakeStore(const std::filesystem::path& directory);

template <>
std::unique_ptr<IPreferenceStore> MakeStore<MemoryPreferenceStore>(const std::filesystem::path&) {
    return std::make_unique<MemoryPreferenceStore>();
}

template <>
std::unique_ptr<IPreferenceStore> MakeStore<SqlitePreferenceStore>(
    const std::filesystem::path& directory) {
    return std::make_unique<SqlitePreferenceStore>(directory);
}

template <typename Store>
class PreferenceStoreTest : public ::testing::Test {
protected:
    // Declared before the store so that it is destroyed after it: the SQLite store must be done
    // with its file when the directory is removed.
    TempDirectory directory;
    std::unique_ptr<IPreferenceStore> owned = MakeStore<Store>(directory.Path());
    IPreferenceStore& store = *owned;
};

using StoreTypes = ::testing::Types<MemoryPreferenceStore, SqlitePreferenceStore>;
TYPED_TEST_SUITE(PreferenceStoreTest, StoreTypes);

TYPED_TEST(PreferenceStoreTest, ReadsBackEveryValueAsWritten) {
    // The base class depends on the type parameter, so its members are found only through this->;
    // the local reference saves repeating that.
    IPreferenceStore& store = this->store;
    const std::vector<std::int32_t> numbers = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max()};
    // Covers the empty text, two-byte and four-byte UTF-8 characters and a NUL in the middle. The
    // length 10 is spelled out because a plain literal would end at the NUL and leave just "nul".
    const std::vector<std::string> texts = {"", "plain", "h\xc3\xa9llo \xf0\x9f\x8e\xae",
                                            std::string("nul\0inside", 10), std::string(10000, 'x')};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        store.SetInt("int." + std::to_string(i), numbers[i]);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        store.SetString("text." + std::to_string(i), texts[i]);
    }
    // A default string_view has a null data pointer, while the read below passes a non-null empty
    // literal; both must name the same key.
    store.SetString(std::string_view(), "under an empty key");
    store.Save();
    EXPECT_EQ(store.GetString(""), "under an empty key");
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // 42 is not among the numbers, so a lost entry cannot pass for a stored one.
        EXPECT_EQ(store.GetInt("int." + std::to_string(i), 42), numbers[i]) << i;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(store.GetString("text." + std::to_string(i), "default"), texts[i]) << i;
    }
}

TYPED_TEST(PreferenceStoreTest, AnAbsentKeyGivesTheDefault) {
    IPreferenceStore& store = this->store;
    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetInt("absent", -7), -7);
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
}

TYPED_TEST(PreferenceStoreTest, AReadOfTheOtherTypeIsLoggedAndGivesTheDefault) {
    IPreferenceStore& store = this->store;
    auto captured = std::make_shared<logging::MemoryAppender>();
    logging::AddAppender(captured);
    store.SetInt("number", 5);
    store.SetString("text", "5");
    EXPECT_TRUE(store.HasKey("number"));
    EXPECT_EQ(store.GetString("number", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("text", 9), 9);

    // Writing the other type replaces the entry, type included, so now the integer read is the
    // mismatch.
    store.SetString("number", "now a text");
    EXPECT_EQ(store.GetInt("number", 3), 3);
    EXPECT_EQ(store.GetString("number"), "now a text");
    logging::RemoveAppender(captured);
    EXPECT_THAT(
        captured->Lines(),
        ElementsAre("[ERROR] prefs.PreferenceStore: Key \"number\" holds an integer where a text is read;"
                    " read as absent",
                    HasSubstr("Key \"text\" holds a text where an integer is read"),
                    HasSubstr("Key \"number\" holds a text where an integer is read")));
}

TYPED_TEST(PreferenceStoreTest, DeletesOneKeyOrAll) {
    IPreferenceStore& store = this->store;
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.SetInt("c", 3);
    store.DeleteKey("a");
    store.DeleteKey("never.there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("b"), "two");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    store.SetInt("a", 4);
    EXPECT_EQ(store.GetInt("a"), 4);
}

TYPED_TEST(PreferenceStoreTest, KeysAndTextsWithQueryCharactersAreKeptVerbatim) {
    IPreferenceStore& store = this->store;
    const std::vector<std::string> keys = {
        "it's",          "say \"hi\"", "x'); DROP TABLE preferences; --", "%", "_", "?1",
        "",              "back\\slash", "app.user.level"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        store.SetInt(keys[i], static_cast<std::int32_t>(i));
        store.SetString(keys[i] + ".text", keys[i]);
    }
    store.Save();
    // "%" and "_" are wildcards in an SQL LIKE. A delete by pattern would empty the store at "%";
    // an exact one drops just entries 3 and 4 and leaves their ".text" companions in place.
    store.DeleteKey("%");
    store.DeleteKey("_");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool deleted = keys[i] == "%" || keys[i] == "_";
        EXPECT_EQ(store.HasKey(keys[i]), !deleted) << keys[i];
        EXPECT_EQ(store.GetInt(keys[i], -1), deleted ? -1 : static_cast<std::int32_t>(i)) << keys[i];
        EXPECT_EQ(store.GetString(keys[i] + ".text"), keys[i]);
    }
}

}  // namespace
}  // namespace prefs
