#pragma once
// The one source of unguessable bytes (device ids, session tokens, signing
// keys): the kernel's generator through getrandom, else /dev/urandom.
#include <cstddef>
#include <cstdint>

namespace engine {

// Fills all `size` bytes of `out`; false when no source could give them all.
bool SecureRandomBytes(uint8_t* out, size_t size);

}  // namespace engine
