// StoryManager: entering, playing and leaving episodes (the direction lookups are in StoryManager.cpp).
#include "story/StoryManager.h"
#include "story/UISelect.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "data/TableManager.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Time.h"
#include "services/AppLovinManager.h"
#include "shell/EventManager.h"
#include "shell/PopupManager.h"
#include "shell/ResourceManager.h"
#include "shell/UIFade.h"
#include "shell/UtilManager.h"
#include "sound/SoundManager.h"
#include "story/StoryLinks.h"
#include "story/UICharacter.h"
#include "story/UIIllustSlot.h"
#include "story/UILog.h"
#include "story/UIScript.h"
#include "story/UIShadowCurtain.h"
#include "story/UIStoryLogo.h"
#include "story/UIStoryOption.h"
#include "story_engine/VNScriptReader.h"

namespace game {

namespace {
// Tells where content is read from. Besides the choice of path form, it switches off recording: in
// the resource folder IsDoNotSaveStory answers true, so FinishEpisode goes round RecordClear.
bool IsResourceFolder() { return VNTools::ResourcePath == VNTools::kRESOURCE_PATH::ResourcesFolder; }

bool IsEndingType(DirectionData::kTYPE type) { return type == DirectionData::kTYPE::Ending || type == DirectionData::kTYPE::Hidden; }

/// Reads a script file's text from the content source; none when it is missing.
std::optional<std::string> ReadScriptText(const std::string& path)
{
    // The resource folder is searched by file name, so the extension is added here; a bundle is
    // asked for the path as it stands. Callers pass paths without ".json".
    if (IsResourceFolder())
        return engine::ResourceFolder::ReadText(path + ".json", false);
    auto* resources = ResourceManager::Instance();
    return resources ? resources->LoadBundleJson(kBUNDLE::Scripts, path) : std::nullopt;
}
}

// ---- set-up ----------------------------------------------------------------------------------------

void StoryManager::LoadDefaultResources(kCHOICE_LAYER choiceLayer)
{
    auto table = ReadScriptText(std::string(kSELECT_TABLE_PATH));
    auto rows = table ? VNScriptReader::ReadSelectTable(*table, kSELECT_TABLE_PATH) : std::nullopt;
    if (!table)
        engine::Log::Error("StoryManager::LoadDefaultResources - the choice table {} is missing; choices offer no answers", kSELECT_TABLE_PATH);
    *m_ListOfSelectData = rows ? std::move(*rows) : std::vector<VNSelectData> {};
    if (choiceLayer == kCHOICE_LAYER::Open)
        OnSelectEvent<UISelect>(Constants::kPREFAB_UI_STORY_SELECT, m_ListOfSelectData);
    OnBackgroundEvent<UIBaseBackground>(Constants::kPREFAB_UI_STORY_BACKGROUND);
    OnScreenEffectEvent<UIBaseScreenEffect>(Constants::kPREFAB_UI_STORY_SCREEN_EFFECT);
    OnScriptEvent<UIScript>(Constants::kPREFAB_UI_STORY_SCRIPT);
    OnCharacterEvent<UICharacter>(Constants::kPREFAB_UI_STORY_CHARACTER);
    OnIllustEvent<UIBaseIllust>(Constants::kPREFAB_UI_STORY_ILLUST);
    Hide();
}

void StoryManager::UpdateVibrate() { SetVibration(DataManager::Instance()->SettingData().VIB); }

// ---- scripts ---------------------------------------------------------------------------------------

std::optional<std::vector<VNStoryData>> StoryManager::GetStoryData(std::string_view fileName) const
{
    // Turns a table's file name into parsed steps. Failure is nullopt and a success holds at least
    // one step, so callers need no check for an empty episode. A refusal by ReadEpisode is passed
    // on without a log line here.
    std::string path = std::string(kDIRECTION_FILE_PATH_BUNDLE) + std::string(fileName);
    const ServerData* server = DataManager::Instance()->ServerData();
    // With a matching version, one fixed path replaces the whole of the built one, so whatever
    // episode was asked for, the same script is read. The requested name still has to be non-empty
    // to pass the check below.
    if (IsResourceFolder() && server && server->REVIEW_VERSION == kREVIEW_VERSION)
        path = kDIRECTION_FILE_PATH_RESOURCES;
    // The file name comes from a table: it must stay inside the story folder.
    if (fileName.empty() || !engine::ResourceFolder::IsSafeRelativePath(path)) {
        engine::Log::Error("StoryManager::GetStoryData - \"{}\" is not a script file name", fileName);
        return std::nullopt;
    }
    auto text = ReadScriptText(path);
    if (!text || text->empty()) {
        engine::Log::Error("StoryManager::GetStoryData - the script {} is missing ({})", path,
            IsResourceFolder() ? "resource folder" : "Scripts bundle");
        return std::nullopt;
    }
    auto steps = VNScriptReader::ReadEpisode(*text, path);
    if (steps && steps->empty()) {
        engine::Log::Error("StoryManager::GetStoryData - the script {} has no steps", path);
        return std::nullopt;
    }
    return steps;
}

// Makes an episode current as soon as its script has been read; on failure m_CurrentDirection
// keeps its old value. The pointer is stored, not a copy, so the direction must outlive the
// episode. A null direction fails quietly, a broken script shows the player a popup.
std::optional<std::vector<VNStoryData>> StoryManager::LoadScript(const DirectionData* direction)
{
    if (!direction)
        return std::nullopt;
    auto steps = GetStoryData(direction->DIRECTION_FILE);
    if (!steps) {
        PopupManager::Instance()->ShowLocalPopup(kTEXT_BROKEN_EPISODE);
        return std::nullopt;
    }
    m_CurrentDirection = direction;
    return steps;
}

// Replaces the contents of the existing list instead of the list itself, then hands it to the base
// player. Pointers from GetCurrentStoryDataAt into the earlier steps are invalid after this.
void StoryManager::UseScript(std::vector<VNStoryData> steps)
{
    *m_ListOfCurrentStoryData = std::move(steps);
    SetEpisodeData(m_ListOfCurrentStoryData);
}

VNStoryData* StoryManager::GetCurrentStoryDataAt(int index)
{
    // Step numbers count from 1. With 5 steps, index 1 gives element 0 and index 5 gives element
    // 4, while 0 and 6 give null.
    if (index < 1 || index > int(m_ListOfCurrentStoryData->size()))
        return nullptr;
    return &(*m_ListOfCurrentStoryData)[size_t(index - 1)];
}

// ---- entering --------------------------------------------------------------------------------------

void StoryManager::StartPaid(const DirectionData* direction, std::function<void(std::vector<VNStoryData>)> started)
{
    // Read before anything is charged: an episode that cannot be played costs nothing.
    auto steps = LoadScript(direction);
    if (!steps)
        return;
    // std::function needs a copyable callable, so the steps travel in a shared pointer and copies
    // of the callback share them. They are moved out when it runs, so it is good for a single run.
    auto shared = std::make_shared<std::vector<VNStoryData>>(std::move(*steps));
    engine::Ref<StoryManager> self(this);
    // The direction cannot be null here, as LoadScript returns no steps for null. The steps are
    // handed on from the request's callback, and just while the manager still exists; the entering
    // methods rely on that test and use self directly.
    DataManager::Instance()->ReqStartStory(direction->INDEX, [self, shared, started] {
        if (self)
            started(std::move(*shared));
    });
}

void StoryManager::EnterStory(std::function<void()> successCallback)
{
    engine::Ref<StoryManager> self(this);
    StartPaid(GetNextDirectionData(), [self, successCallback](std::vector<VNStoryData> steps) {
        SoundManager::Instance()->StopBGM();
        const UserData* user = DataManager::Instance()->UserData();
        auto shared = std::make_shared<std::vector<VNStoryData>>(std::move(steps));
        auto enter = [self, shared] {
            if (self)
                self->EnterCommon(std::move(*shared));
        };
        if (user && user->NAME.empty())
            if (StoryLinks* links = StoryLinks::Get("UIInputName"))
                links->ShowInputName(enter);
            else
                enter();
        else
            enter();
        if (successCallback)
            successCallback();
    });
}

// Entering by index goes straight from reading the script to playing: no start request is sent and
// no name is asked for.
void StoryManager::EnterStory(int32_t index, std::function<void()> successCallback)
{
    auto steps = LoadScript(GetDirectionData(index));
    if (!steps)
        return;
    SoundManager::Instance()->StopBGM();
    EnterCommon(std::move(*steps));
    if (successCallback)
        successCallback();
}

// The shared second half of both EnterStory forms. The log is emptied and the script put in place
// before any layer is pushed or a step is played.
void StoryManager::EnterCommon(std::vector<VNStoryData> steps)
{
    m_IsReplay = false;
    UILog::Clear();
    UseScript(std::move(steps));
    AppLovinManager::Instance()->ShowBanner();
    SoundManager::Instance()->StopBGM();
    PushOption();
    auto* data = DataManager::Instance();
    const StoryData* story = data->UserStoryData();
    // A scene number other than 0, or no stored prologue step, means a start from the beginning
    // behind the logo. Missing story data is decided by the stored step alone.
    if ((story && story->SCENE_NUMBER != 0) || data->PrologueLastIndex() == 0) {
        engine::Ref<StoryManager> self(this);
        PushLogo([self] {
            if (self)
                self->Play(kSCRIPT_TYPE::Script);
        });
        return;
    }
    // The prologue was left at one of its escapes: on from the step after it, the scene rebuilt.
    const int resume = data->PrologueLastIndex() + 1;
    // Cleared once the resume step has been worked out, so the stored step serves one entry. A
    // stored 12 resumes at 13, and the entry after that finds 0 and starts with the logo.
    data->SetPrologueLastIndex(0);
    PlayFollowing(resume, nullptr, kSCRIPT_TYPE::Script);
}

void StoryManager::EnterReplay(int32_t directionIndex, std::function<void()> successCallback)
{
    engine::Ref<StoryManager> self(this);
    StartPaid(GetDirectionData(directionIndex), [self, successCallback](std::vector<VNStoryData> steps) {
        // Set once the start request has come through. The flag makes FinishEpisode skip the
        // record and the rewards, and sends AfterFade to the replay screens instead of an ad or
        // the lobby.
        self->m_IsReplay = true;
        UILog::Clear();
        self->UseScript(std::move(steps));
        SoundManager::Instance()->StopBGM();
        self->PushOption();
        self->PushLogo([self] {
            if (self)
                self->Play(kSCRIPT_TYPE::Script);
        });
        if (successCallback)
            successCallback();
    });
}

void StoryManager::EnterEnding(std::function<void()> successCallback, const DirectionData* data)
{
    engine::Ref<StoryManager> self(this);
    StartPaid(data, [self, successCallback](std::vector<VNStoryData> steps) {
        UILog::Clear();
        self->UseScript(std::move(steps));
        SoundManager::Instance()->StopBGM();
        self->PushLogo([self] {
            if (!self)
                return;
            // Here the option layer goes up after the logo, not before it as in the other entries.
            // Until it is on top, OnTouchIgnore turns touches away.
            self->PushOption();
            self->Play(kSCRIPT_TYPE::Script);
        });
        if (successCallback)
            successCallback();
    });
}

// Sends no start request, so the result is known at once: false means nothing was changed by this
// call, apart from the popup for a broken script.
bool StoryManager::EnterGiftStory(const DirectionData* data)
{
    auto steps = LoadScript(data);
    if (!steps)
        return false;
    UILog::Clear();
    SoundManager::Instance()->StopBGM();
    UseScript(std::move(*steps));
    PushOption();
    engine::Ref<StoryManager> self(this);
    PushLogo([self] {
        if (self)
            self->Play(kSCRIPT_TYPE::Script);
    });
    return true;
}

bool StoryManager::EnterPreview(std::string_view fileName, int fromStep)
{
    // Reads the file directly instead of through LoadScript, because there is no table row for it;
    // a failure is logged but shows no popup.
    auto steps = GetStoryData(fileName);
    if (!steps)
        return false;
    // m_CurrentDirection is a pointer, so the made-up direction lives in a member to outlast this
    // call. The Main type keeps the preview out of the prologue and ending branches when it
    // finishes.
    m_PreviewDirection = {};
    m_PreviewDirection.DIRECTION_FILE = std::string(fileName);
    m_PreviewDirection.TYPE = DirectionData::kTYPE::Main;
    m_CurrentDirection = &m_PreviewDirection;
    m_IsReplay = false;
    UILog::Clear();
    UseScript(std::move(*steps));
    PushOption();
    // Step 1 or lower plays from the start. A later one, such as 5, goes through PlayFollowing,
    // the same way a left prologue is resumed. No logo is shown in either case.
    if (fromStep > 1)
        PlayFollowing(fromStep, nullptr, kSCRIPT_TYPE::Script);
    else
        Play(kSCRIPT_TYPE::Script);
    return true;
}

void StoryManager::PushOption() { GameManager::Instance()->Push<UIStoryOption>(Constants::kPREFAB_UI_STORY_OPTION); }

// Callers put the start of play into done, so it must run on both ways out. The current direction
// has to be set before this call, since the card is filled from it.
void StoryManager::PushLogo(std::function<void()> done)
{
    auto* gm = GameManager::Instance();
    gm->Push<UIStoryLogo>(Constants::kPREFAB_UI_STORY_LOGO);
    UIStoryLogo* logo = gm->GetObject<UIStoryLogo>();
    if (!logo || !m_CurrentDirection) {
        // Without its card the episode still starts (the missing template was logged).
        done();
        return;
    }
    logo->UpdateUI(*m_CurrentDirection, std::move(done));
}

// ---- finishing -------------------------------------------------------------------------------------

bool StoryManager::IsDoNotSaveStory() const
{
    // True means the end of the episode is not recorded: content from the resource folder never
    // is, and an episode already cleared is not recorded a second time.
    if (IsResourceFolder())
        return true;
    return m_CurrentDirection && DataManager::Instance()->IsClearStory(m_CurrentDirection->INDEX);
}

void StoryManager::FinishEpisode(VNStoryData::kESCAPE escapeType, bool giveUp)
{
    if (!m_CurrentDirection)
        return;
    if (IgnoresEscape(escapeType)) {
        m_EscapeType = VNStoryData::kESCAPE::None;
        MoveToNext(false);
        return;
    }
    AppLovinManager::Instance()->HideBanner();
    if (giveUp || m_IsReplay || IsDoNotSaveStory()) {
        if (IsResourceFolder())
            DataManager::Instance()->SetPrologueLastIndex(GetCurrentIndex());
        ClearRewards.reset();
        EscapeStory(giveUp);
        return;
    }
    RecordClear(giveUp);
}

bool StoryManager::IgnoresEscape(VNStoryData::kESCAPE escapeType) const
{
    return escapeType == VNStoryData::kESCAPE::Prologue && m_CurrentDirection && m_CurrentDirection->TYPE == DirectionData::kTYPE::Prologue
        && !IsResourceFolder();
}

void StoryManager::RecordClear(bool giveUp)
{
    const DirectionData* direction = m_CurrentDirection;
    // Leaving starts only once the clear is saved; touches stop now, so a second end of the same
    // episode (a double tap) records nothing more.
    DisposeState();
    engine::Ref<StoryManager> self(this);
    DataManager::Instance()->ReqClearStory(*direction, m_ListOfSelectIndex, [self, direction, giveUp](DataManager::ItemQueue rewards) {
        if (!self)
            return;
        EventManager::Instance()->StoryClearEvent(direction->INDEX, direction->DIRECTION_FILE);
        if (StoryLinks* links = StoryLinks::Get("UIRoom UpdateThumbnail"))
            links->UpdateRoomThumbnail();
        if (self->m_IsSelectPay) {
            EventManager::Instance()->StoryClearSelectEvent(direction->INDEX, direction->DIRECTION_FILE);
            self->m_IsSelectPay = false;
        }
        if (IsEndingType(direction->TYPE)) {
            auto closed = [self, giveUp] {
                if (!self)
                    return;
                self->ClearRewards.reset();
                self->EscapeStory(giveUp);
            };
            if (StoryLinks* links = StoryLinks::Get("UIItemPopup"))
                links->ShowItemPopup(std::move(rewards), closed);
            else
                closed();
            return;
        }
        self->ClearRewards = std::move(rewards);
        self->EscapeStory(giveUp);
    });
}

void StoryManager::EscapeStory(bool isGiveUp)
{
    // Type and ending character are worked out before the direction is dropped, because AfterFade
    // runs later and can no longer look them up. Without a direction the type counts as Main,
    // which leads to the lobby.
    const DirectionData* direction = m_CurrentDirection;
    const DirectionData::kTYPE type = direction ? direction->TYPE : DirectionData::kTYPE::Main;
    const int32_t character = direction && IsEndingType(type) ? GetWhoIsEndingData(direction->INDEX) : 0;
    m_CurrentDirection = nullptr;
    m_ListOfSelectIndex.clear();
    // Touches and auto-play stop at once; the fade covers the screen before the layers go.
    DisposeState();
    engine::Ref<StoryManager> self(this);
    auto closed = [self, isGiveUp, type, character] {
        if (self)
            self->AfterFade(isGiveUp, type, character);
    };
    // When the fade layer cannot be pushed, the clean-up runs directly; otherwise the player would
    // be stuck in an episode whose state is already disposed.
    if (!GameManager::Instance()->Push<UIFade>(Constants::kPREFAB_UI_COMMON_FADE, closed))
        closed();
}

void StoryManager::AfterFade(bool isGiveUp, DirectionData::kTYPE type, int32_t endingCharacter)
{
    DisposeState();
    Hide();
    if (StoryLinks* links = StoryLinks::Get("UITopBar ShowMenuButton"))
        links->ShowTopBarMenu();
    m_StopBGM.Finish();
    m_StopEffect.Finish();
    SoundManager::Instance()->StopBGM();
    SoundManager::Instance()->StopStoryEffect();
    GameManager::Instance()->Pop<UIStoryOption>();
    HideShadowCurtain();
    if (m_IsReplay) {
        m_IsReplay = false;
        if (StoryLinks* links = StoryLinks::Get("UIDiaryIllust, UIDiary and UILobby"))
            links->ShowReplayScreens();
        return;
    }
    engine::Ref<StoryManager> self(this);
    auto afterReview = [self] {
        if (self)
            self->ShowInterstitial({});
    };
    if (type == DirectionData::kTYPE::Prologue) {
        if (StoryLinks* links = StoryLinks::Get("AppReviewManager::RequestReview"))
            links->RequestReview(afterReview);
        else
            afterReview();
    } else if (!isGiveUp && IsEndingType(type)) {
        if (StoryLinks* links = StoryLinks::Get("UIEndingIllust"))
            links->ShowEndingIllust(endingCharacter);
        if (UserData* user = DataManager::Instance()->UserData())
            user->NAME.clear();
    } else {
        ShowInterstitial({});
    }
}

void StoryManager::ShowInterstitial(std::function<void()> callback)
{
    engine::Ref<StoryManager> self(this);
    // The lobby opens before the caller's callback runs. The callback does not depend on the
    // manager and runs even if that has gone.
    auto done = [self, callback] {
        if (self)
            self->ShowLobby();
        if (callback)
            callback();
    };
    // Ads begin once the episode named in the value table has been cleared. Before that the lobby
    // opens straight away.
    const int32_t adEpisode = TableManager::Instance()->GetValue(Constants::kVALUE_START_AD_IS_EPISODE_INDEX);
    if (DataManager::Instance()->IsClearStory(adEpisode))
        AppLovinManager::Instance()->ShowInterstitial(done);
    else
        done();
}

void StoryManager::ShowLobby()
{
    if (StoryLinks* links = StoryLinks::Get("UILobby"))
        links->ShowLobby();
}

// ---- the curtain -----------------------------------------------------------------------------------

void StoryManager::ShowShadowCurtain(const SLayer* underLayer)
{
    // The curtain is pushed on first use and then reused: HideShadowCurtain just hides it, and
    // DisposeObject pops it. If the push fails nothing is shown, and the next call tries again.
    if (!m_ShadowCurtain)
        m_ShadowCurtain = GameManager::Instance()->Push<UIShadowCurtain>(Constants::kPREFAB_UI_COMMON_SHADOW_CURTAIN);
    if (!m_ShadowCurtain)
        return;
    m_ShadowCurtain->Show();
    // The curtain is given the depth of the layer it belongs to, or 0 when there is none.
    m_ShadowCurtain->UpdateUI(underLayer ? underLayer->Depth : 0);
}

void StoryManager::HideShadowCurtain()
{
    if (m_ShadowCurtain)
        m_ShadowCurtain->Hide();
}

UIShadowCurtain* StoryManager::ShadowCurtain() const { return m_ShadowCurtain.Get(); }

// ---- the script player's part ----------------------------------------------------------------------

namespace {
/// A step's sound value on one channel: empty leaves it, "1" fades it out, anything else is a clip.
/// A running fade of the channel is finished first either way.
template<class Play> void PlaySoundValue(const std::string& value, StorySoundFade& fade, Play play)
{
    // Returning before the fade is finished matters: a step without a sound must let a fade from
    // an earlier step run on.
    if (value.empty())
        return;
    fade.Finish();
    if (value == StoryManager::kSOUND_FADE_OUT)
        fade.Start();
    else
        play(IsResourceFolder());
}
}

void StoryManager::PlayBGM(const VNSoundData& data)
{
    // The callback runs for a real clip name. It chooses between a plain path in the resource
    // folder and a key in the BGM bundle.
    PlaySoundValue(data.BGM, m_StopBGM, [&](bool resources) {
        if (resources)
            SoundManager::Instance()->PlayBGM(data.BGM);
        else
            SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, data.BGM);
    });
}

