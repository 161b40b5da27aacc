#pragma once
// A contact sheet: one picture with small, labelled copies of many pictures, in titled sections, so
// the whole art of the game can be judged at a glance.
#include <SDL.h>
#include <SDL_ttf.h>
#include <filesystem>
#include <string>
#include <vector>

namespace sheet {

class ContactSheet {
public:
    /// `width`: of the sheet in pixels; `font`: a TrueType file for the labels.
    ContactSheet(int width, const std::filesystem::path& font);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    /// Starts a new row of cells of this size under a title.
    void Section(const std::string& title, int cellWidth, int cellHeight);
    /// Adds one picture (owned by the caller) fitted into the next cell, with its label; `checker`
    /// shows a checkerboard behind it, so transparency can be seen.
    void Add(SDL_Surface* picture, const std::string& label, bool checker = false);
    /// A cell saying that a picture could not be read.
    void AddMissing(const std::string& label);

    /// Writes the sheet as PNG; false with an error on stderr when it cannot.
    bool Save(const std::filesystem::path& file) const;

private:
    struct Placed {
        SDL_Surface* Picture;   // owned
        SDL_Rect Rect;
    };
    SDL_Surface* Text(const std::string& text, SDL_Color color, bool bold) const;
    SDL_Rect NextCell();

    int m_Width;
    TTF_Font* m_Font { nullptr };
    TTF_Font* m_TitleFont { nullptr };
    std::vector<Placed> m_Placed;
    int m_CellWidth { 0 }, m_CellHeight { 0 };
    int m_X { 0 }, m_Y { 0 }, m_RowBottom { 0 };
};

}
