/*
 * Exercises the services of Device: the device id kept in a file, the language picked from locale
 * settings, and the quit and network flags. DeviceId makes an id when the folder has no good one
 * and reads it back afterwards, so the tests compare the returned id with the bytes on disk and
 * use LogCapture to tell a quiet first run from a repair. Flags and data folder path are shared by
 * the process; the tests that change them set them back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "support/Files.h"

using engine::Device;
using engine::LogCapture;
namespace fs = std::filesystem;
using testsupport::ReadAll;

namespace {

// Permission bits alone. A failed stat gives 0, so a missing file fails the comparison with 0600.
unsigned ModeOf(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

}  // namespace

TEST(Device, DeviceIdIsMadeOnceAndKept) {
    testsupport::TempFolder tmp;
    const fs::path file = tmp / Device::kDeviceIdFile;
    LogCapture cap;
    const std::string id = Device::DeviceId(tmp.Path());
    EXPECT_TRUE(Device::IsWellFormedDeviceId(id)) << id;
    EXPECT_EQ(ReadAll(file), id + "\n");
    EXPECT_EQ(ModeOf(file), 0600u);
    // Read back on later calls, as after a restart.
    EXPECT_EQ(Device::DeviceId(tmp.Path()), id);
    EXPECT_EQ(Device::DeviceId(tmp.Path()), id);
    // A missing file is normal on a first run and logs nothing, unlike a damaged one.
    EXPECT_TRUE(cap.Lines().empty());

    // Another install gets another id.
    testsupport::TempFolder other;
    EXPECT_NE(Device::DeviceId(other.Path()), id);
}

TEST(Device, DeviceIdUsesTheDataFolder) {
    testsupport::TempFolder tmp;
    // This folder does not exist yet, so it has to be made before the id can be stored.
    engine::DataFolder::Set(tmp / "data");
    const std::string id = Device::DeviceId();
    EXPECT_EQ(ReadAll(tmp / "data" / Device::kDeviceIdFile), id + "\n");
    EXPECT_EQ(Device::DeviceId(), id);
    engine::DataFolder::Set("");
}

TEST(Device, DamagedDeviceIdFileIsReplaced) {
    // A good file is 32 lower-case hex digits and one newline. The row with the NUL has the right
    // length, 16 + 1 + 15 = 32; its literal is split because \0 followed by 12 would be read as
    // the octal escape \012.
    const std::string cases[] = {
        "",
        "not hex at all",
        "0123456789ABCDEF0123456789ABCDEF",   // upper case is not our form
        "0123456789abcdef0123456789abcde",    // 31 digits
        "0123456789abcdef0123456789abcdef0",  // 33 digits
        "0123456789abcdef0123456789abcdef\n\n",
        std::string("0123456789abcdef\0"
                    "123456789abcdef",
                    32),
        std::string(4096, 'a'),
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 40));
        testsupport::TempFolder tmp;
        const fs::path file = tmp / Device::kDeviceIdFile;
        std::ofstream(file, std::ios::binary) << bytes;
        // Starts at 0644, so 0600 afterwards shows that the repair does not keep the old mode.
        fs::permissions(
            file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
        LogCapture cap;
        const std::string id = Device::DeviceId(tmp.Path());
        EXPECT_TRUE(Device::IsWellFormedDeviceId(id)) << id;
        EXPECT_TRUE(cap.Has("Device: damaged device id file " + file.string() + ", made a new id"));
        EXPECT_EQ(ReadAll(file), id + "\n");
        EXPECT_EQ(ModeOf(file), 0600u);
        EXPECT_EQ(Device::DeviceId(tmp.Path()), id);
    }
}

TEST(Device, LocaleNamesMapToLanguages) {
    // The part before the first _, -, . or @ decides, in upper or lower case; C, POSIX and a
    // language without a known name give an empty string.
    struct Case {
        const char* locale;
        const char* name;
    } cases[] = {
        {"en_US.UTF-8", "English"},
        {"fr_FR.UTF-8", "French"},
        {"de_DE@euro", "German"},
        {"es", "Spanish"},
        {"pt_BR", "Portuguese"},
        {"ru_RU.KOI8-R", "Russian"},
        {"ja_JP.eucJP", "Japanese"},
        {"ko_KR.UTF-8", "Korean"},
        {"zh_TW.UTF-8", "Chinese"},
        {"zh_CN", "Chinese"},
        {"vi_VN", "Vietnamese"},
        {"th_TH", "Thai"},
        {"id_ID", "Indonesian"},
        {"it_IT", "Italian"},
        {"tr_TR.UTF-8", "Turkish"},
        {"ar_EG.UTF-8", "Arabic"},
        {"FR_fr", "French"},
        {"pt-BR", "Portuguese"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"sw_KE", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::LanguageNameForLocale(c.locale), c.name) << c.locale;
}

TEST(Device, LanguageComesFromTheEnvironment) {
    using Env = std::map<std::string, std::string>;
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG is the locale. Unless that is the C
    // locale, the colon list in LANGUAGE goes ahead of it; with no known language found the answer
    // is English.
    struct Case {
        Env env;
        const char* language;
    } cases[] = {
        {{}, "English"},
        {{{"LANG", "de_DE.UTF-8"}}, "German"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "Japanese"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ja_JP"}, {"LC_ALL", "ko_KR"}}, "Korean"},
        {{{"LC_ALL", ""}, {"LANG", "it_IT"}}, "Italian"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:en"}}, "French"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "sw:tr_TR"}}, "Turkish"},  // first known entry
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "sw"}}, "German"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", ""}}, "German"},
        {{{"LC_ALL", "C"}, {"LANGUAGE", "fr"}}, "English"},  // LANGUAGE is ignored under C
        {{{"LANG", "POSIX"}}, "English"},
        {{{"LANG", "C.UTF-8"}}, "English"},
        {{{"LANGUAGE", "fr"}}, "English"},  // no locale at all: the C locale
        {{{"LANG", "sw_KE.UTF-8"}}, "English"},
    };
    for (const auto& c : cases) {
        // Works like getenv: null for a variable that is not set, which differs from one that is
        // set but empty. The pointer stays good as long as the row's map.
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        std::string trace;
        for (const auto& [k, v] : c.env) trace += k + "=" + v + " ";
        EXPECT_EQ(Device::LanguageFromEnvironment(lookup), c.language) << trace;
    }
}

TEST(Device, FlagsAndServices) {
    Device::ClearQuitRequest();
    EXPECT_FALSE(Device::QuitRequested());
    Device::RequestQuit();
    EXPECT_TRUE(Device::QuitRequested());
    Device::ClearQuitRequest();

    EXPECT_TRUE(Device::IsNetworkReachable());
    Device::SetNetworkReachable(false);
    EXPECT_FALSE(Device::IsNetworkReachable());
    Device::SetNetworkReachable(true);

    LogCapture cap;
    // Ampersand and quotes must reach the log as they are, with no escaping.
    Device::OpenURL("https://example.invalid/store?id=1&x='y'");
    EXPECT_TRUE(cap.Has("OpenURL: https://example.invalid/store?id=1&x='y'"));

    EXPECT_EQ(Device::AppVersion(), QUORVEL_VERSION);
    EXPECT_GT(Device::SystemMemoryMB(), 0);
}