void StoryManager::PlayEffect(const VNSoundData& data)
{
    PlaySoundValue(data.SFX, m_StopEffect, [&](bool resources) {
        // The resource folder keeps story effects beside the interface's, under the effects' folder
        // (the key-only form takes its path as given).
        if (resources)
            SoundManager::Instance()->PlayStoryEffect(SoundManager::Instance()->EffectRootPath() + data.SFX, 1.f);
        else
            SoundManager::Instance()->PlayStoryEffect(kBUNDLE::SFX, data.SFX, 1.f);
    });
}

void StoryManager::UpdateToNext() { GameManager::Instance()->Notify<UIScript>(UIScript::kNOTIFY::CheckAuto); }

void StoryManager::OnChangedAuto()
{
    // The dialogue's end-of-line pause and the option bar's mark follow auto-play as it is now.
    if (!GameManager::HasInstance())
        return;
    GameManager::Instance()->Notify<UIScript>(UIScript::kNOTIFY::CheckAuto);
    GameManager::Instance()->Notify<UIStoryOption>(UIStoryOption::kNOTIFY::RefreshAuto);
}

bool StoryManager::CheckFollowingData(const VNStoryData& src, VNStoryData& dst, bool isSkip)
{
    // The step's own record: the name goes in once, and the log keeps the line as it was shown.
    if (VNStoryData* step = GetCurrentStoryDataAt(src.INDEX); step && step->INDEX == src.INDEX) {
        UIScript::CheckUserName(step->SCRIPT);
        UILog::AddLog(src.INDEX, step->SCRIPT);
    } else {
        UILog::AddLog(src.INDEX, src.SCRIPT);
    }
    return VNScriptManager::CheckFollowingData(src, dst, isSkip);
}

