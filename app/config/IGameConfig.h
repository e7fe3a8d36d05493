#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/config/IRemoteConfig.h"
#include "platform/math/Vector.h"

namespace tessera {

class IGameConfig : public IRemoteConfig {
  public:
    virtual std::int32_t MaterialRepeatStreak() const = 0;
    virtual std::int32_t CurrencyFromLevelCompleteMin() const = 0;
    virtual std::int32_t CurrencyFromLevelCompleteMax() const = 0;
    virtual const std::string& ABTest() const = 0;   // remote value
    virtual const std::string& ABGroup() const = 0;  // remote value
    virtual std::int32_t MinLevelForAds() const = 0;
    virtual std::int32_t FirstAdFreeSeconds() const = 0;  // remote value
    virtual std::int32_t AdFreeSeconds() const = 0;       // remote value
    virtual std::int32_t AdFreeSkips() const = 0;         // remote value
    virtual std::int32_t RatePopupLevelStart() const = 0;
    virtual std::int32_t RatePopupLevelInterval() const = 0;
    // The asset name of the template that pooled audio sources are made from.
    virtual const std::string& PooledAudioSource() const = 0;
    virtual const std::vector<std::string>& AssociatedDomains() const = 0;
    virtual bool UseRemoteConfig() const = 0;
    virtual const std::string& GdprAccessDataUrl() const = 0;  // remote value
    virtual const std::string& GdprDeleteDataUrl() const = 0;  // remote value
    // The two endpoints as the asset names them; remote values never change these.
    virtual const std::string& GdprAccessDataAssetUrl() const = 0;
    virtual const std::string& GdprDeleteDataAssetUrl() const = 0;
    virtual math::Vector2 ReferenceResolution() const = 0;
};

}  // namespace tessera
