/*
 * Holds one replaceable store behind static access, and turns use before installation into an
 * exception instead of a null dereference.
 */
#include "app/services/prefs/PlayerPrefs.h"

#include <stdexcept>
#include <utility>

namespace tessera {

void PlayerPrefs::Install(std::unique_ptr<prefs::IPreferenceStore> store) { _store = std::move(store); }

prefs::IPreferenceStore& PlayerPrefs::Store() {
    if (!_store) {
        throw std::logic_error("PlayerPrefs: no preference store is installed");
    }
    return *_store;
}

}  // namespace tessera
