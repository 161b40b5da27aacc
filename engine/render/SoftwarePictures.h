#pragma once
// SoftwarePictures: the pixels of the textures an off-screen (software) renderer draws with its own
// blend loops (Blend.h) instead of SDL's blitters, and the pre-scaled copies of pictures drawn at a
// fixed scale. SDL keeps a texture's pixels out of reach, so a static texture is read back once,
// through a render target, the first time it is drawn; from then on its pixels are taken never to
// change (pictures here are made once and replaced by a new texture, never rewritten). Streaming and
// target textures, whose pixels do change, are left to SDL. Pictures not drawn in a frame are dropped
// at its end, so the memory held is that of one frame's pictures (twice: SDL's copy and this one).
// A texture is known again by an id kept in its user data (the user data of textures drawn by a
// software renderer belongs to it), so a new texture that SDL happens to allocate at the address of a
// destroyed one is never mistaken for it.
#include "engine/render/Blend.h"
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SoftwarePictures {
public:
    explicit SoftwarePictures(SDL_Renderer* renderer)
        : m_Renderer(renderer) { }
    SoftwarePictures(const SoftwarePictures&) = delete;
    SoftwarePictures& operator=(const SoftwarePictures&) = delete;

    /// A texture's pixels as the blend loops read them.
    struct Picture {
        PixelView Pixels;
        bool Translucent { false };   ///< some pixel has alpha below 255
    };

    /// The pixels of `texture`, read on its first draw; false when SDL must draw it (not a static
    /// texture, or it cannot be read). Valid until the next call to EndFrame.
    bool Find(SDL_Texture* texture, Picture& out);
    /// `from` of `texture` (already found this frame) scaled to w × h, once the same scale was asked
    /// for in the frame before too: a picture held at one scale is scaled once, one whose scale
    /// changes every frame (a zoom) is scaled while drawing instead of filling memory. Null meanwhile.
    /// A copy not asked for in a frame is dropped at its end; the view is valid until the next call.
    const PixelView* Scaled(SDL_Texture* texture, const PixelBox& from, int w, int h, bool bilinear);
    /// Ends a drawn frame: pictures that were not drawn in it are dropped.
    void EndFrame();
    size_t Count() const { return m_Records.size(); }

private:
    struct ScaleKey {
        PixelBox From;
        int W { 0 }, H { 0 };
        bool Bilinear { false };
        bool operator==(const ScaleKey&) const = default;
    };
    /// A scale a picture was drawn at (several per picture: the parts of a nine-sliced atlas), with
    /// its copy once it was drawn so two frames running.
    struct Scaling {
        ScaleKey Key;
        uint64_t AskedFrame { 0 };
        std::vector<uint32_t> Pixels;
        PixelView View;
    };
    struct Record {
        uintptr_t Id { 0 };
        int W { 0 }, H { 0 };
        bool Translucent { false };
        uint64_t LastUsed { 0 };
        std::vector<uint32_t> Pixels;
        std::vector<Scaling> Scalings;   ///< the scales drawn in this frame and the one before
    };
    bool ReadBack(SDL_Texture* texture, Record& record);

    SDL_Renderer* m_Renderer;
    std::unordered_map<SDL_Texture*, Record> m_Records;
    uint64_t m_Frame { 1 };
    uintptr_t m_NextId { 1 };
};

}
