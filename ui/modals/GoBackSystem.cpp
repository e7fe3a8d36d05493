/*
 * Runs the newest action of a shared list when the back key goes down, once Initialize has created
 * the list.
 */
#include "ui/modals/GoBackSystem.h"

#include <memory>

#include "platform/engine/Input.h"

namespace tessera {

GoBackSystem::GoBackSystem(Contexts& contexts, const engine::Input& input)
    : _app(contexts.app()), _input(input) {}

void GoBackSystem::Initialize() { _app.SetGoBackActions(std::make_shared<std::vector<GoBackAction>>()); }

void GoBackSystem::Execute() {
    if (!_input.backKeyWentDown() || !_app.hasGoBackActions()) {
        return;
    }
    // Holding the shared pointer keeps the list alive even if the action replaces the component.
    const std::shared_ptr<std::vector<GoBackAction>> actions = _app.goBackActions().Value;
    if (actions != nullptr && !actions->empty()) {
        const GoBackAction newest = actions->back();  // the action may change the list
        newest();
    }
}

}  // namespace tessera
