/*
 * Fills a ServiceSecrets record by asking a lookup function for each variable by name. Because the
 * lookup is passed in, the same parsing serves the process environment and any other source of
 * values. Text secrets are taken as they are, while number secrets go through a strict parse that
 * can throw.
 */
#include "app/config/ServiceSecrets.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

#include "app/config/ConfigError.h"

namespace tessera {
namespace {

std::int64_t ReadNumber(const ServiceSecrets::Environment& environment, std::string_view name) {
    const auto text = environment(name);
    if (!text || text->empty()) {
        return 0;
    }
    std::int64_t number = 0;
    const auto* end = text->data() + text->size();
    const auto [last, error] = std::from_chars(text->data(), end, number);
    // from_chars stops at the first character that does not fit and reports success for what came
    // before. For "12ab" it yields 12 with last at the "a", so only the comparison with end
    // rejects it.
    if (error != std::errc() || last != end) {
        throw ConfigError("The environment variable " + std::string(name) + " must hold a 64-bit integer");
    }
    return number;
}

}  // namespace

ServiceSecrets ServiceSecrets::Read(const Environment& environment) {
    ServiceSecrets secrets;
    secrets.AdjustAppToken = environment("TESSERA_ADJUST_APP_TOKEN").value_or("");
    secrets.AdjustSecretId = ReadNumber(environment, "TESSERA_ADJUST_SECRET_ID");
    secrets.AdjustSecretInfo1 = ReadNumber(environment, "TESSERA_ADJUST_SECRET_INFO1");
    secrets.AdjustSecretInfo2 = ReadNumber(environment, "TESSERA_ADJUST_SECRET_INFO2");
    secrets.AdjustSecretInfo3 = ReadNumber(environment, "TESSERA_ADJUST_SECRET_INFO3");
    secrets.AdjustSecretInfo4 = ReadNumber(environment, "TESSERA_ADJUST_SECRET_INFO4");
    secrets.MaxSdkKey = environment("TESSERA_MAX_SDK_KEY").value_or("");
    return secrets;
}

ServiceSecrets ServiceSecrets::FromProcessEnvironment() {
    return Read([](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise, hence the copy.
        const char* value = std::getenv(std::string(name).c_str());
        return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    });
}

}  // namespace tessera