// True means the touch does nothing for the story. During auto-play a touch counts wherever it
// lands; otherwise one on an interface object or an illustration slot is left to that.
bool StoryManager::OnTouchIgnore()
{
    auto* gm = GameManager::Instance();
    if (!gm->IsTop<UIStoryOption>() || gm->IsTop<UIFade>())
        return true;
    if (Auto() != kAUTO::None)
        return false;
    return UtilManager::GetTouchObject(UtilManager::UICamera()) != nullptr || UIIllustSlot::IsUnderPointer();
}

void StoryManager::Skip()
{
    // An AUTO line or a playing clip cannot be completed: the repetition ends when a call changes
    // nothing more, so the frame is never held.
    for (int guard = 0; guard < kMAX_FINISH_ROUNDS && !VNScriptManager::FinishDirection(); ++guard) { }
    VNScriptManager::Skip();
}

bool StoryManager::FinishDirection()
{
    // Completes running directions round by round, as finishing one may leave another active. The
    // answer is true even when the limit is reached, so callers go on either way.
    for (int guard = 0; guard < kMAX_FINISH_ROUNDS && IsEnableDirection(); ++guard)
        VNScriptManager::FinishDirection();
    return true;
}

void StoryManager::Update()
{
    const float dt = engine::Time::DeltaTime();
    // Fades advance by frame time before the base update, so a step started in this frame begins
    // its own fade with the next one.
    m_StopBGM.Step(dt);
    m_StopEffect.Step(dt);
    VNScriptManager::Update();
}

void StoryManager::DisposeObject()
{
    m_StopBGM.Finish();
    m_StopEffect.Finish();
    // The curtain was pushed by this class, so it is popped here and its handle cleared. The base
    // is disposed last.
    if (m_ShadowCurtain)
        GameManager::Instance()->Pop(m_ShadowCurtain.Get());
    m_ShadowCurtain = nullptr;
    VNScriptManager::DisposeObject();
}

}
