/*
 * Keeps the wallet login and a list of transaction records, and matches answers given as JSON text
 * to those records. In confirm mode a purchase or quest claim adds an unfinished record and starts
 * a coroutine, which after the delay sends a made-up success through OnTransactionComplete, the
 * entry a page's answer would use. The caller polls getTransactionResult with its own reference
 * until a finished record comes back. A record must be in the list before its answer arrives,
 * because an answer that matches none is dropped. Text that is not a JSON object is logged and
 * changes nothing.
 */
#include "online/WebBridge.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"

namespace quorvel::online {

using Json = nlohmann::json;

namespace {

// The casts to unsigned char are needed: isspace is undefined for negative values, which bytes of
// UTF-8 text can be where char is signed.
std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

bool Blank(const std::string& s) { return Trim(s).empty(); }

// A missing or mistyped field reads as empty, so page text with gaps does not throw here.
std::string Str(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Bool(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

// A page's text as a JSON object; null when it is not one.
Json AsObject(const std::string& text) {
    // With exceptions off, bad text parses to a discarded value, which is not an object and so
    // ends up null.
    Json j = Json::parse(Trim(text), nullptr, false);
    return j.is_object() ? j : Json();
}

// The page's login text with its credential fields left out.
std::string WithoutCredentials(const std::string& text) {
    Json j = AsObject(text);
    if (j.is_null()) return "(not a JSON object)";
    j.erase("txId");
    j.erase("signature");
    return j.dump();
}

std::string FakeHash() {
    engine::Random& rng = engine::Random::Shared();
    std::string hash = "0x";
    for (int i = 0; i < 4; ++i) {
        // Sixteen hex digits and the closing zero; four such parts make 64 digits after the 0x.
        char part[17];
        std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(rng.NextU64()));
        hash += part;
    }
    return hash;
}

}  // namespace

std::string TransactionComplete::ToJson() const {
    return Json{{"action", action}, {"txRef", txRef},   {"success", success},
                {"error", error},   {"txHash", txHash}, {"finished", finished}}
        .dump();
}

// On success an absent field overwrites its counterpart in `out` with empty or false; after a
// failed parse `out` is left as it was.
bool TransactionComplete::FromJson(const std::string& text, TransactionComplete& out) {
    const Json j = AsObject(text);
    if (j.is_null()) return false;
    out.action = Str(j, "action");
    out.txRef = Str(j, "txRef");
    out.success = Bool(j, "success");
    out.error = Str(j, "error");
    out.txHash = Str(j, "txHash");
    out.finished = Bool(j, "finished");
    return true;
}

// Names are matched exactly, and `out` keeps its value for an unknown one.
bool WebBridge::ParseWalletMode(const std::string& text, WalletMode& out) {
    if (text == "confirm") {
        out = WalletMode::Confirm;
        return true;
    }
    if (text == "timeout") {
        out = WalletMode::Timeout;
        return true;
    }
    return false;
}

WebBridge* WebBridge::GetInstance() {
    // A published bridge is reused. Otherwise a new object is made that outlives scene changes,
    // and its Awake publishes it for later calls.
    if (WebBridge* found = engine::SceneInstance<WebBridge>::Get()) return found;
    engine::GameObject* obj = engine::GameObject::Create("WebBridge");
    engine::DontDestroyOnLoad(obj);
    return obj->AddComponent<WebBridge>();
}

void WebBridge::Awake() {
    // The first bridge of the run stays the bridge.
    if (!engine::SceneInstance<WebBridge>::Get()) engine::SceneInstance<WebBridge>::Publish(this, *this);
}

// --- Outgoing ---------------------------------------------------------------------------

void WebBridge::buyItem(const std::string& id, const std::string& currency, const std::string& price,
                        const std::string& refTx) {
    engine::Log::Info("WebGL only.");
    engine::Log::Debug("buyItem " + id + " " + price + " " + currency);
    StandInAnswer("buyItem", refTx);
}

void WebBridge::claimQuest(int eventId, int questId, int questType, int day, int milestone,
                           const std::string& pAdminSig, const std::string& pTxRef) {
    engine::Log::Info("WebGL only.");
    engine::Log::Debug("claimQuest event " + std::to_string(eventId) + ", quest " + std::to_string(questId) +
                       ", type " + std::to_string(questType) + ", day " + std::to_string(day) + ", milestone " +
                       std::to_string(milestone));
    (void)pAdminSig;
    StandInAnswer("claimQuest", pTxRef);
}

void WebBridge::checkTx(const std::string& txHash) {
    engine::Log::Debug("checkTx:" + txHash);
    engine::Log::Debug("WebGL only.");
}

void WebBridge::SignMessage(const std::string&) { engine::Log::Info("WebGL only."); }

void WebBridge::StandInAnswer(const std::string& action, const std::string& txRef) {
    // In timeout mode no record is made, so getTransactionResult keeps finding nothing for this
    // reference.
    if (walletMode_ != WalletMode::Confirm) return;
    // The wallet takes the transaction (it is pending), then confirms it.
    TransactionComplete pending;
    pending.action = action;
    pending.txRef = txRef;
    txDict.push_back(pending);
    StartCoroutine(StandInConfirm(action, txRef));
}

// The strings are taken by value: the coroutine's frame keeps its own copies, while references
// could dangle once the caller has returned.
engine::Routine WebBridge::StandInConfirm(std::string action, std::string txRef) {
    co_await engine::WaitRealtime(kStandInDelay);
    TransactionComplete done;
    done.action = action;
    done.txRef = txRef;
    done.success = true;
    done.txHash = FakeHash();
    // getTransactionResult hands out a record on `finished` alone, so `success` is what tells the
    // caller how the transaction ended.
    done.finished = true;
    OnTransactionComplete(done.ToJson());
}

// --- Incoming ---------------------------------------------------------------------------

void WebBridge::OnGameStart(const std::string& refData) {
    if (Blank(refData)) {
        engine::Log::Warning("[WebBridge] OnGameStart received empty");
        return;
    }
    const Json j = AsObject(refData);
    if (j.is_null()) {
        engine::Log::Warning("[WebBridge] Failed to deserialize ReferenceData from: " + refData);
        return;
    }
    ReferenceData data{Str(j, "dataStart"), Str(j, "refCode")};
    engine::Log::Info("[WebBridge] GameStart: dataStart=" + Trim(data.dataStart) + ", refCode=" + Trim(data.refCode));
}

void WebBridge::OnLoginCallback(const std::string& json) {
    if (Blank(json)) {
        engine::Log::Warning("[WebBridge] OnLoginCallback received empty");
        return;
    }
    engine::Log::Info("[WebBridge] => Login callback: " + WithoutCredentials(json));
    const Json j = AsObject(json);
    if (j.is_null()) {
        engine::Log::Warning("[WebBridge] Failed to deserialize OnLoginCallback from: " + WithoutCredentials(json));
        return;
    }
    // The whole login is replaced, so a field the page leaves out becomes empty instead of keeping
    // its old value.
    mLoginUser = UserLogin{Str(j, "id"),     Str(j, "userName"), Str(j, "avatar"),
                           Str(j, "wallet"), Str(j, "txId"),     Str(j, "signature")};
    engine::Log::Info("[WebBridge] wallet: " + mLoginUser.wallet);
}

void WebBridge::OnTransactionComplete(const std::string& json) {
    if (Blank(json)) {
        engine::Log::Warning("[WebBridge] OnTransactionComplete received empty");
        return;
    }
    engine::Log::Info("[WebBridge] OnTransactionComplete: " + json);
    TransactionComplete in;
    if (!TransactionComplete::FromJson(json, in)) {
        engine::Log::Warning("[WebBridge] Failed to deserialize TransactionComplete from: " + json);
        return;
    }
    // The first record with this reference takes the result and keeps its own action; later ones
    // with the same reference stay as they are.
    for (auto& tx : txDict) {
        if (tx.txRef != in.txRef) continue;
        tx.success = in.success;
        tx.error = in.error;
        tx.txHash = in.txHash;
        tx.finished = in.finished;
        return;
    }
}

void WebBridge::OnTransactionQuery(const std::string& json) {
    if (Blank(json)) {
        engine::Log::Warning("[WebBridge] OnTransactionQuery received empty");
        return;
    }
    engine::Log::Info("[WebBridge] OnTransactionQuery: " + json);
    TransactionComplete in;
    if (!TransactionComplete::FromJson(json, in)) {
        engine::Log::Warning("[WebBridge] Failed to deserialize TransactionComplete from: " + json);
        return;
    }
    for (auto& tx : txDict) {
        // Records without a hash are passed over, or an answer lacking one would match the first
        // transaction still waiting for its hash.
        if (tx.txHash.empty() || tx.txHash != in.txHash) continue;
        // An unfinished answer ends the search but changes nothing, so the record goes on waiting.
        if (in.finished) {
            tx.success = in.success;
            tx.error = in.error;
            tx.finished = in.finished;
        }
        return;
    }
}

std::optional<TransactionComplete> WebBridge::getTransactionResult(const std::string& txRef) {
    auto it =
        std::find_if(txDict.begin(), txDict.end(), [&](const TransactionComplete& t) { return t.txRef == txRef; });
    if (it == txDict.end()) {
        // Polled every half second while a claim waits: one line a poll at debug.
        engine::Log::Debug("[WebBridge] getTransactionResult can not find the txRefs=> " + txRef);
        return std::nullopt;
    }
    if (!it->txHash.empty() && !it->finished) checkTx(it->txHash);
    // A copy is returned and the record stays in the list, so asking again gives the same result.
    if (it->finished) return *it;
    engine::Log::Debug("[WebBridge] getTransactionResult txRef=> " + txRef + " is not finished yet");
    return std::nullopt;
}

}  // namespace quorvel::online
