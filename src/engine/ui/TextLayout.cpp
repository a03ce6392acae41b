/*
 * Turns rich text into runs at fixed positions, in canvas pixels with y down. Build works in four
 * passes: it cuts the spans into tokens of one font each, measures them, fills lines up to the box
 * width, then aligns the lines and joins neighbouring words into runs. Lines hold indexes into the
 * token list, so wrapping can split a token without copying the rest. Beside the runs, the result
 * reports the total height, whether the text fits and whether a word had to be split, which best
 * fit relies on.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/ui/FontLibrary.h"

namespace engine::ui {

// Gives each code point with the byte offset where it starts. Malformed input becomes U+FFFD and
// uses up at least one byte, so the loop always ends.
std::vector<std::pair<char32_t, size_t>> DecodeUtf8(std::string_view s) {
    std::vector<std::pair<char32_t, size_t>> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = 0xFFFD;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            len = 1;
        } else {
            // The lead byte keeps its payload bits and each following byte adds six: E2 82 AC
            // gives 2, then 0x82, then 0x20AC, the euro sign.
            cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
            for (int k = 1; k < len; ++k) {
                const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
                if ((cc & 0xC0) != 0x80) {
                    cp = 0xFFFD;
                    // Only the bytes before the bad one are used up, so that byte is decoded
                    // afresh: E2 41 42 gives U+FFFD, A, B.
                    len = k;
                    break;
                }
                cp = (cp << 6) | (cc & 0x3F);
            }
        }
        out.emplace_back(cp, i);
        i += static_cast<size_t>(len);
    }
    return out;
}

namespace {

// The no-break space U+00A0 is left out, so it counts as part of a word and no line breaks at it.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters a line may break before and after (scripts written without spaces).
bool IsBreakAnywhere(char32_t c) {
    // Thai, the CJK blocks from radicals to unified ideographs, Hangul syllables, compatibility
    // ideographs, and the half and full width forms.
    return (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Thai marks that sit on the previous character: never break before them.
bool IsThaiMark(char32_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

enum class TokKind { Word, Space, Newline, Sprite };

// The smallest piece that wrapping moves. Text in a token has one font and colour, so a word with
// a colour change inside is several tokens, held together by `glue`.
struct Token {
    TokKind kind = TokKind::Word;
    std::string text;
    FontSpec font;
    Color color;
    bool sup = false;
    bool glue = false;  // no break allowed before it
    int sprite = -1;
    float px = 0;  // the span's pixel size (before superscript shrinking)
    float width = 0;
    float ascent = 0, descent = 0, lineHeight = 0;
};

// Remembers font metrics for the length of one Build, since many tokens share a font. The key
// holds the file, size and synthetic bold, which is what the specs made here differ in.
struct Metrics {
    std::map<std::string, FontMetrics> cache;
    FontMetrics Get(RenderBackend& b, const FontSpec& f) {
        std::string key = f.family + "|" + std::to_string(f.size) + (f.bold ? "b" : "");
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
        return cache[key] = b.GetFontMetrics(f);
    }
};

}  // namespace

TextLayoutResult TextLayout::Build(RenderBackend& backend, std::string_view text, const TextSettings& st,
                                   float sizeFactor) {
    TextLayoutResult result;
    const float scale = st.scale > 0 ? st.scale : 1;
    RichStyle base{st.color, st.fontSize, st.bold};
    const std::vector<RichSpan> spans = ParseRichText(text, base, st.richText);
    FontLibrary& lib = FontLibrary::Shared();
    Metrics metrics;

    // 1. Tokens: words, spaces, line breaks and sprites, each in one font.
    std::vector<Token> tokens;
    for (const RichSpan& span : spans) {
        // With a span of 36, a factor of 0.5 and a scale of 2 this is 36 pixels. The lower limit
        // of 1 keeps tiny text from asking for a font of size 0.
        const float px = std::max(1.0f, span.size * sizeFactor * scale);
        const float drawPx = span.sup ? std::max(1.0f, px * 0.6f) : px;
        const int size = static_cast<int>(std::lround(drawPx));
        if (span.sprite >= 0) {
            Token t;
            t.kind = TokKind::Sprite;
            t.sprite = span.sprite;
            t.color = span.color;
            t.px = px;
            // A sprite directly after a word stays on its line; after a space it may start a new
            // one.
            t.glue = !tokens.empty() && tokens.back().kind == TokKind::Word;
            tokens.push_back(std::move(t));
            continue;
        }
        const std::vector<FontFace> chain = lib.Chain(st.family, span.bold);
        auto specFor = [&](size_t face) { return FontSpec{chain[face].file, size, chain[face].synthBold}; };
        size_t currentFace = 0;
        bool firstInSpan = true;
        for (auto [cp, at] : DecodeUtf8(span.text)) {
            (void)at;
            TokKind kind = cp == '\n' ? TokKind::Newline : IsSpace(cp) ? TokKind::Space : TokKind::Word;
            if (cp == '\r') continue;
            // Spaces and line breaks stay in the face in use, so a space between two words of a
            // fallback font doesn't split their run.
            size_t face = currentFace;
            if (kind == TokKind::Word) {
                // The first face in the chain that has the glyph wins; if none has it, the last
                // one is used.
                face = chain.size() - 1;
                for (size_t f = 0; f < chain.size(); ++f)
                    if (backend.HasGlyph(specFor(f), static_cast<uint32_t>(cp))) {
                        face = f;
                        break;
                    }
                // A mark must come from the same face as the letter it sits on, or the two can't
                // be shaped together.
                if (IsThaiMark(cp) && !tokens.empty() && tokens.back().kind == TokKind::Word) face = currentFace;
            }
            const bool breakAny = kind == TokKind::Word && IsBreakAnywhere(cp) && !IsThaiMark(cp);
            Token* last = tokens.empty() ? nullptr : &tokens.back();
            // A new span starts a new token even in the same font, because its colour or size may
            // differ.
            const bool sameStyle = last && !firstInSpan && last->font.family == chain[face].file &&
                                   last->font.bold == chain[face].synthBold;
            const bool extend = last && kind != TokKind::Newline && last->kind == kind && sameStyle && !breakAny;
            bool lastIsBreakAny = false;
            if (last && last->kind == TokKind::Word && !last->text.empty()) {
                auto cps = DecodeUtf8(last->text);
                lastIsBreakAny = IsBreakAnywhere(cps.back().first);
            }
            // Characters that allow a break get a token each, so "ab漢字" becomes "ab", "漢" and "字".
            // A Thai mark is the exception and joins the letter before it.
            if (extend && !(kind == TokKind::Word && lastIsBreakAny && !IsThaiMark(cp))) {
                AppendUtf8(last->text, cp);
            } else {
                Token t;
                t.kind = kind;
                AppendUtf8(t.text, cp);
                t.font = specFor(face);
                t.color = span.color;
                t.sup = span.sup;
                t.px = px;
                // Glue to a word before it unless either side may break.
                t.glue = kind == TokKind::Word && last &&
                         (last->kind == TokKind::Word || last->kind == TokKind::Sprite) && !breakAny && !lastIsBreakAny;
                if (kind == TokKind::Word && IsThaiMark(cp)) t.glue = true;
                tokens.push_back(std::move(t));
            }
            currentFace = face;
            firstInSpan = false;
        }
    }

    // 2. Sizes.
    const int baseSize = static_cast<int>(std::lround(std::max(1.0f, st.fontSize * sizeFactor * scale)));
    const std::vector<FontFace> baseChain = lib.Chain(st.family, st.bold);
    // The base font gives a line its height when it has no measured token, as with empty text or a
    // blank line.
    const FontMetrics baseMetrics = metrics.Get(backend, FontSpec{baseChain[0].file, baseSize, baseChain[0].synthBold});
    for (Token& t : tokens) {
        if (t.kind == TokKind::Sprite) {
            // A sprite of 40 pixels advances 44, which leaves a small gap on both sides, and
            // reaches 8 below the baseline.
            t.width = t.px * 1.1f;
            t.ascent = t.px * 0.85f;
            t.descent = -t.px * 0.2f;
            t.lineHeight = t.px * 1.2f;
            continue;
        }
        const FontMetrics m = metrics.Get(backend, t.font);
        t.ascent = m.ascent;
        t.descent = m.descent;
        t.lineHeight = m.lineHeight;
        if (t.sup) {
            // A raised small run takes the line room of its full size.
            const float lift = t.px * 0.4f;
            // At 40 pixels the lift is 16 and the ascent is at least 36, so the raised text
            // doesn't run into the line above.
            t.ascent = std::max(m.ascent + lift, t.px * 0.9f);
            t.lineHeight = std::max(m.lineHeight, t.px * 1.1f);
        }
        if (t.kind != TokKind::Newline) t.width = backend.MeasureText(t.text, t.font).x;
    }

    // 3. Lines.
    struct Line {
        // Indexes stay valid while a word is split, because that only changes the list at or after
        // the token being placed.
        std::vector<size_t> tokens;
        float width = 0;  // without trailing spaces
        float ascent = 0, descent = 0, height = 0;
    };
    // There is a line from the start, so empty text still has a height and a caret position.
    std::vector<Line> lines(1);
    float penX = 0;
    const float maxW = st.box.x;
    bool wrappedLine = false;
    auto finish = [&](bool wrapped) {
        lines.emplace_back();
        penX = 0;
        wrappedLine = wrapped;
    };
    size_t i = 0;
    while (i < tokens.size()) {
        Token& t = tokens[i];
        if (t.kind == TokKind::Newline) {
            // The break stays on the line it ends, where later passes skip it. After a final break
            // an empty line remains, and the caret goes there.
            lines.back().tokens.push_back(i);
            finish(false);
            ++i;
            continue;
        }
        if (t.kind == TokKind::Space) {
            // Spaces at the start of a wrapped line are dropped.
            if (!(wrappedLine && lines.back().tokens.empty())) {
                lines.back().tokens.push_back(i);
                // A space moves the pen but never wraps by itself, so spaces may hang past the
                // edge; they are not counted in the line's width.
                penX += t.width;
            }
            ++i;
            continue;
        }
        // A word: this token and the glued ones after it.
        size_t j = i + 1;
        // Glued tokens are measured together, so the whole group moves to the next line or stays.
        float w = t.width;
        while (j < tokens.size() && tokens[j].glue) w += tokens[j++].width;
        const bool hasContent = std::any_of(lines.back().tokens.begin(), lines.back().tokens.end(),
                                            [&](size_t k) { return tokens[k].kind != TokKind::Space; });
        // The half pixel absorbs rounding: in a width of 200, a pen at 150 and a word of 50.4
        // still fit. A line with only spaces is not ended, as that would leave a blank line above
        // the word.
        if (st.wrap && maxW > 0 && penX + w > maxW + 0.5f && hasContent) finish(true);
        if (st.wrap && maxW > 0 && w > maxW + 0.5f && j == i + 1 && t.kind == TokKind::Word) {
            // One word longer than the line: break it between characters.
            result.brokeWord = true;
            std::vector<Token> pieces;
            for (auto [cp, at] : DecodeUtf8(t.text)) {
                (void)at;
                Token p = t;
                p.text.clear();
                AppendUtf8(p.text, cp);
                p.width = backend.MeasureText(p.text, p.font).x;
                pieces.push_back(std::move(p));
            }
            // The pieces are copies made before this, because erasing the token ends the use of
            // `t`, which refers into the list.
            tokens.erase(tokens.begin() + static_cast<long>(i));
            for (size_t k = 0; k < pieces.size(); ++k) pieces[k].glue = false;
            tokens.insert(tokens.begin() + static_cast<long>(i), pieces.begin(), pieces.end());
            for (size_t k = 0; k < pieces.size(); ++k) {
                Token& p = tokens[i + k];
                const bool content = std::any_of(lines.back().tokens.begin(), lines.back().tokens.end(),
                                                 [&](size_t q) { return tokens[q].kind != TokKind::Space; });
                // The check for content lets a character wider than the box have a line to itself
                // instead of wrapping again and again.
                if (penX + p.width > maxW + 0.5f && content) finish(true);
                lines.back().tokens.push_back(i + k);
                penX += p.width;
            }
            // The pieces are already placed, so the main loop goes on after them.
            i += pieces.size();
            continue;
        }
        for (size_t k = i; k < j; ++k) {
            lines.back().tokens.push_back(k);
            penX += tokens[k].width;
        }
        i = j;
    }

    // 4. Line metrics and positions.
    float totalH = 0;
    for (Line& line : lines) {
        float w = 0, trailing = 0;
        line.ascent = baseMetrics.ascent;
        line.descent = baseMetrics.descent;
        float lh = baseMetrics.lineHeight;
        bool any = false;
        for (size_t k : line.tokens) {
            const Token& t = tokens[k];
            if (t.kind == TokKind::Newline) continue;
            if (!any) {
                // The first token replaces the base metrics instead of being compared with them,
                // so a line of only small text is lower than a base line.
                line.ascent = t.ascent;
                line.descent = t.descent;
                lh = t.lineHeight;
                any = true;
            }
            line.ascent = std::max(line.ascent, t.ascent);
            line.descent = std::min(line.descent, t.descent);
            lh = std::max(lh, t.lineHeight);
            w += t.width;
            // Any other token resets the count, so only spaces at the end remain: a word of 50 and
            // two spaces of 8 give 66 less 16, a width of 50. Centred and right aligned lines thus
            // ignore them.
            trailing = t.kind == TokKind::Space ? trailing + t.width : 0;
        }
        line.width = w - trailing;
        line.height = lh * st.lineSpacing;
        totalH += line.height;
    }
    // The alignment number is read as a 3 by 3 grid: 5 gives column 2 and row 1, so fx is 1
    // (right) and fy is 0.5 (middle).
    const float fx = static_cast<float>(static_cast<int>(st.alignment) % 3) * 0.5f;
    const float fy = static_cast<float>(static_cast<int>(st.alignment) / 3) * 0.5f;
    // Negative when the text is taller than the box and not top aligned: 140 in a box of 100,
    // centred, starts at -20 and overflows evenly.
    float y = (st.box.y - totalH) * fy;
    result.height = totalH;
    for (size_t li = 0; li < lines.size(); ++li) {
        Line& line = lines[li];
        result.width = std::max(result.width, line.width);
        result.lineWidths.push_back(line.width);
        const bool below = y + line.height > st.box.y + 0.5f;
        if (below) result.fits = false;
        // The first line is kept even when it is too tall, so truncation never empties the label.
        if (st.truncate && below && li > 0) break;
        float x = (st.box.x - line.width) * fx;
        // Extra spacing is shared above and below the glyphs only when lines are spread out.
        // Ascent 30, descent -10 and a height of 60 put the baseline at y + 40; with a spacing of
        // 1 or less it is y + 30.
        const float baseline =
            y + line.ascent + (line.height - (line.ascent - line.descent)) * 0.5f * (st.lineSpacing > 1 ? 1.0f : 0.0f);
        bool chainOpen = false;
        std::string pendingSpaces;
        for (size_t k : line.tokens) {
            const Token& t = tokens[k];
            if (t.kind == TokKind::Newline) continue;
            if (t.kind == TokKind::Space) {
                // Spaces wait until another word joins the run. At the end of a line or before a
                // change of style they are not drawn, but x has moved on all the same.
                if (chainOpen) pendingSpaces += t.text;
                x += t.width;
                continue;
            }
            LaidRun run;
            run.font = t.font;
            run.color = t.color;
            run.sprite = t.sprite;
            run.width = t.width;
            if (t.kind == TokKind::Sprite) {
                run.x = x + t.px * 0.05f;
                run.width = t.px;
                run.height = t.px;
                // The square's top is 0.82 of its size above the baseline, so the rest hangs
                // below, much like a letter's descender.
                run.y = baseline - t.px * 0.82f;
                result.runs.push_back(std::move(run));
                chainOpen = false;
                x += t.width;
                continue;
            }
            run.text = t.text;
            const FontMetrics m = metrics.Get(backend, t.font);
            run.height = m.ascent - m.descent;
            run.y = baseline - m.ascent - (t.sup ? t.px * 0.4f : 0);
            run.x = x;
            if (chainOpen) {
                // Continue the previous run when the style is the same.
                LaidRun& prev = result.runs.back();
                // The height must match too: a superscript of the same font size sits higher and
                // needs a run of its own.
                if (prev.y == run.y && prev.font.family == run.font.family && prev.font.size == run.font.size &&
                    prev.font.bold == run.font.bold && prev.color == run.color) {
                    prev.text += pendingSpaces;
                    prev.text += run.text;
                    // Measured from the run's start to the new word's end, so the held spaces are
                    // included.
                    prev.width = x + run.width - prev.x;
                    pendingSpaces.clear();
                    x += t.width;
                    continue;
                }
            }
            result.runs.push_back(std::move(run));
            chainOpen = true;
            pendingSpaces.clear();
            x += t.width;
        }
        // Overwritten by each line, so the last one laid out counts. x includes spaces at the end,
        // which lets a caret move when a space is typed.
        result.end = {x, y};
        result.endLineHeight = line.height;
        y += line.height;
    }
    if (result.width > st.box.x + 0.5f) result.fits = false;
    return result;
}

}  // namespace engine::ui
