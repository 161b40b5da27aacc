#include "story/UIScript.h"
#include "data/DataManager.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/EnumExtension.h"
#include "shell/SpriteManager.h"
#include "story/StoryAtlases.h"
#include "story/StoryManager.h"
#include "story/UILog.h"
#include "story_engine/VNTools.h"
#include "text/Josa.h"
#include "text/LocalizationSettings.h"
#include "text/Nfc.h"
#include "text/TextManager.h"

namespace game {

namespace {
constexpr std::string_view kNamePlaceholder = "{0}";

/// The speaker's name of a line: the local text with resource-folder content, the player's name for
/// code 1, otherwise the content text of the code.
std::string SpeakerName(int32_t nameCode)
{
    auto& texts = TextManager::Instance();
    // A non-empty local text wins here even for code 1; an empty one falls through to the rules
    // below.
    if (VNTools::ResourcePath == VNTools::kRESOURCE_PATH::ResourcesFolder && !texts.GetLocalText(nameCode).empty())
        return texts.GetLocalText(nameCode);
    if (nameCode == 1) {
        const UserData* user = DataManager::Instance()->UserData();
        return user ? user->Name() : std::string();
    }
    return texts.GetBundleText(nameCode);
}
}

std::string UIScript::CheckUserName(std::string_view text)
{
    size_t at = text.find(kNamePlaceholder);
    if (at == std::string_view::npos)
        return std::string(text);
    std::string name;
    if (VNTools::ResourcePath == VNTools::kRESOURCE_PATH::ResourcesFolder)
        name = DataManager::Instance()->PrologueName();
    else if (const UserData* user = DataManager::Instance()->UserData())
        name = user->Name();
    // A name saved before names were stored in NFC may be conjoining jamo, which a face without their
    // shaping draws as loose letters; the precomposed syllables are what every Korean face has.
    name = ToNfc(name);
    std::string out;
    out.reserve(text.size() + name.size());
    for (; at != std::string_view::npos; at = text.find(kNamePlaceholder)) {
        out.append(text.substr(0, at)).append(name);
        text.remove_prefix(at + kNamePlaceholder.size());
    }
    out.append(text);
    return Josa::ReplaceJosa(out);
}

void UIScript::CheckUserName(VNScriptData& data)
{
    if (data.Script().find(kNamePlaceholder) != std::string::npos)
        data.SetScript(CheckUserName(data.Script()));
}

std::vector<engine::Label*> UIScript::Labels() const
{
    // An unset label comes back as a null entry, so a loop over the result has to test each one.
    return { m_LabelOfTalkBoxScript.Get(), m_LabelOfNoneTalkBoxScript.Get(), m_LabelOfFaceChipTalkBoxScript.Get() };
}

void UIScript::Initialization()
{
    UIBaseScript::Initialization();
    // The delay starts switched on; Notify later sets it from the auto-play mode.
    m_IsEndTypingDelay = true;
    if (m_LabelOfFaceChipName && m_LabelOfName)
        m_LabelOfFaceChipName->SetFont(m_LabelOfName->Font().Path, m_LabelOfName->Font().Index);
    if (m_LabelOfFaceChipTalkBoxScript && m_LabelOfTalkBoxScript)
        m_LabelOfFaceChipTalkBoxScript->SetFont(m_LabelOfTalkBoxScript->Font().Path, m_LabelOfTalkBoxScript->Font().Index);
}

// Besides returning the line, this sets the overflow mode of every label anew, so a change of
// language takes effect at the next call whichever box is in use.
std::string UIScript::GetText()
{
    // Thai stacks its vowel and tone marks: shrinking would make them unreadable, so its lines grow.
    const bool thai = LocalizationSettings::Instance().IsCurrentLanguage("Thai");
    for (engine::Label* label : Labels())
        if (label)
            label->SetOverflow(thai ? engine::TextOverflow::ResizeHeight : engine::TextOverflow::Shrink);
    return m_Data.Script();
}

void UIScript::UpdateUI(const VNScriptData& data, bool isSkip, std::function<void()> endCallback)
{
    // The screen never makes the story manager: outside an episode there is no step to log.
    auto* story = StoryManager::HasInstance() ? StoryManager::Instance() : nullptr;
    const int index = story ? story->GetCurrentIndex() : 0;
    // The step's own record takes the name, so that the log and a later showing never format it twice.
    VNStoryData* step = story ? story->GetCurrentStoryDataAt(index) : nullptr;
    // The replacement works in place and `data` is const, so it needs a copy.
    VNScriptData line = data;
    CheckUserName(line);
    // The comparison uses the text as it was passed in, so a record holding some other line is
    // left alone. `line` is already finished, so it does not matter if `data` refers to this same
    // record.
    if (step && step->SCRIPT.Script() == data.Script())
        CheckUserName(step->SCRIPT);
    UIBaseScript::UpdateUI(line, isSkip, std::move(endCallback));
    // UpdateTalkBox moves this same node, so the position for character 6 is set after the base
    // call to have the last word.
    if (line.NAME_CODE == 6)
        CacheGameObject()->SetLocalPosition(kBOX_POSITION_FOR_CHAR_6);
    if (story)
        UILog::AddLog(index, step ? step->SCRIPT : line);
}

void UIScript::UpdateName()
{
    // Both plates go off first: narration (code 0) then shows none, and a change of box leaves no
    // old name behind.
    if (m_RootOfName)
        m_RootOfName->SetActive(false);
    if (m_RootOfFaceChipName)
        m_RootOfFaceChipName->SetActive(false);
    if (m_Data.NAME_CODE == 0)
        return;
    const bool faceChip = m_Data.FACE_CHIP != 0;
    engine::Node* root = faceChip ? m_RootOfFaceChipName.Get() : m_RootOfName.Get();
    engine::Label* label = faceChip ? m_LabelOfFaceChipName.Get() : m_LabelOfName.Get();
    if (root)
        root->SetActive(true);
    if (label)
        label->SetText(SpeakerName(m_Data.NAME_CODE));
}

UIScript::kTALKBOX_TYPE UIScript::GetTalkBoxType() const
{
    // The face is tested before the name, so a line with a face and NAME_CODE 0 still gets the
    // face-chip box, while UpdateName leaves its plate off.
    if (m_Data.FACE_CHIP != 0)
        return kTALKBOX_TYPE::FaceChip;
    return m_Data.NAME_CODE != 0 ? kTALKBOX_TYPE::Normal : kTALKBOX_TYPE::None;
}

void UIScript::UpdateTalkBox()
{
    const kTALKBOX_TYPE type = GetTalkBoxType();
    if (m_RootOfTalkBox)
        m_RootOfTalkBox->SetActive(type == kTALKBOX_TYPE::Normal);
    if (m_RootOfFaceChipTalkBox)
        m_RootOfFaceChipTalkBox->SetActive(type == kTALKBOX_TYPE::FaceChip);
    if (m_RootOfNoneTalkBox)
        m_RootOfNoneTalkBox->SetActive(type == kTALKBOX_TYPE::None);
    // UpdateTorso switches the face on again, so it has to run after this method.
    if (m_RootOfFaceChip)
        m_RootOfFaceChip->SetActive(false);
    engine::Vec3 pos = m_PosOfTalkBoxDefault;
    for (const VNScriptPosition& entry : m_ListOfTalkBoxPos)
        if (entry.TYPE == int32_t(m_Data.TYPE)) {
            // An entry gives x and y only; z becomes 0, whereas the default position keeps its own
            // z.
            pos = { entry.POS.x, entry.POS.y, 0 };
            break;
        }
    CacheGameObject()->SetLocalPosition(pos);
}

void UIScript::UpdateTorso(int faceChip)
{
    if (faceChip == 0 || !m_RootOfFaceChip)
        return;
    m_RootOfFaceChip->SetActive(true);
    if (m_SpriteOfFaceChip) {
        SpriteManager::UpdateAtlas(*m_SpriteOfFaceChip, SpriteManager::kFACE_CHIP_ATLAS_NAME, StoryAtlasSource());
        m_SpriteOfFaceChip->SetSpriteName(SpriteManager::ItemSpriteName(faceChip));
    }
}

engine::Label* UIScript::GetLabelWithType()
{
    // Follows the same type as UpdateTalkBox; a different choice would put the line into a hidden
    // box.
    switch (GetTalkBoxType()) {
    case kTALKBOX_TYPE::FaceChip: return m_LabelOfFaceChipTalkBoxScript.Get();
    case kTALKBOX_TYPE::Normal: return m_LabelOfTalkBoxScript.Get();
    default: return m_LabelOfNoneTalkBoxScript.Get();
    }
}

void UIScript::Notify(const engine::EnumCode& code)
{
    auto notify = EnumExtension::Parse<kNOTIFY>(code);
    if (!notify)
        return;
    // The enum has two values, so the else branch is CheckAuto: the delay is on only while a story
    // manager exists and its auto mode is not None.
    if (*notify == kNOTIFY::UpdateChar6Position)
        CacheGameObject()->SetLocalPosition(kBOX_POSITION_FOR_CHAR_6);
    else
        m_IsEndTypingDelay = StoryManager::HasInstance() && StoryManager::Instance()->Auto() != kAUTO::None;
}

QUILL_REGISTER_COMPONENT(UIScript)

}
