#include "engine/core/Log.h"
#include "engine/render/RenderTestScene.h"
#include "engine/ui/Panel.h"

using namespace engine;
using enginetest::Near;
using enginetest::Rgba;

namespace {
constexpr Color kRed { 1, 0, 0, 1 }, kGreen { 0, 1, 0, 1 }, kBlue { 0, 0, 1, 1 }, kWhite { 1, 1, 1, 1 };
}

class RendererTest : public enginetest::RenderTestScene { };

TEST_F(RendererTest, DrawsOnlyWhenSomethingChanged)
{
    Texture* box = AddBox(nullptr, "Box", {}, 20, 20, kRed);
    EXPECT_TRUE(m_Renderer->DrawScene(m_Scene));
    EXPECT_FALSE(m_Renderer->DrawScene(m_Scene));
    Step();
    EXPECT_FALSE(m_Renderer->DrawScene(m_Scene)) << "a frame in which nothing changed";
    box->SetColor(kGreen);
    EXPECT_TRUE(m_Renderer->DrawScene(m_Scene));
    box->GetNode()->SetLocalPosition({ 5, 0, 0 });
    EXPECT_TRUE(m_Renderer->DrawScene(m_Scene));
    EXPECT_TRUE(m_Renderer->DrawScene(m_Scene, true)) << "forced";
    EXPECT_TRUE(Near(Pixel(ScreenOf(5, 0)), kGreen));
}

TEST_F(RendererTest, PanelDepthBeatsWidgetDepthBeatsHierarchy)
{
    // Front panel (depth 1) with a widget of depth 0; back panel (depth 0) with deep widgets.
    Node* back = m_Scene.CreateRoot("Back");
    back->AddComponent<Panel>()->SetDepth(0);
    Node* front = m_Scene.CreateRoot("Front");
    front->AddComponent<Panel>()->SetDepth(1);
    m_Scene.Root().Find("Front")->SetSiblingIndex(0);   // earlier in the hierarchy than Back

    AddBox(front, "FrontBox", { -50, 0, 0 }, 40, 40, kRed, 0);
    AddBox(back, "DeepBox", { -50, 0, 0 }, 40, 40, kGreen, 50);
    // In one panel: the deeper widget wins although it comes first.
    AddBox(back, "Upper", { 50, 0, 0 }, 40, 40, kBlue, 2);
    AddBox(back, "Lower", { 50, 0, 0 }, 40, 40, kGreen, 1);
    // Same depths: the later in the hierarchy is drawn on top.
    AddBox(back, "First", { 0, 100, 0 }, 40, 40, kRed, 3);
    AddBox(back, "Second", { 0, 100, 0 }, 40, 40, kWhite, 3);

    m_Renderer->DrawScene(m_Scene, true);
    EXPECT_TRUE(Near(Pixel(ScreenOf(-50, 0)), kRed)) << "panel depth first";
    EXPECT_TRUE(Near(Pixel(ScreenOf(50, 0)), kBlue)) << "then widget depth";
    EXPECT_TRUE(Near(Pixel(ScreenOf(0, 100)), kWhite)) << "then hierarchy order";
    EXPECT_TRUE(Near(Pixel(ScreenOf(0, -100)), kBackground));
}

