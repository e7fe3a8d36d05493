/*
 * Answers each call straight from an ordered map, so a write shows in the next read and nothing
 * outlives the object.
 */
#include "platform/prefs/MemoryPreferenceStore.h"

namespace prefs {

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    if (auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
    }
}

void MemoryPreferenceStore::DeleteAll() { values_.clear(); }

std::optional<PreferenceValue> MemoryPreferenceStore::Read(std::string_view key) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void MemoryPreferenceStore::Write(std::string_view key, const PreferenceValue& value) {
    // Replaces an old value whole, so a key may change its type.
    values_.insert_or_assign(std::string(key), value);
}

}  // namespace prefs
