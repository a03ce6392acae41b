#include "app/AppOptions.h"

#include <cstdint>
#include <limits>

#include "engine/ArgumentReader.h"
#include "engine/http/HttpService.h"

namespace quorvel::app {

std::string UsageText() {
    return "Usage: quorvel [options]\n"
           "\n"
           "  --headless          run without a window, on a fixed 1/60 s step\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write the last frame to FILE as a PNG (software renderer)\n"
           "  --screenshot-every N  also write FILE-<frame>.png every N frames\n"
           "  --renderer KIND     the window's renderer: accelerated (default, falls back\n"
           "                      to software when the machine has none) or software\n"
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
    engine::ArgumentReader in(args);
    while (in.Next()) {
        if (in.Is("--headless")) {
            o.headless = true;
        } else if (in.Is("--frames")) {
            if (auto n = in.Number<int>(0, std::numeric_limits<int>::max(), "a whole number of frames")) o.frames = *n;
        } else if (in.Is("--screenshot")) {
            if (auto v = in.Text("a file name")) o.screenshot = *v;
        } else if (in.Is("--data-dir")) {
            if (auto v = in.Text("a folder")) o.dataDir = *v;
        } else if (in.Is("--assets")) {
            if (auto v = in.Value()) o.assetRoot = *v;
        } else if (in.Is("--seed")) {
            if (auto n = in.Number<uint64_t>(0, std::numeric_limits<uint64_t>::max(), "a non-negative whole number")) {
                o.seed = *n;
            }
        } else if (in.Is("--server")) {
            if (auto v = in.Value()) {
                std::string reason;
                if (engine::HttpService::IsAllowedUrl(*v, reason)) {
                    o.server = *v;
                } else {
                    in.Fail("--server '" + *v + "': " + reason);
                }
            }
        } else if (in.Is("--screenshot-every")) {
            if (auto n = in.Number<int>(1, std::numeric_limits<int>::max(), "a whole number of frames above 0")) {
                o.screenshotEvery = *n;
            }
        } else if (in.Is("--renderer")) {
            if (auto v = in.Value()) {
                if (*v == "software" || *v == "accelerated") {
                    o.renderer = *v;
                } else {
                    in.Fail("--renderer is 'software' or 'accelerated', not '" + *v + "'");
                }
            }
        } else if (in.Is("--scene")) {
            if (auto v = in.Text("a scene name")) o.scene = *v;
        } else if (in.Is("--tap")) {
            if (auto v = in.Value()) {
                InputEvent e;
                std::string reason;
                if (InputScript::ParseTap(*v, e, reason)) {
                    o.taps.push_back(e);
                } else {
                    in.Fail(reason);
                }
            }
        } else if (in.Is("--input")) {
            if (auto v = in.Text("a file name")) o.inputFile = *v;
        } else if (in.Is("--help") || in.Is("-h")) {
            o.help = true;
        } else if (in.Is("--version")) {
            o.version = true;
        } else {
            in.Unknown();
        }
    }
    r.error = in.error();
    return r;
}

}  // namespace quorvel::app