// A 64 × 64 picture, sampled 4 pixels inside and outside its edges: the copy and the triangle paths
// round edges differently by up to a pixel, so samples keep clear of them; colours within 3 of 255.
TEST_F(RendererTest, PlainCopyAndGeometryLandWhereTheyShould)
{
    WritePng("Pictures/Red.png", 64, 64, kRed);
    Texture* pic = AddBox(nullptr, "Picture", {}, 64, 64, kWhite);
    pic->SetPath("Pictures/Red.png");

    m_Renderer->DrawScene(m_Scene, true);
    EXPECT_EQ(m_Renderer->LastFrameStats().Copies, 1);
    EXPECT_EQ(m_Renderer->LastFrameStats().Geometry, 0);
    EXPECT_TRUE(Near(Pixel(ScreenOf(28, 28)), kRed));
    EXPECT_TRUE(Near(Pixel(ScreenOf(-28, -28)), kRed));
    EXPECT_TRUE(Near(Pixel(ScreenOf(36, 0)), kBackground));
    EXPECT_TRUE(Near(Pixel(ScreenOf(0, -36)), kBackground));

    // Turned 45° about Z: a diamond; the upright box's corner is empty, the tip along x is red.
    pic->GetNode()->SetLocalEuler({ 0, 0, 45 });
    m_Renderer->DrawScene(m_Scene);
    EXPECT_EQ(m_Renderer->LastFrameStats().Geometry, 1);
    EXPECT_TRUE(Near(Pixel(ScreenOf(0, 0)), kRed));
    EXPECT_TRUE(Near(Pixel(ScreenOf(40, 0)), kRed)) << "the diamond reaches 45 units along x";
    EXPECT_TRUE(Near(Pixel(ScreenOf(28, 28)), kBackground)) << "the upright box's corner";

    // Turned 60° about Y: foreshortened to half its width, full height. Still an upright rectangle
    // on screen, so it stays a (scaled) plain copy.
    pic->GetNode()->SetLocalEuler({ 0, 60, 0 });
    m_Renderer->DrawScene(m_Scene);
    EXPECT_EQ(m_Renderer->LastFrameStats().Copies, 1);
    EXPECT_TRUE(Near(Pixel(ScreenOf(12, 28)), kRed));
    EXPECT_TRUE(Near(Pixel(ScreenOf(20, 0)), kBackground));

    // Turned about Y and then Z: a foreshortened diamond, which only geometry can draw.
    // (Z turns first, in the picture's own plane; Y then halves the diamond's width.)
    pic->GetNode()->SetLocalEuler({ 0, 60, 45 });
    m_Renderer->DrawScene(m_Scene);
    EXPECT_EQ(m_Renderer->LastFrameStats().Geometry, 1);
    EXPECT_TRUE(Near(Pixel(ScreenOf(0, 40)), kRed)) << "full height";
    EXPECT_TRUE(Near(Pixel(ScreenOf(18, 0)), kRed));
    EXPECT_TRUE(Near(Pixel(ScreenOf(30, 0)), kBackground)) << "half the width";
}

TEST_F(RendererTest, TintAndPanelAlphaMultiply)
{
    WritePng("Pictures/White.png", 16, 16, kWhite);
    Node* panelNode = m_Scene.CreateRoot("Panel");
    panelNode->AddComponent<Panel>()->SetAlpha(0.5f);
    Texture* pic = AddBox(panelNode, "Picture", {}, 40, 40, kBlue);
    pic->SetPath("Pictures/White.png");
    Rgba p = PixelAfterDraw(ScreenOf(0, 0));
    EXPECT_NEAR(p.b, 128, 3);
    EXPECT_NEAR(p.r, 0, 3);
}

TEST_F(RendererTest, PanelClipHidesWhatLiesOutside)
{
    Node* panelNode = m_Scene.CreateRoot("Panel");
    panelNode->AddComponent<Panel>()->SetClipping(true, { -50, -50, 100, 100 });
    AddBox(panelNode, "Wide", {}, 180, 40, kGreen);
    AddBox(nullptr, "Outside", { 0, 150, 0 }, 40, 40, kRed);
    m_Renderer->DrawScene(m_Scene, true);
    EXPECT_TRUE(Near(Pixel(ScreenOf(45, 0)), kGreen));
    EXPECT_TRUE(Near(Pixel(ScreenOf(60, 0)), kBackground)) << "beyond the clip";
    EXPECT_TRUE(Near(Pixel(ScreenOf(0, 150)), kRed)) << "the clip does not leak to widgets outside the panel";
}

TEST_F(RendererTest, CamerasDrawTheirLayersInDepthOrder)
{
    Node* uiCam = m_Scene.CreateRoot("UICamera");
    auto* ui = uiCam->AddComponent<Camera>();
    ui->SetSize(kH / 2.f);
    ui->SetDepth(1);
    ui->SetClear(false);
    ui->SetCullingMask(1u << 5);
    m_Camera->SetCullingMask(1u << 0);
    Texture* world = AddBox(nullptr, "World", {}, 40, 40, kRed, 100);
    Texture* overlay = AddBox(nullptr, "Overlay", { 10, 0, 0 }, 40, 40, kBlue, 0);
    overlay->GetNode()->SetLayer(5);
    m_Renderer->DrawScene(m_Scene, true);
    EXPECT_TRUE(Near(Pixel(ScreenOf(0, 0)), kBlue)) << "the deeper camera draws later, whatever the widget depth";
    EXPECT_TRUE(Near(Pixel(ScreenOf(-15, 0)), kRed));
    // Moving the world camera moves only the layers it draws.
    m_CameraNode->SetLocalPosition({ 50, 0, 0 });
    m_Renderer->DrawScene(m_Scene);
    EXPECT_TRUE(Near(Pixel(ScreenOf(-50, 0)), kRed));
    EXPECT_TRUE(Near(Pixel(ScreenOf(10, 0)), kBlue));
    (void)world;
}

