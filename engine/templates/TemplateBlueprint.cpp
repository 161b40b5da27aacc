/*
 * Turns a parsed template document into a NodeBlueprint tree and collects what is wrong with it as
 * lines of text. ReadBlueprint checks the root and hands it to a BlueprintReader, whose ReadNode
 * and ReadChildren call each other down the JSON, passing along the node path for messages and the
 * depth that becomes a component's ScopeUp. A problem does not stop the walk: it sets m_Failed,
 * and the verdict is taken once at the end. Component members are only copied here; their fields
 * are read when a tree is built.
 */
#include "engine/templates/TemplateBlueprint.h"
#include "engine/core/Log.h"
#include "engine/core/MathJson.h"
#include <fmt/format.h>

namespace engine {

void TemplateProblems::Add(std::string_view file, std::string_view nodePath, std::string_view text)
{
    std::string line = nodePath.empty() ? fmt::format("TemplateLoader - {}: {}", file, text)
                                        : fmt::format("TemplateLoader - {}: node \"{}\": {}", file, nodePath, text);
    // A nested template used twice fails the same way twice; saying it once is enough.
    for (auto& known : m_Lines)
        if (known == line)
            return;
    m_Lines.push_back(std::move(line));
}

void TemplateProblems::LogAll() const
{
    for (auto& line : m_Lines)
        Log::Error(std::string_view(line));
}

namespace {

class BlueprintReader {
public:
    BlueprintReader(std::string file, const NestedTemplateLoader& nested, TemplateProblems& problems)
        : m_File(std::move(file))
        , m_Nested(nested)
        , m_Problems(problems)
    {
    }

    void ReadNode(const Json& j, const std::string& parentPath, size_t index, int depth, NodeBlueprint& out)
    {
        // Names the node in messages until its own name is known: the root gives "<root>", the
        // second child of "Panel" gives "Panel/<child 1>".
        std::string placeholder = parentPath.empty() ? std::string("<root>") : fmt::format("{}/<child {}>", parentPath, index);
        if (!j.is_object())
            return Fail(placeholder, "expected a node object");

        std::string name;
        bool named = j.contains("name");
        if (named)
            Read(placeholder, "name", j["name"], name);
        else if (!j.contains("template"))
            Fail(placeholder, "missing \"name\"");
        // A nested template is the starting point; the members of this node override or extend it.
        if (auto it = j.find("template"); it != j.end()) {
            // Copying the nested root replaces the whole node, so it has to come before any other
            // member is stored. The copied components keep the ScopeUp, File and NodePath of their
            // own template, so their references still resolve from the nested root.
            std::string site = named ? JoinPath(parentPath, name) : placeholder;
            if (!it->is_string())
                Fail(site, "member \"template\": expected a template path");
            else if (auto nested = m_Nested(it->get<std::string>(), { m_File, site }))
                out = nested->Root;
            else
                m_Failed = true;
        }
        // The name waited in a local because the copy above would have overwritten it. Without a
        // "name" here, the nested root's name stays.
        if (named)
            out.Name = std::move(name);
        std::string path = out.Name.empty() ? placeholder : JoinPath(parentPath, out.Name);

        // "components" and "children" append to what a nested template brought; the other members
        // overwrite it.
        for (auto& [key, value] : j.items()) {
            if (key == "name" || key == "template")
                continue;
            if (key == "tag")
                Read(path, key, value, out.Tag);
            else if (key == "active")
                Read(path, key, value, out.Active);
            else if (key == "layer")
                ReadLayer(path, value, out);
            else if (key == "position")
                Read(path, key, value, out.Position);
            else if (key == "rotation")
                Read(path, key, value, out.Euler);
            else if (key == "scale")
                Read(path, key, value, out.Scale);
            else if (key == "components")
                ReadComponents(path, value, depth, out);
            else if (key == "children")
                ReadChildren(path, value, depth, out);
            else
                Fail(path, fmt::format("unknown member \"{}\" of a node", key));
        }
    }

    bool Failed() const { return m_Failed; }

private:
    static std::string JoinPath(const std::string& parent, const std::string& name) { return parent.empty() ? name : parent + "/" + name; }

    void Fail(std::string_view path, std::string_view text)
    {
        m_Problems.Add(m_File, path, text);
        m_Failed = true;
    }

    template<class T> void Read(std::string_view path, std::string_view key, const Json& value, T& out)
    {
        // A fresh context for each member keeps its errors from being reported under another
        // member's key.
        JsonReadContext ctx;
        JsonCodec<T>::Read(value, out, ctx);
        for (auto& e : ctx.Errors)
            Fail(path, fmt::format("member \"{}\": {}", key, e));
    }

    void ReadLayer(std::string_view path, const Json& value, NodeBlueprint& out)
    {
        // Read into a local so that a rejected value such as 32 leaves out.Layer as it was: unset,
        // or the nested template's.
        int layer = 0;
        JsonReadContext ctx;
        JsonCodec<int>::Read(value, layer, ctx);
        if (!ctx.Ok() || layer < 0 || layer > 31)
            return Fail(path, "member \"layer\": expected an integer from 0 to 31");
        out.Layer = layer;
    }

    void ReadComponents(const std::string& path, const Json& list, int depth, NodeBlueprint& out)
    {
        if (!list.is_array())
            return Fail(path, "member \"components\": expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& c = list[i];
            // For a non-object, cls is just a placeholder iterator; the test below checks
            // is_object first and so never dereferences it.
            auto cls = c.is_object() ? c.find("class") : c.end();
            if (!c.is_object() || cls == c.end() || !cls->is_string()) {
                Fail(path, fmt::format("component {}: expected an object with a \"class\" name", i));
                continue;
            }
            ComponentBlueprint component;
            std::string className = cls->get<std::string>();
            component.Class = ComponentRegistry::Find(className);
            if (!component.Class) {
                Fail(path, fmt::format("unknown class \"{}\"", className));
                continue;
            }
            if (auto it = c.find("enabled"); it != c.end())
                Read(path, "enabled", *it, component.Enabled);
            // The whole object is kept, "class" and "enabled" included; ReadFields skips those two
            // when it lists unknown members.
            component.Members = c;
            // Depth restarts at 0 for each template document, so a component on a grandchild of
            // its root gets 2, and Build climbs two parents to find the root again.
            component.ScopeUp = depth;
            component.File = m_File;
            component.NodePath = path;
            out.Components.push_back(std::move(component));
        }
    }

    void ReadChildren(const std::string& path, const Json& list, int depth, NodeBlueprint& out)
    {
        if (!list.is_array())
            return Fail(path, "member \"children\": expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            NodeBlueprint child;
            // The index counts children copied from a nested template too: after two of those, the
            // first one listed here is child 2.
            ReadNode(list[i], path, out.Children.size(), depth + 1, child);
            out.Children.push_back(std::move(child));
        }
    }

    std::string m_File;
    const NestedTemplateLoader& m_Nested;
    TemplateProblems& m_Problems;
    bool m_Failed { false };
};

}

bool ReadBlueprint(const Json& document, std::string file, const NestedTemplateLoader& nested, TemplateProblems& problems,
    TemplateBlueprint& out)
{
    if (!document.is_object()) {
        problems.Add(file, "", "the root must be a node object");
        return false;
    }
    // The reader takes its own copy of file, which leaves the original free to be moved into the
    // blueprint.
    BlueprintReader reader(file, nested, problems);
    out.File = std::move(file);
    reader.ReadNode(document, "", 0, 0, out.Root);
    return !reader.Failed();
}

}
