// quorvel-tools synth: every named sound of the game made from small recipes
// (tone sweeps, noise bursts with envelopes, plucked strings, chords), and
// two chiptune music loops that repeat without a seam.
//
// The output is deterministic: the same program writes the same bytes.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>
#include <string>

#include "engine/ArgumentReader.h"
#include "engine/DataFolder.h"
#include "engine/audio/WavFile.h"

namespace {

// Samples per second of each sound, in one channel. Times are turned into sample indexes with it
// throughout, so 0.5 s is 11025 samples.
constexpr int kRate = 22050;
constexpr double kTau = 2.0 * std::numbers::pi;

// ---- building blocks -------------------------------------------------------

struct Buffer {
    // Layers are summed here without a limit, so values may go beyond 1. Finish brings them into
    // range at the end.
    std::vector<float> s;
    bool wrap = false;  // music: writing past the end comes round to the start

    // The length is fixed here and does not grow, so a recipe has to ask for enough room for its
    // last tone and its tail.
    explicit Buffer(double seconds, bool wrapAround = false)
        : s(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), wrap(wrapAround) {}
    // Mixes one sample in by adding it, which lets layers overlap in whatever order they are
    // written.
    void Add(long i, float v) {
        const long n = static_cast<long>(s.size());
        // The % of C++ keeps the sign of its left side, so n is added and the remainder taken
        // again: with 100 samples, 105 lands on 5 and -3 on 97. A wrapping buffer needs at least
        // one sample, as its length is the divisor.
        if (wrap) i = ((i % n) + n) % n;
        // In a plain buffer, samples outside the range are dropped, so a tone that runs past the
        // end is cut off there.
        if (i >= 0 && i < n) s[static_cast<size_t>(i)] += v;
    }
};

// A tiny deterministic noise source.
struct Noise {
    std::uint32_t state;
    // Spreads small seeds such as 1 and 2 far apart, with unsigned arithmetic that wraps at 32
    // bits. The state must not be zero, because the shifts below would then give zero for ever;
    // seed 0 starts at 12345.
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    float Next() {
        // One step of a 32-bit xorshift. The three shifts and their order belong together, and
        // changing them changes each sound that uses noise.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2 to the 31st gives 0 to 2, and the subtraction centres it on zero, between
        // -1 and 1.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

enum class Wave { Sine, Square, Triangle, Saw, Pulse25 };

float Osc(Wave w, double phase) {  // phase in cycles
    // Keeps the fraction of a cycle, so a phase that grows through a whole note still reads as 0
    // to 1.
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return static_cast<float>(std::sin(kTau * p));
        // The flat waves stop at 0.6 because they stay at their peak throughout. That keeps their
        // mean level near that of a full sine, about 0.7.
        case Wave::Square: return p < 0.5 ? 0.6f : -0.6f;
        case Wave::Pulse25: return p < 0.25 ? 0.6f : -0.6f;
        // Rises from -1 at the start of the cycle through 0 at a quarter to 1 at the half, then
        // falls back to -1.
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Saw: return static_cast<float>(0.8 * (2 * p - 1));
    }
    return 0;
}

// Attack, then an exponential fall to silence at the end.
float Envelope(double t, double dur, double attack, double curve) {
    if (t < 0 || t >= dur) return 0;
    // A straight rise from silence, which avoids a click at the start. With an attack of 0 this
    // line never applies, so nothing is divided by zero.
    if (t < attack) return static_cast<float>(t / attack);
    // Runs from 0 at the end of the attack to 1 at the end of the sound. The small minimum keeps
    // the divisor above zero when the attack takes up the whole length.
    const double x = (t - attack) / std::max(1e-6, dur - attack);
    // A higher curve falls faster: halfway down, curve 1 leaves 0.5, curve 2 leaves 0.25 and curve
    // 3 leaves 0.125. Curve 0 gives a constant 1, which Loop relies on.
    return static_cast<float>(std::pow(1.0 - x, curve));
}

// The recipes fill this by position in braces, so the order of the fields is part of its use. A
// field put in the middle would shift the values in those lists; a new one belongs at the end.
struct Tone {
    double f0 = 440, f1 = 440;  // start and end frequency (exponential sweep)
    double dur = 0.2, amp = 0.5;
    Wave wave = Wave::Sine;
    double attack = 0.005, curve = 2.0;
    double vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
};

// Adds one tone to the buffer, starting `at` seconds in. Nothing already there is replaced, so
// chords and layers are made by calling it several times.
void AddTone(Buffer& b, double at, const Tone& t) {
    const long start = std::lround(at * kRate);
    const long n = std::lround(t.dur * kRate);
    // The phase is summed step by step rather than computed from the time. With a sweep or vibrato
    // the frequency changes at each sample, and this keeps the wave going on from where it was.
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kRate;
        // Equal times give equal ratios: a sweep from 200 to 1600 Hz passes about 566 Hz at the
        // middle, not 900. Both frequencies must be above zero for the ratio to work.
        double f = t.f0 * std::pow(t.f1 / t.f0, time / t.dur);
        // Swings the pitch by a share of itself: 420 Hz with a depth of 0.04 moves about 17 Hz up
        // and down. A rate of 0 turns vibrato off, whatever the depth.
        if (t.vibratoHz > 0) f *= 1.0 + t.vibratoDepth * std::sin(kTau * t.vibratoHz * time);
        phase += f / kRate;
        b.Add(start + i, static_cast<float>(t.amp) * Envelope(time, t.dur, t.attack, t.curve) * Osc(t.wave, phase));
    }
}

// Filled by position like Tone, so its field order matters in the same way. The seed comes last,
// after the high-pass, and recipes with no high-pass must pass a 0 to reach it.
struct Burst {
    double dur = 0.2, amp = 0.5;
    double cutoff0 = 4000, cutoff1 = 500;  // one-pole low-pass sweep (Hz)
    double attack = 0.002, curve = 3.0;
    double highpass = 0;  // Hz, 0 for none
    std::uint32_t seed = 1;
};

// Adds one burst of filtered noise: a low-pass whose cutoff slides, then an optional high-pass,
// then the envelope.
void AddNoise(Buffer& b, double at, const Burst& n) {
    const long start = std::lround(at * kRate);
    const long count = std::lround(n.dur * kRate);
    // Each burst has its own generator, so its noise depends on its seed alone and not on which
    // sounds were made before it.
    Noise rng(n.seed);
    float low = 0, prevLow = 0, hp = 0;
    for (long i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / kRate;
        const double fc = n.cutoff0 * std::pow(n.cutoff1 / n.cutoff0, time / n.dur);
        // The share of the way the filter moves towards each new noise value. It lies between 0
        // and 1: about 0.68 at 4000 Hz, nearly open, and 0.13 at 500 Hz, much duller.
        const float a = static_cast<float>(1.0 - std::exp(-kTau * fc / kRate));
        low += a * (rng.Next() - low);
        float v = low;
        if (n.highpass > 0) {
            const float r = static_cast<float>(std::exp(-kTau * n.highpass / kRate));
            // Passes on changes of the low-passed signal and lets a steady level die away, so
            // rumble below the given frequency goes. prevLow must be updated after this line, or
            // the difference would be zero.
            hp = r * (hp + low - prevLow);
            prevLow = low;
            v = hp;
        }
        // The factor 1.6 makes up for part of the level the filters take away, so noise and tone
        // amplitudes can be balanced in a recipe.
        b.Add(start + i, static_cast<float>(n.amp) * Envelope(time, n.dur, n.attack, n.curve) * v * 1.6f);
    }
}

// A plucked string (Karplus-Strong): coins, twangs.
void AddPluck(Buffer& b, double at, double freq, double dur, double amp, std::uint32_t seed = 7,
              double damping = 0.996) {
    const long start = std::lround(at * kRate);
    // The ring's length sets the pitch: 440 Hz needs 50.1 samples, so 50 are used. Rounding
    // matters more for high notes, which have short rings. At least two cells are needed for the
    // averaging.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / freq)));
    std::vector<float> ring(period);
    Noise rng(seed);
    // The ring starts full of noise, which stands for the pluck. The averaging below turns it into
    // a tone within a few rounds.
    for (float& v : ring) v = rng.Next();
    const long n = std::lround(dur * kRate);
    size_t k = 0;
    for (long i = 0; i < n; ++i) {
        const size_t next = (k + 1) % period;
        const float out = ring[k];
        // Each cell becomes the mean of itself and the one played next, so sharp detail fades
        // first, as on a real string. The damping is applied once a round; 0.998 rings longer than
        // 0.99. The old value had to be read into `out` before this.
        ring[k] = static_cast<float>(damping * 0.5 * (ring[k] + ring[next]));
        k = next;
        const double time = static_cast<double>(i) / kRate;
        // The straight fall brings the string to silence at `dur`, even when the ring itself would
        // still sound.
        b.Add(start + i, static_cast<float>(amp) * out * Envelope(time, dur, 0.001, 1.0));
    }
}

// A metallic clang: inharmonic partials.
void AddBell(Buffer& b, double at, double freq, double dur, double amp) {
    const double ratios[] = {1.0, 2.76, 5.40, 8.93};
    const double gains[] = {1.0, 0.5, 0.3, 0.15};
    for (int i = 0; i < 4; ++i) {
        Tone t;
        t.f0 = t.f1 = freq * ratios[i];
        // Higher partials end sooner: of a 0.5 s clang they last 0.5, 0.33, 0.25 and 0.2 s, so the
        // sound begins bright and ends on its lowest tone.
        t.dur = dur / (1 + i * 0.5);
        t.amp = amp * gains[i];
        t.curve = 3;
        t.attack = 0.001;
        AddTone(b, at, t);
    }
}

// Midi number to frequency in equal temperament: 69 is 440 Hz, each 12 steps double it, and 60 is
// about 261.6 Hz.
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Scales to a peak of 0.8 of full scale and converts.
engine::PcmSound Finish(const Buffer& b) {
    // Since each sound is scaled by its own peak, amplitudes in a recipe set just the balance
    // between its layers. Halving all of them gives the same file, so they cannot make one sound
    // quieter than another.
    float peak = 0;
    for (float v : b.s) peak = std::max(peak, std::abs(v));
    // A silent buffer has no peak to divide by, so it gets gain 0 and stays silent.
    const float gain = peak > 0 ? 0.8f / peak : 0.0f;
    engine::PcmSound pcm;
    pcm.sampleRate = kRate;
    pcm.channels = 1;
    pcm.samples.reserve(b.s.size());
    for (float v : b.s) {
        // Guards the conversion to 16 bits against rounding. After the scaling the loudest sample
        // is near 0.8, which becomes about 26214.
        const float x = std::clamp(v * gain, -1.0f, 1.0f);
        pcm.samples.push_back(static_cast<std::int16_t>(std::lround(x * 32767.0f)));
    }
    return pcm;
}

// ---- recipes ---------------------------------------------------------------

using Recipe = std::function<Buffer()>;

// One short swept tone. The extra 10 ms leave a little silence after the tone has fallen to zero.
Buffer Blip(double f0, double f1, double dur, Wave w = Wave::Sine) {
    Buffer b(dur + 0.01);
    AddTone(b, 0, {f0, f1, dur, 0.7, w, 0.002, 2.5});
    return b;
}

// Noise that swells for the first 40% and then fades, so a 0.3 s whoosh is loudest at 0.12 s. A
// cutoff that rises sounds like opening, one that falls like closing.
Buffer Whoosh(double c0, double c1, double dur, std::uint32_t seed) {
    Buffer b(dur);
    AddNoise(b, 0, {dur, 0.8, c0, c1, dur * 0.4, 1.5, 200, seed});
    return b;
}

// A low tone that drops fast under a short noise hit. With 90 Hz it falls from 180 to 54 Hz, and
// the noise lasts half as long as the tone.
Buffer Thud(double freq, double dur, std::uint32_t seed) {
    Buffer b(dur);
    AddTone(b, 0, {freq * 2, freq * 0.6, dur, 0.9, Wave::Sine, 0.002, 3});
    AddNoise(b, 0, {dur * 0.5, 0.5, 1800, 200, 0.001, 4, 0, seed});
    return b;
}

// The frequency shifts just the tone in the middle, which is enough to tell the variants apart
// along with their seeds.
Buffer Rock(double freq, std::uint32_t seed) {
    Buffer b(0.45);
    AddNoise(b, 0, {0.4, 0.9, 2500, 150, 0.001, 3.5, 60, seed});
    AddTone(b, 0, {freq, freq * 0.5, 0.3, 0.6, Wave::Triangle, 0.001, 3});
    // A later, brighter burst 60 ms after the hit. Its seed is moved by 9 so that it does not
    // repeat the noise of the first.
    AddNoise(b, 0.06, {0.12, 0.3, 5000, 1500, 0.001, 3, 800, seed + 9});
    return b;
}

Buffer Arpeggio(std::initializer_list<int> notes, double step, double each, Wave w, double tail = 0.3) {
    // Room for the notes plus a tail. Five notes 0.07 s apart, each 0.25 s long, end at 0.53 s in
    // a buffer of 0.9 s.
    Buffer b(step * static_cast<double>(notes.size()) + each + tail);
    double at = 0;
    for (int n : notes) {
        AddTone(b, at, {Note(n), Note(n), each, 0.5, w, 0.004, 2});
        AddTone(b, at, {Note(n + 12), Note(n + 12), each * 0.7, 0.15, Wave::Sine, 0.004, 2});
        at += step;
    }
    return b;
}

// Plays chord i for lengths[i] seconds, so there must be a length for each chord.
Buffer Fanfare(std::vector<std::vector<int>> chords, std::vector<double> lengths, Wave w) {
    double total = 0;
    for (double l : lengths) total += l;
    Buffer b(total + 0.4);
    double at = 0;
    for (size_t i = 0; i < chords.size(); ++i) {
        // The last chord rings 0.4 s longer, for which the buffer has room, and has vibrato. The
        // others run 0.05 s into the next chord so that no gap is heard. In levelFinish the last
        // chord starts at 0.45 s, lasts 1 s and ends with the buffer at 1.45 s.
        const bool last = i + 1 == chords.size();
        for (int n : chords[i]) {
            AddTone(b, at,
                    {Note(n), Note(n), lengths[i] + (last ? 0.4 : 0.05), 0.3, w, 0.01, last ? 1.5 : 0.8, last ? 5.5 : 0,
                     last ? 0.006 : 0});
        }
        at += lengths[i];
    }
    return b;
}

Buffer CoinPluck(std::initializer_list<int> notes, double step) {
    Buffer b(step * static_cast<double>(notes.size()) + 0.35);
    double at = 0;
    std::uint32_t seed = 3;
    for (int n : notes) {
        // The seed moves on with each note, so the strings do not all start from the same noise.
        AddPluck(b, at, Note(n), 0.3, 0.6, seed++, 0.998);
        AddTone(b, at, {Note(n + 12), Note(n + 12), 0.2, 0.25, Wave::Sine, 0.001, 3});
        at += step;
    }
    return b;
}

// A creature's death cry: a falling voice with vibrato over a short body thud.
Buffer Death(double f0, Wave w, double dur, double vib, std::uint32_t seed) {
    // The thud starts at 55% of the cry and lasts 0.18 s, so the buffer is a little longer than
    // the cry: at 0.35 s the thud ends at 0.37 s of 0.5 s. A `vib` of 0 gives a cry without
    // vibrato.
    Buffer b(dur + 0.15);
    AddTone(b, 0, {f0, f0 * 0.45, dur, 0.55, w, 0.01, 1.6, vib, 0.04});
    AddTone(b, 0, {f0 * 1.5, f0 * 0.6, dur * 0.7, 0.2, Wave::Sine, 0.01, 2, vib * 1.3, 0.05});
    AddNoise(b, dur * 0.55, {0.18, 0.5, 1200, 150, 0.002, 3, 0, seed});
    return b;
}

Buffer Explosion(double dur, std::uint32_t seed, bool ice) {
    Buffer b(dur + 0.1);
    // Both kinds share the falling noise and the 90 to 35 Hz boom. Ice adds its layers on top, so
    // a change here is heard in both.
    AddNoise(b, 0, {dur, 1.0, 3000, 80, 0.003, 2.2, 0, seed});
    AddTone(b, 0, {90, 35, dur * 0.8, 0.8, Wave::Sine, 0.002, 2});
    if (ice) {
        AddNoise(b, 0, {0.25, 0.5, 9000, 5000, 0.001, 2, 3000, seed + 1});
        // Four bells, 0.05 s apart and climbing from 1800 to 2850 Hz, like splinters. The last
        // ends at 0.52 s, so `dur` has to leave room for it.
        for (int i = 0; i < 4; ++i) AddBell(b, 0.02 + 0.05 * i, 1800 + 350 * i, 0.35, 0.15);
    }
    return b;
}

Buffer Zap(double f0, double f1, double dur, std::uint32_t seed) {
    Buffer b(dur + 0.05);
    AddTone(b, 0, {f0, f1, dur, 0.5, Wave::Saw, 0.002, 1.5, 30, 0.08});
    // One percent above the first voice, so the two drift against each other and sound rough: 303
    // Hz against 300 at the start.
    AddTone(b, 0, {f0 * 1.01, f1 * 1.01, dur, 0.3, Wave::Square, 0.002, 1.5});
    AddNoise(b, 0, {dur * 0.5, 0.25, 8000, 2000, 0.001, 2, 1000, seed});
    return b;
}

Buffer Sparkle(std::uint32_t seed) {
    Buffer b(0.7);
    const int notes[] = {84, 88, 91, 96, 100};
    // Five bells 0.05 s apart, the last ending at 0.65 s of the 0.7 s. The seed changes just the
    // hiss, so two sparkles differ little.
    for (int i = 0; i < 5; ++i) AddBell(b, 0.05 * i, Note(notes[i]), 0.45, 0.25);
    AddNoise(b, 0, {0.5, 0.3, 10000, 6000, 0.01, 2, 4000, seed});
    return b;
}

// A steady sound that repeats without a seam: `seconds` long, its tones
// whole cycles of it, and noise crossfaded over its own start.
Buffer Loop(double seconds, const std::vector<Tone>& tones, const Burst& wind) {
    // Wraps, so a sample rounded past the end lands at the start.
    Buffer b(seconds, true);
    // A copy, because length, attack and curve are set here. What a recipe gives for these three
    // is ignored, which is why it can leave them 0.
    for (Tone t : tones) {
        t.dur = seconds;
        // Shorter than one sample, and together with curve 0 it holds the tone level to the last
        // sample. A normal envelope would fade the end and make the repeat audible.
        t.attack = 1e-6;
        t.curve = 0;
        AddTone(b, 0, t);
    }
    if (wind.amp > 0) {
        const double fade = 0.25;
        // Noise has no cycle that could meet itself, so a quarter of a second more than needed is
        // made and used to hide the joint.
        Buffer n(seconds + fade);
        Burst w = wind;
        w.dur = seconds + fade;
        w.attack = 1e-6;
        w.curve = 0;
        AddNoise(n, 0, w);
        const long len = static_cast<long>(b.s.size()), over = static_cast<long>(n.s.size()) - len;
        for (long i = 0; i < len; ++i) {
            float v = n.s[static_cast<size_t>(i)];
            if (i < over) {  // the tail comes round over the start
                const float k = static_cast<float>(i) / static_cast<float>(over);
                // At the first sample the mix is wholly the extra tail, which is just what follows
                // the loop's last sample, so the repeat runs on without a jump. Over about 5,500
                // samples it moves to the noise's own start.
                v = v * k + n.s[static_cast<size_t>(len + i)] * (1 - k);
            }
            b.s[static_cast<size_t>(i)] += v;
        }
    }
    return b;
}

// Built on the first call and then kept. The key is also the file's name, to which RunSynth adds
// .wav, so changing a spelling renames the output. The map sorts by name, which fixes the order of
// listing and writing. A recipe makes its samples only when it is called.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes = {
        // Interface.
        {"button_click", [] { return Blip(1400, 900, 0.045, Wave::Triangle); }},
        {"Back",
         [] {
             Buffer b(0.2);
             AddTone(b, 0, {880, 880, 0.07, 0.5, Wave::Triangle});
             AddTone(b, 0.07, {660, 600, 0.1, 0.5, Wave::Triangle});
             return b;
         }},
        {"Change_tab",
         [] {
             Buffer b(0.12);
             AddTone(b, 0, {1000, 1000, 0.04, 0.5, Wave::Square});
             AddTone(b, 0.04, {1500, 1500, 0.06, 0.4, Wave::Square});
             return b;
         }},
        {"Open_Screen_sfx",
         [] {
             // A layer added to a finished helper buffer has to fit its length: here 0.05 plus
             // 0.22 s stays within the 0.3 s. The same holds for the recipes below that build on a
             // helper.
             Buffer b = Whoosh(600, 5000, 0.3, 11);
             AddTone(b, 0.05, {500, 1000, 0.22, 0.3, Wave::Sine});
             return b;
         }},
        {"Close_screen_sfx",
         [] {
             Buffer b = Whoosh(5000, 500, 0.3, 12);
             AddTone(b, 0.03, {900, 450, 0.22, 0.3, Wave::Sine});
             return b;
         }},
        {"Close_sfx", [] { return Blip(900, 400, 0.12, Wave::Triangle); }},
        {"Enter_game_Sfx",
         [] {
             return Arpeggio({60, 64, 67, 72, 76}, 0.07, 0.25, Wave::Square);
         }},
        {"select_piece", [] { return Blip(700, 1100, 0.08, Wave::Triangle); }},
        {"PieacePick", [] { return Blip(500, 800, 0.06, Wave::Square); }},
        {"Shuffer",
         [] {
             Buffer b(0.45);
             // Six short bursts, each with its own seed. With a shared seed they would be the same
             // noise six times and sound mechanical.
             for (int i = 0; i < 6; ++i)
                 AddNoise(b, 0.06 * i, {0.06, 0.5, 6000, 2000, 0.002, 2, 1500, static_cast<std::uint32_t>(20 + i)});
             return b;
         }},
        {"on_bottom", [] { return Thud(90, 0.25, 13); }},
        {"StarExplore", [] { return Sparkle(14); }},
        {"star_explore", [] { return Sparkle(15); }},
        {"levelFinish",
         [] {
             return Fanfare({{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {72, 76, 79}}, {0.15, 0.15, 0.15, 0.6},
                            Wave::Square);
         }},
        {"replay", [] { return Blip(400, 1200, 0.25, Wave::Triangle); }},
        {"text_sound", [] { return Blip(2000, 1800, 0.02, Wave::Square); }},
        {"BonusVideo",
         [] {
             Buffer b(0.8);
             AddBell(b, 0, Note(79), 0.6, 0.4);
             AddBell(b, 0.15, Note(84), 0.6, 0.4);
             return b;
         }},
        // Store and rewards.
        {"buy",
         [] {
             return CoinPluck({83, 88}, 0.08);
         }},
        {"Coins ingame",
         [] {
             return CoinPluck({88, 95}, 0.06);
         }},
        {"Sell",
         [] {
             return CoinPluck({95, 88, 83}, 0.07);
         }},
        {"Collect reward",
         [] {
             return Arpeggio({72, 76, 79, 84, 88}, 0.06, 0.3, Wave::Triangle);
         }},
        {"Level up item",
         [] {
             return Arpeggio({67, 71, 74, 79, 83, 86}, 0.06, 0.25, Wave::Square);
         }},
        // The lucky wheel's ratchet: eight clicks a second, looped while it turns.
        {"lucky_spin",
         [] {
             // Exactly one second, so that the loop keeps time: the last click starts at 0.875 s,
             // and the next is due at 1.0 s, which is the first click of the repeat.
             Buffer b(1.0);
             for (int i = 0; i < 8; ++i) {
                 AddTone(b, 0.125 * i, {2400, 1800, 0.03, 0.35, Wave::Square, 0.001, 3, 0, 0});
                 AddNoise(b, 0.125 * i, {0.02, 0.25, 6000, 3000, 0.001, 3, 800, static_cast<std::uint32_t>(60 + i)});
             }
             return b;
         }},
        {"Open box",
         [] {
             Buffer b(1.0);
             AddTone(b, 0, {140, 220, 0.25, 0.4, Wave::Saw, 0.02, 1, 18, 0.05});
             AddNoise(b, 0, {0.25, 0.3, 900, 400, 0.02, 1, 100, 16});
             // The bells wait until the 0.25 s creak is over. The fourth starts at 0.49 s and ends
             // at 0.99 s, just inside the buffer.
             for (int i = 0; i < 4; ++i) AddBell(b, 0.28 + 0.07 * i, Note(79 + 4 * i), 0.5, 0.25);
             return b;
         }},
        {"Raid",
         [] {
             return Fanfare({{55, 62, 67}, {55, 62, 67}, {60, 67, 72}}, {0.12, 0.12, 0.5}, Wave::Saw);
         }},
        {"Evolution Sound",
         [] {
             Buffer b(1.9);
             // A slow rise over 1.2 s that leads into the chord at 1.15 s. The short overlap joins
             // the two, and the chord ends at 1.85 s of 1.9 s.
             AddTone(b, 0, {200, 1600, 1.2, 0.35, Wave::Saw, 0.3, 0.5, 6, 0.02});
             AddNoise(b, 0, {1.2, 0.2, 800, 9000, 0.6, 0.5, 300, 17});
             for (int n : {72, 76, 79, 84})
                 AddTone(b, 1.15, {Note(n), Note(n), 0.7, 0.25, Wave::Triangle, 0.01, 1.5, 5, 0.005});
             return b;
         }},
        // Crafting and equipment.
        {"craft_hit_sfx",
         [] {
             Buffer b(0.5);
             AddBell(b, 0, 520, 0.45, 0.6);
             AddNoise(b, 0, {0.05, 0.6, 8000, 3000, 0.001, 2, 1000, 18});
             return b;
         }},
        {"Craft_sfx",
         [] {
             Buffer b(0.9);
             // Three strikes 0.2 s apart, each 40 Hz higher than the one before and with its own
             // noise seed.
             for (int i = 0; i < 3; ++i) {
                 AddBell(b, 0.2 * i, 480 + 40 * i, 0.4, 0.5);
                 AddNoise(b, 0.2 * i, {0.04, 0.6, 8000, 3000, 0.001, 2, 1000, static_cast<std::uint32_t>(30 + i)});
             }
             return b;
         }},
        {"Equip_sfx",
         [] {
             Buffer b(0.4);
             AddBell(b, 0, 1200, 0.3, 0.4);
             AddBell(b, 0.06, 1600, 0.3, 0.35);
             return b;
         }},
        {"Equip_Ally_sfx",
         [] {
             Buffer b = Arpeggio({67, 71, 74, 79}, 0.05, 0.35, Wave::Triangle);
             AddNoise(b, 0, {0.4, 0.15, 9000, 5000, 0.05, 1.5, 3000, 19});
             return b;
         }},
        {"Failed_Equip_sfx",
         [] {
             Buffer b(0.4);
             AddTone(b, 0, {220, 200, 0.15, 0.5, Wave::Square});
             AddTone(b, 0.17, {180, 150, 0.2, 0.5, Wave::Square});
             return b;
         }},
        // Battle.
        {"Hand2", [] { return Whoosh(1500, 5000, 0.16, 21); }},
        {"arrow_shoot",
         [] {
             Buffer b = Whoosh(2500, 7000, 0.18, 22);
             AddPluck(b, 0, 180, 0.2, 0.6, 23, 0.99);
             return b;
         }},
        {"hero_01_attack_sfx",
         [] {
             Buffer b = Whoosh(2000, 6000, 0.2, 24);
             AddPluck(b, 0, 150, 0.22, 0.7, 25, 0.99);
             return b;
         }},
        {"Seraph",
         [] {
             Buffer b(0.45);
             AddBell(b, 0, 1320, 0.4, 0.4);
             AddTone(b, 0, {900, 1800, 0.2, 0.3, Wave::Triangle});
             AddNoise(b, 0, {0.2, 0.2, 6000, 9000, 0.01, 2, 2000, 26});
             return b;
         }},
        {"frostimpact",
         [] {
             Buffer b(0.5);
             AddNoise(b, 0, {0.3, 0.7, 9000, 3000, 0.001, 3, 2500, 27});
             for (int i = 0; i < 3; ++i) AddBell(b, 0.03 * i, 2100 + 300 * i, 0.35, 0.2);
             return b;
         }},
        {"skill 1_ 02", [] { return Zap(300, 1500, 0.45, 28); }},
        {"Thorn attack",
         [] {
             Buffer b = Zap(1200, 500, 0.2, 29);
             AddNoise(b, 0, {0.12, 0.4, 7000, 2000, 0.001, 2, 1500, 30});
             return b;
         }},
        {"beinghit", [] { return Thud(140, 0.18, 31); }},
        {"foot_step",
         [] {
             Buffer b(0.12);
             AddNoise(b, 0, {0.1, 0.6, 700, 150, 0.002, 3, 40, 32});
             AddTone(b, 0, {110, 70, 0.08, 0.4, Wave::Sine});
             return b;
         }},
        {"FireExplosion5", [] { return Explosion(0.9, 33, false); }},
        {"IceExplosion", [] { return Explosion(0.7, 34, true); }},
        {"rock_impact_small_hit_01", [] { return Rock(110, 35); }},
        {"rock_impact_small_hit_02", [] { return Rock(95, 36); }},
        {"rock_impact_small_hit_03", [] { return Rock(125, 37); }},
        // Ends of battles.
        {"You Win (5)",
         [] {
             return Fanfare({{67, 72, 76}, {67, 72, 76}, {67, 72, 76}, {69, 72, 77}, {71, 74, 79}, {72, 76, 84}},
                            {0.14, 0.14, 0.14, 0.3, 0.3, 0.9}, Wave::Square);
         }},
        {"You Lose (3)",
         [] {
             Buffer b(1.9);
             const int melody[] = {67, 66, 65, 64};
             // The notes come 0.35 s apart and go down by semitones. The last is held for 0.8 s
             // with vibrato and sinks to 0.94 of its pitch, about one more semitone.
             for (int i = 0; i < 4; ++i)
                 AddTone(b, 0.35 * i,
                         {Note(melody[i]), Note(melody[i]) * (i == 3 ? 0.94 : 1.0), i == 3 ? 0.8 : 0.33, 0.5,
                          Wave::Triangle, 0.01, 1.2, 5, i == 3 ? 0.01 : 0});
             for (int n : {48, 55}) AddTone(b, 1.05, {Note(n), Note(n), 0.8, 0.25, Wave::Square, 0.02, 1.5});
             return b;
         }},
        // Enemies.
        {"Gnom die", [] { return Death(420, Wave::Square, 0.35, 9, 40); }},
        {"thorn die",
         [] {
             Buffer b = Death(300, Wave::Saw, 0.3, 0, 41);
             AddNoise(b, 0, {0.25, 0.4, 5000, 800, 0.001, 2, 500, 42});
             return b;
         }},
        {"Tutle die", [] { return Death(180, Wave::Triangle, 0.45, 4, 43); }},
        {"wolf die", [] { return Death(700, Wave::Saw, 0.45, 7, 44); }},
        {"Vulture die", [] { return Death(1100, Wave::Saw, 0.35, 14, 45); }},
        {"Giant spider",
         [] {
             Buffer b(0.5);
             // Seven quick clicks 0.05 s apart with seeds 46 to 52, the last ending at 0.34 s,
             // while the falling tone below them goes on to 0.4 s.
             for (int i = 0; i < 7; ++i)
                 AddNoise(b, 0.05 * i, {0.04, 0.5, 5000, 1500, 0.001, 2, 800, static_cast<std::uint32_t>(46 + i)});
             AddTone(b, 0.05, {260, 120, 0.35, 0.4, Wave::Saw, 0.01, 1.5, 20, 0.06});
             return b;
         }},
        {"Gargoyle die",
         [] {
             Buffer b = Death(150, Wave::Saw, 0.5, 3, 53);
             AddNoise(b, 0.3, {0.3, 0.5, 2000, 100, 0.001, 3, 60, 54});
             return b;
         }},
        {"Frog die",
         [] {
             Buffer b(0.4);
             AddTone(b, 0, {260, 140, 0.12, 0.6, Wave::Square, 0.002, 1.5});
             AddTone(b, 0.14, {220, 90, 0.2, 0.6, Wave::Square, 0.002, 1.5});
             return b;
         }},
        {"snake_die",
         [] {
             Buffer b = Whoosh(7000, 3000, 0.45, 55);
             AddTone(b, 0.05, {500, 220, 0.3, 0.3, Wave::Sine, 0.01, 1.5, 11, 0.03});
             return b;
         }},
        {"Ghoul die", [] { return Death(240, Wave::Saw, 0.6, 5, 56); }},
        {"Bandit die", [] { return Death(330, Wave::Triangle, 0.4, 6, 57); }},
        {"harpy die", [] { return Death(1300, Wave::Square, 0.4, 16, 58); }},
        // Boss skills.
        // Skill loops, played while the skill lasts.
        {"laser beam",
         [] {
             // 2 s: 55, 110 and 220 Hz make whole cycles, the 4 Hz throb too.
             return Loop(2.0,
                         {{110, 110, 0, 0.22, Wave::Saw, 0, 0, 4, 0.01},
                          {220, 220, 0, 0.12, Wave::Square, 0, 0, 4, 0.01},
                          {55, 55, 0, 0.2, Wave::Sine}},
                         {0, 0.12, 5000, 5000, 0, 0, 1500, 91});
         }},
        {"snow storm",
         [] {
             // Over 3 s the 220 Hz tone makes 660 cycles and its 1 Hz vibrato 3, both whole, so
             // the tone meets its own start. Another length or pitch must keep that.
             return Loop(3.0, {{220, 220, 0, 0.03, Wave::Sine, 0, 0, 1, 0.02}}, {0, 0.45, 1400, 1400, 0, 0, 250, 92});
         }},
        {"golem laser",
         [] {
             Buffer b = Zap(900, 220, 1.2, 71);
             AddTone(b, 0, {110, 90, 1.2, 0.35, Wave::Saw, 0.05, 1.2, 6, 0.02});
             return b;
         }},
        {"gnoll roar",
         [] {
             Buffer b = Death(180, Wave::Saw, 1.1, 7, 72);
             AddNoise(b, 0, {1.0, 0.5, 1800, 300, 0.05, 2, 120, 73});
             return b;
         }},
        {"orc war cry",
         [] {
             Buffer b = Death(140, Wave::Square, 1.4, 5, 74);
             AddNoise(b, 0.1, {1.2, 0.45, 1400, 250, 0.08, 2, 90, 75});
             return b;
         }},
        {"axe throw", [] { return Whoosh(2500, 600, 0.35, 76); }},
        {"orc strike",
         [] {
             Buffer b = Thud(90, 0.3, 77);
             AddNoise(b, 0, {0.15, 0.5, 3000, 500, 0.001, 3, 200, 78});
             return b;
         }},
        {"shadow archer",
         [] {
             Buffer b = Whoosh(4000, 300, 0.5, 59);
             AddTone(b, 0, {260, 110, 0.45, 0.35, Wave::Saw, 0.01, 1.5, 4, 0.02});
             return b;
         }},
        {"sand warior die",
         [] {
             Buffer b = Death(280, Wave::Triangle, 0.45, 5, 60);
             AddNoise(b, 0.2, {0.3, 0.3, 3000, 1200, 0.05, 1.5, 600, 61});
             return b;
         }},
        {"lizard_rider die",
         [] {
             Buffer b = Death(520, Wave::Saw, 0.35, 12, 62);
             AddNoise(b, 0.1, {0.25, 0.4, 900, 200, 0.002, 3, 0, 63});
             return b;
         }},
        {"Goblin die", [] { return Death(560, Wave::Square, 0.3, 10, 64); }},
        {"Orc die", [] { return Death(200, Wave::Square, 0.5, 4, 65); }},
        {"orc rider die",
         [] {
             Buffer b = Death(230, Wave::Saw, 0.5, 5, 66);
             // Three soft hits at 0.1, 0.2 and 0.3 s beneath the cry, each with a seed of its own.
             for (int i = 0; i < 3; ++i)
                 AddNoise(b, 0.1 + 0.1 * i, {0.08, 0.5, 900, 200, 0.002, 3, 40, static_cast<std::uint32_t>(67 + i)});
             return b;
         }},
        {"Giant bat die", [] { return Death(1600, Wave::Pulse25, 0.35, 22, 70); }},
    };
    return recipes;
}

