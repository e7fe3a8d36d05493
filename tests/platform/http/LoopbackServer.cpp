/*
 * Implements the test server with blocking sockets and a single thread. Start binds, listens and
 * launches serve(), which accepts one connection after another, has answer() record the request
 * and send the reply, and closes the connection. Waits for input run in short poll slices with a
 * look at finished() in between, so that a stop or the deadline is noticed soon. Stop raises
 * stopping_ and joins the thread before it closes the listener, because the thread uses that
 * descriptor until it ends. The recorded requests are shared with the test's thread under mutex_.
 */
#include "tests/platform/http/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace http {
namespace {

using namespace std::chrono_literals;

constexpr int kPollSliceMs = 20;
// Checked before each read, so a request can pass it by up to one buffer less a byte.
constexpr std::size_t kMaxRequestBytes = 64 * 1024;

bool readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    // Also true on a hang-up or socket error; the recv or accept4 that follows then reports it. A
    // time-out or a failed poll gives false, and the callers try again.
    return poll(&entry, 1, kPollSliceMs) > 0;
}

}  // namespace

// The deadline is set once, here; a later Start does not extend it.
LoopbackServer::LoopbackServer(std::string reply, std::chrono::seconds lifetime)
    : reply_(std::move(reply)), deadline_(std::chrono::steady_clock::now() + lifetime) {
    Start();
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Start() {
    // A thread that ended at the deadline is still joinable, so Stop has to come before Start can
    // launch a new one.
    if (thread_.joinable()) {
        return;
    }
    // port_ is 0 the first time and receives the system's choice; later calls bind that same port,
    // so URLs handed out earlier stay valid.
    listener_ = boundLoopbackSocket(port_);
    if (listen(listener_, 8) != 0) {
        close(listener_);
        throw std::runtime_error("listen() failed");
    }
    // Must be reset before the thread starts, or serve() would see the last Stop and return at
    // once.
    stopping_ = false;
    thread_ = std::thread([this] { serve(); });
}

void LoopbackServer::Stop() {
    // Lets the destructor follow an explicit Stop without closing the descriptor twice.
    if (!thread_.joinable()) {
        return;
    }
    stopping_ = true;
    thread_.join();
    close(listener_);
}

std::string LoopbackServer::url(std::string_view pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(pathAndQuery);
}

std::vector<std::string> LoopbackServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

bool LoopbackServer::finished() const { return stopping_ || std::chrono::steady_clock::now() > deadline_; }

void LoopbackServer::serve() {
    while (!finished()) {
        // Accepting only when something is waiting keeps the thread from blocking in accept4,
        // where it could not notice stopping_.
        if (!readable(listener_)) {
            continue;
        }
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            answer(connection);
            close(connection);
        }
    }
}

void LoopbackServer::answer(int connection) {
    {
        // Held while the request is read, so requests() waits for one that is just coming in.
        const std::lock_guard lock(mutex_);
        requests_.push_back(readRequest(connection));
    }
    // Keeps the connection open, so the client sees silence rather than a closed connection.
    if (reply_.empty()) {
        while (!finished()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollSliceMs));
        }
        return;
    }
    std::string_view rest = reply_;
    while (!rest.empty()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has gone into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t sent = send(connection, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        rest.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::string LoopbackServer::readRequest(int connection) const {
    std::string data;
    // npos means the length is not known yet, so reading goes on until the headers are complete.
    std::size_t expected = std::string::npos;
    char buffer[4096];
    while (data.size() < expected && data.size() < kMaxRequestBytes && !finished()) {
        if (!readable(connection)) {
            continue;
        }
        const ssize_t received = recv(connection, buffer, sizeof buffer, 0);
        if (received <= 0) {
            break;
        }
        data.append(buffer, static_cast<std::size_t>(received));
        if (const auto headersEnd = data.find("\r\n\r\n");
            expected == std::string::npos && headersEnd != std::string::npos) {
            // With the blank line found at offset 100 and a Content-Length of 5, the request is
            // complete at 100 + 4 + 5 = 109 bytes.
            expected = headersEnd + 4 + contentLength(std::string_view(data).substr(0, headersEnd));
        }
    }
    return data;
}

std::string httpReply(int status, std::string_view reason, std::string_view body, std::string_view headers) {
    return "HTTP/1.1 " + std::to_string(status) + ' ' + std::string(reason) +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           std::string(headers) + "\r\n" + std::string(body);
}

int boundLoopbackSocket(std::uint16_t& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error("socket() failed");
    }
    const int reuse = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    // The order matters: SO_REUSEADDR has to be set before bind, and getsockname can tell the
    // chosen port only after it.
    if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0 ||
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        throw std::runtime_error("cannot bind a loopback socket");
    }
    port = ntohs(address.sin_port);
    return fd;
}

std::size_t contentLength(std::string_view headers) {
    // The leading line break ties the match to the start of a header line.
    constexpr std::string_view name = "\r\nContent-Length:";
    const auto at = headers.find(name);
    if (at == std::string_view::npos) {
        return 0;
    }
    auto value = headers.substr(at + name.size());
    // With nothing but blanks the search gives npos; min cuts that to the size, as remove_prefix
    // may not go past the end.
    value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    std::size_t length = 0;
    // Stops at the first character that is no digit, and leaves length at 0 when there is no
    // number or it does not fit.
    std::from_chars(value.data(), value.data() + value.size(), length);
    return length;
}

std::uint16_t closedPort() {
    std::uint16_t port = 0;
    close(boundLoopbackSocket(port));
    return port;
}

}  // namespace http
