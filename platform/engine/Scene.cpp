/*
 * Owns the loaded scenes and carries each load from request to completion. LoadSceneAsync queues
 * an entry, Update counts its frames, and Finish makes the scene, empties the others for a single
 * load, runs the builder and completes the operation. Builders and callbacks can call back into
 * the manager, so finishing_ blocks nested finishing, and the loops that run them walk copies of
 * the lists.
 */
#include "platform/engine/Scene.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"

namespace engine {

Scene::Scene(Host& host, SceneHandle handle, int buildIndex, std::string name)
    : host_(host), handle_(handle), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& root : roots_) {
        roots.push_back(root.get());
    }
    return roots;
}

SceneObject& Scene::CreateObject(std::string name) { return host_.CreateObject(std::move(name), *this); }

// activeScene() dereferences active_, so a scene must exist before the first load. Its index -1
// cannot clash with a registered one, as Register refuses negative indices.
SceneManager::SceneManager(Host& host) : host_(host) { active_ = &AddScene(-1, "Untitled"); }

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    if (buildIndex < 0) {
        throw std::invalid_argument("SceneManager::Register: negative build index");
    }
    registry_[buildIndex] = {std::move(name), std::move(builder)};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!registry_.contains(buildIndex)) {
        host_.console().LogError("Scene with build index " + std::to_string(buildIndex) +
                                 " cannot be loaded: no scene is registered under it");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back({buildIndex, mode, operation});
    return operation;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    const bool loaded = std::ranges::any_of(loaded_, [&scene](const auto& s) { return s.get() == &scene; });
    if (loaded) {
        active_ = &scene;
    }
    return loaded;
}

Scene* SceneManager::GetSceneAt(int index) const {
    return index >= 0 && index < sceneCount() ? loaded_[static_cast<std::size_t>(index)].get() : nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    const auto it =
        std::ranges::find_if(loaded_, [buildIndex](const auto& s) { return s->buildIndex() == buildIndex; });
    return it == loaded_.end() ? nullptr : it->get();
}

Scene* SceneManager::GetSceneByHandle(SceneHandle handle) const {
    const auto it = std::ranges::find_if(loaded_, [handle](const auto& s) { return s->handle() == handle; });
    return it == loaded_.end() ? nullptr : it->get();
}

void SceneManager::setLoadFrames(int frames) { loadFrames_ = std::max(frames, 1); }

void SceneManager::Update() {
    if (held_ || finishing_) {
        return;
    }
    // Loads started by a finishing one begin with the next frame.
    std::vector<PendingLoad> finished;
    for (PendingLoad& load : pending_) {
        ++load.framesDone;
        load.operation->setProgress(static_cast<float>(load.framesDone) / static_cast<float>(loadFrames_));
        if (load.framesDone >= loadFrames_) {
            finished.push_back(load);
        }
    }
    // Finished loads leave pending_ before any callback runs, so a callback may call
    // LoadSceneAsync without disturbing a walk over the list.
    std::erase_if(pending_, [this](const PendingLoad& load) { return load.framesDone >= loadFrames_; });
    Finish(finished);
}

void SceneManager::CompleteLoads() {
    if (!finishing_) {
        // The exchange empties the queue first: loads that callbacks start meanwhile stay pending
        // for a later Update or CompleteLoads.
        Finish(std::exchange(pending_, {}));
    }
}

void SceneManager::Finish(const std::vector<PendingLoad>& loads) {
    const bool wasFinishing = std::exchange(finishing_, true);
    for (const PendingLoad& load : loads) {
        Finish(load);
    }
    finishing_ = wasFinishing;
}

void SceneManager::Finish(const PendingLoad& load) {
    // Copied, because the builder or a callback may register the same index again and overwrite
    // the function while it runs. The lookup finds an entry, since LoadSceneAsync checked the
    // index and registrations are only replaced.
    const Registration registration = registry_.at(load.buildIndex);
    Scene& scene = AddScene(load.buildIndex, registration.name);
    if (load.mode == LoadSceneMode::Single) {
        // Set before the other scenes are emptied, so the OnDisable and OnDestroy callbacks of
        // their objects already see the new scene as the active one.
        active_ = &scene;
        for (Scene* other : Scenes()) {
            if (other != &scene) {
                DestroyObjects(*other);
            }
        }
        // The old scenes are freed only here; until then finishing_ keeps callbacks from finishing
        // another load, so the raw pointers walked above stay valid.
        std::erase_if(loaded_, [&scene](const auto& s) { return s.get() != &scene; });
        active_ = &scene;  // a callback above may have made an unloaded scene the active one
    }
    Console& console = host_.console();
    Lifecycle& lifecycle = host_.lifecycle();
    // Holds back the waking of the builder's objects until EndConstruction, so an Awake can find
    // objects built after its own. Completion follows, so its callbacks meet objects that have
    // woken, unless an outer construction is still open.
    lifecycle.BeginConstruction();
    RunLogged(console, "scene builder '" + registration.name + "'", [&] { registration.builder(scene); });
    lifecycle.EndConstruction();
    RunLogged(console, "scene load completion", [&] { load.operation->Complete(); });
}

std::vector<Scene*> SceneManager::Scenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : loaded_) {
        scenes.push_back(scene.get());
    }
    return scenes;
}

Scene& SceneManager::AddScene(int buildIndex, std::string name) {
    // The limit is tested before adding, as signed overflow is undefined. Wrapping to 1 passes
    // over 0, the value of the default handle.
    lastHandle_ = lastHandle_ == std::numeric_limits<std::int32_t>::max() ? 1 : lastHandle_ + 1;
    // Uses plain new because make_unique cannot reach the private constructor.
    loaded_.push_back(
        std::unique_ptr<Scene>(new Scene(host_, SceneHandle{lastHandle_}, buildIndex, std::move(name))));
    return *loaded_.back();
}

void SceneManager::DestroyObjects(Scene& scene) {
    // Weak references, since the callbacks of one root may destroy another; a root already gone is
    // then skipped.
    std::vector<WeakRef<SceneObject>> roots;
    for (const auto& root : scene.roots_) {
        roots.emplace_back(*root);
    }
    for (const WeakRef<SceneObject>& root : roots) {
        if (SceneObject* object = root.get()) {
            host_.lifecycle().DestroyNow(*object);
        }
    }
}

void SceneManager::DestroyAllObjects() {
    const bool wasFinishing = std::exchange(finishing_, true);
    for (Scene* scene : Scenes()) {
        DestroyObjects(*scene);
    }
    // Restores the earlier value, since a callback of a finishing load may call this, and clearing
    // the flag would let loads finish inside that one.
    finishing_ = wasFinishing;
}

}  // namespace engine
