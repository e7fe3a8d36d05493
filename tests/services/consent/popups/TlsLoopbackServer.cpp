/*
 * Answers https requests on the loopback address from one background thread. The constructor makes
 * the key and certificate, binds the socket and starts the thread last; Serve then takes
 * connections one at a time, and Answer does the handshake, records the request and sends the
 * reply. Waits for connections and for input are cut into short slices with a look at Finished()
 * in between, so the destructor or the deadline ends them soon. The recorded requests are shared
 * with the test's thread under the mutex.
 */
#include "tests/services/consent/popups/TlsLoopbackServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

#include "tests/platform/http/LoopbackServer.h"

namespace tessera::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto kLifetime = 10s;
// Bounds how long a wait for a connection or for input can overlook a stop request.
constexpr int kPollSliceMs = 20;
// Checked before each read, so a request may overshoot it by part of one buffer: at most 65535 +
// 4096 = 69631 bytes.
constexpr std::size_t kMaxRequestBytes = 64 * 1024;

void Check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("TLS test server: ") + what);
    }
}

// A key and a self-signed certificate for IP:127.0.0.1, valid for a day.
std::pair<EVP_PKEY*, X509*> SelfSigned() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    Check(key != nullptr, "no key");
    X509* certificate = X509_new();
    // The field counts from zero, so 2 means X.509 v3, the version that allows the extensions
    // added below.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starts the validity a minute in the past, so that a small clock difference does not make the
    // certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    // Clients match an IP address against the subject alternative name, and the CA flag lets the
    // certificate serve as its own trust root. Both must be in place before signing, because the
    // signature covers them.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        Check(extension != nullptr, "no extension");
        // Adds a copy, so the extension made here still has to be freed.
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
    }
    Check(X509_sign(certificate, key, EVP_sha256()) > 0, "cannot sign");
    // The caller takes ownership of both.
    return {key, certificate};
}

std::string Pem(X509* certificate) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, certificate);
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, so the text is copied before the BIO is freed.
    const long length = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(length));
    BIO_free(bio);
    return pem;
}

}  // namespace

// Keeps the OpenSSL types out of the header. The free functions accept null, so a partly filled
// object can be destroyed too.
struct TlsLoopbackServer::Tls {
    SSL_CTX* context = nullptr;
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    ~Tls() {
        SSL_CTX_free(context);
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

TlsLoopbackServer::TlsLoopbackServer(std::string reply)
    : reply_(std::move(reply)), deadline_(std::chrono::steady_clock::now() + kLifetime), tls_(new Tls) {
    std::tie(tls_->key, tls_->certificate) = SelfSigned();
    certificatePem_ = Pem(tls_->certificate);
    tls_->context = SSL_CTX_new(TLS_server_method());
    Check(tls_->context != nullptr && SSL_CTX_use_certificate(tls_->context, tls_->certificate) == 1 &&
              SSL_CTX_use_PrivateKey(tls_->context, tls_->key) == 1,
          "cannot set up TLS");
    listener_ = http::boundLoopbackSocket(port_);
    if (listen(listener_, 8) != 0) {
        // A constructor that throws never reaches the destructor, so the socket is closed here
        // first.
        close(listener_);
        Check(false, "listen() failed");
    }
    thread_ = std::thread([this] { Serve(); });
}

TlsLoopbackServer::~TlsLoopbackServer() {
    // The order matters: the thread uses the listener and the TLS context until it has been
    // joined, so neither may go before that.
    stopping_ = true;
    thread_.join();
    close(listener_);
    delete tls_;
}

std::string TlsLoopbackServer::url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> TlsLoopbackServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

bool TlsLoopbackServer::Finished() const { return stopping_ || std::chrono::steady_clock::now() > deadline_; }

void TlsLoopbackServer::Serve() {
    while (!Finished()) {
        pollfd entry{listener_, POLLIN, 0};
        if (poll(&entry, 1, kPollSliceMs) <= 0) {
            continue;
        }
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            Answer(connection);
            close(connection);
        }
    }
}

void TlsLoopbackServer::Answer(int connection) {
    timeval timeout{0, kPollSliceMs * 1000};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    SSL* ssl = SSL_new(tls_->context);
    SSL_set_fd(ssl, connection);
    int accepted = 0;
    // A receive timeout shows up as WANT_READ and means try again; any other error ends the
    // handshake with accepted not 1, and nothing is recorded or sent.
    while (!Finished() && (accepted = SSL_accept(ssl)) <= 0 &&
           SSL_get_error(ssl, accepted) == SSL_ERROR_WANT_READ) {
    }
    std::string data;
    std::size_t expected = std::string::npos;
    char buffer[4096];
    while (accepted == 1 && data.size() < expected && data.size() < kMaxRequestBytes && !Finished()) {
        const int received = SSL_read(ssl, buffer, sizeof buffer);
        if (received <= 0) {
            if (SSL_get_error(ssl, received) == SSL_ERROR_WANT_READ) {
                continue;
            }
            break;
        }
        data.append(buffer, static_cast<std::size_t>(received));
        if (const auto end = data.find("\r\n\r\n");
            expected == std::string::npos && end != std::string::npos) {
            // Known once the blank line has arrived: with 100 bytes before it and a content length
            // of 5, the request is complete at 100 + 4 + 5 = 109 bytes. Until then expected is
            // npos and reading goes on.
            expected = end + 4 + http::contentLength(std::string_view(data).substr(0, end));
        }
    }
    if (accepted == 1) {
        {
            const std::lock_guard lock(mutex_);
            requests_.push_back(data);
        }
        // Holds the connection open without a word until the server ends, which also keeps this
        // one thread from taking another connection.
        if (reply_.empty()) {
            while (!Finished()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(kPollSliceMs));
            }
        } else {
            SSL_write(ssl, reply_.data(), static_cast<int>(reply_.size()));
            SSL_shutdown(ssl);
        }
    }
    SSL_free(ssl);
}

}  // namespace tessera::testing
