#include "SoakPlayer.h"
#include "content/UIBundle.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "screens/UIEnding.h"
#include "screens/UIEndingIllust.h"
#include "screens/UIEndingSlot.h"
#include "screens/UIInputName.h"
#include "screens/UILobby.h"
#include "screens/UILobbyNav.h"
#include "screens/UILobbyNavButton.h"
#include "screens/UIPrivacyPopup.h"
#include "screens/UISetting.h"
#include "screens/UITitle.h"
#include "screens/UITopBar.h"
#include "screens/UITutorial.h"
#include "shell/GameManager.h"
#include "shell/UIFade.h"
#include "shell/UIPopUp.h"
#include "shell/UIPopUpButton.h"
#include "story/UISelectSlot.h"
#include "text/TextManager.h"
#include <typeinfo>
#include <vector>

namespace soak {

namespace {

using Kind = engine::InputCommand::Kind;
using Page = game::lobby::kPAGE;

game::GameManager& Layers() { return *game::GameManager::Instance(); }

/// The path FindNode resolves back to `node`, or empty when a namesake earlier in the tree hides it.
std::string PathOf(const engine::Node* node, const engine::Scene& scene)
{
    std::string path;
    for (const engine::Node* n = node; n && n != &scene.Root(); n = n->Parent())
        path = path.empty() ? std::string(n->Name()) : std::string(n->Name()) + "/" + path;
    return scene.FindNode(path) == node ? path : std::string();
}

/// The newest popup shown under the UI root, or null.
game::UIPopUp* ShownPopup()
{
    engine::Node* root = Layers().GetUIRoot();
    for (size_t i = root ? root->ChildCount() : 0; i-- > 0;)
        if (auto* p = root->Child(i)->GetComponent<game::UIPopUp>(); p && root->Child(i)->ActiveSelf())
            return p;
    return nullptr;
}

const engine::Node* NodeOf(const engine::Ref<engine::Node>& ref) { return ref.Get(); }

}

void SoakPlayer::Step(float dt)
{
    if (!m_Input && !m_Queue.empty()) {
        m_Input = std::make_unique<engine::InputScriptPlayer>(
            std::move(m_Queue), [this](const std::string& path) { return m_App.LocateNode(path); }, [](const std::string&) { return false; });
        m_Queue.clear();
    }
    if (m_Input && !m_Input->Step(dt))
        m_Input.reset();
    if (m_Input)
        return;
    m_UntilDecision -= dt;
    if (m_UntilDecision > 0)
        return;
    m_UntilDecision = kDecisionSeconds;
    game::SLayer* top = Layers().GetTopLayer();
    std::string screen = top ? std::string(top->ClassName()) : std::string("none");
    if (game::UIPopUp* popup = ShownPopup())
        screen += "+popup:" + popup->m_LabelText->Text();
    m_SameScreenSeconds = screen == m_Screen ? m_SameScreenSeconds + kDecisionSeconds : 0;
    if (screen != m_Screen) {
        engine::Log::Info("SoakPlayer - on {}", screen);
        if (screen.find("+popup") != std::string::npos)
            Count("popups");
    }
    m_Screen = screen;
    if (m_SameScreenSeconds > kStallSeconds) {
        engine::Log::Warning("SoakPlayer - {} did not change for {} s; pressing back", screen, int(kStallSeconds));
        ++m_Stalls;
        m_SameScreenSeconds = 0;
        Back();
        return;
    }
    Decide();
}

void SoakPlayer::Decide()
{
    const bool inEpisode = game::UISetting::IsPlayingEpisode();
    if (m_WasInEpisode && !inEpisode)
        Count("episodes");
    m_WasInEpisode = inEpisode;

    if (game::UIPopUp* popup = ShownPopup()) {
        // Yes (the right button) to the download, the name and the other questions of play; no to
        // quitting, which the back key asks on the title and the lobby.
        const bool quit = popup->m_LabelText && popup->m_LabelText->Text() == game::TextManager::Instance().GetLocalText(game::UITitle::kTEXT_QUIT);
        const size_t index = popup->m_ButtonList.size() == 2 && !quit ? 1 : 0;
        // The back key is no answer here: on the download question it would quit.
        if (index < popup->m_ButtonList.size() && popup->m_ButtonList[index])
            Tap(popup->m_ButtonList[index]->GetNode());
        return;
    }
    game::SLayer* top = Layers().GetTopLayer();
    if (!top || Layers().HasKey<game::UIBundle>())
        return;
    if (auto* privacy = dynamic_cast<game::UIPrivacyPopup*>(top)) {
        Tap(privacy->GetNode()->Find("Window/Agree"));
        return;
    }
    if (auto* title = dynamic_cast<game::UITitle*>(top)) {
        if (title->IsReady())
            Tap(NodeOf(title->m_RootOfBtnTouchToStart));
        return;
    }
    if (auto* name = dynamic_cast<game::UIInputName*>(top)) {
        if (name->m_Input && name->m_Input->Text().empty()) {
            if (Tap(name->m_Input->GetNode()))
                Type("Mina");
            return;
        }
        Tap(name->GetNode()->Find("Frame/Confirm"));
        return;
    }
    if (auto* tutorial = dynamic_cast<game::UITutorial*>(top)) {
        Count("tutorial steps");
        if (!tutorial->m_BoxCollider || !tutorial->m_BoxCollider->Enabled() || !Tap(tutorial->m_BoxCollider->GetNode()))
            Tap(tutorial->GetNode()->Find("Skip"));
        return;
    }
    if (inEpisode) {
        // A choice when one is offered (the first free one the scene shows), else the next line.
        engine::Scene& scene = m_App.GetScene();
        for (game::UISelectSlot* slot : scene.FindComponents<game::UISelectSlot>())
            if (Tap(slot->GetNode())) {
                Count("choices");
                return;
            }
        TapAt(360, 700);
        return;
    }
    // A fade between screens passes by itself.
    if (dynamic_cast<game::UIFade*>(top))
        return;
    if (auto* illustration = dynamic_cast<game::UIEndingIllust*>(top)) {
        Tap(illustration->GetNode());
        return;
    }
    if (auto* endings = dynamic_cast<game::UIEnding*>(top)) {
        // The route's end: the first ending that is open, which is played and leads back to the title.
        for (const auto& slot : endings->m_EndingSlots)
            if (slot && Tap(slot->m_RootOfEnableButton.Get())) {
                Count("endings");
                return;
            }
        Back();
        return;
    }
    if (dynamic_cast<game::UILobby*>(top)) {
        DecideInLobby();
        return;
    }
    // Every other screen over the lobby (mail, settings, an event, items): closed with the back key,
    // or with its own closing button when the back key has not closed it (the attendance).
    if (m_SameScreenSeconds >= 2 * kDecisionSeconds && TapClosingButton(top))
        return;
    Back();
}

bool SoakPlayer::TapClosingButton(game::SLayer* layer)
{
    static constexpr std::string_view kClosing[] = { "Confirm", "Close", "Ok", "Back", "Exit" };
    std::vector<engine::Button*> buttons;
    layer->GetNode()->GetComponentsInChildren(buttons);
    for (std::string_view name : kClosing)
        for (engine::Button* button : buttons)
            if (button->GetNode()->Name().find(name) != std::string::npos && Tap(button->GetNode()))
                return true;
    return false;
}

void SoakPlayer::DecideInLobby()
{
    auto* lobby = Layers().GetObject<game::UILobby>();
    auto* nav = Layers().GetObject<game::UILobbyNav>();
    auto* bar = Layers().GetObject<game::UITopBar>();
    if (!lobby || !nav || !bar)
        return;
    auto page = [&](Page which) {
        if (game::UILobbyNavButton* button = nav->Button(which); button && Tap(button->GetNode()))
            Count("lobby pages");
    };
    // One round: the next episode, then the neighbour pages, the mail box and the settings (both
    // entries of the top bar's menu, the menu opened again for the second).
    const bool menuOpen = bar->m_RootOfDropdownMenu && bar->m_RootOfDropdownMenu->ActiveInHierarchy();
    switch (m_LobbyStep++ % 9) {
    case 0:
        if (!lobby->m_RootOfStoryButtons.empty() && lobby->m_RootOfStoryButtons[0])
            Tap(lobby->m_RootOfStoryButtons[0]->Parent());
        break;
    case 1: page(Page::Mission); break;
    case 2: page(Page::Room); break;
    case 3: page(Page::Gallery); break;
    case 4: page(Page::Lobby); break;
    case 5:
    case 7:
        if (!menuOpen)
            Tap(NodeOf(bar->m_RootOfMenuButton));
        break;
    case 6:
        if (menuOpen && Tap(bar->m_RootOfDropdownMenu->Find("Mail")))
            Count("mail boxes");
        break;
    case 8:
        if (menuOpen && Tap(bar->m_RootOfDropdownMenu->Find("Setting")))
            Count("settings");
        break;
    }
}

bool SoakPlayer::Tap(const engine::Node* node)
{
    if (!node || !node->ActiveInHierarchy())
        return false;
    // By its path, as an input script taps; a node whose path names a namesake before it (pooled copies
    // under one parent share their template's name) is tapped where it is on screen.
    const std::string path = PathOf(node, m_App.GetScene());
    const auto at = m_App.LocateNode(node);
    if (!at)
        return false;
    engine::InputCommand tap;
    tap.CommandKind = Kind::Tap;
    tap.NodePath = path;
    tap.From = *at;
    Play({ tap });
    Count("taps");
    return true;
}

void SoakPlayer::TapAt(float x, float y)
{
    engine::InputCommand tap;
    tap.CommandKind = Kind::Tap;
    tap.From = { x, y };
    Play({ tap });
    Count("taps");
}

void SoakPlayer::Back()
{
    engine::InputCommand back;
    back.CommandKind = Kind::Back;
    Play({ back });
    Count("back keys");
}

void SoakPlayer::Type(const std::string& text)
{
    engine::InputCommand wait, typed, submit;
    wait.CommandKind = Kind::WaitFrames;
    wait.Frames = 2;
    typed.CommandKind = Kind::Text;
    typed.Text = text;
    submit.CommandKind = Kind::Key;
    submit.Text = "return";
    Play({ wait, typed, submit });
}

void SoakPlayer::Play(std::vector<engine::InputCommand> commands)
{
    // Played from the next frame on, after what this decision queued before (a tap before typing).
    m_Queue.insert(m_Queue.end(), commands.begin(), commands.end());
}

}
