// The client's reading of game-server answers: any body either gives the
// envelope (and the login and data records inside it) or is refused; what
// is read writes back and reads again to the same record; and turning any
// HTTP outcome into an envelope never fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzQuiet.h"
#include "engine/http/HttpService.h"
#include "online/DataResponse.h"
#include "online/KvrHttpClient.h"
#include "online/KvrResponse.h"
#include "online/LoginResponse.h"

using namespace quorvel;
using namespace quorvel::online;

namespace {

template <class T>
void RoundTrip(std::string_view text) {
    T first;
    std::string error;
    if (!T::FromJson(text, first, error)) {
        if (error.empty()) std::abort();
        return;
    }
    T second;
    if (!T::FromJson(first.ToJson(), second, error)) std::abort();
    if (second.ToJson() != first.ToJson()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    RoundTrip<KvrResponse>(text);
    RoundTrip<LoginResponse>(text);
    RoundTrip<DataResponse>(text);

    // The whole answer path, with the first byte choosing the HTTP status.
    engine::HttpResult result;
    result.state = engine::HttpRequestState::Finished;
    result.status = size ? 100 + data[0] * 2 : 200;
    result.body = std::string(text);
    const KvrResponse r = KvrHttpClient::MakeResponse(result, KvrHttpClient::BodyLog::Shortened);
    if (r.success && (result.status < 200 || result.status > 299)) std::abort();
    if (result.status == 403 && !r.expired) std::abort();
    // The inner records of a good envelope.
    RoundTrip<LoginResponse>(r.data);
    RoundTrip<DataResponse>(r.data);
    return 0;
}
