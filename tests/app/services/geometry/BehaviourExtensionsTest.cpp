/*
 * Checks that a list of behaviours can be switched on or off in one call. Each test behaviour
 * writes its callbacks to a shared log, so the test sees both which ones changed state and in what
 * order.
 */
#include "app/services/geometry/BehaviourExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;

class Switchable final : public engine::Behaviour {
  public:
    Switchable(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}

  protected:
    void OnEnable() override { _log.push_back(_name + " on"); }
    void OnDisable() override { _log.push_back(_name + " off"); }

  private:
    std::vector<std::string>& _log;
    std::string _name;
};

TEST(BehaviourExtensionsTest, SetEnabledSwitchesEveryBehaviourInOrder) {
    engine::ManualClock clock;
    engine::Host host(clock);
    std::vector<std::string> log;
    engine::SceneObject& object = host.CreateObject("Widget");
    Switchable& first = object.AddComponent<Switchable>(log, "first");
    Switchable& second = object.AddComponent<Switchable>(log, "second");
    // Starts out disabled, so the first SetEnabled call below changes only the other behaviour.
    second.setEnabled(false);
    // Listed against the order of creation, so the log shows that the list decides the order.
    const std::vector<Switchable*> behaviours = {&second, &first};
    log.clear();

    BehaviourExtensions::SetEnabled(behaviours, false);
    EXPECT_FALSE(first.enabled());
    EXPECT_FALSE(second.enabled());
    BehaviourExtensions::SetEnabled(behaviours, true);

    // Switching off logs only "first off", as second was already off; switching on logs both in
    // list order.
    EXPECT_THAT(log, ElementsAre("first off", "second on", "first on"));
}

}  // namespace
}  // namespace tessera
