#pragma once

#include <curl/curl.h>

namespace http {

// The libcurl functions this library calls, without their "curl_" prefix.
#define TESSERA_CURL_FUNCTIONS(X) \
    X(easy_cleanup)               \
    X(easy_escape)                \
    X(easy_getinfo)               \
    X(easy_init)                  \
    X(easy_setopt)                \
    X(easy_strerror)              \
    X(free)                       \
    X(global_init)                \
    X(multi_add_handle)           \
    X(multi_cleanup)              \
    X(multi_info_read)            \
    X(multi_init)                 \
    X(multi_perform)              \
    X(multi_poll)                 \
    X(multi_remove_handle)        \
    X(multi_strerror)             \
    X(multi_wakeup)               \
    X(url)                        \
    X(url_cleanup)                \
    X(url_get)                    \
    X(url_set)                    \
    X(url_strerror)

// libcurl, loaded on first use rather than with the program: it and the libraries it needs would
// cost every start-up a good part of its time, though most runs send nothing. Its functions go
// without their prefix (curl.easy_init() for curl_easy_init()).
struct CurlLibrary {
#define TESSERA_CURL_MEMBER(name) decltype(&::curl_##name) name;
    TESSERA_CURL_FUNCTIONS(TESSERA_CURL_MEMBER)
#undef TESSERA_CURL_MEMBER
};

// libcurl, loaded and globally initialised on the first call (from any thread); throws
// std::runtime_error, then and on every later call, when it cannot be loaded or initialised.
const CurlLibrary& Curl();

}  // namespace http
