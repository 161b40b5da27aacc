// The character art the build paints, checked the way the story shows it: every picture of the
// catalogue is there at its size; each face, painted into each body by the real CombineTextures at the
// slot template's position, stays on the figure and differs from the other faces; the blink and talk
// frames differ and sit exactly on the face; and the real character layer draws body, face and eyes
// where they belong at all four positions. Also the emotion marks and face chips in their atlases.
#include "engine/assets/ResourceFolder.h"
#include "engine/ui/Atlas.h"
#include "story_engine/CombineTextures.h"
#include "story_engine/UIBaseCharacter.h"
#include "tests/story_engine/support/StoryLayerTestSupport.h"
#include <SDL_image.h>
#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using game::VNCharacterData;

namespace {

const std::filesystem::path kBuild = QUILLORY_BUILD_DIR;
const std::filesystem::path kCharacterRoot = kBuild / "bundles/character";
constexpr int kCodes[] = { 2, 3, 4, 5, 6 };

struct Size {
    int W, H;
    bool operator==(const Size&) const = default;
};

/// A picture decoded to ARGB8888, freed with the holder.
struct Picture {
    SDL_Surface* S { nullptr };
    Picture() = default;
    explicit Picture(SDL_Surface* s) : S(s) { }
    Picture(Picture&& o) noexcept : S(std::exchange(o.S, nullptr)) { }
    Picture& operator=(Picture&& o) noexcept
    {
        std::swap(S, o.S);
        return *this;
    }
    ~Picture() { SDL_FreeSurface(S); }
    explicit operator bool() const { return S != nullptr; }
    Size Dimensions() const { return { S->w, S->h }; }
    /// Pixel at column x, row y counted from the top, as 0xAARRGGBB.
    uint32_t At(int x, int y) const { return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(S->pixels) + size_t(y) * S->pitch)[x]; }
};

std::filesystem::path FileOf(int code, const std::string& name)
{
    return kCharacterRoot / "Textures/Character" / ("Char_" + std::to_string(code)) / (name + ".png");
}

Picture Load(const std::filesystem::path& file)
{
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw)
        return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return Picture(argb);
}

Picture Load(int code, const std::string& name) { return Load(FileOf(code, name)); }

int Channel(uint32_t p, int shift) { return int((p >> shift) & 0xFF); }

/// Source-over of two straight-alpha pixels, as the frame widgets draw over the body.
uint32_t Over(uint32_t dst, uint32_t src)
{
    const double sa = Channel(src, 24) / 255.0, da = Channel(dst, 24) / 255.0, outA = sa + da * (1 - sa);
    if (outA <= 0)
        return 0;
    uint32_t out = uint32_t(std::lround(outA * 255)) << 24;
    for (int shift : { 16, 8, 0 })
        out |= uint32_t(std::lround((Channel(src, shift) * sa + Channel(dst, shift) * da * (1 - sa)) / outA)) << shift;
    return out;
}

bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift : { 24, 16, 8, 0 })
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance)
            return false;
    return true;
}

/// Pixels that differ by more than a rounding step.
int CountDifferent(const Picture& a, const Picture& b)
{
    int n = 0;
    for (int y = 0; y < a.S->h; ++y)
        for (int x = 0; x < a.S->w; ++x)
            n += !Near(a.At(x, y), b.At(x, y), 2);
    return n;
}

/// The POS of `code` in one of the template's position lists.
engine::Vec2 PositionOf(const std::vector<game::VNCharacterPosition>& list, int code)
{
    for (auto& p : list)
        if (p.CODE == code)
            return p.POS;
    ADD_FAILURE() << "no template position for code " << code;
    return {};
}

/// Where a frame of `frame` size lies on the body when its centre is `centre` (top-centre units, y up).
SDL_Rect RectOnBody(Size body, Size frame, engine::Vec2 centre)
{
    return { body.W / 2 + int(centre.x) - frame.W / 2, -int(centre.y) - frame.H / 2, frame.W, frame.H };
}

/// The character layer and its slot template, read from the game's own templates, drawing pictures
/// from the character folder the build painted.
class ArtCharTest : public storytest::StoryLayerTest {
protected:
    void SetUp() override
    {
        StoryLayerTest::SetUp();
        auto roots = engine::ResourceFolder::Roots();
        roots.push_back(kCharacterRoot);
        engine::ResourceFolder::SetRoots(roots);
        GM().Push<game::UIBaseCharacter>("Prefabs/UI/Story/UICharacter");
        m_Layer = GM().GetObject<game::UIBaseCharacter>();
        ASSERT_NE(m_Layer, nullptr);
        // One character shown once gives the slot, whose lists are the template's.
        Show(2, 1, 1, VNCharacterData::kPOSITION::Center);
        ASSERT_FALSE(m_Layer->Slots().empty());
        m_Slot = m_Layer->Slots().front();
    }

