#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/Contexts.h"

namespace tessera {

// What a processor of keyed data has: the values of its required keys, once all of them are there.
class AbstractDataProcessor {
  public:
    virtual ~AbstractDataProcessor() = default;

    // The values of RequiredKeys, taken by Process; empty until then.
    std::map<std::string, std::string> Data;

    virtual std::vector<std::string> RequiredKeys() const = 0;
    // Acts on Data.
    virtual void Execute(Contexts& contexts) = 0;
    // Consumes the data and runs Execute when it holds every required key; else leaves it alone.
    virtual void Process(Contexts& contexts) = 0;

  protected:
    // Takes every required key's value into Data when `find` (key -> value or nullptr) knows them
    // all; false, with Data unchanged, when one is missing.
    template <class Find>
    bool TakeRequiredKeys(const Find& find) {
        const std::vector<std::string> keys = RequiredKeys();
        std::vector<const std::string*> values;
        for (const std::string& key : keys) {
            const std::string* value = find(std::string_view(key));
            if (value == nullptr) {
                return false;
            }
            values.push_back(value);
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Data[keys[i]] = *values[i];
        }
        return true;
    }
};

// Acts on the received dynamic link (App DynamicLink) when its query holds every required key: the
// link is consumed (removed) first. A query that repeats a key counts as one without keys.
class AbstractDynamicLinkProcessor : public AbstractDataProcessor {
  public:
    void Process(Contexts& contexts) final;
};

// Acts on the received push message (App FirebaseMessagingMessage) when its data holds every
// required key: the message is consumed (removed) first.
class AbstractNotificationDataProcessor : public AbstractDataProcessor {
  public:
    void Process(Contexts& contexts) final;
};

}  // namespace tessera
