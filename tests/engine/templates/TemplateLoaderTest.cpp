/*
 * Checks what TemplateLoader builds from valid templates: the tree, its bound fields, references
 * and events, nesting, caching, and building from a document in memory. Without a parent,
 * Instantiate hands back an owned tree that is in no scene and has run no Awake; with a parent it
 * attaches the tree and returns a plain pointer. Several tests read the same Screen and Dialog
 * templates and look nodes up by path through On(). Others write small templates of their own,
 * because they need cycles, deep chains or files that change between loads.
 */
#include "TemplateTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include <fmt/format.h>

using namespace engine;
using namespace tpltest;

namespace {

// A missing node is recorded as a failure here, but a node without the component just gives null,
// so callers must check the result. The tree itself must not be null.
template<class T> T* On(Node* tree, std::string_view path)
{
    Node* node = tree->Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? node->GetComponent<T>() : nullptr;
}

}

TEST_F(TemplateTest, BuildsTheTreeWithNamesTagsLayersTransformsAndActiveFlags)
{
    auto tree = TemplateLoader::Instantiate("Prefabs/Test/Screen");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Name(), "Screen");
    EXPECT_EQ(tree->Tag(), "ScreenTag");
    EXPECT_EQ(tree->LocalPosition(), (Vec3 { 1, 2, 3 }));
    ASSERT_EQ(tree->ChildCount(), 3u);
    EXPECT_EQ(tree->Child(0)->Name(), "Panel");
    EXPECT_EQ(tree->Child(1)->Name(), "Side");
    EXPECT_EQ(tree->Child(2)->Name(), "Footer");
    EXPECT_EQ(tree->Child(2)->Tag(), "Foot");

    Node* panel = tree->Find("Panel");
    EXPECT_EQ(panel->LocalEuler(), (Vec3 { 0, 0, 90 }));
    EXPECT_EQ(panel->LocalScale(), (Vec3 { 2, 2, 1 })) << "a two-number scale keeps z at 1";
    EXPECT_EQ(panel->LocalPosition(), (Vec3 {}));

    // Layers: given ones stay, the others come from the parent.
    EXPECT_EQ(tree->Layer(), 5);
    EXPECT_EQ(panel->Layer(), 5);
    // Title gives its own layer, 8, and Deep takes it from Title, the nearest ancestor, rather
    // than the root's 5.
    EXPECT_EQ(tree->Find("Panel/Title")->Layer(), 8);
    EXPECT_EQ(tree->Find("Panel/Title/Deep")->Layer(), 8);
    EXPECT_EQ(tree->Find("Footer")->Layer(), 5);

    EXPECT_FALSE(tree->Find("Panel/Title")->ActiveSelf());
    // ActiveSelf is the node's own flag, so the inactive Title above does not change it.
    EXPECT_TRUE(tree->Find("Panel/Title/Deep")->ActiveSelf());
    EXPECT_FALSE(tree->ActiveInHierarchy()) << "a detached tree is in no scene";

    EXPECT_NE(tree->GetComponent<TplRecorder>(), nullptr);
    auto* link = On<TplLink>(tree.get(), "Footer");
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->Enabled());
    EXPECT_EQ(tree->Find("Footer")->Components().size(), 2u);
}