// ---- music -----------------------------------------------------------------

struct Song {
    // The length of the loop follows from this and `bars`: bars times 4 beats times 60 / bpm
    // seconds.
    double bpm;
    int bars;                                  // of four beats
    // Render goes round this list and the chord tones when there are more bars than entries, so a
    // repeated progression is written once.
    std::vector<int> chordRoots;               // one per bar
    std::vector<std::vector<int>> chordTones;  // one per bar (midi)
    // Should have 8 entries for each bar. Render goes round a shorter list and never reaches the
    // end of a longer one.
    std::vector<int> melody;                   // one midi note per eighth, 0 rest, -1 hold
    Wave lead;
    bool drive;  // battle: busier drums and bass
};

Buffer Render(const Song& song) {
    // At 120 bpm a beat is 0.5 s and 8 bars are 16 s; at 150 bpm it is 0.4 s and 10 bars are 16 s
    // too.
    const double beat = 60.0 / song.bpm;
    const double eighth = beat / 2;
    // The wrapping buffer makes the loop seamless: a note or drum that rings past the last bar is
    // added to the first.
    Buffer b(song.bars * 4 * beat, true);
    // Bass: root on every beat (battle: every eighth, octave jumps).
    for (int bar = 0; bar < song.bars; ++bar) {
        const int root = song.chordRoots[static_cast<size_t>(bar) % song.chordRoots.size()];
        const int steps = song.drive ? 8 : 4;
        for (int i = 0; i < steps; ++i) {
            const double at = bar * 4 * beat + i * (4 * beat / steps);
            // In a battle the odd eighths are an octave up: root 45 alternates with 57. Otherwise
            // each step plays the root.
            const int n = root + ((song.drive && i % 2) ? 12 : 0);
            // Sounds for 90% of its step, so that repeated notes stay apart instead of running
            // together.
            AddTone(b, at, {Note(n), Note(n), 4 * beat / steps * 0.9, 0.35, Wave::Triangle, 0.003, 0.6});
        }
        // Chord pad on each half bar, soft.
        const auto& tones = song.chordTones[static_cast<size_t>(bar) % song.chordTones.size()];
        // The chord is struck twice a bar and lasts almost two beats each time. It is softer under
        // the busier battle drums.
        for (int half = 0; half < 2; ++half) {
            for (int n : tones)
                AddTone(b, bar * 4 * beat + half * 2 * beat,
                        {Note(n), Note(n), 2 * beat * 0.95, song.drive ? 0.06 : 0.08, Wave::Pulse25, 0.02, 0.8});
        }
        // Drums.
        for (int i = 0; i < 8; ++i) {
            const double at = bar * 4 * beat + i * eighth;
            // A seed for each eighth of the song, so no two hats use the same noise: bar 0 has 100
            // to 107, bar 1 starts at 108.
            const auto seed = static_cast<std::uint32_t>(bar * 8 + i + 100);
            AddNoise(b, at, {0.04, song.drive ? 0.16 : 0.1, 9000, 6000, 0.001, 3, 5000, seed});  // hat
            // In a battle the kick falls on all four beats, otherwise on the first and third. The
            // snare on the second and fourth is shared by both.
            const bool kick = song.drive ? (i % 2 == 0) : (i == 0 || i == 4);
            if (kick) AddTone(b, at, {150, 45, 0.14, 0.7, Wave::Sine, 0.001, 2.5});
            if (i == 2 || i == 6) AddNoise(b, at, {0.12, 0.35, 5000, 1500, 0.001, 3, 400, seed + 50});  // snare
        }
    }
    // Lead melody in eighths.
    const size_t steps = static_cast<size_t>(song.bars) * 8;
    for (size_t i = 0; i < steps; ++i) {
        const int n = song.melody[i % song.melody.size()];
        // A rest starts no note. Neither does a hold, since its time was already given to the note
        // before it.
        if (n <= 0) continue;
        // Counts the note and the holds after it, up to a full bar, looking round the end of the
        // melody if needed. "72, -1" is 2 eighths, which at 120 bpm lasts 0.46 s after the small
        // gap.
        size_t len = 1;
        while (len < 8 && song.melody[(i + len) % song.melody.size()] == -1) ++len;
        // Vibrato is used just for notes longer than two eighths, as shorter ones are over before
        // a swing is heard.
        AddTone(b, static_cast<double>(i) * eighth,
                {Note(n), Note(n), len * eighth * 0.92, 0.22, song.lead, 0.005, 0.7, 5.0, len > 2 ? 0.004 : 0});
    }
    return b;
}

