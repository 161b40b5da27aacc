#pragma once
// UICharacterPopup: a question asked by one of the characters, standing over the popup, with a column
// of custom buttons for the answers. The game asks two: whether to start as a guest (the title's guest
// button) and how to get a hint when none is left (the choice screen's hint button: watch an
// advertisement, go to the shop, or cancel). A third, Critical, is a notice with one confirm button.
// Notify with the question builds the popup; the back key and every answer close it.
// Lifetime: pushed by the screen that asks; the question is given at once through Notify.
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"
#include "screens/UICustomButton.h"
#include "shell/SLayer.h"
#include "story_engine/StoryPicture.h"
#include "story_engine/VNLayerConfig.h"
#include <vector>

namespace game {

class UICharacterPopup : public SLayer {
    QUILL_CLASS(UICharacterPopup, SLayer)
    QUILL_FIELDS(m_ListOfCharacterPosition, m_Texture, m_Label, m_Grid, m_CriticalTextCode)
public:
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (Critical, 0), (GuestSignIn, 1), (Hint, 2))
    static constexpr int32_t kCHARACTER_GUEST_LOGIN = 2;
    static constexpr int32_t kCHARACTER_HINT = 5;
    static constexpr int32_t kGUEST_POPUP = 1700;
    static constexpr int32_t kBUTTON_GUEST_LOGIN_YES = 1701;
    static constexpr int32_t kBUTTON_GUEST_LOGIN_NO = 1702;
    static constexpr int32_t kHINT_POPUP = 1502;
    static constexpr int32_t kBUTTON_HINT_OBTAIN = 1503;
    static constexpr int32_t kBUTTON_HINT_SHOP = 1504;

    /// Where each character stands (by character code); a character without a row stays where the
    /// template put the picture.
    std::vector<VNCharacterPosition> m_ListOfCharacterPosition;
    /// The character's body, fitted into the template's box.
    engine::Ref<engine::Texture> m_Texture;
    /// The question.
    engine::Ref<engine::Label> m_Label;
    /// The answers, top to bottom.
    engine::Ref<engine::Grid> m_Grid;
    /// The local text of the Critical notice.
    int32_t m_CriticalTextCode { 10130 };
    std::vector<UICustomButton*> m_List;

    /// Pre-creates one custom button; remembers the picture's box.
    void Initialization() override;
    /// GuestSignIn, Hint or Critical: builds that question (a popup shows one question at a time).
    void Notify(const engine::EnumCode& code) override;
    /// Sound CANCEL; closes.
    void OnEscapeEvent() override;
    /// Returns the buttons and lets the picture go.
    void DisposeObject() override;

private:
    void Build(const std::string& text, int32_t character);
    void AddButton(UICustomButton::kBUTTON type, int32_t textCode, bool isBundle, std::function<void()> callback);
    void ShowCharacter(int32_t character);
    void ClearButtons();
    void Close();
    /// An answer's action that closes this popup if it is still open.
    std::function<void()> CloseAction();
    void BuildGuestSignIn();
    void BuildHint();
    void BuildCritical();

    StoryPicture m_Picture;
    engine::Vec2 m_PictureBox {};
};

}
