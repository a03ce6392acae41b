/*
 * Keeps the client's address and time-outs in memory for the run and builds its identity texts on
 * request. ChooseBaseAddress only picks an address; requests see it through BaseAddress once the
 * caller hands it to SetBaseAddress. The preferences are read here but not written.
 */
#include "online/SaveGameConfig.h"

#include <algorithm>

#include "engine/Device.h"
#include "engine/Preferences.h"

#if !defined(QUORVEL_LOGIN_TXID) || !defined(QUORVEL_LOGIN_SIGNATURE)
#error "QUORVEL_LOGIN_TXID and QUORVEL_LOGIN_SIGNATURE are build settings (see CMakeLists.txt)"
#endif

namespace quorvel::online {
namespace {

// A function-local static is built on first use, so static initialisers elsewhere can already call
// it.
std::string& Base() {
    static std::string base;
    return base;
}
int64_t gConnectTimeoutMs = 5000;
int64_t gRequestTimeoutMs = 15000;

}  // namespace

const std::string& SaveGameConfig::BaseAddress() { return Base(); }

void SaveGameConfig::SetBaseAddress(std::string_view base) {
    // Works on a copy, so all trailing slashes can be cut before storing: "host:80//" becomes
    // "host:80", and "/" becomes empty.
    std::string b(base);
    while (!b.empty() && b.back() == '/') b.pop_back();
    Base() = std::move(b);
}

std::string SaveGameConfig::ChooseBaseAddress(std::string_view fromCommandLine) {
    if (!fromCommandLine.empty()) return std::string(fromCommandLine);
    return engine::Preferences::Shared().GetString(kServerPreferenceKey, "");
}

std::string SaveGameConfig::GetDeviceID() {
    std::string id = engine::Device::DeviceId();
    // remove only moves the kept characters forward; erase then cuts the leftover tail. "ab-12"
    // ends as "DEVICE_ab12".
    id.erase(std::remove(id.begin(), id.end(), '-'), id.end());
    return "DEVICE_" + id;
}

std::string SaveGameConfig::GetRefcode() { return engine::Preferences::Shared().GetString("refCode", ""); }

std::string SaveGameConfig::LoginTxId() { return QUORVEL_LOGIN_TXID; }
std::string SaveGameConfig::LoginSignature() { return QUORVEL_LOGIN_SIGNATURE; }

int64_t SaveGameConfig::RequestTimeoutMs() { return gRequestTimeoutMs; }
int64_t SaveGameConfig::ConnectTimeoutMs() { return gConnectTimeoutMs; }
void SaveGameConfig::SetRequestTimeouts(int64_t connectMs, int64_t totalMs) {
    // Zero and negative limits are raised to 1 ms. The two limits are not compared with each
    // other.
    gConnectTimeoutMs = std::max<int64_t>(1, connectMs);
    gRequestTimeoutMs = std::max<int64_t>(1, totalMs);
}

std::string SaveGameConfig::MaskId(std::string_view id) {
    constexpr std::string_view kPrefix = "DEVICE_";
    std::string_view head;
    std::string_view rest = id;
    if (rest.substr(0, kPrefix.size()) == kPrefix) {
        head = kPrefix;
        rest.remove_prefix(kPrefix.size());
    }
    constexpr size_t kShown = 4;
    // Eight or fewer characters are hidden whole, since showing four would reveal at least half.
    // "DEVICE_abcd1234" gives "DEVICE_****", "DEVICE_abcd12345" gives "DEVICE_abcd****".
    if (rest.size() <= kShown * 2) return std::string(head) + "****";
    return std::string(head) + std::string(rest.substr(0, kShown)) + "****";
}

}  // namespace quorvel::online
