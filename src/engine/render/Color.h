/*
 * Holds a colour as four bytes and converts it to and from hex text and floats. Blending, tinting
 * and float conversion round to the nearest byte, so repeated steps do not drift darker as cutting
 * off would. The default colour is opaque white, which leaves a texture unchanged when used as a
 * tint.
 */
#pragma once
// An 8-bit RGBA colour, straight (not premultiplied) alpha.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color() = default;
    constexpr Color(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // "#RRGGBB" or "#RRGGBBAA", hex digits in either case. Anything else gives nullopt.
    static std::optional<Color> FromHex(std::string_view text) {
        if (text.size() != 7 && text.size() != 9) return std::nullopt;
        if (text[0] != '#') return std::nullopt;
        // Alpha starts at 255, so the short form without alpha digits comes out opaque.
        uint8_t parts[4] = {0, 0, 0, 255};
        // Each round reads one pair of digits after the '#': for "#FF8000", i = 0, 2, 4 gives 255,
        // 128, 0, and i = 6 ends the loop.
        for (size_t i = 0; i + 1 < text.size(); i += 2) {
            int hi = HexDigit(text[i + 1]);
            int lo = HexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            parts[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        return Color{parts[0], parts[1], parts[2], parts[3]};
    }

    // Components in [0, 1], clamped, rounded to the nearest step.
    static Color FromFloats(float r_, float g_, float b_, float a_ = 1.0f) {
        return {ToByte(r_), ToByte(g_), ToByte(b_), ToByte(a_)};
    }

    // Linear blend of every component; t is clamped to [0, 1].
    static Color Lerp(Color from, Color to, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        auto mix = [t](uint8_t x, uint8_t y) {
            // The difference is taken in float because it may be negative: from 200 to 100 at t =
            // 0.25 gives 175.
            return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
        };
        return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
    }

    // "#RRGGBBAA" in upper case.
    std::string ToHex() const {
        static const char digits[] = "0123456789ABCDEF";
        std::string out = "#";
        // The result always carries alpha, so FromHex reads it back to the same colour.
        for (uint8_t v : {r, g, b, a}) {
            out += digits[v >> 4];
            out += digits[v & 15];
        }
        return out;
    }

    constexpr Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }

    // Component-wise product, as a tint modulates a texture.
    constexpr Color Modulate(Color o) const { return {Mul(r, o.r), Mul(g, o.g), Mul(b, o.b), Mul(a, o.a)}; }

    constexpr bool operator==(const Color&) const = default;

private:
    static constexpr int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // Clamping comes first, since a value outside 0 to 255 would wrap in the cast. 0.5 gives
    // 127.5, which rounds to 128.
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
    // Adding 127 rounds to nearest in whole numbers: 128 * 128 gives 16511 / 255 = 64. Multiplying
    // by 255 returns the other value unchanged.
    static constexpr uint8_t Mul(uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); }
};

}  // namespace engine
