#include "EyeCheck.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScreenCover.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/Widget.h"
#include "engine/ui/text/FontCache.h"
#include "shell/SLayer.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Record.h"
#include "text/TextInitializer.h"
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <fmt/format.h>
#include <ostream>

namespace eyecheck {

namespace {

/// The front-most camera that draws `node`'s layer (the one the player sees it through).
engine::Camera* CameraOf(const View& view, const engine::Node& node)
{
    engine::Camera* best = nullptr;
    for (engine::Camera* cam : view.Scene->FindComponents<engine::Camera>())
        if (cam->IsActiveAndEnabled() && cam->SeesLayer(node.Layer()) && (!best || cam->Depth() >= best->Depth()))
            best = cam;
    return best;
}

/// The screen box (pixels, y down) of `local`, a rectangle in `node`'s units.
std::optional<engine::Rect> ScreenBox(const View& view, const engine::Node& node, const engine::Rect& local)
{
    engine::Camera* cam = CameraOf(view, node);
    if (!cam)
        return std::nullopt;
    engine::Mat4 m = cam->WorldToScreen(view.Width, view.Height) * node.WorldMatrix();
    auto at = [&](float x, float y) {
        engine::Vec3 p = m.TransformPoint({ x, y, 0 });
        return engine::Vec2 { p.x, p.y };
    };
    engine::Vec2 corners[4] = { at(local.x, local.y + local.h), at(local.x + local.w, local.y + local.h), at(local.x + local.w, local.y),
        at(local.x, local.y) };
    return engine::Rect::Around(corners);
}

/// The part of the screen the node's panels let it show in (the whole screen when none clips).
engine::Rect VisibleArea(const View& view, const engine::Node& node)
{
    engine::Rect screen { 0, 0, float(view.Width), float(view.Height) };
    auto* panel = node.GetComponentInParent<engine::Panel>();
    engine::Camera* cam = CameraOf(view, node);
    engine::Rect clip;
    if (panel && cam && panel->ScreenClip(cam->WorldToScreen(view.Width, view.Height), clip))
        return screen.Intersect(clip);
    return screen;
}

bool Overlaps(const engine::Rect& a, const engine::Rect& b) { return !a.Intersect(b).IsEmpty(); }

/// The layer a node belongs to (the nearest SLayer on it or above), or null.
game::SLayer* LayerOf(const engine::Node& node) { return node.GetComponentInParent<game::SLayer>(); }

template<class F> void ForEachActiveNode(engine::Scene& scene, F&& visit)
{
    std::vector<engine::Node*> stack { &scene.Root() };
    while (!stack.empty()) {
        engine::Node* node = stack.back();
        stack.pop_back();
        if (!node->ActiveSelf())
            continue;
        visit(*node);
        for (size_t i = node->ChildCount(); i-- > 0;)
            stack.push_back(node->Child(i));
    }
}

/// The first node that a touch reaches at one of the points (fx, fy) of `box` (fractions of its width
/// and height) inside the visible area and that `covers` counts as covering; null when none does.
engine::Node* CoveredAt(const View& view, const engine::Rect& box, const engine::Rect& visible, const std::function<bool(engine::Node&)>& covers,
    std::initializer_list<float> xs, std::initializer_list<float> ys);

std::string Describe(const engine::Rect& r) { return fmt::format("({:.0f}, {:.0f}) {:.0f} × {:.0f} px", r.x, r.y, r.w, r.h); }

bool IsUnder(const engine::Node* node, const engine::Node* root)
{
    for (; node; node = node->Parent())
        if (node == root)
            return true;
    return false;
}

engine::Node* CoveredAt(const View& view, const engine::Rect& box, const engine::Rect& visible, const std::function<bool(engine::Node&)>& covers,
    std::initializer_list<float> xs, std::initializer_list<float> ys)
{
    for (float fx : xs)
        for (float fy : ys) {
            engine::Vec2 at { box.x + box.w * fx, box.y + box.h * fy };
            if (!visible.Contains(at))
                continue;
            engine::Node* hit = view.Events->Pick(at);
            if (hit && covers(*hit))
                return hit;
        }
    return nullptr;
}

/// Whether the node or something under it draws a widget (an unseen touch area draws none).
bool ShowsAPicture(const engine::Node& node)
{
    if (auto* widget = node.GetComponent<engine::Widget>(); widget && widget->IsActiveAndEnabled())
        return true;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (node.Child(i)->ActiveSelf() && ShowsAPicture(*node.Child(i)))
            return true;
    return false;
}

/// Whether `node` takes touches anywhere on the screen (a popup's dim, a page's swipe area).
bool Catches(const View& view, const engine::Node& node)
{
    auto* collider = node.GetComponent<engine::BoxCollider>();
    auto box = collider ? ScreenBox(view, node, collider->LocalBox()) : std::nullopt;
    return box && box->x <= 0 && box->y <= 0 && box->x + box->w >= float(view.Width) && box->y + box->h >= float(view.Height);
}

/// Whether `node` is drawn over `label` (the renderer's order: panel depth, then widget depth).
bool DrawnInFront(const engine::Node& node, const engine::Label& label)
{
    auto* panel = node.GetComponentInParent<engine::Panel>();
    auto* own = label.GetPanel();
    const int a = panel ? panel->Depth() : 0, b = own ? own->Depth() : 0;
    if (a != b)
        return a > b;
    auto* widget = node.GetComponent<engine::Widget>();
    return widget && widget->Depth() > label.Depth();
}

/// The screen box of the printed text inside a label's screen box (as Label::Fill places it).
engine::Rect PrintedBox(const engine::Rect& box, engine::Label& label)
{
    const engine::TextLayout& layout = label.Layout();
    const float sx = label.Width() > 0 ? box.w / label.Width() : 1.f, sy = label.Height() > 0 ? box.h / label.Height() : 1.f;
    const float w = std::min(box.w, float(layout.Width()) * sx), h = std::min(box.h, float(layout.Height()) * sy);
    const float x = label.Alignment() == engine::TextAlignment::Center ? box.x + (box.w - w) / 2
        : label.Alignment() == engine::TextAlignment::Right              ? box.x + box.w - w
                                                                         : box.x;
    return { x, box.y + (box.h - h) * (1 - label.Pivot().y), w, h };
}

/// Whether the label's text is drawn at all: it has text and is not faded out.
bool Shows(engine::Label& label)
{
    if (!label.IsActiveAndEnabled() || label.Text().empty())
        return false;
    const engine::Panel* panel = label.GetPanel();
    return label.Alpha() * (panel ? panel->FinalAlpha() : 1.f) > 0.02f;
}

/// Calls `visit(label, node, screen box)` for every label whose text is drawn where it can be seen.
template<class F> void ForEachShownLabel(const View& view, F&& visit)
{
    for (engine::Label* label : view.Scene->FindComponents<engine::Label>()) {
        if (!Shows(*label))
            continue;
        engine::Node& node = *label->GetNode();
        auto box = ScreenBox(view, node, label->LocalRect());
        if (box && Overlaps(*box, VisibleArea(view, node)))
            visit(label, node, &*box);
    }
}

std::string Trimmed(std::string_view s)
{
    size_t b = s.find_first_not_of(" \t\n"), e = s.find_last_not_of(" \t\n");
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

std::string CodePoints(const std::vector<char32_t>& cps)
{
    std::string out;
    for (char32_t c : cps)
        out += fmt::format("{}U+{:04X}", out.empty() ? "" : " ", uint32_t(c));
    return out;
}

}

std::ostream& operator<<(std::ostream& os, const Finding& f)
{
    return os << f.At.Screen << " " << f.At.SizeName() << " " << f.At.Language << " " << f.Path << ": " << f.What;
}

std::string PathOf(const engine::Node* node)
{
    std::string path;
    for (; node && node->Parent(); node = node->Parent())
        path = path.empty() ? node->Name() : node->Name() + "/" + path;
    return path;
}

// ---- the text tables ------------------------------------------------------------------------------

TextTables::TextTables()
{
    // Every table whose rows carry texts by language column: the two text tables and the lobby's lines.
    for (const char* file : { "assets/resources/Scripts/STRING_LOCAL.json", "assets/bundles/scripts/Scripts/STRING_SERVER.json",
             "assets/bundles/scripts/Scripts/LOBBY_SCRIPT.json" }) {
        auto text = engine::ReadWholeFile(std::filesystem::path(QUILLORY_SOURCE_DIR) / file);
        auto json = text ? engine::ParseJson(*text) : std::nullopt;
        if (!json || !json->is_array())
            continue;
        for (const auto& row : *json) {
            if (!row.is_object() || !row.contains("SCRIPT") || !row["SCRIPT"].is_object())
                continue;
            if (row.contains("INDEX") && row["INDEX"].is_number_integer() && std::string_view(file).find("STRING_") != std::string_view::npos)
                m_Codes.insert(row["INDEX"].get<int>());
            std::map<std::string, std::string> columns;
            for (const auto& [key, value] : row["SCRIPT"].items())
                if (value.is_string())
                    columns[key] = value.get<std::string>();
            auto english = columns.find("ENGLISH");
            if (english == columns.end() || english->second.empty())
                continue;
            for (const auto& column : columns) {
                const std::string& translated = column.second;
                if (column.first == "ENGLISH" || translated == english->second || translated.empty())
                    continue;
                bool ascii = std::all_of(translated.begin(), translated.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
                if (!ascii || translated.size() >= 12)
                    m_Translated.push_back(translated);
            }
            m_ByEnglish[Trimmed(english->second)].push_back(std::move(columns));
        }
    }
    std::sort(m_Translated.begin(), m_Translated.end());
    m_Translated.erase(std::unique(m_Translated.begin(), m_Translated.end()), m_Translated.end());
}

const TextTables& TextTables::Shipped()
{
    static const TextTables tables;
    return tables;
}

bool TextTables::IsEnglishOnly(const std::string& text, const std::string& column) const
{
    auto it = m_ByEnglish.find(Trimmed(text));
    if (it == m_ByEnglish.end())
        return false;
    // A text that reads the same in the language (a name, "OK") is no fault.
    return std::any_of(it->second.begin(), it->second.end(), [&](const std::map<std::string, std::string>& columns) {
        auto own = columns.find(column);
        return own != columns.end() && !own->second.empty() && Trimmed(own->second) != it->first;
    });
}

int DimmingLayerDepth(const View& view)
{
    int depth = 0;
    for (engine::BoxCollider* collider : view.Scene->FindComponents<engine::BoxCollider>()) {
        game::SLayer* layer = collider->IsActiveAndEnabled() ? LayerOf(*collider->GetNode()) : nullptr;
        if (layer && layer->Depth > depth && Catches(view, *collider->GetNode()))
            depth = layer->Depth;
    }
    return depth;
}

// ---- the checks ---------------------------------------------------------------------------------

void CheckControls(const View& view, const Where& where, std::vector<Finding>& out)
{
    const engine::Rect screen { 0, 0, float(view.Width), float(view.Height) };
    const engine::Rect safe { 0, view.SafeTop, float(view.Width), float(view.Height) - view.SafeTop - view.SafeBottom };
    ForEachActiveNode(*view.Scene, [&](engine::Node& node) {
        auto* button = node.GetComponent<engine::Button>();
        auto* field = node.GetComponent<engine::InputField>();
        if (!(button && button->IsActiveAndEnabled()) && !(field && field->IsActiveAndEnabled()))
            return;
        game::SLayer* layer = LayerOf(node);
        if (!layer || layer->Depth < view.FrontDepth)
            return;
        const char* kind = field ? "field" : "button";
        auto* collider = node.GetComponent<engine::BoxCollider>();
        if (!collider || !collider->IsActiveAndEnabled()) {
            out.push_back({ where, PathOf(&node), fmt::format("the {} has no collider: a touch never reaches it", kind) });
            return;
        }
        auto box = ScreenBox(view, node, collider->LocalBox());
        if (!box)
            return;
        // Off the page (a lobby page beside the one shown) or scrolled out of its list: not seen.
        engine::Rect visible = VisibleArea(view, node);
        engine::Vec2 centre { box->x + box->w / 2, box->y + box->h / 2 };
        if (!Overlaps(*box, screen) || !visible.Contains(centre))
            return;
        // A catcher of touches anywhere (a popup's dim, a page's swipe area) is meant to outgrow the screen.
        const bool catcher = Catches(view, node);
        if (!catcher && (box->x < -0.5f || box->y < -0.5f || box->x + box->w > screen.w + 0.5f || box->y + box->h > screen.h + 0.5f)) {
            out.push_back({ where, PathOf(&node), fmt::format("the {} runs off the screen: {}", kind, Describe(*box)) });
        } else if (!catcher && (box->y < safe.y - 0.5f || box->y + box->h > safe.y + safe.h + 0.5f)) {
            out.push_back({ where, PathOf(&node), fmt::format("the {} reaches outside the safe area: {}", kind, Describe(*box)) });
        }
        engine::Node* hit = view.Events->Pick(centre);
        if (!hit) {
            out.push_back({ where, PathOf(&node), fmt::format("a touch at the {}'s centre reaches nothing", kind) });
            return;
        }
        if (!IsUnder(hit, &node)) {
            out.push_back({ where, PathOf(&node), fmt::format("the {} is under {}: a touch at its centre reaches that", kind, PathOf(hit)) });
            return;
        }
        // Partly under something: a touch near an edge or a corner reaches the other thing. An unseen
        // touch area (no picture of its own, such as the tap area over a character) may lie under others.
        if (!ShowsAPicture(node))
            return;
        auto other = CoveredAt(
            view, *box, visible, [&](engine::Node& hit) { return !IsUnder(&hit, &node) && !IsUnder(&node, &hit); }, { 0.05f, 0.25f, 0.5f, 0.75f, 0.95f }, { 0.05f, 0.5f, 0.95f });
        if (other)
            out.push_back({ where, PathOf(&node), fmt::format("the {} is partly under {}", kind, PathOf(other)) });
    });
}

void CheckLabels(const View& view, const Where& where, std::vector<Finding>& out)
{
    ForEachShownLabel(view, [&](engine::Label* label, engine::Node& node, const engine::Rect* box) {
        const std::string text = label->Text();
        const engine::TextLayout& layout = label->Layout();
        const engine::TextOverflow mode = label->Overflow();
        const bool mayLeave = mode == engine::TextOverflow::ResizeHeight || mode == engine::TextOverflow::Free;
        if (!mayLeave) {
            if (layout.Truncated())
                out.push_back({ where, PathOf(&node), fmt::format("the text is cut off ({}, {} lines shown): \"{}\"", engine::EnumName(mode), layout.Lines().size(), text) });
            else if (label->Width() >= 1 && layout.Width() > int(std::floor(label->Width())) + 1)
                out.push_back({ where, PathOf(&node), fmt::format("the text is {} px wide in a box of {:.0f}: \"{}\"", layout.Width(), label->Width(), text) });
            else if (layout.Height() > int(std::floor(label->Height())) + 1)
                out.push_back({ where, PathOf(&node), fmt::format("the text is {} px high in a box of {:.0f}: \"{}\"", layout.Height(), label->Height(), text) });
        }
        // The text of a screen in front, under a control drawn over it.
        game::SLayer* layer = LayerOf(node);
        engine::Rect visible = VisibleArea(view, node);
        engine::Vec2 centre { box->x + box->w / 2, box->y + box->h / 2 };
        if (layer && layer->Depth >= view.FrontDepth && visible.Contains(centre) && layer->GetNode()->ActiveInHierarchy()) {
            const engine::Rect printed = PrintedBox(*box, *label);
            // Along the lines of the text to their ends: a word under a close button is cut for the reader.
            auto covers = [&](engine::Node& hit) { return !IsUnder(&node, &hit) && DrawnInFront(hit, *label) && !Catches(view, hit); };
            engine::Node* other = CoveredAt(view, printed, visible, covers, { 0.03f, 0.25f, 0.5f, 0.75f, 0.97f }, { 0.3f, 0.7f });
            if (other)
                out.push_back({ where, PathOf(&node), fmt::format("the text is partly under {}: \"{}\"", PathOf(other), text) });
        }
        if (auto missing = label->MissingGlyphs(); !missing.empty())
            out.push_back({ where, PathOf(&node), fmt::format("drawn without a glyph: {} in \"{}\"", CodePoints(missing), text) });
    });
}

void CheckTexts(const View& view, const Where& where, const std::string& column, std::vector<Finding>& out)
{
    const TextTables& tables = TextTables::Shipped();
    std::map<const engine::Label*, int> ownCodes;
    for (auto* init : view.Scene->FindComponents<game::TextInitializer>())
        ownCodes[init->m_Label.Get()] = init->m_TextCode;
    ForEachShownLabel(view, [&](engine::Label* label, engine::Node& node, const engine::Rect* box) {
        const std::string text = Trimmed(label->Text());
        // A text code shown as its number: the label's own initializer code, or a number that is a
        // code and too large to be a count on these screens.
        bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits && text.size() <= 9) {
            int number = std::stoi(text);
            auto own = ownCodes.find(label);
            if ((own != ownCodes.end() && own->second == number) || (number >= 1000 && tables.HasCode(number)))
                out.push_back({ where, PathOf(&node), fmt::format("shows text code {} as its number", number) });
        }
        if (column != "ENGLISH" && tables.IsEnglishOnly(text, column))
            out.push_back({ where, PathOf(&node), fmt::format("shows the English text \"{}\"", text) });
    });
}

void CheckCovers(const View& view, const Where& where, std::vector<Finding>& out)
{
    for (engine::ScreenCover* cover : view.Scene->FindComponents<engine::ScreenCover>()) {
        engine::Node& node = *cover->GetNode();
        auto* widget = node.GetComponent<engine::Widget>();
        if (!widget || !widget->IsActiveAndEnabled())
            continue;
        auto box = ScreenBox(view, node, widget->LocalRect());
        // A cover of a page beside the one shown is not in sight.
        if (!box || !Overlaps(*box, { 0, 0, float(view.Width), float(view.Height) }))
            continue;
        float left = std::max(0.f, box->x), top = std::max(0.f, box->y);
        float right = std::max(0.f, float(view.Width) - box->x - box->w), bottom = std::max(0.f, float(view.Height) - box->y - box->h);
        if (left > 0.5f || top > 0.5f || right > 0.5f || bottom > 0.5f)
            out.push_back({ where, PathOf(&node),
                fmt::format("declared to cover the screen but leaves bands of {:.0f} / {:.0f} / {:.0f} / {:.0f} px (left, top, right, bottom)", left, top, right, bottom) });
    }
}

void CheckLog(const std::vector<engine::LogEntry>& log, const Where& where, std::vector<Finding>& out)
{
    const auto& translated = TextTables::Shipped().TranslatedTexts();
    for (const engine::LogEntry& entry : log)
        for (const std::string& text : translated)
            if (entry.Message.find(text) != std::string::npos) {
                out.push_back({ where, "(log)", fmt::format("a log line holds the translated text \"{}\": {}", text, entry.Message) });
                break;
            }
}

std::vector<Finding> CheckAll(const View& view, const Where& where, const std::string& column, const std::vector<engine::LogEntry>& log)
{
    std::vector<Finding> out;
    CheckControls(view, where, out);
    CheckLabels(view, where, out);
    CheckTexts(view, where, column, out);
    CheckCovers(view, where, out);
    CheckLog(log, where, out);
    return out;
}

}
