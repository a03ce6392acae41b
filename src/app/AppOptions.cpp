#include "app/AppOptions.h"

#include <charconv>

#include "engine/http/HttpService.h"

namespace quorvel::app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::string UsageText() {
    return "Usage: quorvel [options]\n"
           "\n"
           "  --headless          run without a window, on a fixed 1/60 s step\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write the last frame to FILE as a PNG (software renderer)\n"
           "  --data-dir DIR      keep saves and settings in DIR\n"
           "                      (default: $XDG_DATA_HOME/quorvel/)\n"
           "  --assets DIR        load game assets from DIR\n"
           "  --seed N            seed the random generator (repeatable runs)\n"
           "  --server URL        use the game server at URL (https, or http on 127.0.0.1)\n"
           "                      (default: a local game server inside the game)\n"
           "  --scene NAME        start in the scene NAME (\"Gallery\": the developer gallery)\n"
           "  --tap FRAME:X,Y     tap the canvas point (X, Y) of 1080 x 1920 on FRAME (repeatable)\n"
           "  --input FILE        scripted input, one event a line: 'FRAME tap X Y',\n"
           "                      'FRAME key escape', 'FRAME drag X1 Y1 X2 Y2 FRAMES'\n"
           "  --version           print the version and exit\n"
           "  --help              print this help and exit\n";
}

ParseResult ParseArguments(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return r;
            if (!ParseNumber(*v, o.frames) || o.frames < 0) {
                r.error = "--frames needs a whole number of frames, not '" + *v + "'";
                return r;
            }
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return r;
            if (v->empty()) {
                r.error = "--screenshot needs a file name";
                return r;
            }
            o.screenshot = *v;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return r;
            if (v->empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            o.dataDir = *v;
        } else if (a == "--assets") {
            const std::string* v = value("--assets");
            if (!v) return r;
            o.assetRoot = *v;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return r;
            uint64_t seed = 0;
            if (!ParseNumber(*v, seed)) {
                r.error = "--seed needs a non-negative whole number, not '" + *v + "'";
                return r;
            }
            o.seed = seed;
        } else if (a == "--server") {
            const std::string* v = value("--server");
            if (!v) return r;
            std::string reason;
            if (!engine::HttpService::IsAllowedUrl(*v, reason)) {
                r.error = "--server '" + *v + "': " + reason;
                return r;
            }
            o.server = *v;
        } else if (a == "--scene") {
            const std::string* v = value("--scene");
            if (!v) return r;
            if (v->empty()) {
                r.error = "--scene needs a scene name";
                return r;
            }
            o.scene = *v;
        } else if (a == "--tap") {
            const std::string* v = value("--tap");
            if (!v) return r;
            InputEvent e;
            if (!InputScript::ParseTap(*v, e, r.error)) return r;
            o.taps.push_back(e);
        } else if (a == "--input") {
            const std::string* v = value("--input");
            if (!v) return r;
            if (v->empty()) {
                r.error = "--input needs a file name";
                return r;
            }
            o.inputFile = *v;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

}  // namespace quorvel::app
