// quorvel-tools languages: reads the text tables (default every *.json of
// content/language/: all_language.json and one file per subsystem) and writes
// the nine packed language files (default assets/Language/<language>.json).
#include "Languages.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/ArgumentReader.h"
#include "engine/Log.h"
#include "shell/CreateLanguage.h"

namespace {

std::filesystem::path AssetRoot() { return std::filesystem::path(QUORVEL_DEFAULT_ASSET_ROOT); }

int Usage(const char* message) {
    std::fprintf(stderr, "quorvel-tools languages: %s\nusage: quorvel-tools languages [--table FILE|DIR] [--out DIR]\n",
                 message);
    return 2;
}

}  // namespace

// Returns 2 for bad arguments, 1 when the tool reports a failure and 0 on success. The arguments
// are checked in full before the tool starts, so a mistyped option writes nothing.
int RunLanguages(const std::vector<std::string_view>& args) {
    std::filesystem::path table = AssetRoot().parent_path() / "content" / "language";
    std::filesystem::path out = AssetRoot() / "Language";
    engine::ArgumentReader in({args.begin(), args.end()});
    while (in.Next()) {
        if (in.Is("--table") || in.Is("--out")) {
            // Picks the path that the value will replace, so both options share one branch.
            // Without a value the default path stays as it was.
            std::filesystem::path& target = in.Is("--table") ? table : out;
            if (auto v = in.Value()) target = *v;
        } else {
            in.Fail("unknown argument '" + in.Current() + "'");
        }
    }
    if (in.failed()) return Usage(in.error().c_str());
    quorvel::shell::CreateLanguage tool;
    std::vector<std::filesystem::path> written;
    std::string error;
    const bool ok = tool.Run(table, out, written, error);
    // Printed before the result is checked, so that the paths the tool recorded before a failure
    // are still listed.
    for (const auto& path : written) std::printf("%s\n", path.string().c_str());
    if (!ok) {
        std::fprintf(stderr, "quorvel-tools languages: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
