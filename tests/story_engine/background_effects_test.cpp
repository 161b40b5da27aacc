// The background layer's seventeen effects played with a fixed frame time: the widget's alpha, scale,
// position, rotation and the camera at chosen frames and at the end, played to the end and cut short
// by a touch (FinishDirection), with the effects' edge cases.
#include "tests/story_engine/support/BackgroundTestSupport.h"
#include "tests/story_engine/support/StoryLayerTestSupport.h"
#include <cmath>
#include <limits>

using game::UIBaseBackground;
using kEFFECT = game::VNBackgroundData::kEFFECT;

namespace {

// Marks a value as not checked. Zero and negative numbers are real expectations, so no ordinary
// number could serve; it has to be tested with isnan, since NaN is not equal even to itself.
constexpr float kAny = std::numeric_limits<float>::quiet_NaN();
// 16 frames make one second, so frame n of a one second effect stands at n/16 of its way.
constexpr float kDt = 1.f / 16.f;   // exact in binary, so clocks add up without drift
// Zero cannot be used for this, because it means an effect that ends within Play itself.
constexpr int kNeverEnds = -1;

/// What to check; unset members are not checked.
struct Expect {
    float Alpha { kAny };
    float Scale { kAny };
    float X { kAny };
    float RotZ { kAny };
    float RotY { kAny };
    float CamSize { kAny };
    float CamY { kAny };
    // Three states: -1 is not checked, 0 expects the texture off, 1 expects it on.
    int Enabled { -1 };
    const char* Picture { nullptr };
};

// Within a case the moments must be in ascending order of Frame, because PlayToEnd only steps
// forward.
struct Moment {
    int Frame;
    Expect State;
};

// One row serves two tests: PlayToEnd uses Moments, EndFrame and End, the touch test uses
// FinishFrame and Finished.
struct Case {
    const char* Name;
    kEFFECT Effect;
    float Duration;
    float Value;
    std::vector<Moment> Moments;   ///< frames after UpdateUI (0: at once)
    int EndFrame;                  ///< frame in which the end is reported, or kNeverEnds
    Expect End;
    // Has to be less than EndFrame for an effect that ends by itself, otherwise the touch test
    // passes over the row.
    int FinishFrame;               ///< touch after this many frames
    Expect Finished;
};

class BackgroundEffectsTest : public bgtest::BackgroundTest {
protected:
    void SetUp() override
    {
        BackgroundTest::SetUp();
        WritePicture("a", 400, 800, { 1, 0, 0, 1 });
        // Twice the screen's width, as the pictures of the looks are made: a look moves it a quarter (360).
        WritePicture("b", 1440, 800, { 0, 0, 1, 1 });
        OpenLayer();
        Fresh();
    }

    /// Picture a with None (which also replaces whatever still runs), the camera at rest.
    void Fresh()
    {
        // Tilt changes the camera's size and position, and loading a picture is not relied on to
        // undo that, so both are set back by hand.
        m_MainCamera->SetSize(1);
        m_MainCamera->GetNode()->SetLocalPosition({ 0, 0, 0 });
        // Zeroed before Play, so the end of picture a counts as the first call and the effect
        // under test must bring the count to 2.
        m_EndCalls = 0;
        Play("a", kEFFECT::None);
        ASSERT_TRUE(m_Ended);
    }

