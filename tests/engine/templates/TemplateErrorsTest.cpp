/*
 * Gives TemplateLoader templates that are broken in known ways and checks what it reports and what
 * it leaves behind. The first test goes through a table with one fault per case: the template is
 * written to the resource folder, instantiated under a shared scene's root, and must give null, a
 * single error and no surviving objects. The second puts several faults into one template and
 * counts the errors. Messages are caught by a LogCapture, which has to exist before the call it
 * watches.
 */
#include "TemplateTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

using namespace engine;
using namespace tpltest;

namespace {

struct ErrorCase {
    const char* Kind;
    const char* Path;     // resource path of the template instantiated (written unless Text is null)
    // Borrowed from a string in texts, which must outlive the cases and stay unchanged while they
    // are used.
    const char* Text;
    std::vector<std::string> Expected; // what the one error line must name
};

}

TEST_F(TemplateTest, EveryProblemYieldsNothingAndOneErrorNamingTemplateNodeAndName)
{
    WriteFile("Err/Good.json", R"({"name": "Panel", "components": [{"class": "TplHandler"}]})");
    // Each case is otherwise valid and holds a TplRecorder at its root, so a half-built tree would
    // show as an Awake that ran.
    auto wrap = [](const std::string& inner) {
        // The inner text lands inside the children array, so it may hold several siblings
        // separated by commas, and a node called Panel is reported as "Root/Panel".
        return R"({"name": "Root", "components": [{"class": "TplRecorder"}], "children": [)" + inner + "]}";
    };
    std::vector<std::string> texts {
        "{\n  \"name\": \"Root\",\n  \"children\": [ }\n}",
        wrap(R"({"name": "Panel", "components": [{"class": "TplNope"}]})"),
        wrap(R"({"name": "Panel", "children": [{"name": "Button", "components": [{"class": "TplRecorder", "m_Cuont": 3}]}]})"),
        wrap(R"({"name": "Panel", "components": [{"class": "TplRecorder", "m_Count": "seven"}]})"),
        wrap(R"({"name": "Panel", "components": [{"class": "TplLink", "m_Target": "Panel/Nope"}]})"),
        wrap(R"({"name": "Panel", "components": [{"class": "TplLink", "m_Recorder": "Other"}]}, {"name": "Other"})"),
        wrap(R"({"name": "Panel", "components": [{"class": "TplHandler"}, {"class": "TplButton", "m_OnClick": "TplHandler.OnPres"}]})"),
        wrap(R"({"name": "Panel", "components": [{"class": "TplButton", "m_OnClick": "TplLink.OnPress"}]})"),
        R"([{"name": "Root"}])",
        wrap(R"({"name": "Panel", "positon": [1, 2, 3]})"),
        wrap(R"({"name": "Panel", "position": "left"})"),
        wrap(R"({"name": "Panel", "layer": 40})"),
        wrap(R"({"tag": "Nameless"})"),
        wrap(R"({"name": "Close", "template": "Err/NoSuchPart"})"),
    };
    // Each expected part is searched for separately, so the words between them may change freely.
    // A node without a name is reported by its index, as "<child 0>", and a missing nested
    // template names both the absent file and the node that asked for it.
    std::vector<ErrorCase> cases {
        { "malformed JSON", "Err/Malformed", texts[0].c_str(), { "Err/Malformed.json", "line 3, column" } },
        { "unknown class", "Err/UnknownClass", texts[1].c_str(), { "Err/UnknownClass.json", "node \"Root/Panel\"", "unknown class \"TplNope\"" } },
        { "unknown field", "Err/UnknownField", texts[2].c_str(),
            { "Err/UnknownField.json", "node \"Root/Panel/Button\"", "unknown field \"m_Cuont\" of TplRecorder" } },
        { "wrong field type", "Err/WrongType", texts[3].c_str(), { "Err/WrongType.json", "node \"Root/Panel\"", "TplRecorder.m_Count", "expected an integer" } },
        { "missing reference path", "Err/MissingRef", texts[4].c_str(), { "Err/MissingRef.json", "node \"Root/Panel\"", "TplLink.m_Target", "\"Panel/Nope\"" } },
        { "reference to a node without the component", "Err/NoComponent", texts[5].c_str(),
            { "Err/NoComponent.json", "node \"Root/Panel\"", "TplLink.m_Recorder", "\"Other\" has no TplRecorder" } },
        { "unknown method", "Err/UnknownMethod", texts[6].c_str(), { "Err/UnknownMethod.json", "node \"Root/Panel\"", "unknown method TplHandler.OnPres" } },
        { "method of a class without it", "Err/WrongClassMethod", texts[7].c_str(), { "Err/WrongClassMethod.json", "unknown method TplLink.OnPress" } },
        { "root not an object", "Err/Array", texts[8].c_str(), { "Err/Array.json", "root must be a node object" } },
        { "unknown node member", "Err/NodeMember", texts[9].c_str(), { "Err/NodeMember.json", "node \"Root/Panel\"", "unknown member \"positon\"" } },
        { "wrong node member type", "Err/NodeType", texts[10].c_str(), { "Err/NodeType.json", "node \"Root/Panel\"", "member \"position\"" } },
        { "layer out of range", "Err/Layer", texts[11].c_str(), { "Err/Layer.json", "node \"Root/Panel\"", "member \"layer\"" } },
        { "node without a name", "Err/Nameless", texts[12].c_str(), { "Err/Nameless.json", "node \"Root/<child 0>\"", "missing \"name\"" } },
        { "missing nested template", "Err/MissingNested", texts[13].c_str(),
            { "Err/NoSuchPart.json", "not found", "named by Err/MissingNested.json node \"Root/Close\"" } },
        { "missing file", "Err/Missing", nullptr, { "Err/Missing.json", "not found" } },
        { "path leaving the resource folder", "../Err/Outside", nullptr, { "../Err/Outside.json", "refused" } },
    };

    Scene scene;
    // All cases share this scene, so a tree left behind by one of them would also fail the child
    // count of those after it.
    for (auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        if (c.Text)
            WriteFile(std::string(c.Path) + ".json", c.Text);
        // The counter is static and other tests raise it too, so only the difference counts. The
        // same goes for the live objects, which include the scene's own.
        int awakesBefore = TplRecorder::s_Awakes;
        size_t liveBefore = Object::LiveCount();
        // A new capture for each case, so the count of one error below does not include those of
        // earlier cases.
        LogCapture log;
        EXPECT_EQ(TemplateLoader::Instantiate(c.Path, &scene.Root()), nullptr);
        EXPECT_EQ(scene.Root().ChildCount(), 0u) << "no half tree";
        EXPECT_EQ(TplRecorder::s_Awakes, awakesBefore) << "no hook ran";
        EXPECT_EQ(Object::LiveCount(), liveBefore) << "what was built is gone";
        // An ASSERT rather than an EXPECT, because the next line reads the last entry and needs
        // one to exist.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& message = log.Entries().back().Message;
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(message.rfind("TemplateLoader - ", 0), 0u) << message;
        for (auto& part : c.Expected)
            EXPECT_NE(message.find(part), std::string::npos) << "\"" << part << "\" not in: " << message;
    }
    // The loader is not left in a bad state by all of that.
    EXPECT_NE(TemplateLoader::Instantiate("Err/Good", &scene.Root()), nullptr);
}

