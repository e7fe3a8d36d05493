#pragma once

#include <string>
#include <vector>

#include "app/config/IThemeConfig.h"

namespace tessera::testing {

// A theme whose members the tests set directly: member X is held in XValue.
class TestTheme final : public IThemeConfig {
  public:
#define TESSERA_TEST_THEME_MEMBER(type, name, field) \
    type name##Value{};                              \
    const type& name() const override { return name##Value; }
    TESSERA_THEME_MEMBERS(TESSERA_TEST_THEME_MEMBER)
#undef TESSERA_TEST_THEME_MEMBER
};

}  // namespace tessera::testing
