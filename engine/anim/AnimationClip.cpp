/*
 * Turns JSON text into animation clips and writes their values onto a node tree. Load reads and
 * parses a file once and shares the result; FromJson checks the data and puts keys and events in
 * time order, which Sample depends on. For playback the caller folds its running time with
 * WrapTime and passes the result to Apply, which samples each curve and sets the matching property
 * on the node at the curve's path. A clip holds no playback state, so several players can use the
 * same one.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

struct PropertyName {
    const char* Name;
    AnimatedProperty Property;
};

// The property spellings a clip file may use. FromJson rejects a curve whose property is not in
// this table, so a new property needs an entry here as well as a case in Apply.
constexpr PropertyName kProperties[] = {
    { "position", AnimatedProperty::Position }, { "position.x", AnimatedProperty::PositionX },
    { "position.y", AnimatedProperty::PositionY }, { "position.z", AnimatedProperty::PositionZ },
    { "scale", AnimatedProperty::Scale }, { "scale.x", AnimatedProperty::ScaleX }, { "scale.y", AnimatedProperty::ScaleY },
    { "scale.z", AnimatedProperty::ScaleZ }, { "rotation", AnimatedProperty::Rotation },
    { "rotation.x", AnimatedProperty::RotationX }, { "rotation.y", AnimatedProperty::RotationY },
    { "rotation.z", AnimatedProperty::RotationZ }, { "alpha", AnimatedProperty::Alpha }, { "color", AnimatedProperty::Color },
    { "active", AnimatedProperty::Active },
};

void SetAxis(Vec3& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }

}

// How many numbers one key of this curve carries. FromJson checks key values against it; single
// axes, alpha and active fall under the default of 1.
int AnimationCurve::Components() const
{
    switch (Property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale:
    case AnimatedProperty::Rotation: return 3;
    case AnimatedProperty::Color: return 4;
    default: return 1;
    }
}

AnimationKey AnimationCurve::Sample(float time) const
{
    if (Keys.empty())
        return {};
    // Outside the keyed range the nearest end key holds. These two returns also guarantee that the
    // search below finds a key with another one before it.
    if (time <= Keys.front().Time)
        return Keys.front();
    if (time >= Keys.back().Time)
        return Keys.back();
    // Finds the first key later than the time, so a is the last key at or before it. Of two inner
    // keys with the same time the second wins from that moment on, which gives a sudden jump.
    auto next = std::upper_bound(Keys.begin(), Keys.end(), time, [](float t, const AnimationKey& k) { return t < k.Time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    // Active is held even without the step flag. Blending keys 0 at time 0 and 1 at time 2 would
    // pass the 0.5 threshold in Apply at time 1, a second too early.
    if (Step || Property == AnimatedProperty::Active)
        return a;
    float span = b.Time - a.Time;
    // Keys of 0 at time 1 and 10 at time 3, sampled at 1.5, give t = 0.25 and the value 2.5.
    float t = span > 0 ? (time - a.Time) / span : 1.f;
    AnimationKey out { time };
    for (int i = 0; i < 4; ++i)
        out.Value[i] = a.Value[i] + (b.Value[i] - a.Value[i]) * t;
    return out;
}

// Stops at the first fault with a message in error and returns no clip, so a caller never gets a
// partly read one.
std::optional<AnimationClip> AnimationClip::FromJson(const Json& json, std::string& error)
{
    if (!json.is_object()) {
        error = "a clip is a JSON object";
        return std::nullopt;
    }
    AnimationClip clip;
    clip.Name = json.value("name", "");
    // A length that is not a number is passed over, not reported, unlike an unknown wrap.
    if (auto it = json.find("length"); it != json.end() && it->is_number())
        clip.Length = it->get<float>();
    std::string wrap = json.value("wrap", "once");
    static const std::map<std::string, AnimationWrap> kWraps { { "once", AnimationWrap::Once }, { "loop", AnimationWrap::Loop },
        { "pingpong", AnimationWrap::PingPong }, { "clamp", AnimationWrap::Clamp } };
    if (!kWraps.count(wrap)) {
        error = "unknown wrap \"" + wrap + "\"";
        return std::nullopt;
    }
    clip.Wrap = kWraps.at(wrap);
    float lastKey = 0;
    // A clip without curves is valid and may carry only events. The conditional yields a
    // temporary, which the const reference keeps alive to the end of the function.
    const Json& curves = json.contains("curves") ? json["curves"] : Json::array();
    if (!curves.is_array()) {
        error = "\"curves\" is not an array";
        return std::nullopt;
    }
    for (size_t ci = 0; ci < curves.size(); ++ci) {
        const Json& c = curves[ci];
        std::string where = fmt::format("curve {}", ci);
        if (!c.is_object() || !c.contains("property") || !c["property"].is_string() || !c.contains("keys") || !c["keys"].is_array()) {
            error = where + ": needs \"property\" and \"keys\"";
            return std::nullopt;
        }
        AnimationCurve curve;
        curve.Path = c.value("path", "");
        curve.Step = c.value("step", false);
        std::string property = c["property"].get<std::string>();
        auto p = std::find_if(std::begin(kProperties), std::end(kProperties), [&](auto& n) { return property == n.Name; });
        if (p == std::end(kProperties)) {
            error = where + ": unknown property \"" + property + "\"";
            return std::nullopt;
        }
        curve.Property = p->Property;
        int n = curve.Components();
        for (auto& k : c["keys"]) {
            bool ok = k.is_array() && k.size() == 2 && k[0].is_number();
            AnimationKey key;
            if (ok) {
                key.Time = k[0].get<float>();
                const Json& v = k[1];
                if (n == 1 && v.is_number())
                    key.Value[0] = v.get<float>();
                else if (n == 1 && v.is_boolean())
                    key.Value[0] = v.get<bool>() ? 1.f : 0.f;
                else if (n > 1 && v.is_array() && int(v.size()) >= (n == 4 ? 3 : n) && int(v.size()) <= n) {
                    // A colour may have three or four numbers, so the fourth is preset: [1, 0, 0]
                    // becomes opaque red, and a given alpha overwrites the 1.
                    key.Value[3] = 1;
                    // The value is read only after the number check passes; one entry of another
                    // type makes the whole key invalid.
                    for (size_t i = 0; i < v.size(); ++i)
                        ok = ok && v[i].is_number() && ((key.Value[i] = v[i].get<float>()), true);
                } else
                    ok = false;
            }
            if (!ok) {
                error = where + " (" + property + "): a key is [time, value] with " + (n == 1 ? "one number" : fmt::format("{} numbers", n));
                return std::nullopt;
            }
            curve.Keys.push_back(key);
        }
        // Keys may stand in any order in the file, but the binary search in Sample needs them
        // sorted. The stable sort keeps keys of equal time in file order, which decides the side
        // of a jump each is on.
        std::stable_sort(curve.Keys.begin(), curve.Keys.end(), [](auto& a, auto& b) { return a.Time < b.Time; });
        if (!curve.Keys.empty())
            lastKey = std::max(lastKey, curve.Keys.back().Time);
        clip.Curves.push_back(std::move(curve));
    }
    if (json.contains("events")) {
        if (!json["events"].is_array()) {
            error = "\"events\" is not an array";
            return std::nullopt;
        }
        for (auto& e : json["events"]) {
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") || !e["function"].is_string()) {
                error = "an event needs \"time\" and \"function\"";
                return std::nullopt;
            }
            clip.Events.push_back({ e["time"].get<float>(), e["function"].get<std::string>() });
            // Events count towards the derived length too: with the last key at 1 and an event at
            // 1.5 the clip lasts 1.5, so play still reaches the event.
            lastKey = std::max(lastKey, clip.Events.back().Time);
        }
        std::stable_sort(clip.Events.begin(), clip.Events.end(), [](auto& a, auto& b) { return a.Time < b.Time; });
    }
    // Without an explicit length a clip lasts until its last key or event.
    if (clip.Length <= 0)
        clip.Length = lastKey;
    return clip;
}

// Returns the shared clip for a path, or null on failure. Only successes are cached, so a file
// that was missing or broken is tried again on the next call, while a change to a file already
// loaded is not picked up.
std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view path)
{
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end())
        return it->second;
    auto text = ResourceFolder::ReadText(path);
    if (!text)
        return nullptr;
    std::string error;
    auto json = ParseJson(*text, &error);
    if (!json) {
        Log::Error("AnimationClip::Load - {}: {}", path, error);
        return nullptr;
    }
    auto clip = FromJson(*json, error);
    if (!clip) {
        Log::Error("AnimationClip::Load - {}: {}", path, error);
        return nullptr;
    }
    auto shared = std::make_shared<const AnimationClip>(std::move(*clip));
    cache.emplace(std::string(path), shared);
    return shared;
}

// Folds a running play time into the clip. With length 2, Loop turns 2.5 into 0.5 and exactly 2
// into 0; PingPong turns 3 into 1, on the way back. Once and Clamp stay at the ends.
float AnimationClip::WrapTime(float t) const
{
    // A remainder by zero would give NaN, which would then reach the node transforms.
    if (Length <= 0)
        return 0;
    switch (Wrap) {
    case AnimationWrap::Loop: return std::fmod(t, Length);
    case AnimationWrap::PingPong: {
        float cycle = std::fmod(t, 2 * Length);
        return cycle <= Length ? cycle : 2 * Length - cycle;
    }
    default: return std::clamp(t, 0.f, Length);
    }
}

// Curves are applied in their stored order, so when two write the same property of a node, the
// later one wins.
void AnimationClip::Apply(Node& root, float clipTime) const
{
    for (auto& curve : Curves) {
        // The path is looked up on each call, so nodes added later are found, and a curve whose
        // node is absent is skipped without stopping the others.
        Node* target = root.Find(curve.Path);
        if (!target)
            continue;
        AnimationKey k = curve.Sample(clipTime);
        const float* v = k.Value;
        switch (curve.Property) {
        case AnimatedProperty::Position: target->SetLocalPosition({ v[0], v[1], v[2] }); break;
        case AnimatedProperty::Scale: target->SetLocalScale({ v[0], v[1], v[2] }); break;
        case AnimatedProperty::Rotation: target->SetLocalEuler({ v[0], v[1], v[2] }); break;
        case AnimatedProperty::PositionX:
        case AnimatedProperty::PositionY:
        case AnimatedProperty::PositionZ: {
            // The vector is read back first so that only one axis changes; separate x and y curves
            // therefore add up, and an axis without a curve keeps its value.
            Vec3 p = target->LocalPosition();
            // The axis number is the distance from the X member, so X, Y and Z must stay
            // consecutive in the enum. The same holds for scale and rotation below.
            SetAxis(p, int(curve.Property) - int(AnimatedProperty::PositionX), v[0]);
            target->SetLocalPosition(p);
            break;
        }
        case AnimatedProperty::ScaleX:
        case AnimatedProperty::ScaleY:
        case AnimatedProperty::ScaleZ: {
            Vec3 s = target->LocalScale();
            SetAxis(s, int(curve.Property) - int(AnimatedProperty::ScaleX), v[0]);
            target->SetLocalScale(s);
            break;
        }
        case AnimatedProperty::RotationX:
        case AnimatedProperty::RotationY:
        case AnimatedProperty::RotationZ: {
            Vec3 r = target->LocalEuler();
            SetAxis(r, int(curve.Property) - int(AnimatedProperty::RotationX), v[0]);
            target->SetLocalEuler(r);
            break;
        }
        case AnimatedProperty::Alpha:
            // A panel's alpha fades everything below it; a lone widget fades itself.
            if (auto* panel = target->GetComponent<Panel>())
                panel->SetAlpha(v[0]);
            else if (auto* widget = target->GetComponent<Widget>())
                widget->SetAlpha(v[0]);
            break;
        case AnimatedProperty::Color:
            if (auto* widget = target->GetComponent<Widget>())
                widget->SetColor({ v[0], v[1], v[2], v[3] });
            break;
        // Keys written as true or false arrive here as 1 or 0, and a number counts as on from 0.5
        // upwards.
        case AnimatedProperty::Active: target->SetActive(v[0] >= 0.5f); break;
        }
    }
}

}