TEST_F(TemplateTest, SeveralProblemsInOneTemplateAreEachReportedOnce)
{
    // The nested part is used twice; its problem is still one line.
    WriteFile("Err/Part.json", R"({"name": "Part", "components": [{"class": "TplRecorder", "m_Count": "x"}]})");
    // Three errors are due: the unknown field in A, the unresolved path in B, and the wrong type
    // in Part, which is named twice but reported once. The loader therefore has to go on after the
    // first fault.
    WriteFile("Err/Several.json", R"({"name": "Root", "children": [
        {"name": "A", "components": [{"class": "TplRecorder", "m_Titel": "a"}]},
        {"name": "B", "components": [{"class": "TplLink", "m_Target": "Nowhere"}]},
        {"template": "Err/Part"}, {"template": "Err/Part", "name": "Again"}]})");
    LogCapture log;
    EXPECT_EQ(TemplateLoader::Instantiate("Err/Several"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Err/Several.json: node \"Root/A\": unknown field \"m_Titel\" of TplRecorder"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Err/Several.json: node \"Root/B\": field TplLink.m_Target"));
    // The nested fault is reported by its own file and root name, not by "Again" or the outer
    // path, so both uses lead to the same line.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Err/Part.json: node \"Part\": field TplRecorder.m_Count"));
}
