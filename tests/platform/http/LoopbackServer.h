#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace http {

// An HTTP server on 127.0.0.1 with an ephemeral port that gives every connection the same raw
// `reply`, or, when `reply` is empty, reads the request and never answers. It serves one connection
// at a time, for at most `lifetime` after it was built, then stops by itself; the destructor stops it
// sooner. Stop and Start take it off its port and put it back on the same one.
class LoopbackServer {
  public:
    explicit LoopbackServer(std::string reply, std::chrono::seconds lifetime = std::chrono::seconds(10));
    ~LoopbackServer();

    // Closes the port: the connection being served ends, every later one is refused.
    void Stop();
    // Listens on the port again. Throws std::runtime_error when someone else took it meanwhile.
    void Start();

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(std::string_view pathAndQuery) const;

    // Every request received so far, raw (request line, headers and body).
    std::vector<std::string> requests() const;

  private:
    void serve();
    void answer(int connection);
    std::string readRequest(int connection) const;
    bool finished() const;

    const std::string reply_;
    const std::chrono::steady_clock::time_point deadline_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// A complete HTTP/1.1 answer that closes the connection; `headers` are extra "Name: value\r\n" lines.
std::string httpReply(int status, std::string_view reason, std::string_view body,
                      std::string_view headers = {});

// A loopback port on which nothing listens.
std::uint16_t closedPort();

// A TCP socket bound to 127.0.0.1 on `port`, or, when `port` is 0, on a port chosen by the system
// and written back; not yet listening. A port that closed connections left waiting can be bound
// again at once.
int boundLoopbackSocket(std::uint16_t& port);

// The Content-Length announced in a request's `headers`, 0 when there is none.
std::size_t contentLength(std::string_view headers);

}  // namespace http
