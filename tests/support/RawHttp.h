#pragma once
// A raw HTTP/1.1 client on 127.0.0.1 for driving a server the way a hostile
// or broken client would: heads sent byte by byte, bodies that go on, heads
// that never end. Every call is bounded in time.
#include <chrono>
#include <string>

namespace testsupport {

struct RawAnswer {
    int status = 0;       // 0: no status line arrived
    std::string text;     // everything the server sent
    std::string body;     // after the blank line
    bool closed = false;  // the server closed the connection
    size_t bodySent = 0;  // body bytes written before the answer came
};

class RawConnection {
public:
    explicit RawConnection(int port);  // connects at once (fd() < 0 on failure)
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    int fd() const { return fd_; }
    // Writes what it can; false once the server has closed or reset.
    bool Send(const std::string& bytes);
    // True when the server closed the connection within `wait`.
    bool ClosedWithin(std::chrono::milliseconds wait);
    // Reads until the server closes, a whole answer that keeps the
    // connection open is in, or `wait` ends.
    RawAnswer Read(std::chrono::milliseconds wait);

private:
    int fd_ = -1;
};

// Sends `head` (up to and including its blank line), then `bodyBytes` of
// body in pieces (as 64 KiB chunks when `chunked`, then the last chunk), stopping early as soon as the
// server answers; then reads the answer.
RawAnswer RawExchange(int port, const std::string& head, size_t bodyBytes, bool chunked,
                      std::chrono::milliseconds wait = std::chrono::milliseconds(5000));

}  // namespace testsupport
