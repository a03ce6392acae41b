// Packing speed: the toolbox's packed form (UTF-8 -> zlib level 9 -> Base64)
// on level-like JSON (about 1 MB, and 50 MB for unpacking), against bare zlib
// and a plain Base64 of the same bytes.
//
// Counters: packed_ratio = packed characters / input bytes; time_vs_bare =
// time per call over the time of the bare pipeline measured in the same run
// (the bare unpacking is told the text's size, so it inflates in one call).
// Both are timed in this thread's CPU time, so that a loaded machine does
// not tilt the ratio.
#include <benchmark/benchmark.h>
#include <time.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "engine/Random.h"
#include "shell/StringToolbox.h"

namespace {

using quorvel::shell::StringToolbox;

// About `megabytes` MB of level-like JSON (made once per size).
const std::string& GameJson(int megabytes = 1) {
    // A std::map keeps its entries in place when others are added, so the references handed out
    // stay valid after another size is built.
    static std::map<int, std::string> made;
    auto& json = made[megabytes];
    // Indexing the map inserts an empty string for a new size, so emptiness means not built yet.
    // The finished text is never empty, since it at least has its opening and closing brackets.
    if (json.empty())
        json = [megabytes] {
            const size_t target = static_cast<size_t>(megabytes) * 1'000'000;
            // The fixed seed gives the same text for a given size on each run, which keeps ratios
            // and times comparable between runs.
            engine::Random rng(20240305);
            const char* enemies[] = {"goblin", "orc_archer", "troll", "bat_swarm", "skeleton_mage", "boss_dragon"};
            std::string s = "{\"levels\":[";
            // The size is tested between levels, so a level is always finished and the JSON stays
            // well formed. The text ends a little past the target, by the rest of the last level
            // and the closing brackets.
            for (int level = 0; s.size() < target; ++level) {
                if (level) s += ',';
                s += "{\"id\":\"Level_" + std::to_string(level / 10) + "_" + std::to_string(level % 10) +
                     "\",\"castleHp\":" + std::to_string(rng.Range(1000, 50000)) + ",\"waves\":[";
                const int waves = rng.Range(3, 9);
                for (int w = 0; w < waves; ++w) {
                    if (w) s += ',';
                    // to_string writes six decimals and the cut keeps four characters: 123 / 10.0
                    // gives "12.300000" and then "12.3", while 57 / 10.0 gives "5.70". Both are
                    // valid JSON numbers.
                    s += "{\"delay\":" + std::to_string(rng.Range(0, 300) / 10.0).substr(0, 4) + ",\"spawns\":[";
                    const int spawns = rng.Range(2, 7);
                    for (int k = 0; k < spawns; ++k) {
                        if (k) s += ',';
                        // There are six enemy names, so the index relies on the integer Range
                        // leaving out its upper bound.
                        s += "{\"enemy\":\"" + std::string(enemies[rng.Range(0, 6)]) +
                             "\",\"count\":" + std::to_string(rng.Range(1, 40)) +
                             ",\"lane\":" + std::to_string(rng.Range(0, 5)) +
                             ",\"hpScale\":" + std::to_string(rng.Range(100, 400) / 100.0).substr(0, 4) + "}";
                    }
                    s += "]}";
                }
                s += "],\"reward\":{\"gold\":" + std::to_string(rng.Range(100, 9999)) +
                     ",\"gems\":" + std::to_string(rng.Range(0, 50)) + "}}";
            }
            return s + "]}";
        }();
    return json;
}

// Bare pipeline: one compress2 at level 9 and a plain table-driven Base64.
std::string PlainBase64(const Bytef* data, size_t n) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters for every three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((n + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 3 <= n because n is unsigned and n - 3 would wrap for inputs under three
    // bytes.
    for (; i + 3 <= n; i += 3) {
        // Three bytes become one 24-bit number, cut into four 6-bit indexes. "Man" is 0x4D616E,
        // which gives 19, 22, 5, 46 and so "TWFu". The top index needs no mask, as nothing lies
        // above bit 23.
        const uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes are left over. Missing bytes count as zero bits and '=' fills the group to
    // four characters: a lone "M" gives 19 and 16, so "TQ==".
    if (i < n) {
        const uint32_t v = (uint32_t{data[i]} << 16) | (i + 1 < n ? uint32_t{data[i + 1]} << 8 : 0);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// zlib reads size as the room available and overwrites it with the length written. The buffer
// keeps its worst-case length, so size, not stream.size(), must go to the Base64 step.
std::string BarePack(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string stream(size, '\0');
    compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), 9);
    return PlainBase64(reinterpret_cast<const Bytef*>(stream.data()), size);
}

// knownSize must be the exact length of the original text, because it is all the room the
// inflating call gets.
std::string BareUnpack(const std::string& packed, size_t knownSize) {
    unsigned char table[256];
    // Characters outside the alphabet map to 0, so '=' adds zero bits to its group and the checks
    // below drop the bytes it stands for.
    std::fill(std::begin(table), std::end(table), 0);
    for (int k = 0; k < 64; ++k) {
        // The index goes through unsigned char because plain char may be signed and a negative
        // value would fall outside the table.
        table[static_cast<unsigned char>("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[k])] =
            static_cast<unsigned char>(k);
    }
    std::string stream;
    stream.reserve(packed.size() / 4 * 3);
    for (size_t i = 0; i + 4 <= packed.size(); i += 4) {
        const uint32_t v = (uint32_t{table[static_cast<unsigned char>(packed[i])]} << 18) |
                           (uint32_t{table[static_cast<unsigned char>(packed[i + 1])]} << 12) |
                           (uint32_t{table[static_cast<unsigned char>(packed[i + 2])]} << 6) |
                           table[static_cast<unsigned char>(packed[i + 3])];
        // The casts keep the low eight bits of each shift. "TQ==" gives 0x4D0000: the first byte
        // is "M", and the two '=' signs suppress the other two.
        stream += static_cast<char>(v >> 16);
        if (packed[i + 2] != '=') stream += static_cast<char>(v >> 8);
        if (packed[i + 3] != '=') stream += static_cast<char>(v);
    }
    std::string text(knownSize, '\0');
    uLongf size = static_cast<uLongf>(knownSize);
    uncompress(reinterpret_cast<Bytef*>(text.data()), &size, reinterpret_cast<const Bytef*>(stream.data()),
               static_cast<uLong>(stream.size()));
    text.resize(size);
    return text;
}

// This thread's CPU time, in seconds.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Returns the fastest of the runs, since interruptions and cold caches can add time but not remove
// it. With runs at 0 it would return the 1e30 starting value.
template <typename F>
double BestSeconds(F&& f, int runs = 3) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const double t0 = CpuSeconds();
        f();
        best = std::min(best, CpuSeconds() - t0);
    }
    return best;
}

// Measured on the first call and kept for the whole program, so the benchmarks that pack share one
// baseline.
double BarePackSeconds() {
    static const double s = BestSeconds([] { benchmark::DoNotOptimize(BarePack(GameJson())); });
    return s;
}

// Keeps one baseline per text size. Packing happens before the clock starts, so the unpacking
// alone is measured.
double BareUnpackSeconds(int megabytes) {
    static std::map<int, double> seconds;
    if (!seconds.count(megabytes)) {
        const std::string& json = GameJson(megabytes);
        const std::string packed = BarePack(json);
        seconds[megabytes] = BestSeconds([&] { benchmark::DoNotOptimize(BareUnpack(packed, json.size())); });
    }
    return seconds[megabytes];
}

// Runs the benchmark loop and reports its mean time per call against bareSeconds: 60 ms over a 40
// ms baseline gives 1.5. inputBytes defaults to the 1 MB text, so a caller working on another size
// must pass its own.
template <typename F>
void TimedLoop(benchmark::State& state, double bareSeconds, F&& body, size_t inputBytes = GameJson().size()) {
    const double t0 = CpuSeconds();
    for (auto _ : state) body();
    // At least 1 in the divisor, so a run without iterations does not divide by zero.
    const double per =
        (CpuSeconds() - t0) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["time_vs_bare"] = per / bareSeconds;
    // Counts unpacked text bytes in both directions, so packing and unpacking rates can be
    // compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(inputBytes));
}

void BM_Base64ZipEncodeString(benchmark::State& state) {
    const std::string& json = GameJson();
    // Taken before the timed loop, so the baseline's own runs stay out of the measured time.
    const double bare = BarePackSeconds();
    size_t packedSize = 0;
    TimedLoop(state, bare, [&] {
        std::string packed = quorvel::shell::StringToolbox::Base64ZipEncodeString(json);
        packedSize = packed.size();
        benchmark::DoNotOptimize(packed);
    });
    // Base64 adds a third to the compressed size: 1,000,000 bytes deflated to 300,000 become
    // 400,000 characters, a ratio of 0.4.
    state.counters["packed_ratio"] = static_cast<double>(packedSize) / static_cast<double>(json.size());
}
BENCHMARK(BM_Base64ZipEncodeString)->Unit(benchmark::kMillisecond);

// Argument: the text's size in MB.
void BM_Base64ZipDecodeString(benchmark::State& state) {
    const int megabytes = static_cast<int>(state.range(0));
    const std::string& json = GameJson(megabytes);
    const std::string packed = quorvel::shell::StringToolbox::Base64ZipEncodeString(json);
    const double bare = BareUnpackSeconds(megabytes);
    TimedLoop(
        state, bare,
        [&] {
            std::string text = quorvel::shell::StringToolbox::Base64ZipDecodeString(packed);
            benchmark::DoNotOptimize(text);
        },
        json.size());
    state.counters["packed_ratio"] = static_cast<double>(packed.size()) / static_cast<double>(json.size());
    // Checked after the loop, so the extra unpacking and the comparison are not timed. A mismatch
    // marks the benchmark as failed.
    if (quorvel::shell::StringToolbox::Base64ZipDecodeString(packed) != json) state.SkipWithError("round trip differs");
}
BENCHMARK(BM_Base64ZipDecodeString)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

// The baseline measured against itself: time_vs_bare should come out near 1, and its distance from
// 1 shows how noisy the ratio is. The loop gives a mean and the baseline a best of three, so
// slightly above 1 is normal.
void BM_BareZlibBase64Pack(benchmark::State& state) {
    const std::string& json = GameJson();
    size_t packedSize = 0;
    TimedLoop(state, BarePackSeconds(), [&] {
        std::string packed = BarePack(json);
        packedSize = packed.size();
        benchmark::DoNotOptimize(packed);
    });
    state.counters["packed_ratio"] = static_cast<double>(packedSize) / static_cast<double>(json.size());
}
BENCHMARK(BM_BareZlibBase64Pack)->Unit(benchmark::kMillisecond);

// The same self-check for unpacking, with the baseline of the matching text size.
void BM_BareZlibBase64Unpack(benchmark::State& state) {
    const int megabytes = static_cast<int>(state.range(0));
    const std::string& json = GameJson(megabytes);
    const std::string packed = BarePack(json);
    TimedLoop(
        state, BareUnpackSeconds(megabytes),
        [&] {
            std::string text = BareUnpack(packed, json.size());
            benchmark::DoNotOptimize(text);
        },
        json.size());
    state.counters["packed_ratio"] = static_cast<double>(packed.size()) / static_cast<double>(json.size());
    if (BareUnpack(packed, json.size()) != json) state.SkipWithError("round trip differs");
}
BENCHMARK(BM_BareZlibBase64Unpack)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
