#pragma once
// The whole game from its start scene, driven the way a player drives it: taps at the screen position
// of a node (found by its path, as an input script's "tap @path" finds it) go through the input queue
// and the UI event system, never straight into a screen's handler. Frames run unpaced at a fixed frame
// time with a fixed seed.
#include "StartUpFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/Label.h"
#include "screens/UIInputName.h"
#include "shell/UIFade.h"
#include "story/StoryManager.h"
#include "story/UIScript.h"
#include "story/UISelectSlot.h"
#include "support/NodeTaps.h"
#include "tests/text/StringLocal.h"
#include "text/LocalizationSettings.h"
#include <optional>
#include <set>
#include <string>

namespace startup {

class WholeGameTest : public StartUpTest {
protected:
    void SetUp() override
    {
        StartUpTest::SetUp();
        engine::Random::Seed(7);
    }

    /// Runs this game in `language` (as --language does) from the next start on.
    void UseLanguage(const std::string& language)
    {
        engine::AppOptions options = engine::AppOptions::Current();
        options.Language = language;
        engine::AppOptions::SetCurrent(options);
    }

    /// The path of a node from the scene root, as an input script names it.
    static std::string PathOf(const engine::Node* node)
    {
        std::string path;
        for (; node && node->Parent(); node = node->Parent())
            path = path.empty() ? node->Name() : node->Name() + "/" + path;
        return path;
    }
    std::optional<engine::Vec2> Locate(const std::string& path) const { return testsupport::LocateNode(m_Scene->FindNode(path), 720, 1280); }

    /// A press and, on the next frame, a release at `at` (screen pixels), then one more frame.
    void TapAt(engine::Vec2 at) { testsupport::TapAt(StepWith(), at); }
    /// Taps the centre of the node at `path`; false (and a failure naming it) when it is not on screen.
    bool Tap(const std::string& path) { return testsupport::TapNode(StepWith(), m_Scene->FindNode(path), 720, 1280, "node \"" + path + "\""); }
    bool Tap(const engine::Node* node) { return node && Tap(PathOf(node)); }
    /// One frame with the input it is given, as the taps run them.
    testsupport::StepWithInput StepWith()
    {
        return [this](std::function<void()> input) { Step(input); };
    }
    /// Runs frames until the node at `path` is on screen.
    bool WaitFor(const std::string& path, int frames = 1200)
    {
        return RunUntil([&] { return Locate(path).has_value(); }, frames);
    }
    /// Taps button `index` of the newest popup (0 the left or only one, 1 the right).
    bool TapPopupButton(size_t index)
    {
        game::UIPopUp* popup = ShownPopup();
        if (!popup || index >= popup->m_ButtonList.size()) {
            ADD_FAILURE() << "no popup with a button " << index;
            return false;
        }
        return Tap(popup->m_ButtonList[index]->GetNode());
    }

    /// The layer node of a screen under the UI root.
    static std::string Screen(const std::string& name) { return "Start/UI Root/" + name; }

    /// Runs until the title offers touch-to-start, answering yes to the download question by a tap.
    bool ReachTitle()
    {
        return RunUntil([&] {
            if (game::UIPopUp* popup = ShownPopup(); popup && popup->m_ButtonList.size() == 2 && GM().HasKey<game::UIBundle>())
                TapPopupButton(1);
            return Title() && Title()->IsReady() && Locate(Screen("UITitle/Buttons/TouchToStart"));
        });
    }

    /// Types `name` into the name popup and confirms it, answering yes to "is this your name?".
    bool EnterName(const std::string& name)
    {
        if (!WaitFor(Screen("UIInputName/Frame/Field")) || !Tap(Screen("UIInputName/Frame/Field")))
            return false;
        Step([&] { engine::Input::FeedText(name); });
        if (!Tap(Screen("UIInputName/Frame/Confirm")))
            return false;
        if (!ShownPopup() || !TapPopupButton(1))
            return false;
        return RunUntil([&] { return !GM().HasKey<game::UIInputName>(); }, 60);
    }

