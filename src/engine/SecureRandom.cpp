/*
 * Fills a buffer from getrandom and, if that stops early, reads only the remaining bytes from
 * /dev/urandom.
 */
#include "engine/SecureRandom.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>
#include <cerrno>

namespace engine {

bool SecureRandomBytes(uint8_t* out, size_t size) {
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::getrandom(out + got, size - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // A call may give fewer bytes than asked: 20 of 32 leaves 12 for the next pass.
        got += static_cast<size_t>(n);
    }
    if (got == size) return true;

    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    while (got < size) {
        const ssize_t n = ::read(fd, out + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    return got == size;
}

}  // namespace engine
