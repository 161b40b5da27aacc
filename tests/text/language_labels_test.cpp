// One label per language, printed with the font the font settings pick for it: the texts of every
// language come out drawn, with no glyph missing from that font and its fallback.
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/text/FontCache.h"
#include "engine/ui/text/Markup.h"
#include "text/LocalizationFontSettings.h"
#include "text/LocalizationSettings.h"
#include "tests/text/StringLocal.h"
#include <SDL.h>
#include <gtest/gtest.h>
#include <set>

using namespace game;

// Takes one long text in each listed language, looks up the medium font the settings pick for it,
// and checks it in two ways. The font is first asked which characters it lacks, then a label with
// that font is drawn off screen and its pixels are counted by colour. The renderer is shared by
// the whole loop, while scene and label are built anew for each language.
TEST(LanguageLabels, EveryLanguagePrintsItsTextsWithTheFontItsSettingsPick)
{
    LocalizationFontSettings::SetInstance(std::nullopt);
    LocalizationSettings::SetInstance(std::nullopt);
    auto table = ReadStringLocal();
    ASSERT_TRUE(table);
    // The loop reads this row with at(), which throws on a missing key, so its presence is settled
    // first.
    ASSERT_TRUE(table->count(1035)) << "the quit question";
    const auto& fonts = LocalizationFontSettings::Instance();
    auto renderer = engine::Renderer::CreateOffscreen(720, 200);
    for (const auto& language : LocalizationSettings::Instance().GetLanguageDataList()) {
        const std::string& name = language.m_Language;
        auto font = fonts.GetFontOf(name, FontType::Medium);
        ASSERT_TRUE(font) << name;
        const std::string& text = table->at(1035).at(ColumnKeyOf(name));

        engine::Scene scene;
        scene.CreateRoot("Camera")->AddComponent<engine::Camera>()->SetSize(100);
        engine::Node* node = scene.CreateRoot("Label");
        node->SetLocalScale({ 200.f / 200, 200.f / 200, 1 });
        node->AddComponent<engine::Panel>();
        auto* label = node->AddComponent<engine::Label>();
        label->SetFont(font->m_Path, font->m_FaceIndex);
        label->SetFontSize(28);
        label->SetSize(680, 180);
        label->SetColor({ 1, 1, 1, 1 });
        label->SetText(text);

        // Path, face index and size repeat what the label was given above; keep them in step, or
        // the glyph check covers another font than the drawn one.
        TTF_Font* face = engine::FontCache::Shared().Get({ font->m_Path, font->m_FaceIndex }, 28, 0);
        ASSERT_NE(face, nullptr) << name << " " << font->m_Path;
        // Markup is stripped first, so that characters belonging only to tags are not looked up.
        auto missing = engine::FontCache::MissingGlyphs(face, engine::StripMarkup(text));
        // The Thai face has no Latin letters or digits of its own; those come from the default face.
        std::erase_if(missing, [](char32_t c) { return c < 0x80; });
        EXPECT_TRUE(missing.empty()) << name << " misses " << missing.size() << " glyphs in " << font->m_Path;

        engine::Time::BeginFrame(1.f / 60.f);
        scene.Frame();
        ASSERT_TRUE(renderer->DrawScene(scene, true));
        SDL_Surface* pixels = renderer->ReadPixels();
        ASSERT_NE(pixels, nullptr);
        std::set<uint32_t> colours;
        // The pitch is in bytes and a row may be padded, so rows are stepped by pitch / 4 pixels
        // rather than by width. The mask drops the top byte, leaving 24 bits to compare.
        for (int y = 0; y < pixels->h; ++y)
            for (int x = 0; x < pixels->w; ++x)
                colours.insert(static_cast<uint32_t*>(pixels->pixels)[y * (pixels->pitch / 4) + x] & 0xFFFFFF);
        SDL_FreeSurface(pixels);
        // An untouched background would give a single colour.
        EXPECT_GT(colours.size(), 20u) << name << " printed nothing (anti-aliased text has many greys)";
        label->ReleaseTexture();
    }
}
