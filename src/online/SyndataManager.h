#pragma once
// The cloud save: the eleven synchronised tables of the save, their packed
// form on the game server, and the push and pull that move them.
//
// Payload: each row is written as indented JSON and packed (zlib, Base64);
// a table is its rows' packed texts, each followed by "#", packed again. Each
// table keeps two preferences: under its own name the CRC-32 of the last
// payload the server accepted (decimal text), under name + ".ver" its version.
//
// Push: uploads every table whose payload differs from the last accepted one
// (or every non-empty table, when keeping the local save over the cloud, with
// each version raised above the cloud's). The tables of one push are one
// copy of the save: the server keeps them aside under the copy's id and
// writes them together when the push commits the copy, and only if the cloud
// is still at the generation this save matches (`kCopyKey`). So the cloud
// always holds one device's whole copy, never the tables of two. Only a
// committed copy moves its tables' checksums and versions; a push that stops
// half-way writes nothing and its tables go up again, whole, with the next.
// A table already on its way up is not sent twice at once; a push started
// while another runs sends nothing (the running one reads each table when it
// gets there). An expired session logs the device in again once, silently,
// and the request is sent again. A copy refused because the cloud moved on
// (another device pushed since this one took or made the cloud's copy) stops
// the push and is reported (`cloudNewer`): it is never sent again silently.
//
// Pull: downloads all eleven tables first; only when every one answered (a
// table the server holds nothing for is allowed) from one and the same cloud
// copy (a copy written meanwhile starts the pull again), and every payload
// decodes, the tables are replaced in one transaction, else nothing changes
// (a pull that stops while it writes rolls it back). From the start of a
// pull until the player store is opened again (the restart), the save
// refuses every other write, so nothing lands on the pulled rows.
//
// The flows are routines: run them on a component. The save is read and
// written on the main thread; packing a table (and its checksum) and reading
// a downloaded one run beside the frame on the engine's worker, and a pull
// writes its rows a thousand a frame, all inside its one transaction, so
// that no frame of a transfer waits for a whole table.
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "online/DataResponse.h"

namespace quorvel::online {

class SyndataManager {
public:
    static constexpr size_t kTableCount = 11;
    // The synchronised tables, in the order every push and pull walks them.
    static const std::array<const char*, kTableCount> All_TABLE;
    // The preference holding the generation of the whole cloud copy that the
    // local save matches (the last copy it pushed or pulled).
    static constexpr const char* kCopyKey = "cloud.copy";

    // How a pull paces itself (seconds): the pause after each download, the
    // pause after each step, and how long a download may take (wall clock).
    struct Pacing {
        float afterTable = 0.5f;
        float afterStep = 1.0f;
        double timeout = 15.0;
    };
    static Pacing& pacing();

    enum class PushMode {
        Changed,     // the tables whose payload changed
        Everything,  // every non-empty table (the local save replaces the cloud's)
    };

    struct PushReport {
        int sent = 0;          // tables the server accepted
        int unchanged = 0;     // skipped: same checksum as the last accepted upload
        int empty = 0;         // skipped: no rows
        int failed = 0;        // refused, unanswered or unreadable
        int busy = 0;          // skipped: another push is uploading it
        bool stopped = false;  // the session stayed expired, or the cloud is newer
        // A table was refused because the cloud holds a newer version of it
        // (another device pushed since this one took the cloud save). The
        // push stops there; the player chooses between the two saves.
        bool cloudNewer = false;
        size_t bytes = 0;  // payload bytes sent
    };

    struct PullReport {
        bool applied = false;     // the local save now holds the cloud copy
        std::string failedTable;  // the first table that did not come
        std::string reason;       // why nothing was applied
        int replaced = 0;         // tables replaced
        size_t bytes = 0;         // payload bytes received
    };

    // --- The payload -----------------------------------------------------
    // The packed text of each table's rows, in table order; nullopt for a
    // table that could not be read (logged; never uploaded as if complete).
    static std::optional<std::string> PackTable(std::string_view table);
    // The rows of one payload of a synchronised table (as
    // std::shared_ptr<Row>); pieces that do not decode are skipped.
    static std::vector<std::any> UnpackDataServer(std::string_view key, std::string_view value);
    // The packed form of a list of texts as a table payload holds them:
    // each followed by "#", then packed. Empty for no texts.
    static std::string PackRecords(const std::vector<std::string>& records);
    // The record texts of a payload (the empty piece after the last "#" is
    // dropped). Throws engine::PackingError for a payload that does not unpack.
    // With `budget`, what the payload unpacks to is taken from it, and a
    // payload that would unpack past it throws.
    static std::vector<std::string> SplitRecords(std::string_view value, size_t* budget = nullptr);
    static bool IsSyncedTable(std::string_view name);
    // Why a pull would refuse `payload` as the table `table` ("" when it
    // would take it): the same decoding and checks, writing nothing.
    static std::string CheckPayload(std::string_view table, std::string_view payload);

    // Why a "data/Get" answer for `table` is refused ("" when it is not):
    // it must name the table and the logged-in user, with a version in range.
    static std::string CheckDownload(const DataResponse& answer, std::string_view table);

    static int GetDataVersion(std::string_view key);
    static void SetDataVersion(std::string_view key, int version);
    static void IncreaseDataVersion(std::string_view key);
    // The checksum of the last accepted upload (0 when none).
    static uint32_t StoredChecksum(std::string_view key);

    // --- The flows ---------------------------------------------------------
    // `status` shows "Loading {0}/{1} tables..." as the transfer goes.
    static engine::Routine PushAllData(engine::Ref<engine::ui::Text> status,
                                       std::function<void(const PushReport&)> completion,
                                       PushMode mode = PushMode::Changed);
    // `progress` goes from 0 to 1. The completion runs once the pull ended,
    // applied or not.
    static engine::Routine PullAllData(engine::Ref<engine::ui::Slider> progress, engine::Ref<engine::ui::Text> status,
                                       std::function<void(const PullReport&)> completion);

    // Replaces the local tables with downloaded payloads (in table order; an
    // empty payload leaves its table as it is): every payload is decoded
    // first, then all tables are written in one transaction that rolls back
    // on any error. Records each table's version (and the checksum of each
    // replaced table) only once the transaction committed.
    static PullReport ApplyPulledTables(const std::array<std::string, kTableCount>& payloads,
                                        const std::array<int, kTableCount>& versions);

    // Starts a push of the changed tables on the run's own runner object,
    // which lives across scene changes: the call behind the push after a won
    // level and the home hub's pushes. False (nothing started) while the
    // runner's last push is still going, or while a pull holds the save.
    // `done`, when given, runs once a started push has ended.
    static bool PushChangedTables(std::function<void()> done = {});
    // True while a push started by PushChangedTables runs.
    static bool BackgroundPushRunning();
    // The report of the last push started by PushChangedTables that ended.
    static const PushReport& LastBackgroundReport();

    // True while a pull holds the save's writes.
    static bool WritesHeld();
};

}  // namespace quorvel::online