    game::UIBaseCharacterSlot* Show(int code, int body, int face, VNCharacterData::kPOSITION position)
    {
        VNCharacterData d;
        d.CODE = code;
        d.BODY = body;
        d.FACE = face;
        d.POSITION = position;
        game::VNCharacterList list { d };
        m_Layer->UpdateUI(list, 0, [] { });
        return m_Layer->Slots().empty() ? nullptr : m_Layer->Slots().front();
    }

    /// Body `body` of `code` with face `face` painted in at the template's face position.
    Picture Composed(int code, int body, int face, size_t* skipped = nullptr)
    {
        Picture b = Load(code, "body_" + std::to_string(body)), f = Load(code, "face_" + std::to_string(face));
        if (!b || !f)
            return {};
        const engine::Vec2 pos = PositionOf(m_Slot->m_ListOfFacePosition, code);
        auto combined = game::CombineTextures(b.S, f.S, int(pos.x), int(pos.y));
        if (skipped)
            *skipped = combined.SkippedPixels;
        return Picture(combined.Surface.release());
    }

    /// A frame ("eyes_1", "mouth_2") and where the template puts it on the body.
    SDL_Rect FrameRect(int code, const Picture& body, const Picture& frame, bool eyes)
    {
        const engine::Vec2 face = PositionOf(m_Slot->m_ListOfFacePosition, code);
        const engine::Vec2 offset = PositionOf(eyes ? m_Slot->m_ListOfEyesPosition : m_Slot->m_ListOfMouthPosition, code);
        return RectOnBody(body.Dimensions(), frame.Dimensions(), { face.x + offset.x, face.y + offset.y });
    }

    /// The body with a frame drawn over it as the slot's frame widget draws it.
    Picture WithFrame(const Picture& body, const Picture& frame, SDL_Rect at)
    {
        Picture out(SDL_ConvertSurfaceFormat(body.S, SDL_PIXELFORMAT_ARGB8888, 0));
        for (int y = 0; y < at.h; ++y)
            for (int x = 0; x < at.w; ++x) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out.S->pixels) + size_t(at.y + y) * out.S->pitch);
                row[at.x + x] = Over(row[at.x + x], frame.At(x, y));
            }
        return out;
    }

    game::UIBaseCharacter* m_Layer { nullptr };
    game::UIBaseCharacterSlot* m_Slot { nullptr };
};

const std::array<std::string, 3> kFrameNumbers { "1", "2", "3" };

}

TEST(ArtCharCatalogue, EveryPictureExistsAtItsSize)
{
    const std::map<int, Size> bodies { { 2, { 540, 860 } }, { 3, { 540, 860 } }, { 4, { 540, 860 } }, { 5, { 540, 860 } }, { 6, { 480, 540 } } };
    for (int code : kCodes) {
        std::map<std::string, Size> sizes;
        for (const char* kind : { "body_", "face_", "eyes_", "mouth_" }) {
            const int first = std::string(kind) == "body_" ? 0 : 1, last = std::string(kind) == "face_" ? 5 : (std::string(kind) == "body_" ? 2 : 3);
            for (int n = first; n <= last; ++n) {
                const std::string name = kind + std::to_string(n);
                Picture p = Load(code, name);
                ASSERT_TRUE(p) << FileOf(code, name) << " was not painted";
                auto [it, fresh] = sizes.emplace(kind, p.Dimensions());
                EXPECT_EQ(it->second, p.Dimensions()) << name << " of character " << code << " differs in size from its siblings";
                EXPECT_EQ(p.S->w % 2, 0) << name << ": even sizes keep the parts on whole pixels";
            }
        }
        EXPECT_EQ(sizes["body_"], bodies.at(code)) << "character " << code;
        EXPECT_LT(sizes["face_"].W, sizes["body_"].W);
        EXPECT_LT(sizes["eyes_"].H, sizes["face_"].H);
    }
}

