/*
 * Runs HTTP transfers on one background thread around a libcurl multi handle. `Client::start`
 * creates the `Worker` on first use; `Worker::start` checks the URL, sets up a `Transfer` on the
 * caller's thread, queues it and wakes the loop. The loop adds queued transfers to the multi
 * handle, drives them and turns each finished one into a `Response` for the shared `Request`. A
 * transfer is owned first by `queued_`, then by `active_`, and must come off the multi handle
 * before it is destroyed. Failures before queuing finish the request on the caller's thread.
 */
#include "platform/http/Client.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/http/CurlLibrary.h"

namespace http {
namespace {

constexpr const char* kAllowedProtocols = "http,https";
// Longest wait of the worker when nothing happens; new requests and shut-down wake it at once.
constexpr int kIdleWaitMs = 1000;
constexpr const char* kShutDownText = "the HTTP client was shut down";

struct EasyCleanup {
    void operator()(CURL* easy) const { Curl().easy_cleanup(easy); }
};
struct UrlCleanup {
    void operator()(CURLU* url) const { Curl().url_cleanup(url); }
};
struct CurlFree {
    void operator()(char* text) const { Curl().free(text); }
};

// One request's libcurl state. Lives at a fixed address: libcurl holds pointers into it.
struct Transfer {
    Transfer(std::shared_ptr<Request> request, std::size_t maxBodyBytes)
        : request(std::move(request)), easy(Curl().easy_init()), maxBodyBytes(maxBodyBytes) {}

    std::shared_ptr<Request> request;
    std::unique_ptr<CURL, EasyCleanup> easy;
    std::size_t maxBodyBytes;
    std::string body;
    // Set by `appendBody` so that `responseOf` can tell this abort from other write errors.
    bool bodyTooLarge = false;
    // libcurl writes its detailed message here; while it is empty, `responseOf` falls back to the
    // generic text for the code.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

Response failure(Error error, std::string text) {
    Response response;
    response.error = error;
    response.errorText = std::move(text);
    return response;
}

// The reason why `url` is not an absolute http or https URL, if it is not.
std::optional<std::string> urlProblem(const std::string& url) {
    const std::unique_ptr<CURLU, UrlCleanup> parsed(Curl().url());
    if (!parsed) {
        return "out of memory while parsing \"" + url + "\"";
    }
    if (const CURLUcode code = Curl().url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
        code != CURLUE_OK) {
        return "invalid URL \"" + url + "\": " + Curl().url_strerror(code);
    }
    char* rawScheme = nullptr;
    Curl().url_get(parsed.get(), CURLUPART_SCHEME, &rawScheme, 0);
    const std::unique_ptr<char, CurlFree> scheme(rawScheme);
    if (!scheme || (std::strcmp(scheme.get(), "http") != 0 && std::strcmp(scheme.get(), "https") != 0)) {
        return "unsupported scheme in \"" + url + "\": only http and https are allowed";
    }
    return std::nullopt;
}

// Brings a duration into the range from 1 to the largest `long`: 0 or -5 ms becomes 1. The lower
// bound matters because libcurl does not take 0 as an immediate time-out, the upper one because
// its options take a `long`.
long clampedMilliseconds(std::chrono::milliseconds duration) {
    return static_cast<long>(
        std::clamp<std::chrono::milliseconds::rep>(duration.count(), 1, std::numeric_limits<long>::max()));
}

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    // `body` never exceeds `maxBodyBytes`, so the subtraction cannot wrap. With a limit of 10 and
    // 8 bytes held, a chunk of 2 fits and one of 3 ends the transfer.
    if (length > transfer.maxBodyBytes - transfer.body.size()) {
        transfer.bodyTooLarge = true;
        return 0;  // libcurl ends the transfer with CURLE_WRITE_ERROR
    }
    transfer.body.append(data, length);
    return length;
}

// Sets the options until one fails and returns that first error. The handle keeps pointers to
// `transfer` and its error buffer, while libcurl copies the URL string.
CURLcode configure(Transfer& transfer, const std::string& url, const Options& options) {
    CURL* easy = transfer.easy.get();
    CURLcode code = CURLE_OK;
    // `easy_setopt` is variadic, so numbers must already have the type it reads; hence the `0L`
    // and `1L` in the calls below.
    const auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) {
            code = Curl().easy_setopt(easy, option, value);
        }
    };
    set(CURLOPT_URL, url.c_str());
    // libcurl enforces the scheme itself as well, for redirects included.
    set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_CONNECTTIMEOUT_MS, clampedMilliseconds(options.connectTimeout));
    set(CURLOPT_TIMEOUT_MS, clampedMilliseconds(options.totalTimeout));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    set(CURLOPT_WRITEFUNCTION, &appendBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.trustedCertificatesPem.empty()) {
        // `CURL_BLOB_COPY` makes libcurl take its own copy, so `options` need not outlive this
        // call.
        curl_blob blob{const_cast<char*>(options.trustedCertificatesPem.data()),
                       options.trustedCertificatesPem.size(), CURL_BLOB_COPY};
        set(CURLOPT_CAINFO_BLOB, &blob);
    }
    return code;
}