Song HomeSong() {
    // C major, I-V-vi-IV twice, 120 bpm, 8 bars = 16 s.
    Song s{120, 8, {48, 43, 45, 41}, {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}}, {}, Wave::Square, false};
    // 64 entries for 8 bars of 8 eighths, while the four chords above go round twice. The closing
    // rest gives a breath before the tune starts again.
    s.melody = {
        72, -1, 74, 76, 79, -1, 76, 74, 67, -1, 71, 74, 79, -1, 77, 76, 76, -1, 72, 76, 81, -1,
        79, 76, 77, -1, 76, 74, 72, -1, 69, -1, 72, -1, 74, 76, 79, -1, 84, 83, 79, -1, 74, 76,
        77, -1, 74, -1, 76, 77, 79, 81, 84, -1, 81, 79, 77, -1, 76, 74, 72, -1, -1, 0,
    };
    return s;
}

Song BattleSong() {
    // A minor, i-VI-III-VII, 150 bpm, 10 bars = 16 s.
    Song s{150,
           10,
           {45, 41, 48, 43, 45},
           {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}, {57, 60, 64}},
           {},
           Wave::Pulse25,
           true};
    // 80 entries for 10 bars. The five chords go round twice, so melody bars 1 and 6 share a chord
    // and an edit must fit the chord under its bar.
    s.melody = {
        69, 0,  69, 72, 76, -1, 74, 72, 77, -1, 76, 74, 72, -1, 69, 0,  67, 0,  67, 71, 72, -1, 74, 76, 74, -1, 71,
        67, 74, -1, 71, 0,  69, 72, 76, 81, 79, -1, 76, 72, 77, 76, 74, 72, 71, -1, 69, -1, 76, 0,  76, 79, 81, -1,
        79, 76, 74, -1, 72, 71, 69, -1, -1, 0,  81, -1, 79, 76, 77, -1, 76, 74, 76, -1, 72, 71, 69, -1, 68, 0,
    };
    return s;
}

