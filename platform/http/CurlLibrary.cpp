/*
 * Loads libcurl at run time into a table of function pointers. `Load` opens the library, binds
 * each name of the macro list and only then runs the global initialisation, which is itself called
 * through the table.
 */
#include "platform/http/CurlLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <type_traits>

namespace http {
namespace {

// The library of the libcurl version this program was built against.
constexpr const char* kLibrary = "libcurl.so.4";

CurlLibrary Load() {
    void* const library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        throw std::runtime_error(std::string("libcurl could not be loaded: ") + dlerror());
    }
    CurlLibrary curl{};
    const auto bind = [library](auto& function, const char* name) {
        void* const symbol = dlsym(library, name);
        if (symbol == nullptr) {
            throw std::runtime_error(std::string("libcurl has no ") + name);
        }
        // `decltype(function)` is a reference type; the cast needs the plain function pointer type
        // behind it.
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol);
    };
#define TESSERA_CURL_BIND(name) bind(curl.name, "curl_" #name);
    TESSERA_CURL_FUNCTIONS(TESSERA_CURL_BIND)
#undef TESSERA_CURL_BIND
    if (const CURLcode code = curl.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        throw std::runtime_error(std::string("libcurl could not be initialised: ") +
                                 curl.easy_strerror(code));
    }
    return curl;
}

}  // namespace

const CurlLibrary& Curl() {
    // Initialising a local static is thread-safe; if `Load` throws, the next call runs it again.
    static const CurlLibrary curl = Load();
    return curl;
}

}  // namespace http
