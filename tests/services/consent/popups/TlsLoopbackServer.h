#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tessera::testing {

// An https server on 127.0.0.1 with an ephemeral port and a self-signed certificate for that
// address, made when the server starts. Like http::LoopbackServer it gives every connection the
// same raw `reply`, or, when `reply` is empty, reads the request and never answers; it stops by
// itself after a few seconds, the destructor stops it sooner.
class TlsLoopbackServer {
  public:
    explicit TlsLoopbackServer(std::string reply);
    ~TlsLoopbackServer();
    TlsLoopbackServer(const TlsLoopbackServer&) = delete;
    TlsLoopbackServer& operator=(const TlsLoopbackServer&) = delete;

    std::string url(std::string_view path) const;
    // The server's certificate in PEM, for the client to trust.
    const std::string& certificatePem() const { return certificatePem_; }
    // Every request received so far, raw (request line, headers and body).
    std::vector<std::string> requests() const;

  private:
    struct Tls;

    void Serve();
    void Answer(int connection);
    bool Finished() const;

    const std::string reply_;
    const std::chrono::steady_clock::time_point deadline_;
    Tls* tls_ = nullptr;
    std::string certificatePem_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace tessera::testing
