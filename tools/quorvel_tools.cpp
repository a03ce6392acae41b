// quorvel-tools: content tools of the game, one sub-command each.
//
//   quorvel-tools pack     standard input -> packed text on standard output,
//                          followed by one line break (readers ignore it)
//   quorvel-tools unpack   packed text on standard input -> the bytes it holds
//                          on standard output, exactly (no line break added)
//   quorvel-tools languages  the text table -> the packed language files
//   quorvel-tools synth      the game's sound effects and music loops as WAV files
//   quorvel-tools generate-levels CONTENT_DIR
//                          level files and level list from the difficulty table
//                          (tools/GenerateLevels.cpp)
//   quorvel-tools check-content [ASSET_ROOT [GENERATED_ROOT]]
//                          loads every shipped definition and language file
//                          through the game's loaders, from the folders given
//                          only; counts, or the first error (tools/CheckContent.cpp)
//   quorvel-tools simulate-campaign CONTENT_DIR GAME_PROGRAM [options]
//                          every campaign level played headless with the
//                          difficulty table's line-up; the results table
//                          (tools/SimulateCampaign.cpp)
//
// Exit codes: 0 success, 1 the input could not be processed, 2 usage error.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "ContentTools.h"
#include "Languages.h"
#include "Synth.h"
#include "engine/Packing.h"
#include "shell/StringToolbox.h"

namespace {

using quorvel::shell::StringToolbox;

struct Command {
    std::string_view name;
    std::string_view usage;  // arguments after the name
    std::string_view summary;
    int (*run)(const std::vector<std::string_view>& args);
};

bool ReadAll(std::FILE* in, std::string& out) {
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) out.append(buf, n);
    return !std::ferror(in);
}

bool WriteAll(std::string_view data) {
    return std::fwrite(data.data(), 1, data.size(), stdout) == data.size() && std::fflush(stdout) == 0;
}

int Fail(std::string_view command, std::string_view message) {
    std::fprintf(stderr, "quorvel-tools %.*s: %.*s\n", static_cast<int>(command.size()), command.data(),
                 static_cast<int>(message.size()), message.data());
    return 1;
}

int RunPack(const std::vector<std::string_view>&) {
    std::string input;
    if (!ReadAll(stdin, input)) return Fail("pack", "cannot read standard input");
    const std::string packed = quorvel::shell::StringToolbox::Base64ZipEncodeString(input);
    if (!WriteAll(packed + "\n")) return Fail("pack", "cannot write standard output");
    return 0;
}

int RunUnpack(const std::vector<std::string_view>&) {
    std::string input;
    if (!ReadAll(stdin, input)) return Fail("unpack", "cannot read standard input");
    engine::Bytes bytes;
    try {
        // The same steps as Base64ZipDecodeString, without reading the result
        // as UTF-8, so that any bytes come back exactly as they were packed.
        bytes = quorvel::shell::StringToolbox::Decompress(quorvel::shell::StringToolbox::Base64DecodeByteArray(input));
    } catch (const engine::PackingError& e) {
        return Fail("unpack", std::string("input is not a packed text: ") + e.what());
    }
    if (!WriteAll(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        return Fail("unpack", "cannot write standard output");
    }
    return 0;
}

constexpr Command kCommands[] = {
    {"pack", "", "pack standard input (UTF-8 text) into the packed form", RunPack},
    {"unpack", "", "unpack a packed text from standard input", RunUnpack},
    {"languages", "[--table FILE] [--out DIR]", "write the packed language files from the text table", RunLanguages},
    {"synth", "[--out DIR] [--list]", "write the game's sounds and music loops as WAV files", RunSynth},
    {"generate-levels", "CONTENT_DIR", "write the level files and level list from the difficulty table",
     quorvel::tools::RunGenerateLevels},
    {"check-content", "[ASSET_ROOT [GENERATED_ROOT]]",
     "load all game content (only from the folders given) through the game's loaders and check it",
     quorvel::tools::RunCheckContent},
    {"simulate-campaign",
     "CONTENT_DIR GAME_PROGRAM [--out FILE] [--levels FROM-TO] [--mode MODE] [--jobs N] [--timeout S]",
     "play every campaign level headless with the difficulty table's line-up and write the results table",
     quorvel::tools::RunSimulateCampaign},
};

void PrintUsage(std::FILE* out) {
    std::fprintf(out, "usage: quorvel-tools <command> [arguments]\n       quorvel-tools --help\n\ncommands:\n");
    for (const Command& c : kCommands) {
        const std::string head = std::string(c.name) + (c.usage.empty() ? "" : " ") + std::string(c.usage);
        std::fprintf(out, "  %-20s %.*s\n", head.c_str(), static_cast<int>(c.summary.size()), c.summary.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(stdout);
        return 0;
    }
    for (const Command& c : kCommands) {
        if (c.name != name) continue;
        const std::vector<std::string_view> args(argv + 2, argv + argc);
        if (c.usage.empty() && !args.empty()) {
            std::fprintf(stderr, "quorvel-tools %s: takes no arguments\n\n", argv[1]);
            PrintUsage(stderr);
            return 2;
        }
        try {
            return c.run(args);
        } catch (const std::exception& e) {
            return Fail(name, e.what());
        }
    }
    std::fprintf(stderr, "quorvel-tools: unknown command '%s'\n\n", argv[1]);
    PrintUsage(stderr);
    return 2;
}
