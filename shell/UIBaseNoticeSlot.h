#pragma once
// UIBaseNoticeSlot: one banner of the notice board. It shows the notice's image from the cache, or
// asks for it to be downloaded; the image hangs below the slot's origin (its top edge at the origin),
// and the touch area covers it. Touching it opens the notice's link. Slots are destroyed with the board
// (their textures with them); they are not reused.
#include "engine/core/Ref.h"
#include "engine/handles/SdlHandles.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Texture.h"
#include "shell/NoticeData.h"
#include "shell/SObject.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace game {

class UIBaseNotice;

class UIBaseNoticeSlot : public SObject {
    QUILL_CLASS(UIBaseNoticeSlot, SObject)
    QUILL_FIELDS(m_BoxCollider, m_Texture)
    QUILL_METHODS(OnTouchSlot)
public:
    engine::Ref<engine::BoxCollider> m_BoxCollider;
    engine::Ref<engine::Texture> m_Texture;
    NoticeData m_Data;

    /// Shows the slot with the notice's cached image, or queues its download (NoticeImages).
    void UpdateUI(const NoticeData& data, UIBaseNotice* board);
    /// A finished download: with no error and data, the PNG is shown, the board told and both cache
    /// files written; otherwise the slot stays empty.
    void OnDownloaded(const std::string& error, const std::vector<uint8_t>& data);
    /// Whether an image is shown; its height in units (0 without one).
    bool HasTexture() const { return m_ImageHeight > 0; }
    float TextureHeight() const { return float(m_ImageHeight); }
    /// Opens the notice's link (AOS_URL) when it has one.
    void OnTouchSlot();
    /// Destroys the slot's node (slots are not pooled back).
    void DisposeObject() override;

protected:
    void OnDestroy() override { ReleaseImage(); }

private:
    /// Shows a decoded picture at its pixel size; takes ownership of nothing.
    void ShowImage(SDL_Surface* picture);
    void ReleaseImage();

    engine::Ref<UIBaseNotice> m_Board;
    engine::TexturePtr m_Image;
    int m_ImageWidth { 0 };
    int m_ImageHeight { 0 };
};

}
