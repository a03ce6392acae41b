/*
 * Speaks HTTP over a plain loopback socket, without a client library that would correct or
 * complete what a test sends. The two reading loops work out the time left from a fixed end before
 * each poll, so data trickling in doesn't extend the wait. RawExchange joins the parts: it
 * connects, sends the head, feeds the body until the socket turns readable, and leaves the answer
 * to Read.
 */
#include "support/RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {

RawConnection::RawConnection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return, where SIGPIPE would end the test process.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    char buf[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the time check above.
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        // 0 is an orderly close and a negative result an error such as a reset; both count as
        // closed. Received bytes are dropped.
        if (n <= 0) return true;
    }
}

namespace {

// True once `text` holds a whole answer (its head and as many body bytes
// as its Content-Length says) that does not close the connection.
bool WholeAnswerKeepsOpen(const std::string& text) {
    const size_t blank = text.find("\r\n\r\n");
    if (blank == std::string::npos) return false;
    // Keeps the line end of the last header, so a "connection: close" in last place still matches
    // with its trailing "\r\n".
    std::string head = text.substr(0, blank + 2);
    for (char& ch : head) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (head.find("\r\nconnection: close\r\n") != std::string::npos) return false;
    const size_t at = head.find("\r\ncontent-length:");
    if (at == std::string::npos) return false;
    // 17 is the length of "\r\ncontent-length:", and strtoul skips the space after it. With the
    // blank line at 40 and a length of 5, the answer is whole at 40 + 4 + 5 = 49 bytes.
    const size_t length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
    return text.size() >= blank + 4 + length;
}

}  // namespace

RawAnswer RawConnection::Read(std::chrono::milliseconds wait) {
    RawAnswer a;
    const auto end = std::chrono::steady_clock::now() + wait;
    char buf[16384];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) {
            a.closed = true;
            break;
        }
        a.text.append(buf, static_cast<size_t>(n));
        if (WholeAnswerKeepsOpen(a.text)) break;
    }
    // Skips the minor version; text without a status line leaves status at 0.
    std::sscanf(a.text.c_str(), "HTTP/1.%*d %d", &a.status);
    const size_t blank = a.text.find("\r\n\r\n");
    if (blank != std::string::npos) a.body = a.text.substr(blank + 4);
    return a;
}

RawAnswer RawExchange(int port, const std::string& head, size_t bodyBytes, bool chunked,
                      std::chrono::milliseconds wait) {
    RawConnection c(port);
    RawAnswer a;
    if (c.fd() < 0 || !c.Send(head)) return a;
    constexpr size_t kPiece = 64u << 10;
    const std::string piece(kPiece, 'x');
    char size[32];
    // The chunk size is written in hexadecimal: 65536 becomes "10000".
    std::snprintf(size, sizeof size, "%zx\r\n", kPiece);
    const std::string chunk = std::string(size) + piece + "\r\n";
    size_t sent = 0;
    while (sent < bodyBytes) {
        pollfd p{c.fd(), POLLIN, 0};
        if (::poll(&p, 1, 0) > 0) break;  // the server answered (or closed) already
        // Chunks are always whole pieces.
        const size_t n = chunked ? kPiece : std::min(kPiece, bodyBytes - sent);
        if (!(chunked ? c.Send(chunk) : c.Send(piece.substr(0, n)))) break;
        // Counts body bytes without the chunk framing. For 100000 bytes a plain body goes as 65536
        // + 34464, a chunked one as two whole pieces, 131072.
        sent += n;
    }
    // The closing chunk goes out only after a full body; one stopped early stays unfinished.
    if (chunked && sent >= bodyBytes) c.Send("0\r\n\r\n");
    a = c.Read(wait);
    a.bodySent = sent;
    return a;
}

}  // namespace testsupport
