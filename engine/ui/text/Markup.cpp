/*
 * Turns bracket tags into text styles. WalkMarkup scans for '[', lets ReadTag decide whether a tag
 * starts there, and hands each plain stretch to a callback with the style in force. ParseMarkup
 * collects the stretches into runs and StripMarkup joins them without the styles, so both agree on
 * what counts as a tag.
 */
#include "engine/ui/text/Markup.h"
#include "engine/core/MathJson.h"
#include <cctype>

namespace engine {

namespace {

/// What one bracketed tag does; None when the brackets hold ordinary text.
enum class TagKind { None, PushColor, PopColor, Bold, Italic, Underline, Strike, IgnoreTint };

struct Tag {
    TagKind Kind { TagKind::None };
    bool Closing { false };
    Color Value;
    size_t Length { 0 };   ///< bytes including the brackets
};

bool IsHexColorBody(std::string_view body)
{
    if (body.size() != 6 && body.size() != 8)
        return false;
    for (char ch : body)
        if (!std::isxdigit(static_cast<unsigned char>(ch)))
            return false;
    return true;
}

/// Reads the tag starting at text[0] == '['.
Tag ReadTag(std::string_view text)
{
    // The longest tag, eight hex digits in brackets, has its ']' at index 9.
    size_t close = text.find(']');
    // Tags are short; a far bracket means the '[' is ordinary text.
    if (close == std::string_view::npos || close > 9)
        return {};
    std::string_view body = text.substr(1, close - 1);
    Tag tag;
    tag.Length = close + 1;
    if (body == "-") {
        tag.Kind = TagKind::PopColor;
        return tag;
    }
    if (IsHexColorBody(body) && ParseHexColor(body, tag.Value)) {
        tag.Kind = TagKind::PushColor;
        return tag;
    }
    if (!body.empty() && body.front() == '/') {
        tag.Closing = true;
        body.remove_prefix(1);
    }
    // "[]" and "[/]" have an empty body and stop here, before front() is read.
    if (body.size() != 1)
        return {};
    switch (body.front()) {
    case 'b': tag.Kind = TagKind::Bold; break;
    case 'i': tag.Kind = TagKind::Italic; break;
    case 'u': tag.Kind = TagKind::Underline; break;
    case 's': tag.Kind = TagKind::Strike; break;
    case 'c': tag.Kind = TagKind::IgnoreTint; break;
    default: return {};
    }
    return tag;
}

/// Walks the text and reports plain stretches and style changes; the one parser behind both entry points.
template<class OnText> void WalkMarkup(std::string_view text, OnText&& onText)
{
    TextStyle style;
    std::vector<Color> colors;
    size_t plainStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '[') {
            ++i;
            continue;
        }
        Tag tag = ReadTag(text.substr(i));
        if (tag.Kind == TagKind::None) {
            // Moves one byte, not past the ']': in "[[b]x" the first '[' stays text and the "[b]"
            // behind it is still found.
            ++i;
            continue;
        }
        // The stretch before the tag belongs to the old style, so it is reported before the switch
        // changes anything. It is empty between adjacent tags.
        onText(text.substr(plainStart, i - plainStart), style);
        i += tag.Length;
        plainStart = i;
        bool on = !tag.Closing;
        switch (tag.Kind) {
        case TagKind::PushColor: colors.push_back(tag.Value); break;
        case TagKind::PopColor:
            if (!colors.empty())
                colors.pop_back();
            break;
        case TagKind::Bold: style.Bold = on; break;
        case TagKind::Italic: style.Italic = on; break;
        case TagKind::Underline: style.Underline = on; break;
        case TagKind::Strike: style.Strikethrough = on; break;
        case TagKind::IgnoreTint: style.IgnoreTint = on; break;
        case TagKind::None: break;
        }
        // The top of the stack wins: in "[FF0000]a[00FF00]b[-]c", a is red, b green and c red
        // again. Resetting Tag on an empty stack keeps uncoloured styles equal, which merging runs
        // depends on.
        style.HasColor = !colors.empty();
        style.Tag = colors.empty() ? Color {} : colors.back();
    }
    // Tags still open at the end apply to this last stretch.
    onText(text.substr(plainStart), style);
}

}

std::vector<StyledRun> ParseMarkup(std::string_view text)
{
    std::vector<StyledRun> runs;
    WalkMarkup(text, [&](std::string_view plain, const TextStyle& style) {
        if (plain.empty())
            return;
        // "a[b][/b]c" reports "a", "" and "c"; the empty stretch is dropped and "c" joins "a" in
        // one run.
        if (!runs.empty() && runs.back().Style == style)
            runs.back().Text += plain;
        else
            runs.push_back({ std::string(plain), style });
    });
    return runs;
}

std::string StripMarkup(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    WalkMarkup(text, [&](std::string_view part, const TextStyle&) { plain += part; });
    return plain;
}

}