// A screen closed and another opened within one frame: what was destroyed stays in the tree until the
// frame ends, but is drawn no more (a pile of closed screens drew under every new one).
TEST_F(RendererTest, WhatIsDestroyedIsNotDrawnBeforeTheFrameEnds)
{
    Node* closed = m_Scene.CreateRoot("Closed");
    AddBox(closed, "Inside", {}, 20, 20, kRed);
    Texture* kept = AddBox(nullptr, "Kept", { 0, 100, 0 }, 20, 20, kGreen);
    Texture* dropped = AddBox(kept->GetNode(), "Dropped", { 50, 0, 0 }, 20, 20, kBlue);
    ASSERT_TRUE(Near(PixelAfterDraw(ScreenOf(0, 0)), kRed));
    closed->Destroy();
    dropped->Destroy();
    EXPECT_TRUE(Near(PixelAfterDraw(ScreenOf(0, 0)), kBackground)) << "a destroyed node and its children";
    EXPECT_TRUE(Near(Pixel(ScreenOf(50, 100)), kBackground)) << "a destroyed widget";
    EXPECT_TRUE(Near(Pixel(ScreenOf(0, 100)), kGreen));
    Step();
    EXPECT_TRUE(Near(PixelAfterDraw(ScreenOf(0, 0)), kBackground));
    EXPECT_TRUE(Near(Pixel(ScreenOf(0, 100)), kGreen));
}

TEST_F(RendererTest, MissingPicturesAreLoggedOnceAndDrawNothing)
{
    LogCapture log;
    Texture* pic = AddBox(nullptr, "Picture", {}, 40, 40, kWhite);
    pic->SetPath("Pictures/Nowhere.png");
    WriteFile("Pictures/Broken.png", "not a png at all");
    Texture* broken = AddBox(nullptr, "Broken", { 0, 100, 0 }, 40, 40, kWhite);
    broken->SetPath("Pictures/Broken.png");
    m_Renderer->DrawScene(m_Scene, true);
    m_Renderer->DrawScene(m_Scene, true);
    EXPECT_TRUE(Near(Pixel(ScreenOf(0, 0)), kBackground));
    EXPECT_TRUE(Near(Pixel(ScreenOf(0, 100)), kBackground));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pictures/Nowhere.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pictures/Broken.png"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "each once, not every frame";
}

TEST_F(RendererTest, UnusedPicturesAreUnloadedOnRequest)
{
    WritePng("Pictures/A.png", 8, 8, kRed);
    WritePng("Pictures/B.png", 8, 8, kBlue);
    Texture* a = AddBox(nullptr, "A", {}, 8, 8, kWhite);
    a->SetPath("Pictures/A.png");
    Texture* b = AddBox(nullptr, "B", { 20, 0, 0 }, 8, 8, kWhite);
    b->SetPath("Pictures/B.png");
    m_Renderer->DrawScene(m_Scene);
    EXPECT_EQ(m_Renderer->Textures().LoadedCount(), 2u);

    b->GetNode()->SetActive(false);
    m_Scene.RequestUnloadUnusedAssets();
    m_Renderer->DrawScene(m_Scene);
    EXPECT_EQ(m_Renderer->Textures().LoadedCount(), 1u);
    // A readable picture keeps its pixels on request.
    SDL_Surface* pixels = m_Renderer->Textures().GetSurface("Pictures/A.png");
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->w, 8);
}

TEST_F(RendererTest, ScreenshotIsAReadablePng)
{
    AddBox(nullptr, "Box", {}, 40, 40, kGreen);
    m_Renderer->DrawScene(m_Scene);
    std::string file = (m_Dir / "shot.png").string();
    ASSERT_TRUE(m_Renderer->SaveScreenshot(file));
    SDL_Surface* back = IMG_Load(file.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, kW);
    EXPECT_EQ(back->h, kH);
    SDL_FreeSurface(back);
    EXPECT_FALSE(m_Renderer->SaveScreenshot((m_Dir / "no" / "such" / "folder.png").string()));
}
