/*
 * Runs the check-layers script on small source trees and compares its exit code and output with
 * what each case expects. A case is the base tree with a few files added or replaced, written to a
 * temporary folder of its own, so no case sees another's files. The base tree has to pass by
 * itself, which ties a failure to what the case planted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/Files.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;

// A small tree laid out like ours: three rooms, the heroes room with its own
// top folder and two folders below it.
const std::map<std::string, std::string> kTree = {
    {"CMakeLists.txt", "set(QUORVEL_ROOMS\n  \"engine:\"\n  \"data:    engine\"\n  \"heroes:  data\")\n"},
    {"src/engine/Object.h", "#pragma once\n"},
    {"src/data/Row.h", "#pragma once\n#include \"engine/Object.h\"\n"},
    {"src/heroes/Names.h", "#pragma once\n#include \"data/Row.h\"\n"},
    {"src/heroes/main/Hero.h", "#pragma once\n#include \"heroes/Names.h\"\n"},
    {"src/heroes/slot/Slot.cpp", "#include \"heroes/main/Hero.h\"\n#include <vector>\n"},
    {"src/heroes/templates/Templates.cpp", "#include \"heroes/main/Hero.h\"\n#include \"heroes/slot/Slot.h\"\n"},
    {"src/heroes/slot/Slot.h", "#pragma once\n#include \"heroes/Names.h\"\n"},
};

// One run of the script. The text in says may stand anywhere in the output, so a part of a message
// is enough.
struct Planted {
    const char* name;
    std::map<std::string, std::string> files;  // added to or replacing the tree's
    int exitCode;
    const char* says;
};

// In the base tree slot includes main and templates includes both, so one include from main to
// slot or templates closes a loop. Listing that one include in check-layers.known is enough to
// pass, but a listed line whose include is gone or closes no loop fails under its own line number:
// a blank first line makes it 2. An included file need not exist in the tree, as Templates.h does
// not.
const Planted kCases[] = {
    {"the tree as it stands", {}, 0, "all includes follow the layers"},
    {"an include that climbs out of its folder",
     {{"src/heroes/slot/Slot.h", "#pragma once\n#include \"../Names.h\"\n"}},
     1,
     "src/heroes/slot/Slot.h:2: ../Names.h: climbs out of its folder"},
    {"an include through the source root",
     {{"src/heroes/slot/Slot.h", "#pragma once\n#include \"src/heroes/Names.h\"\n"}},
     1,
     "names the source root"},
    {"a room that includes a room above it",
     {{"src/data/Row.h", "#pragma once\n#include \"heroes/Names.h\"\n"}},
     1,
     "data may not include heroes"},
    {"two folders that include each other",
     {{"src/heroes/main/Hero.h", "#pragma once\n#include \"heroes/Names.h\"\n#include \"heroes/slot/Slot.h\"\n"}},
     1,
     "src/heroes: folders include each other in a circle: heroes/main heroes/slot\n"
     "  heroes/main -> heroes/slot: src/heroes/main/Hero.h:3: heroes/slot/Slot.h"},
    {"the room's top folder reaching up to a folder that includes it",
     {{"src/heroes/Names.cpp", "#include \"heroes/Names.h\"\n#include \"heroes/templates/Templates.h\"\n"}},
     1,
     "folders include each other in a circle: heroes heroes/main heroes/slot heroes/templates"},
    {"a loop over three folders",
     {{"src/heroes/main/Hero.cpp", "#include \"heroes/templates/Templates.h\"\n"}},
     1,
     "folders include each other in a circle: heroes/main heroes/slot heroes/templates"},
    {"a listed loop",
     {{"src/heroes/main/Hero.h", "#pragma once\n#include \"heroes/slot/Slot.h\"\n"},
      {"scripts/check-layers.known", "# still to break\nheroes/main -> heroes/slot\n"}},
     0,
     "all includes follow the layers"},
    {"a listed include that is gone",
     {{"scripts/check-layers.known", "heroes/main -> heroes/slot  # broken since\n"}},
     1,
     "scripts/check-layers.known:1: heroes/main no longer includes heroes/slot: strike the line"},
    {"a listed include that closes no loop any more",
     {{"scripts/check-layers.known", "\nheroes/slot -> heroes/main\n"}},
     1,
     "scripts/check-layers.known:2: heroes/slot -> heroes/main closes no loop any more: strike the line"},
};

// Makes the folders first, since opening a file for writing does not. Binary mode keeps the line
// ends as given.
void Write(const fs::path& root, const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
}

}  // namespace

TEST(CheckLayers, FailsOnEachPlantedBypassAndLoopAndPassesOnTheTree) {
    const std::string script = std::string(QUORVEL_SOURCE_DIR) + "/scripts/check-layers";
    for (const Planted& c : kCases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder tmp;
        std::map<std::string, std::string> files = kTree;
        // Assigns rather than inserts, so a planted file replaces the base one of the same path.
        for (const auto& [rel, text] : c.files) files[rel] = text;
        for (const auto& [rel, text] : files) Write(tmp.Path(), rel, text);
        // The script comes from the real sources, but --root points it at the temporary tree.
        const auto r = testsupport::RunCommand("/usr/bin/env", {"python3", script, "--root", tmp.path()});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
    }
}
