#pragma once

#include <string>

namespace engine {

// The running app: whether it plays (from the host's creation until quit) and its identity.
// Identity fields are settable for tests.
class Application {
  public:
    bool isPlaying() const { return playing_; }

    const std::string& identifier() const { return identifier_; }
    const std::string& productName() const { return productName_; }
    const std::string& version() const { return version_; }
    const std::string& platform() const { return platform_; }
    // The system language's English name, e.g. "English".
    const std::string& systemLanguage() const { return systemLanguage_; }

    void setIdentifier(std::string value) { identifier_ = std::move(value); }
    void setProductName(std::string value) { productName_ = std::move(value); }
    void setVersion(std::string value) { version_ = std::move(value); }
    void setPlatform(std::string value) { platform_ = std::move(value); }
    void setSystemLanguage(std::string value) { systemLanguage_ = std::move(value); }

  private:
    friend class Host;

    bool playing_ = true;
    std::string identifier_ = "com.tessera.game";
    std::string productName_ = "Tessera";
    std::string version_ = "1.0.0";
    std::string platform_ = "Linux";
    std::string systemLanguage_ = "English";
};

}  // namespace engine