TEST_F(TemplateTest, FieldsAreBoundBeforeAwakeWhichRunsOnlyInAScene)
{
    auto tree = TemplateLoader::Instantiate("Prefabs/Test/Screen");
    ASSERT_NE(tree, nullptr);
    // This pointer stays usable after the tree is moved into the scene below, because the move
    // hands over ownership and the objects stay where they are.
    auto* recorder = tree->GetComponent<TplRecorder>();
    EXPECT_EQ(recorder->m_AwakeCalls, 0) << "no hook runs in a detached tree";
    EXPECT_EQ(recorder->m_Count, 7);

    Scene scene;
    // Joining the scene is what runs Awake. The m_Seen values show what the component found at
    // that moment, so a field bound too late would differ here even if it were right afterwards.
    scene.AdoptRoot(std::move(tree));
    EXPECT_EQ(recorder->m_AwakeCalls, 1);
    EXPECT_EQ(recorder->m_SeenCount, 7);
    EXPECT_EQ(recorder->m_SeenTitle, "hello");
    EXPECT_EQ(recorder->m_SeenPartner, "Title") << "references are resolved before Awake too";

    // Put straight under a parent in a scene: Awake runs once, with the configuration.
    Node* parent = scene.CreateRoot("Layer");
    // Set before anything is instantiated below, since the badge takes the layer from its parent
    // as it is built.
    parent->SetLayer(3);
    Node* screen = TemplateLoader::Instantiate("Prefabs/Test/Screen", parent);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Parent(), parent);
    EXPECT_EQ(screen->GetComponent<TplRecorder>()->m_AwakeCalls, 1);
    EXPECT_EQ(screen->GetComponent<TplRecorder>()->m_SeenCount, 7);

    // A root without a layer takes its parent's, and passes it on.
    Node* badge = TemplateLoader::Instantiate("Prefabs/Test/Common/Badge", parent);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Layer(), 3);
    EXPECT_EQ(badge->Find("Icon")->Layer(), 3);
}

TEST_F(TemplateTest, ReferencesResolveFromTheRootAndTurnNullWhenTheirNodeIsDestroyed)
{
    Scene scene;
    Node* screen = TemplateLoader::Instantiate("Prefabs/Test/Screen", &scene.Root());
    ASSERT_NE(screen, nullptr);
    auto* link = On<TplLink>(screen, "Footer");
    ASSERT_NE(link, nullptr);
    // The path is followed from the template's root, not from Footer, which holds the link.
    EXPECT_EQ(link->m_Target.Get(), screen->Find("Panel/Title/Deep"));
    EXPECT_EQ(link->m_Recorder.Get(), screen->GetComponent<TplRecorder>()) << "\"\" names the root";

    screen->Find("Panel/Title/Deep")->Destroy();
    // A frame is run before the check, so that a destruction put off until the frame's end has
    // taken place. The recorder sits on the root, which stays, so the second reference must
    // survive.
    scene.Frame();
    EXPECT_TRUE(link->m_Target.IsNull());
    EXPECT_FALSE(link->m_Recorder.IsNull());
}

TEST_F(TemplateTest, EventsBindToTheNearestComponentOfTheirClass)
{
    auto tree = TemplateLoader::Instantiate("Prefabs/Test/Screen");
    ASSERT_NE(tree, nullptr);
    // Expected by two cases: once as an ancestor's handler and once as the fallback for a node
    // with none above it.
    Component* panelHandler = On<TplHandler>(tree.get(), "Panel");
    struct Case {
        const char* Button;
        Component* Expected;
        const char* Why;
    } cases[] = {
        { "Panel/Button", panelHandler, "on the parent" },
        { "Panel/Self", On<TplHandler>(tree.get(), "Panel/Self"), "on the node itself before its ancestors" },
        { "Side/Inner/Button", On<TplSpecialHandler>(tree.get(), "Side/Inner"), "an ancestor's, of a derived class, before tree order" },
        { "Footer", panelHandler, "none above: the first in tree order" },
    };
    for (auto& c : cases) {
        auto* button = On<TplButton>(tree.get(), c.Button);
        ASSERT_NE(button, nullptr) << c.Button;
        EXPECT_EQ(button->m_OnClick.Target, "TplHandler.OnPress");
        // The receiver is looked for on the node, then upwards, then in tree order. For
        // Side/Inner/Button a handler of a derived class counts as a match, which is why Panel's
        // handler, otherwise the fallback, is not taken.
        EXPECT_EQ(button->m_OnClick.Receiver.Get(), c.Expected) << c.Button << ": " << c.Why;
        // The cast holds because each expected receiver is a TplHandler or derived from it; a new
        // case must keep to that.
        auto* handler = static_cast<TplHandler*>(c.Expected);
        // Panel's handler is pressed by more than one case, so the count is compared with its
        // value just before.
        int before = handler->m_Presses;
        EXPECT_TRUE(button->m_OnClick.Invoke());
        EXPECT_EQ(handler->m_Presses, before + 1) << c.Button;
    }

    // A binding whose receiver is gone does nothing, and says so.
    auto* button = On<TplButton>(tree.get(), "Panel/Self");
    // Only the component goes; its node and button remain. The event is not bound again to the
    // handler on Panel, although that one is an ancestor's.
    tree->Find("Panel/Self")->GetComponent<TplHandler>()->Destroy();
    EXPECT_FALSE(button->m_OnClick.Invoke());
}

