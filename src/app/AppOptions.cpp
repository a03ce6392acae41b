/*
 * Turns the command line into an AppOptions and holds the help text for it. One loop walks the
 * arguments with an ArgumentReader; the branch that matches an option reads its value and stores
 * it if it passes the check. Mistakes collect in the reader, whose error becomes
 * ParseResult::error at the end, so a caller has to test that before it uses the options. Many
 * choices stay as checked text, which RunApp later turns into the modes of the services concerned.
 */
#include "app/AppOptions.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/PlayLevel.h"
#include "engine/ArgumentReader.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/http/HttpService.h"

namespace quorvel::app {

// Written by hand and not built from the parser: an option added, renamed or given other values in
// ParseArguments has to be changed here as well. The defaults named here are only described, not
// set.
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
           "  --play-level Z-S    play campaign level Z-S (zone and stage 1 to 10) with the saved line-up\n"
           "                      (a tool: the stage's daily play limit does not apply)\n"
           "  --mode MODE         the level's mode: easy (default), normal or hard\n"
           "  --auto              with --play-level: auto attack and auto skill\n"
           "  --tap FRAME:X,Y     tap the canvas point (X, Y) of 1080 x 1920 on FRAME (repeatable)\n"
           "  --input FILE        scripted input, one event a line: 'FRAME tap X Y',\n"
           "                      'FRAME key escape', 'FRAME drag X1 Y1 X2 Y2 FRAMES'\n"
           "  --remote-settings M answer (default): remote_settings.json of the data folder\n"
           "                      answers a moment after start; never: no answer (cached values)\n"
           "  --ads MODE          the ads stand-in: fill, no-fill, fail (fails to open) or early\n"
           "                      (closed before it pays); default: the preference AdsStandInMode\n"
           "  --tutorials on|off  the guided introduction (stored in the preference TutorialsOn)\n"
           "  --wallet MODE       the local wallet stand-in: confirm (claims confirmed after a second,\n"
           "                      the default) or timeout (never answers: claims end after 60 s)\n"
           "  --push-reward C,G,S  a push message leaves C coins, G gems and S stamina (the hub offers them)\n"
           "  --purchases ANSWER  the local store's answer to a purchase: ask (its sheet asks;\n"
           "                      the window's default), approve (headless default), cancel or fail\n"
           "  --subscription S    what the store reports of the VIP subscription at start:\n"
           "                      auto (from the purchases), none, live, expired or cancelled\n"
           "  --store-redeliver on|off  purchases never confirmed come again at start (default on)\n"
           "  --store-restore on|off    a restore replays the stored purchases (default off)\n"
           "  --log-level LEVEL   the lowest level of log line shown: debug (step traces),\n"
           "                      info (the default), warning or error\n"
           "  --version           print the version and exit\n"
           "  --help              print this help and exit\n";
}