    // Compares only the members that are set, within 0.02. The where text is attached to each
    // failure, which is what tells the rows of the table apart.
    void Check(const Expect& e, const std::string& where)
    {
        SCOPED_TRACE(where);
        // The unset values must be skipped and not just passed on: a comparison with NaN is false,
        // so EXPECT_NEAR would fail on them.
        auto near = [](float expected, float actual, const char* what) {
            if (!std::isnan(expected)) {
                EXPECT_NEAR(actual, expected, 0.02f) << what;
            }
        };
        engine::Node* w = Widget();
        near(e.Alpha, Texture()->Alpha(), "alpha");
        near(e.Scale, w->LocalScale().x, "scale x");
        // One expected scale stands for both axes, so a zoom that distorts the picture is caught
        // here.
        if (!std::isnan(e.Scale)) {
            EXPECT_NEAR(w->LocalScale().y, e.Scale, 0.02f) << "scale y";
        }
        near(e.X, w->LocalPosition().x, "x");
        near(e.RotZ, w->LocalEuler().z, "rotation z");
        near(e.RotY, w->LocalEuler().y, "rotation y");
        near(e.CamSize, m_MainCamera->Size(), "camera size");
        near(e.CamY, m_MainCamera->GetNode()->LocalPosition().y, "camera y");
        if (e.Enabled >= 0) {
            EXPECT_EQ(Texture()->Enabled(), e.Enabled == 1) << "enabled";
        }
        if (e.Picture) {
            // Stops only this function when there is no picture; the caller carries on with its
            // next check.
            ASSERT_TRUE(m_Layer->Picture());
            EXPECT_EQ(m_Layer->Picture()->Name, e.Picture) << "picture";
        }
    }

