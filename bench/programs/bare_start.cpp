// The baseline of the launch benchmark: a program on the same libraries as
// the game that starts each of them and runs 60 empty frames, so that what
// the game's own start adds can be told from what any such program costs.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <curl/curl.h>
#include <microhttpd.h>
#include <openssl/crypto.h>
#include <sqlite3.h>
#include <zlib.h>

#include <cstdio>

int main() {
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    Mix_Init(0);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    sqlite3_initialize();
    OPENSSL_init_crypto(0, nullptr);
    const char* mhd = MHD_get_version();
    b2World world(b2Vec2(0.0f, 0.0f));
    unsigned long crc = crc32(0L, Z_NULL, 0);
    for (int frame = 0; frame < 60; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        world.Step(1.0f / 60.0f, 8, 3);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(&frame), sizeof frame);
    }
    std::printf("%s %lu\n", mhd ? mhd : "", crc);
    curl_global_cleanup();
    TTF_Quit();
    IMG_Quit();
    Mix_Quit();
    SDL_Quit();
    return 0;
}