TEST(ArtCharCatalogue, EmotionMarksAndFaceChipsAreInTheirAtlases)
{
    struct AtlasCase {
        std::filesystem::path table;
        std::vector<std::string> sprites;
    };
    std::vector<std::string> marks, chips;
    for (int e = 1; e <= 8; ++e)
        for (int piece = 1; piece <= 2; ++piece)
            marks.push_back("Emotion" + std::to_string(e) + "_" + std::to_string(piece));
    for (int code : kCodes)
        chips.push_back(std::to_string(code));
    for (const AtlasCase& c : { AtlasCase { kBuild / "bundles/atlas/Atlas/Emotion.asset", marks },
             AtlasCase { kBuild / "bundles/atlas/Atlas/FaceChip.asset", chips }, AtlasCase { kBuild / "resources/Atlas/Emotion.json", marks },
             AtlasCase { kBuild / "resources/Atlas/FaceChip.json", chips } }) {
        std::ifstream in(c.table);
        ASSERT_TRUE(in) << c.table;
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto atlas = engine::Atlas::Parse(c.table.stem().string(), text.str(), error);
        ASSERT_NE(atlas, nullptr) << c.table << ": " << error;
        Picture sheet = Load(c.table.parent_path().parent_path() / atlas->SheetPath());
        ASSERT_TRUE(sheet) << atlas->SheetPath();
        for (auto& name : c.sprites) {
            const auto* sprite = atlas->Find(name);
            ASSERT_NE(sprite, nullptr) << name << " in " << c.table;
            EXPECT_LE(sprite->Frame.x + sprite->Frame.w, float(sheet.S->w));
            EXPECT_LE(sprite->Frame.y + sprite->Frame.h, float(sheet.S->h));
            // A mark or chip that is all transparent would show nothing.
            int opaque = 0;
            for (int y = int(sprite->Frame.y); y < int(sprite->Frame.y + sprite->Frame.h); ++y)
                for (int x = int(sprite->Frame.x); x < int(sprite->Frame.x + sprite->Frame.w); ++x)
                    opaque += Channel(sheet.At(x, y), 24) > 200;
            EXPECT_GT(opaque, 60) << name << " in " << c.table;
        }
    }
}

TEST_F(ArtCharTest, FacesStayOnTheFigureAndDifferFromEachOther)
{
    for (int code : kCodes)
        for (int body = 1; body <= 2; ++body) {
            SCOPED_TRACE("character " + std::to_string(code) + " body " + std::to_string(body));
            Picture plain = Load(code, "body_" + std::to_string(body));
            ASSERT_TRUE(plain);
            std::vector<Picture> faces;
            for (int face = 1; face <= 5; ++face) {
                size_t skipped = 99;
                Picture composed = Composed(code, body, face, &skipped);
                ASSERT_TRUE(composed);
                EXPECT_EQ(skipped, 0u) << "face " << face << " reaches outside the body picture";
                // Every pixel the face changed was already part of the figure, so no face pixel sits on
                // the transparent surroundings.
                int changed = 0, offFigure = 0;
                for (int y = 0; y < plain.S->h; ++y)
                    for (int x = 0; x < plain.S->w; ++x)
                        if (plain.At(x, y) != composed.At(x, y)) {
                            ++changed;
                            offFigure += Channel(plain.At(x, y), 24) != 0xFF;
                        }
                EXPECT_EQ(offFigure, 0) << "face " << face;
                if (face > 1)
                    EXPECT_GT(changed, 80) << "face " << face << " looks like the body's own calm face";
                faces.push_back(std::move(composed));
            }
            for (size_t a = 0; a < faces.size(); ++a)
                for (size_t b = a + 1; b < faces.size(); ++b)
                    EXPECT_GT(CountDifferent(faces[a], faces[b]), 80) << "faces " << a + 1 << " and " << b + 1 << " look alike";
        }
}

TEST_F(ArtCharTest, BlinkAndTalkFramesDifferAndSitOnTheFace)
{
    for (int code : kCodes) {
        SCOPED_TRACE("character " + std::to_string(code));
        for (const char* kind : { "eyes_", "mouth_" }) {
            const bool eyes = std::string(kind) == "eyes_";
            std::vector<Picture> frames;
            for (auto& n : kFrameNumbers)
                frames.push_back(Load(code, kind + n));
            for (size_t a = 0; a < frames.size(); ++a)
                for (size_t b = a + 1; b < frames.size(); ++b)
                    EXPECT_GT(CountDifferent(frames[a], frames[b]), 40) << kind << a + 1 << " and " << kind << b + 1 << " look alike";
            for (int face = 1; face <= 5; ++face) {
                Picture composed = Composed(code, 1, face);
                const SDL_Rect at = FrameRect(code, composed, frames[0], eyes);
                ASSERT_GE(at.x, 0);
                ASSERT_GE(at.y, 0);
                ASSERT_LE(at.x + at.w, composed.S->w);
                ASSERT_LE(at.y + at.h, composed.S->h);
                Picture shown = WithFrame(composed, frames[0], at);
                int off = 0;
                for (int y = 0; y < at.h; ++y)
                    for (int x = 0; x < at.w; ++x) {
                        // The open eyes are the face's own, so they must match all over; a talking mouth
                        // differs from the face's mouth, so only its rim (the skin around it) must match.
                        const bool rim = x < 4 || y < 4 || x >= at.w - 4 || y >= at.h - 4;
                        if (eyes || rim)
                            off += !Near(shown.At(at.x + x, at.y + y), composed.At(at.x + x, at.y + y), 3);
                    }
                EXPECT_EQ(off, 0) << kind << "1 over face " << face << " is off its place";
            }
        }
    }
}

