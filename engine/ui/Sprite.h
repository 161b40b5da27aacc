#pragma once
// Sprite: a widget showing one sprite of an atlas. The fill amount (0..1) shows the left part only
// (a progress bar); a sliced sprite whose atlas entry has borders keeps its corners unscaled and
// stretches the edges and the centre (9-slice), its pieces meeting on whole screen pixels. A simple
// sprite's fill cuts the picture; a sliced sprite's fill draws all nine pieces over the left part, so
// both ends of a gauge keep their shape.
#include "engine/ui/Widget.h"
#include <string>

namespace engine {

class Atlas;
struct AtlasSprite;

class Sprite : public Widget {
    QUILL_CLASS(Sprite, Widget)
    QUILL_FIELDS(m_Atlas, m_Sprite, m_FillAmount, m_Sliced)
public:
    const std::string& AtlasName() const { return m_Atlas; }
    const std::string& SpriteName() const { return m_Sprite; }
    /// Shows another sprite; a missing atlas or sprite is logged once and draws nothing.
    void SetSprite(std::string atlas, std::string sprite);
    void SetSpriteName(std::string sprite) { SetSprite(m_Atlas, std::move(sprite)); }
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    bool Sliced() const { return m_Sliced; }
    void SetSliced(bool sliced);
    /// Sets the widget to the sprite's size in sheet pixels (one unit per pixel); false if none.
    bool MakePixelPerfect();
    /// The resolved sprite, or null when the atlas or sprite is missing.
    const AtlasSprite* Resolve();

    void Fill(DrawContext& context) override;

private:
    void FillSliced(DrawContext& context, SDL_Texture* sheet, const AtlasSprite& sprite);

    std::string m_Atlas;
    std::string m_Sprite;
    float m_FillAmount { 1 };
    bool m_Sliced { false };

    const Atlas* m_Resolved { nullptr };
    const AtlasSprite* m_ResolvedSprite { nullptr };
    uint32_t m_ResolvedGeneration { 0 };
    std::string m_ResolvedAtlas;
    std::string m_ResolvedName;
};

}
