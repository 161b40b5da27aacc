// The label components of templates: texts by code and type, the language's font, and label styles.
#include "TextFixture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "text/BundleLabelFontInitializer.h"
#include "text/LabelStyle.h"
#include "text/LocalizationFontSettings.h"
#include "text/TextInitializer.h"

namespace {

// Attaches text components to a real label in a scene and reads the result back through the
// label's own getters. The set-up fixes the language to Thai and loads code 7 into both text
// tables with different words, so the text on the label shows which table it came from. Tests fill
// in a component's fields, attach it to the node or call it directly, and run a frame where
// removal matters.
class LabelComponents : public TextFixture {
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        // The settings instance is shared by the whole process, so one set elsewhere would
        // otherwise decide the faces checked here.
        game::LocalizationFontSettings::SetInstance(std::nullopt);
        SetRunLanguage("Thai");
        game::TextManager::Instance().LoadJson(R"([{ "INDEX": 7, "SCRIPT": { "THAI": "ยืนยัน" } }])", true, true);
        game::TextManager::Instance().LoadBundleTextFile(R"([{ "INDEX": 7, "SCRIPT": { "THAI": "ยกเลิก" } }])");
        m_Node = m_Holder.CreateRoot("Detached")->AddChild("Label");
        m_Label = m_Node->AddComponent<engine::Label>();
    }
    engine::Scene m_Holder;
    engine::Node* m_Node { nullptr };
    engine::Label* m_Label { nullptr };
};

TEST_F(LabelComponents, TextInitializerFillsByTypeAndRemovesItself)
{
    using kTYPE = game::TextInitializer::kTYPE;
    struct Case {
        kTYPE Type;
        // The value 5 is neither Local nor Bundle, and for it the label must keep its old text.
        const char* Expected;
    } cases[] = { { kTYPE::Local, "ยืนยัน" }, { kTYPE::Bundle, "ยกเลิก" }, { kTYPE(5), "unchanged" } };
    for (const Case& c : cases) {
        m_Label->SetText("unchanged");
        auto* init = new game::TextInitializer;
        init->m_Label = m_Label;
        init->m_TextCode = 7;
        init->m_Type = c.Type;
        // The fields are set first because the text is expected straight after this call, before
        // any frame. The node owns the component from here on, and the frame below removes it, so
        // init must not be used after that.
        m_Node->AddComponent(std::unique_ptr<engine::Component>(init));
        EXPECT_EQ(m_Label->Text(), c.Expected);
        m_Holder.Frame();
        EXPECT_EQ(m_Node->GetComponent<game::TextInitializer>(), nullptr) << "removed from its node";
    }
}

TEST_F(LabelComponents, FontInitializerSetsTheLanguagesFaceAndStaysWithoutALabel)
{
    auto* init = m_Node->AddComponent<game::BundleLabelFontInitializer>();
    m_Holder.Frame();
    EXPECT_NE(m_Node->GetComponent<game::BundleLabelFontInitializer>(), nullptr) << "no label: it stays";
    init->m_Label = m_Label;
    init->m_Type = game::FontType::Bold;
    init->UpdateFont();
    EXPECT_EQ(m_Label->Font().Path, engine::fonts::kNotoSansThaiBold);

    SetRunLanguage("Korean");
    auto* second = new game::BundleLabelFontInitializer;
    second->m_Label = m_Label;
    // The type keeps its default here, and attaching alone must set both the regular and the bold
    // face.
    m_Node->AddComponent(std::unique_ptr<engine::Component>(second));
    EXPECT_EQ(m_Label->Font(), (engine::FontFace { engine::fonts::kNotoSansCjkRegular, engine::fonts::kCjkKoreanIndex }));
    EXPECT_EQ(m_Label->BoldFont(), (engine::FontFace { engine::fonts::kNotoSansCjkBold, engine::fonts::kCjkKoreanIndex }));
}

TEST_F(LabelComponents, LabelStyleAppliesColourEffectAndSpacing)
{
    game::LabelStyle style;
    style.m_LabelTextColor = { 1, 0.5f, 0, 1 };
    style.m_LabelEffect = engine::TextEffect::Outline;
    style.m_LabelEffectColor = { 0, 0, 0.5f, 1 };
    style.m_LableEffectSpacing = { 2, 4 };
    style.ApplyStyle(*m_Label);
    EXPECT_EQ(m_Label->GetColor(), style.m_LabelTextColor);
    EXPECT_EQ(m_Label->Effect(), engine::TextEffect::Outline);
    // Spacing widens the printed text by 2 px after each of the five clusters.
    m_Label->SetText("ABCDE");
    float spaced = m_Label->PrintedSize().x;
    m_Label->SetSpacing(0, 0);
    // Five clusters at 2 px give 10. The tolerance admits 7.5 to 12.5, so using the other spacing
    // value, 4, would give 20 and fail.
    EXPECT_NEAR(spaced - m_Label->PrintedSize().x, 10, 2.5);
}

}
