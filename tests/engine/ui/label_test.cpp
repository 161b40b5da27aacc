#include "label_test_support.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include <unistd.h>

using namespace engine;

namespace {

class LabelTest : public testing_support::LabelScene { };

TEST_F(LabelTest, TextureIsRebuiltOnlyWhenTextStyleSizeOrRendererChange)
{
    m_Label->SetText("[ff0000]Hello[-] [b]world[/b]");
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(Fill().size(), 1u);
    EXPECT_EQ(m_Label->TextureBuilds(), 1);

    // Neither the same text again, nor colour, alpha, position or panel alpha change the picture.
    m_Label->SetText("[ff0000]Hello[-] [b]world[/b]");
    m_Label->SetColor({ 0.2f, 0.5f, 1, 0.5f });
    m_Node->SetLocalPosition({ 30, 10, 0 });
    Fill(0.25f);
    EXPECT_EQ(m_Label->TextureBuilds(), 1);

    int builds = 1;
    auto expectRebuilt = [&](const char* what) {
        Fill();
        EXPECT_EQ(m_Label->TextureBuilds(), ++builds) << what;
        Fill();
        EXPECT_EQ(m_Label->TextureBuilds(), builds) << what << " (second fill)";
    };
    m_Label->SetText("Other");
    expectRebuilt("text");
    m_Label->SetFontSize(30);
    expectRebuilt("font size");
    m_Label->SetEffect(TextEffect::Shadow);
    expectRebuilt("effect");
    m_Label->SetSize(200, 300);
    expectRebuilt("wrap width");
    m_Label->SetFont(fonts::kNotoSansCjkRegular, fonts::kCjkKoreanIndex);
    expectRebuilt("font");

    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* second = SDL_CreateSoftwareRenderer(other);
    Fill(1, second, NewRendererGeneration());
    EXPECT_EQ(m_Label->TextureBuilds(), ++builds) << "renderer";
    m_Label->ReleaseTexture();
    SDL_DestroyRenderer(second);
    SDL_FreeSurface(other);
}

// A renderer made where a destroyed one was has the same address but another generation: the label's
// texture belonged to the old one, so it must be made again. Shown with one SDL renderer handed over
// under a new generation, which is what such a renderer looks like to the label.
TEST_F(LabelTest, NewRendererAtTheSameAddressGetsItsOwnTexture)
{
    m_Label->SetText("Hello");
    ASSERT_EQ(Fill().size(), 1u);
    ASSERT_EQ(m_Label->TextureBuilds(), 1);
    uint64_t successor = NewRendererGeneration();
    ASSERT_NE(successor, m_Generation);
    ASSERT_EQ(Fill(1, m_Renderer, successor).size(), 1u);
    EXPECT_EQ(m_Label->TextureBuilds(), 2) << "the texture of the old renderer was drawn by the new one";
    Fill(1, m_Renderer, successor);
    EXPECT_EQ(m_Label->TextureBuilds(), 2) << "the new renderer's texture is kept";
    m_Generation = successor;
}

TEST_F(LabelTest, QuadIsPlacedByPivotAndAlignmentAndTintedByColourAndPanelAlpha)
{
    m_Label->SetText("Short");
    m_Label->SetSize(400, 200);
    Vec2 printed = m_Label->PrintedSize();
    ASSERT_GT(printed.x, 0);
    // If the text filled the whole width of 400, all alignments would give the same place and
    // prove nothing.
    ASSERT_LT(printed.x, 400);
    struct Case {
        Vec2 Pivot;
        TextAlignment Alignment;
        float Left, Top;   // expected top-left of the quad, screen pixels
    };
    float cx = kWidth / 2.f, cy = kHeight / 2.f;
    // The pivot is the point of the label that lies on the node, here the screen centre: { 0, 1 }
    // is its top left and { 1, 0 } its bottom right. Across, it works on the label's width of 400,
    // so a centred pivot puts the left edge at cx - 200. Down, it works on the printed height; the
    // 200 that was set does not enter.
    const Case kCases[] = {
        { { 0.5f, 0.5f }, TextAlignment::Left, cx - 200, cy - printed.y / 2 },
        { { 0.5f, 0.5f }, TextAlignment::Center, cx - printed.x / 2, cy - printed.y / 2 },
        { { 0.5f, 0.5f }, TextAlignment::Right, cx + 200 - printed.x, cy - printed.y / 2 },
        { { 0, 1 }, TextAlignment::Left, cx, cy },
        { { 1, 0 }, TextAlignment::Right, cx - printed.x, cy - printed.y },
    };
    for (const Case& c : kCases) {
        m_Label->SetPivot(c.Pivot);
        m_Label->SetAlignment(c.Alignment);
        std::vector<DrawQuad> quads = Fill();
        ASSERT_EQ(quads.size(), 1u);
        const DrawQuad& q = quads[0];
        SCOPED_TRACE(std::string(EnumName(c.Alignment)) + " pivot " + std::to_string(c.Pivot.x) + "," + std::to_string(c.Pivot.y));
        EXPECT_NEAR(q.Corners[0].x, c.Left, 1);
        EXPECT_NEAR(q.Corners[0].y, c.Top, 1);
        // Corner 0 is the top left and corner 2 the bottom right, so their difference is the
        // quad's size.
        EXPECT_NEAR(q.Corners[2].x - q.Corners[0].x, printed.x, 0.01);
        EXPECT_NEAR(q.Corners[2].y - q.Corners[0].y, printed.y, 0.01);
    }
    m_Label->SetColor({ 1, 0.5f, 0.25f, 0.8f });
    // Panel alpha scales only the alpha: 0.8 × 0.5 = 0.4.
    const DrawQuad q = Fill(0.5f)[0];
    EXPECT_EQ(q.Tint, (Color { 1, 0.5f, 0.25f, 0.4f }));
}

TEST_F(LabelTest, FixedColourRunsKeepTheirColourUnderAColouredLabel)
{
    // [c]: green stays green on a red label; the untagged text takes the label's red.
    m_Label->SetText("[c][00ff00]GREEN[-][/c] plain");
    m_Label->SetFontSize(40);
    m_Label->SetColor({ 1, 0, 0, 1 });
    Draw();
    EXPECT_GT(CountPixels([](uint32_t p) { return p == 0x00FF00; }), 50);
    EXPECT_GT(CountPixels([](uint32_t p) { return p == 0xFF0000; }), 50);
    // A red tint would multiply the fixed green to black, so the label's red is painted into the
    // untagged text and the quad is drawn untinted.
    EXPECT_EQ(Fill()[0].Tint, (Color { 1, 1, 1, 1 })) << "the colour is in the texture";

    // Without [c] the tag colour is multiplied by the label's: green on red comes out black.
    m_Label->SetText("[00ff00]GREEN[-] plain");
    // The grey background tells black letters from empty space; on black the last count would pass
    // without any text.
    Draw({ 40, 40, 40, 255 });
    EXPECT_EQ(CountPixels([](uint32_t p) { return p == 0x00FF00; }), 0);
    EXPECT_GT(CountPixels([](uint32_t p) { return p == 0xFF0000; }), 50);
    EXPECT_GT(CountPixels([](uint32_t p) { return p == 0x000000; }), 50);
}

TEST_F(LabelTest, OverflowResizesShrinksOrClamps)
{
    const char* text = "A longer sentence that needs several lines to be printed in this narrow label.";
    m_Label->SetText(text);
    m_Label->SetSize(160, 40);

    m_Label->SetOverflow(TextOverflow::ResizeHeight);
    Vec2 grown = m_Label->PrintedSize();
    EXPECT_GT(m_Label->Layout().Lines().size(), 2u);
    // This mode writes the printed height back into the label.
    EXPECT_EQ(m_Label->Height(), grown.y);
    EXPECT_FALSE(m_Label->Layout().Truncated());

    // The height has to be set again, as the 40 has been overwritten.
    m_Label->SetSize(160, 40);
    m_Label->SetOverflow(TextOverflow::Clamp);
    EXPECT_LE(m_Label->PrintedSize().y, 40);
    EXPECT_TRUE(m_Label->Layout().Truncated());
    EXPECT_EQ(m_Label->Height(), 40);

    m_Label->SetOverflow(TextOverflow::Shrink);
    // Shrink prints with a smaller size and leaves the requested one as it was, which is why the
    // two can be compared.
    EXPECT_LT(m_Label->PrintedFontSize(), m_Label->FontSize());
    EXPECT_LE(m_Label->PrintedSize().y, 40);
    EXPECT_FALSE(m_Label->Layout().Truncated());

    m_Label->SetOverflow(TextOverflow::Clamp);
    // The box is made taller so that the line limit, not the height, decides where the text ends.
    m_Label->SetSize(160, 300);
    m_Label->SetMaxLines(2);
    EXPECT_EQ(m_Label->Layout().Lines().size(), 2u);
}

TEST_F(LabelTest, TemplatesCreateItByNameWithItsFields)
{
    const ComponentClass* cls = ComponentRegistry::Find("Label");
    ASSERT_NE(cls, nullptr);
    auto component = cls->Create();
    // `component` keeps ownership; `label` only points into it.
    auto* label = dynamic_cast<Label*>(component.get());
    ASSERT_NE(label, nullptr);
    Json json = Json::parse(R"({ "m_Text": "[b]Hi[/b]", "m_FontSize": 32, "m_Alignment": "Center", "m_Overflow": "Shrink",
        "m_Effect": "Outline", "m_EffectColor": "#112233", "m_FontPath": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "m_FontIndex": 2, "m_MaxLines": 3 })");
    JsonReadContext ctx;
    std::vector<std::string> unknown;
    // Keys that match no field are collected in `unknown`, so an empty list shows that every name
    // in the JSON was recognised.
    cls->ReadFields(*label, json, ctx, unknown);
    EXPECT_TRUE(unknown.empty());
    EXPECT_EQ(label->Text(), "[b]Hi[/b]");
    EXPECT_EQ(label->FontSize(), 32);
    EXPECT_EQ(label->Alignment(), TextAlignment::Center);
    EXPECT_EQ(label->Overflow(), TextOverflow::Shrink);
    EXPECT_EQ(label->Effect(), TextEffect::Outline);
    // The path and the index are separate fields that make up one face. Both are written out in
    // the JSON, so they must be changed together with the constants compared here.
    EXPECT_EQ(label->Font(), (FontFace { fonts::kNotoSansCjkRegular, fonts::kCjkSimplifiedChineseIndex }));
}

