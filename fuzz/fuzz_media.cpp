// The pictures and sounds the game decodes: the first byte picks the
// decoder (our WAV reader, the WAV loader behind the mixer, the SVG and the
// PNG loaders behind the renderer), the rest is the file. Any file either
// decodes or is refused; a WAV our reader takes writes back and reads again
// to the same sound, and a picture that decodes has a sane size.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzQuiet.h"
#include "engine/audio/WavFile.h"

// Whole stacks for every allocation: a leak inside a system library then
// names the library's function, which is how .ci/lsan.supp lets the known
// ones through (the quick unwinder loses the frames of libraries built
// without frame pointers). A picture's header may claim any size, and SDL's
// loaders ask for that much memory: as on a phone, the request fails and the
// loader reports it is out of memory, instead of the sanitizer stopping the run.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0:allocator_may_return_null=1"; }

namespace {

void OurWav(std::string_view bytes) {
    engine::PcmSound sound;
    std::string error;
    if (!engine::WavFile::Decode(bytes, sound, error)) return;
    if (sound.channels < 1 || sound.sampleRate <= 0) std::abort();
    engine::PcmSound again;
    if (!engine::WavFile::Decode(engine::WavFile::Encode(sound), again, error)) std::abort();
    if (again.samples != sound.samples || again.channels != sound.channels || again.sampleRate != sound.sampleRate)
        std::abort();
}

// The mixer is handed only sounds check-content passed (our reader takes
// them whole); its loader allocates what a header claims before it reads,
// so a claim of gigabytes is an allocation, not a decoding fault.
void MixerWav(std::string_view bytes) {
    engine::PcmSound sound;
    std::string error;
    if (!engine::WavFile::Decode(bytes, sound, error)) return;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) SDL_FreeWAV(buffer);
}

void Picture(std::string_view bytes, bool svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return;  // an empty file, as the renderer's failed open
    // The game ships PNG and SVG pictures only (the content check refuses the
    // rest), so those are the decoders a damaged file of ours can reach.
    SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!surface) return;
    if (surface->w <= 0 || surface->h <= 0) std::abort();
    SDL_FreeSurface(surface);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3 || size > (1u << 20)) return 0;
    // Sizes asked of an SVG: 0 (its own) to 255 pixels.
    const int width = data[1], height = data[2];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 3), size - 3);
    switch (data[0] % 4) {
        case 0: OurWav(bytes); break;
        case 1: MixerWav(bytes); break;
        case 2: Picture(bytes, true, width, height); break;
        default: Picture(bytes, false, 0, 0); break;
    }
    return 0;
}