TEST_F(TemplateTest, NestedTemplatesAreOverriddenAndExtendedByTheNodeThatNamesThem)
{
    auto dialog = TemplateLoader::Instantiate("Prefabs/Test/Dialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->ChildCount(), 2u);

    Node* close = dialog->Find("Close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->LocalPosition(), (Vec3 { 10, 20, 0 }));
    EXPECT_TRUE(close->ActiveSelf());
    // The nested template's own children come first, and those added by the outer node follow.
    ASSERT_EQ(close->ChildCount(), 2u);
    EXPECT_EQ(close->Child(0)->Name(), "Icon");
    EXPECT_EQ(close->Child(1)->Name(), "Extra");
    EXPECT_EQ(close->Find("Icon")->Layer(), 5) << "the nested root has no layer: it takes the outer one";

    // The nested template's own reference is relative to its root, the added one to the outer root.
    ASSERT_EQ(close->Components().size(), 3u);
    auto* inner = dynamic_cast<TplLink*>(close->Components()[1].get());
    auto* added = dynamic_cast<TplLink*>(close->Components()[2].get());
    ASSERT_TRUE(inner && added);
    // Both links end at the same Icon by different routes: the inner path starts at the nested
    // root, the added one at the dialog.
    EXPECT_EQ(inner->m_Target.Get(), close->Find("Icon"));
    EXPECT_EQ(added->m_Target.Get(), close->Find("Icon"));
    // The event of the nested button reaches the screen's handler above it.
    EXPECT_EQ(close->GetComponent<TplButton>()->m_OnClick.Receiver.Get(), dialog->GetComponent<TplHandler>());

    Node* second = dialog->Child(1);
    EXPECT_EQ(second->Name(), "CloseButton") << "no name given: the nested root's";
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(second->LocalPosition(), (Vec3 { 5, 5, 0 }));
    EXPECT_EQ(second->GetComponent<TplLink>()->m_Target.Get(), second->Find("Icon"));
}

TEST_F(TemplateTest, NestingCyclesAndTooDeepChainsAreRefusedNamingTheChain)
{
    // A names B and B names A, so loading A comes back to itself through B.
    WriteFile("Cyc/A.json", R"({"name": "A", "children": [{"name": "ToB", "template": "Cyc/B"}]})");
    WriteFile("Cyc/B.json", R"({"name": "B", "children": [{"name": "ToA", "template": "Cyc/A"}]})");
    {
        LogCapture log;
        EXPECT_EQ(TemplateLoader::Instantiate("Cyc/A"), nullptr);
        // One error for the whole loop, placed at the node whose template closes it: ToA in B, not
        // ToB in A.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Cyc/B.json: node \"B/ToA\": template cycle Cyc/A -> Cyc/B -> Cyc/A"))
            << (log.Entries().empty() ? "" : log.Entries()[0].Message);
    }

    // A chain without a cycle, deeper than the limit.
    int depth = TemplateLoader::kMaxNesting + 2;
    // Doubled braces are fmt's way to write a literal one: for i = 0 the text is {"name": "T0",
    // "children": [{"template": "Deep/T1"}]}.
    for (int i = 0; i < depth; ++i)
        WriteFile(fmt::format("Deep/T{}.json", i),
            i + 1 < depth ? fmt::format(R"({{"name": "T{}", "children": [{{"template": "Deep/T{}"}}]}})", i, i + 1)
                          : std::string(R"({"name": "Leaf"})"));
    LogCapture log;
    EXPECT_EQ(TemplateLoader::Instantiate("Deep/T0"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "templates nested too deep: Deep/T0 -> Deep/T1"));
}

TEST_F(TemplateTest, ATemplateIsReadOnceUntilTheCacheIsCleared)
{
    WriteFile("Cache/Item.json", R"({"name": "First"})");
    EXPECT_EQ(TemplateLoader::Instantiate("Cache/Item")->Name(), "First");
    // Rewriting the file does not touch the cache, so the next load still gives the old name until
    // ClearCache.
    WriteFile("Cache/Item.json", R"({"name": "Second"})");
    EXPECT_EQ(TemplateLoader::Instantiate("Cache/Item")->Name(), "First") << "the cached version";
    TemplateLoader::ClearCache();
    EXPECT_EQ(TemplateLoader::Instantiate("Cache/Item")->Name(), "Second");

    // A nested template is cached with the one that names it; Preload fills the cache up front.
    WriteFile("Cache/Outer.json", R"({"name": "Outer", "children": [{"template": "Cache/Item"}]})");
    // Item has been cached as "Second" by the load above, so rewriting it after this call changes
    // neither the copy inside Outer nor Item loaded by itself.
    EXPECT_TRUE(TemplateLoader::Preload("Cache/Outer"));
    WriteFile("Cache/Item.json", R"({"name": "Third"})");
    EXPECT_EQ(TemplateLoader::Instantiate("Cache/Outer")->Child(0)->Name(), "Second");
    EXPECT_EQ(TemplateLoader::Instantiate("Cache/Item")->Name(), "Second");
}

TEST_F(TemplateTest, InstantiateWithGivesTheRootComponentOrAttachesNothing)
{
    Scene scene;
    auto* recorder = TemplateLoader::InstantiateWith<TplRecorder>("Prefabs/Test/Screen", &scene.Root());
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->GetNode()->Parent(), &scene.Root());
    EXPECT_EQ(recorder->m_AwakeCalls, 1);

    LogCapture log;
    // The dialog is a valid template, but its root lacks the component asked for. The call must
    // then drop the whole tree, so the scene root still has only the screen from the first call.
    EXPECT_EQ(TemplateLoader::InstantiateWith<TplRecorder>("Prefabs/Test/Dialog", &scene.Root()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefabs/Test/Dialog.json: node \"Dialog\": the root has no TplRecorder"));
    EXPECT_EQ(scene.Root().ChildCount(), 1u);
}

TEST_F(TemplateTest, InstantiateFromJsonBuildsADocumentThatIsNotAFile)
{
    // Only the outer document is in memory; the nested CloseButton is still found by its resource
    // path.
    Json document = Json::parse(R"({"name": "Tool", "components": [{"class": "TplHandler"}], "children": [
        {"name": "A", "components": [{"class": "TplRecorder", "m_Count": 3}]},
        {"template": "Prefabs/Test/Common/CloseButton", "name": "Close"}]})");
    // The second argument takes the place of the file path in error messages.
    auto tree = TemplateLoader::InstantiateFromJson(document, "tool document");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(On<TplRecorder>(tree.get(), "A")->m_Count, 3);
    EXPECT_NE(tree->Find("Close/Icon"), nullptr);

    LogCapture log;
    // The changed document is passed under the same name as before, so the error appears only if
    // it is read afresh and not served from an earlier build.
    document["children"][0]["components"][0]["m_Count"] = "three";
    EXPECT_EQ(TemplateLoader::InstantiateFromJson(document, "tool document"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tool document: node \"Tool/A\": field TplRecorder.m_Count"));
}
