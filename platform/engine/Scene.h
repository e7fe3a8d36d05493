#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AsyncOperation.h"

namespace engine {

class Host;
class SceneObject;

// A loaded scene and its root objects, in order. A scene handle is valid while the scene is loaded.
class Scene {
  public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // -1 for the empty scene the host starts with.
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    Host& host() const { return host_; }

    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<SceneObject*> GetRootObjects() const;
    // A new root object of this scene.
    SceneObject& CreateObject(std::string name);

  private:
    friend class SceneManager;
    friend class Transform;

    Scene(Host& host, int buildIndex, std::string name);

    Host& host_;
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

// Scenes by build index. Each registered scene has a builder that fills it with objects; a load
// runs over several frames (step 5 of each), and on its last one the builder runs (its objects
// wake once it returns), the scene joins the loaded ones and the operation completes. A single
// load first makes the new scene the active one and destroys every other scene with its objects;
// an additive load adds the scene and leaves the active one as it is.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    static constexpr int kDefaultLoadFrames = 3;

    explicit SceneManager(Host& host);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    // Replaces an earlier registration of the index. The index must not be negative.
    void Register(int buildIndex, std::string name, Builder builder);
    bool IsRegistered(int buildIndex) const { return registry_.contains(buildIndex); }
    // Null, with an error logged, when nothing is registered under the index.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);

    Scene& activeScene() const { return *active_; }
    // False when the scene is not loaded.
    bool SetActiveScene(Scene& scene);
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    // Null when out of range.
    Scene* GetSceneAt(int index) const;
    // The first loaded scene with that index, or null.
    Scene* GetSceneByBuildIndex(int buildIndex) const;

    // Frames a load takes, counting the one it starts in (at least 1). Progress after k of n frames is k / n.
    void setLoadFrames(int frames);
    // While held, loads make no progress.
    void setLoadsHeld(bool held) { held_ = held; }
    // Completes every pending load now, held or not, in the order they were started.
    // Loads do not finish from within a builder or a completion callback.
    void CompleteLoads();

    // Frame step 5.
    void Update();
    // Destroys every object of every scene, with their callbacks.
    void DestroyAllObjects();

  private:
    struct Registration {
        std::string name;
        Builder builder;
    };
    struct PendingLoad {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
        int framesDone = 0;
    };

    void Finish(const std::vector<PendingLoad>& loads);
    void Finish(const PendingLoad& load);
    void DestroyObjects(Scene& scene);
    std::vector<Scene*> Scenes() const;

    Host& host_;
    std::map<int, Registration> registry_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    Scene* active_ = nullptr;
    std::vector<PendingLoad> pending_;
    int loadFrames_ = kDefaultLoadFrames;
    bool held_ = false;
    bool finishing_ = false;  // loads are finishing or scenes are being emptied; no reentry
};

}  // namespace engine