    // Plays one row on picture b, which must follow a call of Fresh because the end count at the
    // bottom includes picture a's end.
    void PlayToEnd(const Case& c)
    {
        Play("b", c.Effect, c.Duration, c.Value);
        // Counts the frames stepped so far and is carried from the moments into the search for the
        // end, so EndFrame is measured from Play and not from the last moment.
        int frame = 0;
        for (auto& m : c.Moments) {
            // A moment at frame 0 makes no step here and so checks the state that Play itself
            // leaves behind.
            for (; frame < m.Frame; ++frame) {
                EXPECT_FALSE(m_Ended) << c.Name << " ended early, frame " << frame;
                Step(kDt);
            }
            Check(m.State, std::string(c.Name) + " frame " + std::to_string(m.Frame));
        }
        if (c.EndFrame == kNeverEnds) {
            // 300 frames are 18.75 s, far beyond a single round of these loops. The effect is
            // still running on return; the next Fresh replaces it.
            for (int i = 0; i < 300; ++i)
                Step(kDt);
            EXPECT_FALSE(m_Ended) << c.Name << " runs until the touch";
            EXPECT_TRUE(m_Layer->IsEnableDirection());
            return;
        }
        // Stopping at m_Ended as well as at EndFrame separates the two mistakes: an early end
        // leaves frame too small, a late one leaves m_Ended false.
        for (; frame < c.EndFrame && !m_Ended; ++frame)
            Step(kDt);
        EXPECT_TRUE(m_Ended) << c.Name;
        EXPECT_EQ(frame, c.EndFrame) << c.Name << " ends in its frame";
        EXPECT_FALSE(m_Layer->IsEnableDirection()) << c.Name;
        Check(c.End, std::string(c.Name) + " end");
        EXPECT_EQ(m_EndCalls, 2) << c.Name << ": one end for the picture before, one for this step";
    }
};

const std::vector<Case> kCases = {
    { "FadeOut", kEFFECT::FadeOut, 1, 0, { { 4, { .Alpha = 0.75f, .Picture = "a" } } }, 16, { .Alpha = 0, .Picture = "a" }, 4, { .Alpha = 0, .Picture = "a" } },
    { "FadeIn", kEFFECT::FadeIn, 1, 0, { { 0, { .Alpha = 0, .Picture = "b" } }, { 4, { .Alpha = 0.25f } } }, 16, { .Alpha = 1 }, 4, { .Alpha = 1, .Picture = "b" } },
    { "FadeInOut", kEFFECT::FadeInOut, 1, 0, { { 4, { .Alpha = 0.5f } }, { 8, { .Alpha = 1 } }, { 12, { .Alpha = 0.5f } } }, 16, { .Alpha = 0, .Picture = "b" }, 4, { .Alpha = 0 } },
    { "FadeOutIn", kEFFECT::FadeOutIn, 1, 0, { { 4, { .Alpha = 0.5f, .Picture = "a" } }, { 12, { .Alpha = 0.5f, .Picture = "b" } } }, 16, { .Alpha = 1 }, 4, { .Alpha = 1, .Picture = "b" } },
    { "Flicker", kEFFECT::Flicker, 1, 0, { { 1, { .Enabled = 0 } }, { 2, { .Enabled = 1 } }, { 3, { .Enabled = 0 } } }, 16, { .Enabled = 1 }, 3, { .Enabled = 1 } },
    { "Flicker until touched", kEFFECT::Flicker, -1, 0, { { 1, { .Enabled = 0 } } }, kNeverEnds, {}, 301, { .Enabled = 1 } },
    { "Tilt", kEFFECT::Tilt, 1, 0, { { 0, { .CamSize = 0.5f } }, { 4, { .CamSize = 0.5f, .CamY = 0 } }, { 8, { .CamSize = 0.5f, .CamY = 320 } }, { 12, { .CamSize = 0.75f, .CamY = 160 } } },
        16, { .CamSize = 1, .CamY = 0 }, 6, { .CamSize = 1, .CamY = 0 } },
    { "ZoomIn", kEFFECT::ZoomIn, 1, 0, { { 8, { .Scale = 1.5f } } }, 16, { .Scale = 2 }, 8, { .Scale = 2 } },
    { "ZoomIn to VALUE", kEFFECT::ZoomIn, 1, 3, { { 8, { .Scale = 2 } } }, 16, { .Scale = 3 }, 8, { .Scale = 3 } },
    { "ZoomOut", kEFFECT::ZoomOut, 1, 0, { { 0, { .Scale = 2 } }, { 8, { .Scale = 1.5f } } }, 16, { .Scale = 1 }, 8, { .Scale = 1 } },
    { "ZoomIn3Step", kEFFECT::ZoomIn3Step, 1, 0, { { 8, { .Scale = 1.5f } }, { 24, { .Scale = 2 } }, { 40, { .Scale = 2.5f } }, { 72, { .Scale = 3.5f } } },
        96, { .Scale = 4 }, 8, { .Scale = 3 } },
    { "ZoomIn3Step touched with VALUE", kEFFECT::ZoomIn3Step, 1, 5, {}, 96, { .Scale = 4 }, 8, { .Scale = 5 } },
    { "ZoomOut3Step", kEFFECT::ZoomOut3Step, 1, 0, { { 0, { .Scale = 4 } }, { 8, { .Scale = 3.5f } }, { 40, { .Scale = 2.5f } } }, 96, { .Scale = 1 }, 8, { .Scale = 1 } },
    { "ExtremeZoomIn", kEFFECT::ExtremeZoomIn, 1, 0, { { 8, { .Scale = 3 } } }, 16, { .Scale = 5 }, 8, { .Scale = 5 } },
    { "HorizontalRotate", kEFFECT::HorizontalRotate, 1, 0, { { 4, { .RotZ = 90 } } }, 16, { .RotZ = 360 }, 4, { .RotZ = 0 } },
    { "HorizontalRotate until touched", kEFFECT::HorizontalRotate, -1, 0, { { 4, { .RotZ = 90 } }, { 20, { .RotZ = 90 } } }, kNeverEnds, {}, 310, { .RotZ = 0 } },
    { "VerticalRotate half turn", kEFFECT::VerticalRotate, 0, 0, { { 1, { .RotY = 5.4f } }, { 17, { .RotY = 91.8f } } }, 34, { .RotY = 180 }, 17, { .RotY = 0 } },
    { "VerticalRotate full turn", kEFFECT::VerticalRotate, 2, 0, { { 16, { .RotY = 180 } } }, 32, { .RotY = 360 }, 16, { .RotY = 0 } },
    { "VerticalRotate until touched", kEFFECT::VerticalRotate, -1, 0, { { 8, { .RotY = 180 } } }, kNeverEnds, {}, 303, { .RotY = 0 } },
    { "Reset", kEFFECT::Reset, 1, 0, { { 8, { .Alpha = 1, .Scale = 1 } } }, 16, { .Alpha = 1, .Scale = 1, .X = 0, .RotZ = 0 }, 8, { .Alpha = 1, .Scale = 1, .X = 0 } },
    { "Reset without wait", kEFFECT::Reset, -1, 0, {}, 0, { .Alpha = 1, .Scale = 1, .Picture = "b" }, 0, {} },
    { "LookLeft", kEFFECT::LookLeft, 1, 0, { { 8, { .X = 180 } } }, 16, { .X = 360 }, 8, { .X = 360 } },
    { "LookRight", kEFFECT::LookRight, 1, 0, { { 8, { .X = -180 } } }, 16, { .X = -360 }, 8, { .X = -360 } },
    // DURATION 4: 0.45 s out (8 frames of 1/16 s), 1.2 s pause (20), 0.7 s across (12), 1.2 s (20), 0.45 s back (8).
    { "LookAround", kEFFECT::LookAround, 4, 0, { { 4, { .X = 200 } }, { 8, { .X = 360 } }, { 28, { .X = 360 } }, { 34, { .X = -25.71f } }, { 40, { .X = -360 } },
        { 60, { .X = -360 } }, { 64, { .X = -160 } } }, 68, { .X = 0 }, 34, { .X = 0 } },
    { "None", kEFFECT::None, 0, 0, {}, 0, { .Alpha = 1, .Scale = 1, .Enabled = 1, .Picture = "b" }, 0, {} },
    { "a number without an effect", kEFFECT(6), 1, 0, {}, 0, { .Alpha = 1, .Picture = "b" }, 0, {} },
    // -1 outside the looping effects skips the timed changes: the starting state, at once.
    { "FadeIn with -1", kEFFECT::FadeIn, -1, 0, {}, 0, { .Alpha = 0, .Picture = "b" }, 0, {} },
    { "Tilt with -1", kEFFECT::Tilt, -1, 0, {}, 0, { .CamSize = 0.5f }, 0, {} },
    { "ZoomIn3Step with -1 keeps its pauses", kEFFECT::ZoomIn3Step, -1, 0, { { 40, { .Scale = 1 } } }, 48, { .Scale = 1 }, 0, {} },
};

TEST_F(BackgroundEffectsTest, EachEffectPlayedToItsEnd)
{
    // All rows run on the same layer, so Fresh must come before each one to clear what the last
    // row left, including loops that never ended.
    for (auto& c : kCases) {
        Fresh();
        PlayToEnd(c);
    }
}

TEST_F(BackgroundEffectsTest, EachEffectFinishedByATouch)
{
    for (auto& c : kCases) {
        // These rows end inside Play and leave nothing to touch. ZoomIn3Step with -1 is not
        // skipped: it is touched at frame 0, during its first pause.
        if (c.FinishFrame == 0 && c.EndFrame == 0)
            continue;
        Fresh();
        Play("b", c.Effect, c.Duration, c.Value);
        for (int i = 0; i < c.FinishFrame && !m_Ended; ++i)
            Step(kDt);
        // The kNeverEnds check has to be there, since its value of -1 is below every frame count
        // and the looping rows would be skipped too.
        if (c.EndFrame != kNeverEnds && c.FinishFrame >= c.EndFrame)
            continue;
        ASSERT_FALSE(m_Ended) << c.Name;
        // The end is expected from within this call; no Step lies between it and the checks.
        m_Layer->FinishDirection();
        EXPECT_TRUE(m_Ended) << c.Name;
        EXPECT_EQ(m_EndCalls, 2) << c.Name;
        EXPECT_FALSE(m_Layer->IsEnableDirection()) << c.Name;
        Check(c.Finished, std::string(c.Name) + " finished");
        // Nothing runs on after the touch, and a second touch does nothing.
        for (int i = 0; i < 40; ++i)
            Step(kDt);
        // The same expectations once more, 40 frames or 2.5 s later: an effect still running would
        // have moved the widget by now.
        Check(c.Finished, std::string(c.Name) + " after the touch");
        m_Layer->FinishDirection();
        EXPECT_EQ(m_EndCalls, 2) << c.Name;
        if (c.Effect == kEFFECT::FadeIn) {
            EXPECT_TRUE(m_Layer->m_DummyTexture.IsNull()) << "the copy goes with the touch";
        }
    }
}

TEST_F(BackgroundEffectsTest, VerticalHalfTurnCountsFramesWhateverTheRate)
{
    // With a fixed 5.4 degrees a frame, 33 frames give 178.2 and the 34th reaches 180, whether a
    // frame lasts 1/120 s or 0.25 s.
    for (float dt : { 1.f / 120.f, 1.f / 30.f, 0.25f }) {
        // The second play starts with the widget left at 180 degrees. It can end at 180 again only
        // if the rotation was set back first.
        for (int again = 0; again < 2; ++again) {
            Play("b", kEFFECT::VerticalRotate, 0);
            EXPECT_EQ(FramesToEnd(dt), 34) << "dt " << dt << ", play " << again + 1;
            EXPECT_NEAR(Widget()->LocalEuler().y, 180, 0.01f) << "the load turned it back first";
        }
    }
}

TEST_F(BackgroundEffectsTest, VerticalHalfTurnWithoutAPictureTurnsBackFromMinus180)
{
    // A picture that is not found does not set the widget's rotation back, so the effect starts
    // from whatever angle it finds.
    Play("missing", kEFFECT::VerticalRotate, 0);
    EXPECT_EQ(FramesToEnd(kDt), 34);
    // Set by hand so that the start is exactly 180; from there the turn runs from -180 up to 0.
    Widget()->SetLocalEuler({ 0, 180, 0 });
    Play("missing", kEFFECT::VerticalRotate, 0);
    Step(kDt);
    EXPECT_NEAR(Widget()->LocalEuler().y, -180 + 5.4f, 0.01f);
    // One frame of the 34 was already used by the Step above.
    EXPECT_EQ(FramesToEnd(kDt), 33);
    EXPECT_NEAR(Widget()->LocalEuler().y, 0, 0.01f);
}

TEST_F(BackgroundEffectsTest, FadeInPutsTheOldPictureBehindAndRemovesItAtTheEnd)
{
    Play("b", kEFFECT::FadeIn, 1);
    Step(kDt);
    engine::Texture* copy = m_Layer->m_DummyTexture.Get();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetNode()->Parent(), Widget());
    // One depth lower than the texture, so the old picture is drawn behind the new one that fades
    // in.
    EXPECT_EQ(copy->Depth(), Texture()->Depth() - 1);
    // The width is that of picture a, 400 pixels.
    EXPECT_EQ(copy->Width(), 400);
    EXPECT_TRUE(copy->Enabled()) << "it shows picture a";
    // The Step above was the first of the 16 frames, which leaves 15.
    EXPECT_EQ(FramesToEnd(kDt), 15);
    EXPECT_TRUE(m_Layer->m_DummyTexture.IsNull());
}

