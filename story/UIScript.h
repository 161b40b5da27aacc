#pragma once
// UIScript: the game's dialogue screen. Adds to the dialogue layer the face-chip box (a small face of
// the speaker beside the line, with its own name plate), the player's name put into lines ("{0}",
// Korean particles chosen after it), the box raised while character 6 is on screen, the end-of-typing
// pause switched with auto-play, and the log of lines read.
#include "engine/ui/Sprite.h"
#include "story_engine/UIBaseScript.h"
#include <string>
#include <string_view>
#include <vector>

namespace game {

class UIScript : public UIBaseScript {
    QUILL_CLASS(UIScript, UIBaseScript)
    QUILL_FIELDS(m_RootOfFaceChipTalkBox, m_LabelOfFaceChipTalkBoxScript, m_RootOfFaceChipName, m_LabelOfFaceChipName,
        m_RootOfNoneTalkBox, m_RootOfFaceChip, m_SpriteOfFaceChip, m_PosOfTalkBoxDefault, m_ListOfTalkBoxPos,
        kBOX_POSITION_FOR_CHAR_6)
public:
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (UpdateChar6Position, 0), (CheckAuto, 1))
    QUILL_NESTED_ENUM_VALUES(kTALKBOX_TYPE, (Normal, 0), (FaceChip, 1), (None, 2))

    engine::Ref<engine::Node> m_RootOfFaceChipTalkBox;
    engine::Ref<engine::Label> m_LabelOfFaceChipTalkBoxScript;
    engine::Ref<engine::Node> m_RootOfFaceChipName;
    engine::Ref<engine::Label> m_LabelOfFaceChipName;
    engine::Ref<engine::Node> m_RootOfNoneTalkBox;
    engine::Ref<engine::Node> m_RootOfFaceChip;
    engine::Ref<engine::Sprite> m_SpriteOfFaceChip;
    /// Where the screen stands for a line TYPE without an entry in m_ListOfTalkBoxPos.
    engine::Vec3 m_PosOfTalkBoxDefault {};
    /// Where the screen stands per line TYPE (the first entry of a type wins).
    std::vector<VNScriptPosition> m_ListOfTalkBoxPos;
    /// Where the screen stands while character 6 (drawn taller than the others) is on screen.
    engine::Vec3 kBOX_POSITION_FOR_CHAR_6 { 0, 60, 0 };

    /// Puts the player's name into the record's line of the current language, in place (so once).
    static void CheckUserName(VNScriptData& data);
    /// "{0}" becomes the player's name (the name typed this run with resource-folder content, else the
    /// record's), then the Korean particles after it are chosen; other text is returned unchanged.
    static std::string CheckUserName(std::string_view text);

    void Initialization() override;
    std::string GetText() override;
    void UpdateUI(const VNScriptData& data, bool isSkip, std::function<void()> endCallback) override;
    void UpdateName() override;
    void UpdateTalkBox() override;
    void UpdateTorso(int faceChip) override;
    engine::Label* GetLabelWithType() override;
    void Notify(const engine::EnumCode& code) override;
    kTALKBOX_TYPE GetTalkBoxType() const;

private:
    std::vector<engine::Label*> Labels() const;
};

}
