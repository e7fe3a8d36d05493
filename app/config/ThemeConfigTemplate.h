#pragma once

#include "app/config/AssetValue.h"
#include "app/config/IThemeConfig.h"

namespace tessera {

// One theme, read from its template asset; every member is required.
class ThemeConfigTemplate final : public IThemeConfig {
  public:
    explicit ThemeConfigTemplate(const AssetValue& asset);

#define TESSERA_THEME_GETTER(type, name, field) \
    const type& name() const override { return field; }
    TESSERA_THEME_MEMBERS(TESSERA_THEME_GETTER)
#undef TESSERA_THEME_GETTER

  private:
#define TESSERA_THEME_FIELD(type, name, field) type field{};
    TESSERA_THEME_MEMBERS(TESSERA_THEME_FIELD)
#undef TESSERA_THEME_FIELD
};

}  // namespace tessera