TEST_F(BackgroundEffectsTest, FadeInOverNothingFadesOverAnEmptyCopy)
{
    // Hiding drops the picture from SetUp and showing does not bring it back, so the fade begins
    // with nothing to copy.
    m_Layer->Hide();
    m_Layer->Show();
    ASSERT_EQ(m_Layer->Picture(), nullptr);
    Play("b", kEFFECT::FadeIn, 1);
    Step(kDt);
    ASSERT_TRUE(m_Layer->m_DummyTexture);
    EXPECT_FALSE(m_Layer->m_DummyTexture->Enabled()) << "an empty copy draws nothing";
    // One frame of a one second fade gives 1/16, or 0.0625; the empty copy does not hold the fade
    // up.
    EXPECT_NEAR(Texture()->Alpha(), 1.f / 16, 1e-4f);
    EXPECT_EQ(FramesToEnd(kDt), 15);
    EXPECT_EQ(Texture()->Alpha(), 1);
}

TEST_F(BackgroundEffectsTest, SamePictureTwiceIsNotLoadedAgainButReset)
{
    // Kept to compare addresses: the name would be the same after a reload as well.
    const auto* first = m_Layer->Picture();
    // Colour, scale and position are put out of place as an effect might leave them, so that the
    // reset has something to undo.
    Texture()->SetColor({ 0.2f, 0.3f, 0.4f, 0.5f });
    Widget()->SetLocalScale({ 3, 3, 1 });
    Widget()->SetLocalPosition({ 40, 10, 0 });
    Play("a", kEFFECT::None);
    EXPECT_EQ(m_Layer->Picture(), first) << "no reload";
    EXPECT_EQ(Texture()->GetColor(), (engine::Color { 1, 1, 1, 1 }));
    EXPECT_EQ(Widget()->LocalScale().x, 1);
    EXPECT_EQ(Widget()->LocalPosition().x, 0);
}

TEST_F(BackgroundEffectsTest, FadeOutThenAPictureWithNoneShowsItAtFullAlpha)
{
    // FadeOut works on the picture already shown and leaves it at alpha 0, so the next step has to
    // load b and also bring the alpha back.
    Play("b", kEFFECT::FadeOut, 1);
    EXPECT_EQ(FramesToEnd(kDt), 16);
    EXPECT_EQ(m_Layer->Picture()->Name, "a") << "the named picture is not loaded";
    EXPECT_EQ(Texture()->Alpha(), 0);
    Play("b", kEFFECT::None);
    EXPECT_TRUE(m_Ended);
    EXPECT_EQ(m_Layer->Picture()->Name, "b");
    EXPECT_EQ(Texture()->Alpha(), 1);
}

TEST_F(BackgroundEffectsTest, EmptyImageNameEndsAtOnceAndStopsWhatRuns)
{
    // Without a name the effect is not played either: the alpha is still 1 after a FadeOut.
    Play("", kEFFECT::FadeOut, 1);
    EXPECT_TRUE(m_Ended) << "while nothing runs: at once";
    EXPECT_EQ(m_Layer->Picture()->Name, "a") << "the picture stays";
    EXPECT_EQ(Texture()->Alpha(), 1);

    Play("b", kEFFECT::ZoomIn, 1);
    for (int i = 0; i < 8; ++i)
        Step(kDt);
    // Has to be read before the next Play, whose own end would hide whether the zoom had already
    // ended.
    bool firstEnded = m_Ended;
    Play("", kEFFECT::None);
    EXPECT_FALSE(firstEnded);
    EXPECT_TRUE(m_Ended);
    for (int i = 0; i < 20; ++i)
        Step(kDt);
    // 8 of 16 frames bring the zoom from 1 to 1.5. Had it kept running, the 20 further frames
    // would have taken it to 2.
    EXPECT_NEAR(Widget()->LocalScale().x, 1.5f, 1e-4f) << "the zoom stopped where it stood";
}