struct ScreenCase {
    const char* name;
    int code;
    VNCharacterData::kPOSITION position;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ArtCharScreens : public ArtCharTest, public testing::WithParamInterface<ScreenCase> { };

TEST_P(ArtCharScreens, LayerDrawsBodyFaceEyesAndMouthWhereTheyBelong)
{
    const auto& c = GetParam();
    auto* slot = Show(c.code, 2, 3, c.position);
    ASSERT_NE(slot, nullptr);
    slot->m_RootOfMouth->SetActive(true);   // what the talking slot does while the line types
    Step(kStep);
    SDL_Surface* frame = (m_Renderer->DrawScene(*m_Scene, true), m_Renderer->ReadPixels());
    ASSERT_NE(frame, nullptr);
    // What the screen must show: body 2 with the surprised face, the open eyes and the closed talking
    // mouth over it.
    Picture composed = Composed(c.code, 2, 3);
    Picture eyes = Load(c.code, "eyes_1"), mouth = Load(c.code, "mouth_1");
    Picture withEyes = WithFrame(composed, eyes, FrameRect(c.code, composed, eyes, true));
    Picture expected = WithFrame(withEyes, mouth, FrameRect(c.code, composed, mouth, false));
    const engine::Vec2 slotPos = PositionOf(slot->m_ListOfPosition, int(c.position));
    const engine::Vec2 bodyPos = PositionOf(slot->m_ListOfBodyPosition, c.code);
    // Local units are screen pixels on the 720 × 1280 screen, y up from the centre; the body hangs
    // from its top centre.
    const int left = 360 + int(slotPos.x + bodyPos.x) - expected.S->w / 2, top = 640 - int(slotPos.y + bodyPos.y);
    const engine::Vec2 facePos = PositionOf(slot->m_ListOfFacePosition, c.code);
    Picture face = Load(c.code, "face_3");
    const SDL_Rect faceRect = RectOnBody(expected.Dimensions(), face.Dimensions(), facePos);
    struct Region {
        const char* what;
        SDL_Rect rect;
    };
    const Region regions[] = { { "face", faceRect }, { "whole figure", { 0, 0, expected.S->w, expected.S->h } } };
    for (const Region& r : regions) {
        int compared = 0, off = 0, figure = 0;
        for (int y = r.rect.y; y < r.rect.y + r.rect.h; ++y)
            for (int x = r.rect.x; x < r.rect.x + r.rect.w; ++x) {
                const int sx = left + x, sy = top + y;
                if (sx < 0 || sy < 0 || sx >= 720 || sy >= 1280)
                    continue;
                const uint32_t want = expected.At(x, y);
                // Opaque art shows as painted; around the figure the black of the story camera stays.
                const uint32_t drawn = storytest::PixelOf(frame, sx, sy);
                if (Channel(want, 24) == 0xFF) {
                    ++figure;
                    off += !Near(drawn, want, 3);
                } else if (Channel(want, 24) == 0) {
                    off += drawn != 0xFF000000u;
                } else {
                    continue;
                }
                ++compared;
            }
        EXPECT_GT(figure, 1000) << r.what << " is on screen";
        EXPECT_LE(off, compared / 200) << r.what << ": " << off << " of " << compared << " pixels are not where the art puts them";
    }
    SDL_FreeSurface(frame);
}

INSTANTIATE_TEST_SUITE_P(Positions, ArtCharScreens,
    testing::Values(ScreenCase { "JihoCenter", 2, VNCharacterData::kPOSITION::Center }, ScreenCase { "IanLeft", 3, VNCharacterData::kPOSITION::Left },
        ScreenCase { "DasomRight", 4, VNCharacterData::kPOSITION::Right }, ScreenCase { "ReiTorso", 5, VNCharacterData::kPOSITION::Torso },
        ScreenCase { "MoruCenter", 6, VNCharacterData::kPOSITION::Center }, ScreenCase { "MoruTorso", 6, VNCharacterData::kPOSITION::Torso }),
    [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });
