/*
 * Tests the model generator on two levels. The first tests pass declaration text through
 * ParseDeclarations and BuildModel in memory and inspect the result: refused input, component
 * order, events and parameter types. The fixture tests at the end run the generator as a separate
 * program in a temporary folder and judge it by its exit status, its error output and the files it
 * leaves behind.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tools/modelgen/Declarations.h"
#include "tools/modelgen/Model.h"
#include "tools/modelgen/Writers.h"

namespace modelgen {
namespace {

Model Build(const std::string& entries) {
    return BuildModel(ParseDeclarations("contexts: App, Game\n" + entries));
}

std::vector<std::string> Slots(const ContextModel& context) {
    std::vector<std::string> names;
    for (const Component& component : context.components) {
        names.push_back(component.name);
    }
    return names;
}

TEST(ModelGenerator, RefusesBadDeclarationsWithTheirLine) {
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    const Case cases[] = {
        {"Game | datum | A | Value: int", 2, "unknown kind 'datum'"},
        {"Game | flag | A | Value: int", 2, "the flag A cannot have fields"},
        {"Game | data | A", 2, "needs a field"},
        {"Game | data from type | A | Value: int", 2, "exactly one field, named value"},
        {"Menu | flag | A", 2, "unknown context 'Menu'"},
        {"\nGame | flag | A\nGame | flag | A", 4, "A is declared twice in Game"},
        {"Game | flag | Abc\nGame | flag | ABC", 3, "differ only in case"},
        {"Game | flag | A | | Any Added 1x", 2, "the event priority '1x' is not an integer"},
        {"Game | flag | A | | All Added", 2, "neither Any nor Self"},
        {"Game | flag | A | | Any Added; Any Added", 2, "the event is declared twice"},
        {"Game | flag, one-frame (flag removed) | A", 2, "need a 'cleanup: Game:' order"},
        {"Game | flag, one-frame (flag removed) | A\ncleanup: Game: A; B", 3, "must list exactly"},
        {"Game | data, one-frame (flag removed) | A | Value: int", 2, "only a flag can be removed"},
        {"Game | data, primary index ModalStack | A | Value: int", 2, "needs a name in double quotes"},
        {"Game | flag | a", 2, "is not a component name"},
        {"Game | data | A | Value int", 2, "needs the form 'Name: type'"},
        {"App, Game | data | A | Value: int", 2, "only a flag can belong to several contexts"},
        {"Game | flag", 2, "three to five columns"},
        {"contexts App", 2, "neither an entry nor a known directive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // A valid App entry follows the bad text, and the error must still name the bad line.
            // If Build returns, the case is marked as failed and the loop goes on.
            Build(c.text + "\nApp | flag | Placeholder");
            ADD_FAILURE() << "accepted";
        } catch (const DeclarationError& error) {
            EXPECT_EQ(error.line(), c.line);
            EXPECT_NE(error.message().find(c.message), std::string::npos) << error.message();
        }
    }
}

// Letter case is ignored: StackableSize precedes StackHeight because a sorts before h, whereas raw
// characters would put the capital H first. Currency follows CurrencyCollected although it is a
// prefix of it, so more than the bare component name is compared. The Self Added event also puts a
// listener component into the same numbering.
TEST(ModelGenerator, NumbersSlotsByTheWholeRecordNameIgnoringCase) {
    const Model model = Build(
        "Game | unique data | Currency | Value: std::int32_t\n"
        "Game | flag | CurrencyCollected | | Self Added\n"
        "Game | unique data | StackHeight | Value: float\n"
        "Game | unique data | StackableSize | Value: float\n"
        "App | flag | Preloading\n");
    EXPECT_EQ(Slots(model.contexts[1]),
              (std::vector<std::string>{"CurrencyCollected", "CurrencyCollectedListener", "Currency",
                                        "StackableSize", "StackHeight"}));
    EXPECT_EQ(Slots(model.contexts[0]), std::vector<std::string>{"Preloading"});
}

// Events without a number come before Blow with 10 and Destroyed with 999. Among equals the
// component name decides, without the Any prefix, so LevelId stands before AnyPause. Pause is
// declared with Removed first and still yields Added first.
TEST(ModelGenerator, OrdersEventsByPriorityNameAndAddedBeforeRemoved) {
    const Model model = Build(
        "App, Game | flag | Destroyed | | Self Added 999\n"
        "Game | unique flag | Pause | | Any Removed; Any Added\n"
        "Game | flag | Blow | | Any Added 10\n"
        "Game | data | LevelId | Value: std::int32_t | Self Added\n"
        "Game | flag | TopModal | | Self Removed\n");
    struct Expected {
        std::string name;
        std::string method;
        std::string filter;
    };
    // An Any event tests the component alone, while a Self event also needs the listener component
    // on the same entity. A Removed event negates the component test.
    const Expected expected[] = {
        {"LevelId", "OnLevelId", "entity->hasLevelId() && entity->hasLevelIdListener()"},
        {"AnyPause", "OnAnyPause", "entity->isPause()"},
        {"AnyPauseRemoved", "OnAnyPauseRemoved", "!entity->isPause()"},
        {"TopModalRemoved", "OnTopModalRemoved",
         "!entity->isTopModal() && entity->hasTopModalRemovedListener()"},
        {"AnyBlow", "OnAnyBlow", "entity->isBlow()"},
        {"GameDestroyed", "OnDestroyed", "entity->isDestroyed() && entity->hasGameDestroyedListener()"},
    };
    const std::vector<Event>& events = model.contexts[1].events;
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].name, expected[i].name);
        EXPECT_EQ(events[i].method, expected[i].method);
        EXPECT_EQ(events[i].filter, expected[i].filter);
    }
    EXPECT_TRUE(events[0].passesFields);
    EXPECT_FALSE(events[2].passesFields);
    EXPECT_EQ(model.contexts[0].events.front().name, "AppDestroyed");
    EXPECT_EQ(model.contexts[0].component("AppDestroyedListener").fields.front().type,
              "std::shared_ptr<std::vector<IAppDestroyedListener*>>");
}

TEST(ModelGenerator, PassesPointersAndListedTypesByValueAndTheRestByReference) {
    const Model model =
        BuildModel(ParseDeclarations("contexts: Game\nby-value: float; Upgrade\nGame | flag | A\n"));
    // float and Upgrade are in the by-value list, IView* is unlisted but a pointer, and
    // std::string is neither.
    EXPECT_EQ(model.ParameterType("float"), "float");
    EXPECT_EQ(model.ParameterType("Upgrade"), "Upgrade");
    EXPECT_EQ(model.ParameterType("IView*"), "IView*");
    EXPECT_EQ(model.ParameterType("std::string"), "const std::string&");
}

// Runs the generator program; its exit status.
int RunGenerator(const std::filesystem::path& declarations, const std::filesystem::path& output,
                 const std::string& expected = "") {
    // The quotes keep a path with spaces in one piece for the shell. The expected list stays
    // unquoted, so an empty one adds no argument. Errors go to a file in the output folder, which
    // must therefore exist before the call; each run overwrites it.
    const std::string command = std::string(TESSERA_MODELGEN) + " '" + declarations.string() + "' '" +
                                output.string() + "' " + expected + " 2>'" +
                                (output / "errors.txt").string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, from which the exit code has to be extracted. Anything
    // but a normal exit gives -1, which matches neither 0 nor 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GeneratorProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("modelgen-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by an interrupted run would falsify the existence checks, so the folder
        // starts empty.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Declare("contexts: Input\nInput | flag | Tap\n");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Replaces the earlier text. The stream is a temporary that closes at the end of the
    // statement, so the file is complete before the generator starts.
    void Declare(const std::string& text) { std::ofstream(folder / "components.decl") << text; }

    std::filesystem::path folder;
    std::filesystem::path entity() const { return folder / "ecs/input/InputEntity.h"; }
};

TEST_F(GeneratorProgram, RewritesOnlyWhatTheDeclarationsChange) {
    ASSERT_EQ(RunGenerator(folder / "components.decl", folder), 0) << Read(folder / "errors.txt");
    ASSERT_TRUE(std::filesystem::exists(entity()));
    // An hour back, so a rewrite shows in the time stamp even where file times are coarse.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(entity(), old);

    ASSERT_EQ(RunGenerator(folder / "components.decl", folder), 0);
    EXPECT_EQ(std::filesystem::last_write_time(entity()), old);  // same text, left untouched

    Declare("contexts: Input\nInput | flag | Tap\nInput | flag | Swipe\n");
    ASSERT_EQ(RunGenerator(folder / "components.decl", folder), 0);
    EXPECT_NE(std::filesystem::last_write_time(entity()), old);
    EXPECT_NE(Read(entity()).find("isSwipe(bool value)"), std::string::npos);
}

TEST_F(GeneratorProgram, ReportsBadDeclarationsAndUnlistedFiles) {
    Declare("contexts: Input\nInput | flag | Tap | Value: int\n");
    EXPECT_EQ(RunGenerator(folder / "components.decl", folder), 1);
    EXPECT_NE(Read(folder / "errors.txt").find("components.decl:2: the flag Tap cannot have fields"),
              std::string::npos);

    Declare("contexts: Input\nInput | flag | Tap\n");
    // The list names one header while the run would also generate ecs/SharedComponents.h. The
    // mismatch fails the run, and even the listed header is not written.
    EXPECT_EQ(RunGenerator(folder / "components.decl", folder, "ecs/input/InputEntity.h"), 1);
    EXPECT_NE(Read(folder / "errors.txt").find("generated but not listed: ecs/SharedComponents.h"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(entity()));
}

}  // namespace
}  // namespace modelgen
