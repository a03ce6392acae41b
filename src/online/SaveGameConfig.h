#pragma once
// Settings and small helpers of the game-server client: the base address,
// the partner id, the device id sent as wallet and clientDevice, the
// referral code, the login's fixed credential texts (build settings) and the
// request time-outs.
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::online {

class SaveGameConfig {
public:
    static constexpr const char* PARTNER = "1";
    // The preference that may hold the server's base address.
    static constexpr const char* kServerPreferenceKey = "ServerBaseAddress";

    // Scheme and host (and port) of the game server, without a trailing "/".
    // Empty until the app sets it.
    static const std::string& BaseAddress();
    static void SetBaseAddress(std::string_view base);
    // The address the game should use: the command line's when given, else the
    // preference's when set, else "" (meaning: start the local server).
    static std::string ChooseBaseAddress(std::string_view fromCommandLine);

    // "DEVICE_" + the platform's device id with every "-" removed.
    static std::string GetDeviceID();
    // The preference "refCode", or "".
    static std::string GetRefcode();

    // The device login's fixed transaction-id and signature texts.
    static std::string LoginTxId();
    static std::string LoginSignature();

    // Every request's limits (milliseconds).
    static int64_t RequestTimeoutMs();
    static int64_t ConnectTimeoutMs();
    static void SetRequestTimeouts(int64_t connectMs, int64_t totalMs);

    // A device id or wallet for log lines: "DEVICE_" (when present) and the
    // next four characters, then "****". Short texts become "****".
    static std::string MaskId(std::string_view id);
};

}  // namespace quorvel::online
