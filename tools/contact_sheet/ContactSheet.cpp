/*
 * Builds the sheet in two stages: pictures are first scaled and given a place, and only Save draws
 * them on one surface, because the height is not known earlier. Section opens a titled block and
 * sets the cell size, so it has to come before the first Add. Add takes a place from NextCell and
 * stores its scaled copy in m_Placed. These steps share the cursor m_X, m_Y and m_RowBottom, which
 * never moves back up.
 */
#include "ContactSheet.h"
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>

namespace sheet {

namespace {
constexpr int kMargin = 16;
constexpr int kGap = 10;
constexpr int kLabelHeight = 20;
constexpr int kTitleHeight = 34;
const SDL_Color kInk { 0xF0, 0xEC, 0xE2, 0xFF };
const SDL_Color kDim { 0xB8, 0xB2, 0xA6, 0xFF };
constexpr uint32_t kBackground = 0xFF2E3A59;   // the art's dusk blue
}

ContactSheet::ContactSheet(int width, const std::filesystem::path& font)
    : m_Width(width)
{
    m_Font = TTF_OpenFont(font.string().c_str(), 13);
    m_TitleFont = TTF_OpenFont(font.string().c_str(), 20);
    if (m_TitleFont)
        TTF_SetFontStyle(m_TitleFont, TTF_STYLE_BOLD);
    if (!m_Font || !m_TitleFont)
        std::fprintf(stderr, "contact_sheet: cannot open the font %s: %s\n", font.string().c_str(), TTF_GetError());
    m_Y = kMargin;
    m_RowBottom = kMargin;
}

ContactSheet::~ContactSheet()
{
    for (auto& placed : m_Placed)
        SDL_FreeSurface(placed.Picture);
    if (m_Font)
        TTF_CloseFont(m_Font);
    if (m_TitleFont)
        TTF_CloseFont(m_TitleFont);
}

SDL_Surface* ContactSheet::Text(const std::string& text, SDL_Color color, bool bold) const
{
    TTF_Font* font = bold ? m_TitleFont : m_Font;
    // Without a font or a text the result is null and the callers place nothing, so a sheet
    // without its font still gets its pictures.
    return font && !text.empty() ? TTF_RenderUTF8_Blended(font, text.c_str(), color) : nullptr;
}

void ContactSheet::Section(const std::string& title, int cellWidth, int cellHeight)
{
    m_Y = m_RowBottom + (m_Placed.empty() ? 0 : kGap * 2);
    if (SDL_Surface* text = Text(title, kInk, true))
        m_Placed.push_back({ text, { kMargin, m_Y, text->w, text->h } });
    m_Y += kTitleHeight;
    m_X = kMargin;
    m_CellWidth = cellWidth;
    m_CellHeight = cellHeight;
    m_RowBottom = m_Y;
}

SDL_Rect ContactSheet::NextCell()
{
    // On a sheet 1680 wide, cells of 110 start at 16, 136 and so on; the 14th would end at 1686,
    // past the limit of 1664, so it begins a new row.
    if (m_X + m_CellWidth > m_Width - kMargin) {
        m_X = kMargin;
        m_Y = m_RowBottom + kGap;
    }
    SDL_Rect cell { m_X, m_Y, m_CellWidth, m_CellHeight };
    m_X += m_CellWidth + kGap;
    m_RowBottom = std::max(m_RowBottom, m_Y + m_CellHeight + kLabelHeight);
    return cell;
}

void ContactSheet::Add(SDL_Surface* picture, const std::string& label, bool checker)
{
    SDL_Rect cell = NextCell();
    const double scale = std::min(double(cell.w) / picture->w, double(cell.h) / picture->h);
    // A 400x200 picture in a 200x200 cell has scale 0.5 and becomes 200x100; the minimum of 1
    // keeps a very thin picture from losing its width or height.
    const int w = std::max(1, int(picture->w * scale)), h = std::max(1, int(picture->h * scale));
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (checker) {
        for (int y = 0; y < h; y += 8)
            for (int x = 0; x < w; x += 8) {
                SDL_Rect square { x, y, 8, 8 };
                SDL_FillRect(small, &square, ((x + y) / 8) % 2 ? 0xFF8A8A8A : 0xFF5A5A5A);
            }
    }
    SDL_Surface* source = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    // The mode is set on the converted copy, so the caller's picture stays as it was. Without the
    // checkerboard the alpha is copied too and takes effect in Save.
    SDL_SetSurfaceBlendMode(source, checker ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_Rect target { 0, 0, w, h };
    SDL_BlitScaled(source, nullptr, small, &target);
    SDL_FreeSurface(source);
    m_Placed.push_back({ small, { cell.x + (cell.w - w) / 2, cell.y + (cell.h - h) / 2, w, h } });
    if (SDL_Surface* text = Text(label, kDim, false))
        m_Placed.push_back({ text, { cell.x, cell.y + cell.h + 2, std::min(text->w, cell.w), text->h } });
}

void ContactSheet::AddMissing(const std::string& label)
{
    SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(box, nullptr, 0xFFB0306A);
    Add(box, label + " (missing)");
    SDL_FreeSurface(box);
}

bool ContactSheet::Save(const std::filesystem::path& file) const
{
    const int height = m_RowBottom + kMargin;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, m_Width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(out, nullptr, kBackground);
    for (const auto& placed : m_Placed) {
        // A copy, because SDL writes the clipped rectangle back into the target. The source below
        // is cut to the placed size, so a label wider than its cell is cropped, not squeezed.
        SDL_Rect target = placed.Rect;
        SDL_Rect source { 0, 0, target.w, target.h };
        SDL_SetSurfaceBlendMode(placed.Picture, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(placed.Picture, &source, out, &target);
    }
    std::filesystem::create_directories(file.parent_path());
    const bool saved = IMG_SavePNG(out, file.string().c_str()) == 0;
    if (!saved)
        std::fprintf(stderr, "contact_sheet: cannot write %s: %s\n", file.string().c_str(), IMG_GetError());
    SDL_FreeSurface(out);
    return saved;
}

}