    /// The first answer on screen of a choice, or null.
    engine::Node* ShownAnswer() const
    {
        for (auto* slot : m_Scene->FindComponents<game::UISelectSlot>())
            if (Locate(PathOf(slot->GetNode())))
                return slot->GetNode();
        return nullptr;
    }
    /// Taps through the episode that is playing (the first answer of each choice) until it has ended
    /// and its fade is gone; every line shown is kept in `m_Lines`.
    bool PlayToEnd(int taps = 600)
    {
        auto* story = game::StoryManager::Instance();
        for (int i = 0; i < taps && story->IsPlay(); ++i) {
            for (auto* script : m_Scene->FindComponents<game::UIScript>())
                m_Lines.insert(script->GetText());
            if (engine::Node* answer = ShownAnswer())
                Tap(answer);
            else
                TapAt({ 360, 700 });
        }
        return !story->IsPlay() && RunUntil([&] { return !GM().HasKey<game::UIFade>(); }, 600);
    }

    /// Every label on screen that the template of a screen now under the UI root fills from a text
    /// table shows that table's text in the current language's column. The screens checked are added to `m_Checked`.
    void ExpectTableTexts()
    {
        static const auto local = ReadTextTable("assets/resources/Scripts/STRING_LOCAL.json");
        static const auto bundle = ReadTextTable("assets/bundles/scripts/Scripts/STRING_SERVER.json");
        ASSERT_TRUE(local && bundle);
        const std::string column = game::LocalizationSettings::Instance().GetColumnKey();
        engine::Node* root = GM().GetUIRoot();
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            engine::Node* screen = root->Child(i);
            auto file = TemplateFile(screen->Name());
            if (!file)
                continue;
            auto json = engine::ParseJson(*engine::ReadWholeFile(*file));
            ASSERT_TRUE(json) << *file;
            ExpectTableTexts(*json, *screen, column, *local, *bundle);
            m_Checked.insert(screen->Name());
        }
    }

    /// No error was logged.
    void ExpectNoErrors() const
    {
        for (const engine::LogEntry& entry : m_Log.Entries())
            if (entry.Level == engine::LogLevel::Error)
                ADD_FAILURE() << entry.Message;
    }

    std::set<std::string> m_Lines;
    std::set<std::string> m_Checked;

private:
    using Table = std::map<int, std::map<std::string, std::string>>;
    static std::optional<fs::path> TemplateFile(const std::string& name)
    {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(QUILLORY_SOURCE_DIR) / "assets/resources/Prefabs/UI"))
            if (entry.path().filename() == name + ".json")
                return entry.path();
        return std::nullopt;
    }
    static void ExpectTableTexts(const engine::Json& node, engine::Node& screen, const std::string& column, const Table& local, const Table& bundle)
    {
        if (node.contains("components"))
            for (const auto& component : node["components"]) {
                if (component.value("class", "") != "TextInitializer")
                    continue;
                const std::string path = component.value("m_Label", "");
                const int code = component.value("m_TextCode", 0);
                const Table& table = component.value("m_Type", "Bundle") == "Local" ? local : bundle;
                engine::Node* labelNode = path.empty() ? &screen : screen.Find(path);
                auto* label = labelNode ? labelNode->GetComponent<engine::Label>() : nullptr;
                ASSERT_NE(label, nullptr) << screen.Name() << "/" << path;
                // A label that has not been on screen yet is filled when it first is.
                if (!labelNode->ActiveInHierarchy())
                    continue;
                ASSERT_TRUE(table.count(code) && table.at(code).count(column)) << code << " " << column;
                EXPECT_EQ(label->Text(), table.at(code).at(column)) << screen.Name() << "/" << path << " text " << code << " in " << column;
            }
        if (node.contains("children"))
            for (const auto& child : node["children"])
                ExpectTableTexts(child, screen, column, local, bundle);
    }
};

}
