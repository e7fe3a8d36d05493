#pragma once

#include <functional>
#include <map>

#include "platform/prefs/PreferenceStore.h"

namespace prefs {

// Keeps the values in memory only; Save() does nothing and succeeds. For tests of code that saves values.
class MemoryPreferenceStore final : public IPreferenceStore {
public:
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override { return true; }

private:
    std::optional<PreferenceValue> Read(std::string_view key) const override;
    void Write(std::string_view key, const PreferenceValue& value) override;

    std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace prefs
