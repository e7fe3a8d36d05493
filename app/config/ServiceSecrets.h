#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

// The secrets of the service configuration. They live outside the repository, in the environment:
//   TESSERA_ADJUST_APP_TOKEN, TESSERA_ADJUST_SECRET_ID, TESSERA_ADJUST_SECRET_INFO1 to _INFO4
//   (decimal 64-bit integers) and TESSERA_MAX_SDK_KEY.
// An unset variable leaves its secret empty (or 0). Values are never logged or put in messages.
struct ServiceSecrets {
    // The value of a variable, or nothing when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    std::string AdjustAppToken;
    std::int64_t AdjustSecretId = 0;
    std::int64_t AdjustSecretInfo1 = 0;
    std::int64_t AdjustSecretInfo2 = 0;
    std::int64_t AdjustSecretInfo3 = 0;
    std::int64_t AdjustSecretInfo4 = 0;
    std::string MaxSdkKey;

    // Throws ConfigError, naming the variable only, when a number variable holds no 64-bit integer.
    static ServiceSecrets Read(const Environment& environment);
    static ServiceSecrets FromProcessEnvironment();
};

}  // namespace tessera
