#include "shell/UIBaseNoticeSlot.h"
#include "engine/assets/AtomicWrite.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/Installed.h"
#include "shell/NoticeImages.h"
#include "shell/UIBaseNotice.h"
#include "shell/UtilManager.h"
#include <SDL.h>

namespace game {

void UIBaseNoticeSlot::UpdateUI(const NoticeData& data, UIBaseNotice* board)
{
    m_Data = data;
    m_Board = board;
    Show();
    if (auto record = NoticeFileData::Load(m_Data)) {
        std::string error = "no such file";
        std::optional<std::string> bytes = engine::ReadWholeFile(record->IMAGE_PATH);
        if (engine::SurfacePtr picture { bytes ? engine::TextureCache::Decode(*bytes, error) : nullptr }) {
            ShowImage(picture.get());
            return;
        }
        engine::Log::Error("UIBaseNoticeSlot::UpdateUI - the cached image {} cannot be read: {}", record->IMAGE_PATH, error);
    }
    if (NoticeImages* images = Installed<NoticeImages>::Get())
        images->Request(*this, m_Data.IMAGE_PATH);
}

void UIBaseNoticeSlot::OnDownloaded(const std::string& error, const std::vector<uint8_t>& data)
{
    if (!error.empty() || data.empty())
        return;
    std::string why;
    engine::SurfacePtr picture(engine::TextureCache::Decode(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), why));
    if (!picture) {
        engine::Log::Error("UIBaseNoticeSlot::OnDownloaded - {} cannot be shown: {}", m_Data.IMAGE_PATH, why);
        return;
    }
    ShowImage(picture.get());
    auto imagePath = m_Data.CacheImagePath();
    if (!imagePath) {
        engine::Log::Error("UIBaseNoticeSlot::OnDownloaded - no cache file name in \"{}\"", m_Data.IMAGE_PATH);
        return;
    }
    // The downloaded bytes are the PNG already: they are cached as they came, the record last, so a
    // record never points at an image that is not there.
    if (!engine::WriteFileAtomically(*imagePath, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()))) {
        engine::Log::Error("UIBaseNoticeSlot::OnDownloaded - cannot write {}", *imagePath);
        return;
    }
    NoticeFileData { m_ImageWidth, m_ImageHeight, *imagePath }.Save(m_Data);
}

void UIBaseNoticeSlot::ShowImage(SDL_Surface* picture)
{
    ReleaseImage();
    m_ImageWidth = picture->w;
    m_ImageHeight = picture->h;
    if (auto* renderer = engine::Renderer::Current()) {
        m_Image.reset(SDL_CreateTextureFromSurface(renderer->Native(), picture));
        if (m_Image)
            SDL_SetTextureBlendMode(m_Image.get(), SDL_BLENDMODE_BLEND);
    }
    if (m_Texture) {
        m_Texture->SetPivot({ 0.5f, 1.f });
        m_Texture->SetSize(float(m_ImageWidth), float(m_ImageHeight));
        m_Texture->SetTexture(m_Image.get());
    }
    if (m_BoxCollider) {
        m_BoxCollider->SetSize({ float(m_ImageWidth), float(m_ImageHeight) });
        m_BoxCollider->SetCenter({ 0, -float(m_ImageHeight) / 2 });
    }
    if (m_Board)
        m_Board->Notify(engine::EnumCode(UIBaseNotice::kNOTIFY::UpdateHeight));
}

void UIBaseNoticeSlot::ReleaseImage()
{
    if (m_Texture)
        m_Texture->SetTexture(nullptr);
    m_Image.reset();
    m_ImageWidth = m_ImageHeight = 0;
}

void UIBaseNoticeSlot::OnTouchSlot()
{
    if (!m_Data.AOS_URL.empty())
        UtilManager::Instance()->OpenURL(m_Data.AOS_URL);
}

void UIBaseNoticeSlot::DisposeObject()
{
    ReleaseImage();
    if (auto* node = CacheGameObject())
        node->Destroy();
}

QUILL_REGISTER_COMPONENT(UIBaseNoticeSlot)

}
