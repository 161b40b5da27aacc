#pragma once
// The player's-eye checks: what a player sees on a screen as drawn, not what the code meant. Each
// check walks the scene as it stands and returns its findings (screen, size, language, node path, what
// is wrong); the tests print them all and fail on any.
//  - Controls: every active button and field of the layers in front, not clipped away by its scroll
//    view, is the front-most collider at its own centre (a touch there reaches it, through the UI
//    event system's own pick) and lies inside the screen and its safe area.
//  - Labels: no text is cut off or runs outside its box unless its template declares it may
//    (engine::TextOverflow ResizeHeight or Free); no label shows a code point without a glyph.
//  - Texts: no text code is shown as its number, no label shows the English text in another
//    language, no log line holds a text of a non-English column of a text table.
//  - Covers: a widget whose template declares it covers the screen (engine::ScreenCover) covers it.
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
class Scene;
class UIEventSystem;
}

namespace eyecheck {

/// Where a check looked: a screen (state) name, the screen size and the game's language.
struct Where {
    std::string Screen;
    int Width { 0 }, Height { 0 };
    std::string Language;
    std::string SizeName() const { return std::to_string(Width) + "x" + std::to_string(Height); }
};

struct Finding {
    Where At;
    std::string Path;   ///< the node's path from the scene root
    std::string What;
};
std::ostream& operator<<(std::ostream& os, const Finding& f);

/// The shipped tables of texts by language column (the local and the bundle text table, the lobby's
/// lines), read once per process.
class TextTables {
public:
    static const TextTables& Shipped();
    /// Whether `code` is a code of either text table.
    bool HasCode(int code) const { return m_Codes.count(code) != 0; }
    /// Whether `text` is the English text of a code whose `column` text differs from it (a text that
    /// the game in that language must not show).
    bool IsEnglishOnly(const std::string& text, const std::string& column) const;
    /// The texts of non-English columns that differ from their English text and could not appear in
    /// a log line by chance (non-ASCII, or long).
    const std::vector<std::string>& TranslatedTexts() const { return m_Translated; }

private:
    TextTables();
    std::set<int> m_Codes;
    std::map<std::string, std::vector<std::map<std::string, std::string>>> m_ByEnglish;
    std::vector<std::string> m_Translated;
};

/// What the checks look at: the scene, its screen size in pixels and the layers counted as in front.
struct View {
    engine::Scene* Scene { nullptr };
    engine::UIEventSystem* Events { nullptr };
    int Width { 0 }, Height { 0 };
    /// Controls of layers (game::SLayer) whose Depth is below this are behind the screen checked.
    int FrontDepth { 0 };
    /// Screen pixels kept clear at the top and the bottom (a notch, the system bars).
    float SafeTop { 0 }, SafeBottom { 0 };
};

/// The path of a node from its scene's root ("UIMail/Board/Close").
std::string PathOf(const engine::Node* node);

/// The depth of the front-most layer that takes touches anywhere on the screen (a popup's dim, which
/// puts everything behind it out of reach); 0 when none does.
int DimmingLayerDepth(const View& view);

void CheckControls(const View& view, const Where& where, std::vector<Finding>& out);
void CheckLabels(const View& view, const Where& where, std::vector<Finding>& out);
/// `column`: the text tables' column of the language shown ("GERMAN").
void CheckTexts(const View& view, const Where& where, const std::string& column, std::vector<Finding>& out);
void CheckCovers(const View& view, const Where& where, std::vector<Finding>& out);
void CheckLog(const std::vector<engine::LogEntry>& log, const Where& where, std::vector<Finding>& out);

/// All of the above.
std::vector<Finding> CheckAll(const View& view, const Where& where, const std::string& column, const std::vector<engine::LogEntry>& log);

}