TEST_F(BackgroundEffectsTest, StretchedAndInferencePicturesAreSizedByTheirLists)
{
    WritePicture("narrow", 600, 1280, { 0, 1, 0, 1 });
    WritePicture("clue", 400, 800, { 0, 1, 0, 1 });
    m_Layer->m_ListOfStretchTexture = { "narrow" };
    m_Layer->m_ListOfInferenceTexture = { "clue" };
    Play("narrow", kEFFECT::None);
    EXPECT_EQ(Texture()->Width(), 720);
    EXPECT_EQ(Texture()->Height(), 1560);
    Play("clue", kEFFECT::None);
    EXPECT_EQ(Texture()->Width(), 780);
    EXPECT_EQ(Texture()->Height(), 1560);
    Play("a", kEFFECT::None);
    EXPECT_EQ(Texture()->Width(), 400) << "other pictures keep their pixel size";
    EXPECT_EQ(Texture()->Height(), 800);
}

TEST_F(BackgroundEffectsTest, MissingPictureIsLoggedAndTheEffectStillRuns)
{
    Play("nowhere", kEFFECT::ZoomIn, 1);
    EXPECT_TRUE(m_Log.Contains("UIBaseBackground::GetResource - not found Textures/BG/nowhere.png"));
    EXPECT_EQ(m_Layer->Picture(), nullptr);
    // The texture is switched off, so the old picture a does not stay on screen in place of the
    // missing one.
    EXPECT_FALSE(Texture()->Enabled());
    // The zoom takes its full 16 frames, so the timing of the step does not depend on the picture
    // being found.
    EXPECT_EQ(FramesToEnd(kDt), 16);
}

