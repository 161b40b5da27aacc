#pragma once
// Inline markup of label text: the tags that colour and style parts of a line.
//   [RRGGBB] [RRGGBBAA]  push a colour (hex digits, either case)     [-]  pop the last pushed colour
//   [b] [i] [u] [s]      bold, italic, underline, strikethrough      [/b] [/i] [/u] [/s] end them
//   [c]                  tag colours are used as they are, not multiplied by the label's colour
//                        (only the label's alpha still applies)       [/c] ends it
// Anything else in brackets ("[hello]", "[12345]", "[") is text. A [-] with no colour pushed does
// nothing, and so does a closing tag whose style is not on. Styles do not nest by count: [b][b]x[/b]
// ends bold.
#include "engine/core/Math.h"
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How one stretch of text is drawn.
struct TextStyle {
    bool Bold { false };
    bool Italic { false };
    bool Underline { false };
    bool Strikethrough { false };
    bool IgnoreTint { false };   ///< [c]: the colour is final, the label's colour does not multiply it
    bool HasColor { false };     ///< false: the label's own colour
    Color Tag;                   ///< the innermost pushed colour, when HasColor
    bool operator==(const TextStyle&) const = default;
};

/// A stretch of plain text (tags removed) in one style.
struct StyledRun {
    std::string Text;
    TextStyle Style;
    bool operator==(const StyledRun&) const = default;
};

/// Splits marked-up text into runs of one style each, in order. Adjacent text of the same style is one
/// run; empty runs are dropped.
std::vector<StyledRun> ParseMarkup(std::string_view text);

/// The text without its tags (what the player reads), e.g. for measuring, searching or logging.
std::string StripMarkup(std::string_view text);

}
