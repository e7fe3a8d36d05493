/*
 * Shared parts for table-driven tracker tests. A Row ties one operation to the SDK calls it must
 * cause, ExpectRows plays the rows against a CallLog, and small builders make the values to
 * compare with. ThemedModel supplies contexts with a real theme for trackers that report it.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/config/AssetValue.h"
#include "app/config/TextResources.h"
#include "app/config/ThemeConfigTemplate.h"
#include "ecs/Contexts.h"
#include "platform/sdk/CallLog.h"
#include "services/tracking/ITracker.h"

namespace tessera::testing {

// One tracker operation and the SDK calls it must make, in order.
struct Row {
    // A label for failure messages only; nothing compares it with the call in the lambda.
    const char* operation;
    std::function<void(ITracker&)> track;
    // An empty list is an expectation too: the operation must make no call.
    std::vector<sdk::Call> calls;
};

// Checks every row against a cleared log.
inline void ExpectRows(ITracker& tracker, sdk::CallLog& log, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        log.Clear();
        row.track(tracker);
        // EXPECT rather than ASSERT, so one bad row does not hide the ones after it.
        EXPECT_THAT(log.calls(), ::testing::ElementsAreArray(row.calls));
    }
}

inline sdk::Value Text(std::string_view text) { return std::string(text); }

inline sdk::Parameter Text(std::string_view name, std::string_view value) {
    return {std::string(name), std::string(value)};
}

inline XpromoEntry Entry(std::string name) {
    XpromoEntry entry;
    entry.Name = std::move(name);
    return entry;
}

// A model whose current theme is "Default".
class ThemedModel {
  public:
    ThemedModel() {
        nlohmann::json json;
        // If the file is missing, the parser gets no input and throws, so a test cannot carry on
        // with an empty theme.
        std::ifstream(ResourceDirectory() / "config" / "themes" / "DefaultTheme.json") >> json;
        _theme = std::make_unique<ThemeConfigTemplate>(AssetValue(json));
        contexts.config().SetThemeConfig(_theme.get());
    }

    Contexts contexts;

  private:
    // Owns the theme; the contexts were given only its raw pointer.
    std::unique_ptr<ThemeConfigTemplate> _theme;
};

}  // namespace tessera::testing