TEST_F(BackgroundEffectsTest, HideDropsThePicture)
{
    m_Layer->Hide();
    EXPECT_EQ(m_Layer->Picture(), nullptr);
    EXPECT_FALSE(Texture()->Enabled());
    // The layer's own node is switched off too, not just its texture.
    EXPECT_FALSE(m_Layer->GetNode()->ActiveSelf());
}

TEST_F(BackgroundEffectsTest, TiltWithoutTheCameraIsLoggedAndTheStepGoesOn)
{
    m_MainCamera->GetNode()->SetTag("");
    // The tag alone is not enough: the layer keeps a reference to the camera, and while that is
    // set it need not look for the tag.
    m_Layer->m_Camera.Reset();
    Play("b", kEFFECT::Tilt, 1);
    // Ends within Play and not after the second given as duration, so a scene without the camera
    // does not hold up the story.
    EXPECT_TRUE(m_Ended);
    EXPECT_TRUE(m_Log.Contains("UIBaseBackground::Tilt - no camera tagged MainCamera"));
}

}

namespace {

/// A look over a picture of some width on a screen of some size.
struct LookCase {
    const char* Name;
    int ScreenW, ScreenH;
    int PictureW;
    /// How far the look moves the picture, in layout units.
    float Side;
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.Name; }

/// The first column of the middle row that shows the black the camera clears to, or -1.
int FirstBlackColumn(SDL_Surface* frame)
{
    for (int x = 0; x < frame->w; ++x)
        if ((storytest::PixelOf(frame, x, frame->h / 2) & 0xFFFFFF) == 0)
            return x;
    return -1;
}

}

/// A look moves the picture a quarter of its width, but never so far that the screen's edge passes
/// the picture's: every frame of the look, drawn, shows the picture in every column, and the move
/// ends where the picture's edge meets the screen's on a picture narrower than twice the screen.
TEST_F(BackgroundEffectsTest, ALookNeverUncoversASideOfTheScreen)
{
    const LookCase cases[] = {
        { "twice the screen: a quarter", 720, 1280, 1440, 360 },
        { "wider still: a quarter", 720, 1280, 2000, 500 },
        { "narrower: what lies beyond the screen", 720, 1280, 1000, 140 },
        { "as wide as the screen: no move", 720, 1280, 720, 0 },
        { "a tall phone: the layout keeps its width", 1080, 2400, 1440, 360 },
        { "a tall phone, narrower picture", 1080, 2400, 1000, 140 },
        { "a wide screen shows more of the picture", 1080, 1280, 1440, 180 },
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The pictures go with the renderer that made them.
        m_Layer->Hide();
        UseScreen(c.ScreenW, c.ScreenH);
        const std::string picture = "look_" + std::to_string(c.PictureW);
        WritePicture(picture, c.PictureW, 2000, { 0.2f, 0.6f, 0.4f, 1 });
        for (kEFFECT effect : { kEFFECT::LookLeft, kEFFECT::LookRight, kEFFECT::LookAround }) {
            SCOPED_TRACE(std::string(engine::EnumName(effect)));
            Fresh();
            Play(picture, effect, 1);
            float widest = 0;
            for (int frame = 0; frame < 40 && !m_Ended; ++frame) {
                Step(kDt);
                widest = std::max(widest, std::fabs(Widget()->LocalPosition().x));
                ASSERT_TRUE(m_Renderer->DrawScene(*m_Scene, true));
                SDL_Surface* shot = m_Renderer->ReadPixels();
                ASSERT_TRUE(shot);
                const int black = FirstBlackColumn(shot);
                SDL_FreeSurface(shot);
                ASSERT_EQ(black, -1) << "frame " << frame << " at x " << Widget()->LocalPosition().x;
            }
            EXPECT_TRUE(m_Ended);
            EXPECT_NEAR(widest, c.Side, 0.5f) << "the farthest the look moved";
            // A touch puts a one-sided look where it would have ended.
            if (effect != kEFFECT::LookAround) {
                Play(picture, effect, 1);
                Step(kDt);
                m_Layer->FinishDirection();
                EXPECT_NEAR(Widget()->LocalPosition().x, effect == kEFFECT::LookLeft ? c.Side : -c.Side, 0.01f) << "finished by a touch";
            }
        }
    }
}