// Scales, encodes and stores one sound. On failure it returns false with the reason in `error`,
// and the caller prints it.
bool WriteSound(const std::filesystem::path& path, const Buffer& b, std::string& error) {
    return engine::WriteFileAtomically(path, engine::WavFile::Encode(Finish(b)), 0644, error);
}

}  // namespace

// Lists what RunSynth writes, without folder root or ending. The two songs are not in the recipe
// map and are added by hand, so a new song has to be entered both here and in RunSynth.
std::vector<std::string> SynthSoundNames() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : Recipes()) names.push_back(name);
    names.push_back("music/home");
    names.push_back("music/battle");
    return names;
}

// Returns 2 for bad arguments, 1 when a folder or file cannot be written, and 0 otherwise.
// Existing sounds of the same name are replaced.
int RunSynth(const std::vector<std::string_view>& args) {
    std::filesystem::path out = std::filesystem::path(QUORVEL_DEFAULT_ASSET_ROOT) / "audio";
    engine::ArgumentReader in({args.begin(), args.end()});
    while (in.Next()) {
        if (in.Is("--out")) {
            if (auto v = in.Value()) out = *v;
        } else if (in.Is("--list")) {
            // Ends the run at once, so listing the names makes no folder and no sound.
            for (const std::string& name : SynthSoundNames()) std::printf("%s\n", name.c_str());
            return 0;
        } else {
            in.Fail("unknown argument '" + in.Current() + "'");
        }
    }
    if (in.failed()) {
        std::fprintf(stderr, "quorvel-tools synth: %s\nusage: quorvel-tools synth [--out DIR] [--list]\n",
                     in.error().c_str());
        return 2;
    }
    std::error_code ec;
    // Making the music folder makes the output folder above it as well, which the sounds of the
    // recipe map need. A folder that already exists is no error.
    std::filesystem::create_directories(out / "music", ec);
    if (ec) {
        std::fprintf(stderr, "quorvel-tools synth: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    std::string error;
    for (const auto& [name, recipe] : Recipes()) {
        // Stops at the first sound that cannot be written. Those written before it stay, and a new
        // run makes the same bytes again.
        if (!WriteSound(out / (name + ".wav"), recipe(), error)) {
            std::fprintf(stderr, "quorvel-tools synth: %s\n", error.c_str());
            return 1;
        }
    }
    // The songs are rendered one after the other, and the second is not made when the first could
    // not be written.
    if (!WriteSound(out / "music" / "home.wav", Render(HomeSong()), error) ||
        !WriteSound(out / "music" / "battle.wav", Render(BattleSong()), error)) {
        std::fprintf(stderr, "quorvel-tools synth: %s\n", error.c_str());
        return 1;
    }
    std::printf("%zu sounds and 2 music loops written to %s\n", Recipes().size(), out.string().c_str());
    return 0;
}
