#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/config/ThemeConfigTemplate.h"

namespace tessera {

// The configured themes, each with its own id, one of them "Default".
class ScriptableThemesConfig {
  public:
    static constexpr std::string_view kDefaultThemeId = "Default";

    // Throws ConfigError when two themes share an id or none has the id "Default".
    explicit ScriptableThemesConfig(std::vector<std::unique_ptr<ThemeConfigTemplate>> themes);

    const std::vector<std::unique_ptr<ThemeConfigTemplate>>& Themes() const { return themes_; }

  private:
    std::vector<std::unique_ptr<ThemeConfigTemplate>> themes_;
};

}  // namespace tessera