std::optional<std::string> escaped(CURL* easy, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    const std::unique_ptr<char, CurlFree> result(
        Curl().easy_escape(easy, text.data(), static_cast<int>(text.size())));
    if (!result) {
        return std::nullopt;
    }
    return std::string(result.get());
}

// Joins the escaped fields: q = "a b" and n = "1" give "q=a%20b&n=1". One field that cannot be
// escaped fails the whole form; an empty form gives an empty body.
std::optional<std::string> encodeForm(CURL* easy, const std::vector<FormField>& form) {
    std::string body;
    for (const FormField& field : form) {
        const auto name = escaped(easy, field.name);
        const auto value = escaped(easy, field.value);
        if (!name || !value) {
            return std::nullopt;
        }
        if (!body.empty()) {
            body += '&';
        }
        body += *name + '=' + *value;
    }
    return body;
}

Error errorKind(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return Error::Timeout;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return Error::InvalidRequest;
        default:
            return Error::Connection;
    }
}

Response responseOf(Transfer& transfer, CURLcode code) {
    if (code != CURLE_OK) {
        // Checked first: libcurl reports the refused chunk as a plain write error, which would not
        // name the limit.
        if (transfer.bodyTooLarge) {
            return failure(Error::Connection,
                           "response body larger than " + std::to_string(transfer.maxBodyBytes) + " bytes");
        }
        return failure(errorKind(code),
                       transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : Curl().easy_strerror(code));
    }
    Response response;
    Curl().easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.body);
    if (response.status >= 400) {
        response.error = Error::Protocol;
        response.errorText = "HTTP status " + std::to_string(response.status);
    }
    return response;
}

}  // namespace

// Owns the multi handle and the thread that drives it. The caller's thread only touches the queue
// of new transfers (under the mutex); everything else belongs to the worker thread.
class Client::Worker {
  public:
    Worker() : multi_(Curl().multi_init()) {
        if (multi_ == nullptr) {
            throw std::runtime_error("libcurl could not create a multi handle");
        }
        // Started last, once the handle and the members the loop uses are ready.
        thread_ = std::thread([this] { run(); });
    }

