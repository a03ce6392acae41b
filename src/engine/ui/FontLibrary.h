#pragma once
// The UI's font families and the fallback chain behind them.
//
// A label names a family ("League Spartan" for titles and numbers, "Noto Sans"
// for body text); each character is drawn with the first font of the chain
//   the family, Noto Sans, Noto Sans CJK, Noto Sans Thai, DejaVu Sans
// that has a glyph for it. Families are font files (regular and bold); a
// family whose files are missing is left out of every chain.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

inline constexpr const char* kDisplayFont = "League Spartan";
inline constexpr const char* kBodyFont = "Noto Sans";

// One font of a chain: a file, and whether bold must be synthesised from it.
struct FontFace {
    std::string file;
    bool synthBold = false;
    bool operator==(const FontFace&) const = default;
};

class FontLibrary {
public:
    // With the system's fonts registered.
    static FontLibrary& Shared();

    // Registers (or replaces) a family by its files; an empty bold file makes
    // bold synthesised from the regular face.
    void Register(const std::string& family, const std::string& regularFile, const std::string& boldFile = "");
    bool Has(const std::string& family) const;
    // The font file for a family and weight ("" when unknown).
    std::string File(const std::string& family, bool bold) const;
    // Whether bold comes from a real bold face.
    bool HasBoldFace(const std::string& family) const;

    // Family names tried after the label's own, in order.
    std::vector<std::string> fallbacks;

    // The font files to try for a family and weight, most wanted first; the
    // family itself first when known, then the fallbacks. Never empty: with no
    // font files at all it holds one empty name (the backend's default font).
    std::vector<FontFace> Chain(const std::string& family, bool bold) const;

    // A number that changes whenever a family is registered or replaced
    // (text measured before may measure differently after).
    uint64_t generation() const { return generation_; }

private:
    FontLibrary();
    struct Faces {
        std::string regular, bold;
    };
    std::unordered_map<std::string, Faces> families_;
    uint64_t generation_ = 0;
};

}  // namespace engine::ui
