#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include <cmath>

namespace engine {

QUILL_REGISTER_COMPONENT(Animation)

void Animation::Awake()
{
    // A path that fails to load is skipped, so an index for ClipAt need not match the position in
    // m_Clips.
    for (auto& path : m_Clips)
        if (auto clip = AnimationClip::Load(path))
            AddClip(clip);
}

void Animation::OnEnable()
{
    if (m_PlayAutomatically && !m_Loaded.empty())
        Play();
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip)
{
    // Null is dropped because FindClip dereferences each entry. The list also shares ownership of
    // the clips, on which the raw pointer m_Current relies.
    if (clip)
        m_Loaded.push_back(std::move(clip));
}

const AnimationClip* Animation::FindClip(std::string_view name) const
{
    if (name.empty())
        return m_Loaded.empty() ? nullptr : m_Loaded.front().get();
    for (auto& c : m_Loaded)
        if (c->Name == name)
            return c.get();
    return nullptr;
}

bool Animation::Play(std::string_view name)
{
    const AnimationClip* clip = FindClip(name);
    if (!clip) {
        Log::Warning("Animation::Play - no clip \"{}\" on {}", name, GetNode()->Path());
        return false;
    }
    // A failed lookup has returned by now and leaves the running clip untouched. The first pose
    // shows at once, but events at time 0 wait for the next Advance.
    m_Current = clip;
    m_PlayTime = 0;
    m_FreshStart = true;
    clip->Apply(*GetNode(), 0);
    return true;
}

void Animation::Stop() { m_Current = nullptr; }

void Animation::Sample(std::string_view name, float time)
{
    if (const AnimationClip* clip = FindClip(name))
        clip->Apply(*GetNode(), clip->WrapTime(time));
}

void Animation::Update()
{
    if (m_Current)
        Advance(Time::DeltaTime() * m_Speed);
}

void Animation::Advance(float delta)
{
    const AnimationClip* clip = m_Current;
    float from = m_PlayTime;
    m_PlayTime += delta;
    bool ends = clip->Wrap == AnimationWrap::Once && m_PlayTime >= clip->Length;
    if (ends)
        m_PlayTime = clip->Length;
    clip->Apply(*GetNode(), clip->WrapTime(m_PlayTime));
    // Receivers see the nodes already posed for the new time. One that replays this clip sets the
    // time back to 0, so the end check below lets it run.
    FireEventsBetween(from, m_PlayTime);
    // An event may have played another clip or stopped this one; only end what is still playing.
    if (ends && m_Current == clip && m_PlayTime >= clip->Length)
        m_Current = nullptr;
}

void Animation::FireEventsBetween(float from, float to)
{
    const AnimationClip* clip = m_Current;
    if (!clip || clip->Events.empty() || to < from)
        return;
    // Events fire when play passes their time: in (from, to], and at time 0 on the first step.
    bool includeFrom = m_FreshStart;
    m_FreshStart = false;
    float length = clip->Length;
    std::vector<std::pair<float, const std::string*>> due;
    auto consider = [&](float at, const std::string& fn) {
        if ((at > from || (includeFrom && at >= from)) && at <= to)
            due.emplace_back(at, &fn);
    };
    // Length 0 is handled here whatever the wrap, because the other branch divides by the period.
    if (clip->Wrap == AnimationWrap::Once || clip->Wrap == AnimationWrap::Clamp || length <= 0) {
        for (auto& e : clip->Events)
            consider(e.Time, e.Function);
    } else {
        float period = clip->Wrap == AnimationWrap::Loop ? length : 2 * length;
        // A frame longer than many loops must not fire thousands of events: a few periods at most.
        long first = std::max(0L, long(std::floor(from / period)));
        // Loop of length 2, event at 0.5, step from 1.9 to 4.6: periods 0 to 2 give 0.5, 2.5 and
        // 4.5, and the last two fire.
        long last = std::min(first + 4, long(std::floor(to / period)));
        for (long k = first; k <= last; ++k)
            for (auto& e : clip->Events) {
                consider(k * period + e.Time, e.Function);
                // With length 2, an event at 0.5 is passed again on the way back at 3.5. One at
                // the very end is left out, as both passes fall on the same moment.
                if (clip->Wrap == AnimationWrap::PingPong && e.Time < length)
                    consider(k * period + 2 * length - e.Time, e.Function);
            }
        // Return passes come out of clip order: events at 1 and 2 in a length of 3 are collected
        // as 1, 5, 2, 4 and must fire as 1, 2, 4, 5.
        std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
    }
    Ref<Animation> self(this);
    for (auto& [at, fn] : due) {
        CallEvent(*fn);
        if (!self || m_Current != clip)
            return;
    }
}

void Animation::CallEvent(const std::string& function)
{
    bool called = false;
    // A receiver may add or remove components: walk a copy.
    std::vector<Ref<Component>> receivers;
    for (auto& c : GetNode()->Components())
        receivers.emplace_back(c.get());
    for (auto& ref : receivers) {
        Component* c = ref.Get();
        if (!c)
            continue;
        const ComponentClass* cls = ComponentRegistry::Of(*c);
        if (!cls)
            continue;
        auto it = cls->Methods.find(function);
        if (it != cls->Methods.end()) {
            it->second(*c);
            called = true;
        }
    }
    // A listener in OnEvent counts as a receiver, so the warning needs both to be absent.
    if (!called && !OnEvent)
        Log::Warning("Animation - event \"{}\" of {} has no receiver on {}", function, m_Current ? m_Current->Name : "", GetNode()->Path());
    if (OnEvent)
        OnEvent(function);
}

}