// Does no work beyond checking and storing: no folder is made and no file is read here. An option
// given twice keeps its last valid value, except --tap, which adds a point each time.
ParseResult ParseArguments(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    engine::ArgumentReader in(args);
    // The reader's calls return an empty optional when there is no usable value. The branches then
    // leave the field at its default and don't call Fail, so reporting that case is the reader's
    // part.
    while (in.Next()) {
        if (in.Is("--headless")) {
            o.headless = true;
        } else if (in.Is("--frames")) {
            // 0 is allowed and runs no frame at all. Negative numbers are refused because RunApp
            // reads them as "no limit".
            if (auto n = in.Number<int>(0, std::numeric_limits<int>::max(), "a whole number of frames")) o.frames = *n;
        } else if (in.Is("--screenshot")) {
            if (auto v = in.Text("a file name")) o.screenshot = *v;
        } else if (in.Is("--data-dir")) {
            if (auto v = in.Text("a folder")) o.dataDir = *v;
        } else if (in.Is("--assets")) {
            if (auto v = in.Value()) o.assetRoot = *v;
        } else if (in.Is("--seed")) {
            // The whole unsigned 64-bit range is open, 0 included, since a missing seed is told by
            // the empty optional and not by a special number.
            if (auto n = in.Number<uint64_t>(0, std::numeric_limits<uint64_t>::max(), "a non-negative whole number")) {
                o.seed = *n;
            }
        } else if (in.Is("--server")) {
            if (auto v = in.Value()) {
                std::string reason;
                // Checked here so that a refused address ends the run as a command line mistake,
                // before any folder or preference is touched.
                if (engine::HttpService::IsAllowedUrl(*v, reason)) {
                    o.server = *v;
                } else {
                    in.Fail("--server '" + *v + "': " + reason);
                }
            }
        } else if (in.Is("--screenshot-every")) {
            // Starts at 1 because RunApp divides by this number and treats 0 as "no series".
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
        } else if (in.Is("--play-level")) {
            if (auto v = in.Value()) {
                // Both numbers are thrown away: the parse only proves the text good. RunApp parses
                // the same text again when it builds the level request.
                int zone = 0, stage = 0;
                if (ParseLevelName(*v, zone, stage))
                    o.playLevel = *v;
                else
                    in.Fail("--play-level needs a level as ZONE-STAGE (1-1 to 10-10), not '" + *v + "'");
            }
        } else if (in.Is("--mode")) {
            if (auto v = in.Value()) {
                // Used only for the check, as with the level name; the text itself is what gets
                // stored.
                data::LevelMode mode{};
                if (ParseLevelMode(*v, mode))
                    o.mode = *v;
                else
                    in.Fail("--mode needs easy, normal or hard, not '" + *v + "'");
            }
        } else if (in.Is("--auto")) {
            o.autoPlay = true;
        } else if (in.Is("--tap")) {
            if (auto v = in.Value()) {
                InputEvent e;
                std::string reason;
                // The text is FRAME:X,Y in canvas units, so 30:540,960 taps the middle of the 1080
                // x 1920 canvas on frame 30.
                if (InputScript::ParseTap(*v, e, reason)) {
                    o.taps.push_back(e);
                } else {
                    in.Fail(reason);
                }
            }
        } else if (in.Is("--input")) {
            // Only the name is kept. RunApp opens and parses the file, and adds its events after
            // the --tap points.
            if (auto v = in.Text("a file name")) o.inputFile = *v;
        } else if (in.Is("--remote-settings")) {
            if (auto v = in.Value()) {
                // The words accepted here have to be ones that RemoteSettingsService::ParseMode
                // knows, since RunApp does not look at that call's result.
                if (*v == "never" || *v == "answer") {
                    o.remoteSettings = *v;
                } else {
                    in.Fail("--remote-settings takes 'never' or 'answer', not '" + *v + "'");
                }
            }
        } else if (in.Is("--log-level")) {
            if (auto v = in.Value()) {
                // Unlike the other modes this one is stored as a parsed level, written straight
                // into the options.
                if (!engine::ParseLogLevel(*v, o.logLevel))
                    in.Fail("--log-level takes debug, info, warning or error, not '" + *v + "'");
            }
        } else if (in.Is("--ads")) {
            if (auto v = in.Value()) {
                // This list and LocalAdsService::ParseMode have to agree: RunApp sets the mode
                // without asking whether the text parsed.
                if (*v == "fill" || *v == "no-fill" || *v == "fail" || *v == "early") {
                    o.ads = *v;
                } else {
                    in.Fail("--ads takes fill, no-fill, fail or early, not '" + *v + "'");
                }
            }
        } else if (in.Is("--tutorials")) {
            if (auto v = in.Value()) {
                if (*v == "on" || *v == "off")
                    o.tutorials = *v;
                else
                    in.Fail("--tutorials takes on or off, not '" + *v + "'");
            }
        } else if (in.Is("--wallet")) {
            if (auto v = in.Value()) {
                if (*v == "confirm" || *v == "timeout")
                    o.wallet = *v;
                else
                    in.Fail("--wallet takes confirm or timeout, not '" + *v + "'");
            }
        } else if (in.Is("--push-reward")) {
            if (auto v = in.Value()) {
                // Splits at the commas and keeps empty pieces, so "5,,3" gives three parts with an
                // empty one in the middle instead of quietly becoming two.
                std::vector<std::string> parts;
                // For "100,5,10" the pieces start at 0, 4 and 6. The last one has no comma after
                // it: it is pushed first and then ends the loop, so there is at least one part
                // even for an empty text.
                for (size_t start = 0;;) {
                    const size_t end = v->find(',', start);
                    parts.push_back(v->substr(start, end == std::string::npos ? std::string::npos : end - start));
                    if (end == std::string::npos) break;
                    start = end + 1;
                }
                std::array<int, 3> amounts{};
                // The count is tested before the loop, which then can't write past the three
                // amounts: "1,2,3,4" is refused without reading a number.
                bool ok = parts.size() == 3;
                for (size_t i = 0; ok && i < parts.size(); ++i) {
                    const auto value = engine::text::ParseWhole<int>(parts[i]);
                    // Two ways to fail: a part that is not a whole number gives no value, and one
                    // like -1 parses but is below 0. Either stops the loop, and the option stays
                    // unset, never half filled.
                    ok = value && *value >= 0;
                    if (ok) amounts[i] = *value;
                }
                if (ok)
                    o.pushReward = amounts;
                else
                    in.Fail("--push-reward takes COINS,GEMS,STAMINA (three whole numbers, 0 or more), not '" + *v +
                            "'");
            }
        } else if (in.Is("--purchases")) {
            if (auto v = in.Value()) {
                // RunApp hands this text to LocalStoreService::ParseAnswer and ignores it if it
                // does not parse, so a new word has to be added in both places.
                if (*v == "ask" || *v == "approve" || *v == "cancel" || *v == "fail") {
                    o.purchases = *v;
                } else {
                    in.Fail("--purchases takes ask, approve, cancel or fail, not '" + *v + "'");
                }
            }
        } else if (in.Is("--subscription")) {
            if (auto v = in.Value()) {
                if (*v == "auto" || *v == "none" || *v == "live" || *v == "expired" || *v == "cancelled") {
                    o.subscription = *v;
                } else {
                    in.Fail("--subscription takes auto, none, live, expired or cancelled, not '" + *v + "'");
                }
            }
        } else if (in.Is("--store-redeliver") || in.Is("--store-restore")) {
            // The two switches share one branch. This flag picks both the field that is written
            // and the name shown in the error message, so the two can't get mixed up.
            const bool redeliver = in.Is("--store-redeliver");
            if (auto v = in.Value()) {
                if (*v == "on" || *v == "off") {
                    (redeliver ? o.storeRedeliver : o.storeRestore) = *v;
                } else {
                    in.Fail(std::string(redeliver ? "--store-redeliver" : "--store-restore") +
                            " takes on or off, not '" + *v + "'");
                }
            }
        } else if (in.Is("--help") || in.Is("-h")) {
            // Only sets a flag and goes on, so arguments after --help are still checked.
            o.help = true;
        } else if (in.Is("--version")) {
            o.version = true;
        } else {
            // Reached by whatever matches no branch above, a misspelt option or a stray word
            // alike.
            in.Unknown();
        }
    }
    // Read after the loop, because any branch may have reported a mistake. An empty text means the
    // whole line was good.
    r.error = in.error();
    return r;
}

}  // namespace quorvel::app