    // The flag is set before the wake-up, so the loop sees it when it wakes. The multi handle is
    // freed only after the join, when the worker thread no longer uses it.
    ~Worker() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        Curl().multi_wakeup(multi_);
        thread_.join();
        Curl().multi_cleanup(multi_);
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    std::shared_ptr<Request> start(const std::string& url, const std::vector<FormField>* form,
                                   const Options& options) {
        auto request = std::make_shared<Request>();
        if (const auto problem = urlProblem(url)) {
            request->finish(failure(Error::InvalidRequest, *problem));
            return request;
        }
        auto transfer = std::make_unique<Transfer>(request, options.maxBodyBytes);
        if (!transfer->easy) {
            request->finish(failure(Error::Connection, "libcurl could not create a handle"));
            return request;
        }
        CURLcode code = configure(*transfer, url, options);
        // A null `form` leaves the handle at its default, a GET; setting the post fields, even
        // empty ones, makes it a POST.
        if (code == CURLE_OK && form != nullptr) {
            const auto body = encodeForm(transfer->easy.get(), *form);
            if (!body) {
                request->finish(failure(Error::InvalidRequest, "the form could not be encoded"));
                return request;
            }
            // libcurl measures the body with `strlen`, which fits because escaping leaves no NUL
            // byte in it. It also copies the text, so `body` may go out of scope.
            code = Curl().easy_setopt(transfer->easy.get(), CURLOPT_COPYPOSTFIELDS, body->c_str());
        }
        if (code != CURLE_OK) {
            request->finish(failure(Error::InvalidRequest, Curl().easy_strerror(code)));
            return request;
        }
        {
            const std::lock_guard lock(mutex_);
            queued_.push_back(std::move(transfer));
        }
        // A wake-up sent while the loop is not polling ends its next poll at once, so it is not
        // lost.
        Curl().multi_wakeup(multi_);
        return request;
    }

  private:
    void run() {
        while (addQueued()) {
            int running = 0;
            Curl().multi_perform(multi_, &running);
            finishDone();
            Curl().multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
        }
        cancelAll();
    }

    // Hands the queued transfers to the multi handle; false once the client is shutting down.
    bool addQueued() {
        std::vector<std::unique_ptr<Transfer>> queued;
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) {
                // Transfers still queued stay there for `cancelAll` to finish.
                return false;
            }
            queued.swap(queued_);
        }
        for (auto& transfer : queued) {
            // Read before the transfer is moved into the map, where it is the key by which
            // `finishDone` finds the owner.
            CURL* easy = transfer->easy.get();
            if (const CURLMcode code = Curl().multi_add_handle(multi_, easy); code != CURLM_OK) {
                transfer->request->finish(failure(Error::Connection, Curl().multi_strerror(code)));
                continue;
            }
            active_.emplace(easy, std::move(transfer));
        }
        return true;
    }

    void finishDone() {
        int left = 0;
        while (const CURLMsg* message = Curl().multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            // The message dies with the handle's removal: read it first.
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            Curl().multi_remove_handle(multi_, easy);
            // The extracted node owns the transfer until the end of this pass, so `responseOf` can
            // still query the handle, which is cleaned up afterwards.
            const auto done = active_.extract(easy);
            done.mapped()->request->finish(responseOf(*done.mapped(), code));
        }
    }

    void cancelAll() {
        for (auto& [easy, transfer] : active_) {
            Curl().multi_remove_handle(multi_, easy);
            transfer->request->finish(failure(Error::Cancelled, kShutDownText));
        }
        active_.clear();
        const std::lock_guard lock(mutex_);
        for (auto& transfer : queued_) {
            transfer->request->finish(failure(Error::Cancelled, kShutDownText));
        }
        queued_.clear();
    }

    CURLM* const multi_;
    std::mutex mutex_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Transfer>> queued_;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active_;
    std::thread thread_;
};

Client::Client() = default;

// Defined here because destroying `worker_` needs the complete `Worker` type.
Client::~Client() = default;

std::shared_ptr<Request> Client::get(const std::string& url, const Options& options) {
    return start(url, nullptr, options);
}

std::shared_ptr<Request> Client::postForm(const std::string& url, const std::vector<FormField>& form,
                                          const Options& options) {
    return start(url, &form, options);
}

std::shared_ptr<Request> Client::start(const std::string& url, const std::vector<FormField>* form,
                                       const Options& options) {
    try {
        // When construction throws, the flag stays unset and the next request tries again. A
        // failure to create the thread is caught here too, since `std::system_error` is a
        // `std::runtime_error`.
        std::call_once(started_, [this] { worker_ = std::make_unique<Worker>(); });
    } catch (const std::runtime_error& error) {
        auto request = std::make_shared<Request>();
        request->finish(failure(Error::Connection, error.what()));
        return request;
    }
    return worker_->start(url, form, options);
}

}  // namespace http