TEST_F(LabelTest, MissingFontFileIsLoggedAndTheDefaultPrints)
{
    std::string missing = testing::TempDir() + "label-missing-" + std::to_string(::getpid()) + ".ttf";
    // The capture starts before the font is set, so the error is caught whether the file is opened
    // at once or only when drawing.
    LogCapture log;
    m_Label->SetFont(missing, 0);
    m_Label->SetText("Still readable");
    Draw();
    EXPECT_TRUE(log.Contains(LogLevel::Error, missing));
    EXPECT_GT(CountPixels([](uint32_t p) { return p == 0xFFFFFF; }), 50);
}

TEST_F(LabelTest, EmptyTextOrNoRendererFillsNothing)
{
    EXPECT_TRUE(Fill().empty());
    m_Label->SetText("x");
    std::vector<DrawQuad> quads;
    DrawContext context(nullptr, 0, WorldToScreen(), quads);
    m_Label->Fill(context);
    EXPECT_TRUE(quads.empty());
    EXPECT_EQ(m_Label->TextureBuilds(), 0);
}


TEST_F(LabelTest, CodePointsNoFontHasAreReportedOncePerTextWithTheNodesPath)
{
    Node* child = m_Node->AddChild("Plate")->AddChild("Name");
    Label* label = child->AddComponent<Label>();
    label->SetSize(400, 60);
    LogCapture log;
    label->SetText("Mina \U0010FFFF");
    EXPECT_EQ(label->MissingGlyphs(), (std::vector<char32_t> { 0x10FFFF }));
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Label/Plate/Name"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "U+10FFFF"));

    // Laid out again for another size, or read again: the same text is not logged again.
    label->SetFontSize(30);
    EXPECT_EQ(label->MissingGlyphs().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // A text every face covers, a Korean name in the Latin label among them, reports nothing.
    label->SetText("Mina 민준");
    EXPECT_TRUE(label->MissingGlyphs().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    label->SetText("\U0010FFFE and \U0010FFFF");
    EXPECT_EQ(label->MissingGlyphs(), (std::vector<char32_t> { 0x10FFFE, 0x10FFFF }));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "U+10FFFE U+10FFFF"));
}

}
