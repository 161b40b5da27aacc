/*
 * Draws a whole texture as one quad over the widget's rectangle; a texture set by code takes
 * precedence over the path.
 */
#include "engine/ui/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

QUILL_REGISTER_COMPONENT(Texture)

void Texture::SetPath(std::string path)
{
    if (path != m_Path) {
        m_Path = std::move(path);
        MarkChanged();
    }
}

void Texture::SetTexture(SDL_Texture* texture)
{
    m_CodeTexture = texture;
    // Not compared with the old pointer, because the same texture may hold new pixels.
    MarkChanged();
}

void Texture::Fill(DrawContext& context)
{
    SDL_Texture* texture = m_CodeTexture;
    if (!texture && !m_Path.empty()) {
        texture = context.Textures() ? context.Textures()->Get(m_Path) : nullptr;
        if (!texture)
            return;
    }
    AddQuad(context, LocalRect(), texture, {});
}

}
