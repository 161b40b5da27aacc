#pragma once
// Texture: a widget showing a whole picture, either by resource path (loaded through the renderer's
// TextureCache) or an SDL_Texture handed over by code (a video frame). With neither it is a plain
// rectangle of its colour (a backdrop, a dimmer). A path that cannot be loaded draws nothing.
#include "engine/ui/Widget.h"
#include <string>

namespace engine {

class Texture : public Widget {
    QUILL_CLASS(Texture, Widget)
    QUILL_FIELDS(m_Path)
public:
    const std::string& Path() const { return m_Path; }
    void SetPath(std::string path);
    /// Shows a texture the caller owns and keeps alive while it is shown (cleared with null). Call
    /// again after changing its pixels so that the frame is drawn again.
    void SetTexture(SDL_Texture* texture);
    SDL_Texture* CodeTexture() const { return m_CodeTexture; }

    void Fill(DrawContext& context) override;

private:
    std::string m_Path;
    SDL_Texture* m_CodeTexture { nullptr };
};

}
