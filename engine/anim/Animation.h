#pragma once
// Animation: plays clips (AnimationClip) on the nodes below its own, advancing with the scaled frame
// time. A clip's events call the method of that name on the components of this node (methods declared
// with QUILL_METHODS), once each time play passes the event's time.
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Animation : public Component {
    QUILL_CLASS(Animation, Component)
    QUILL_FIELDS(m_Clips, m_PlayAutomatically, m_Speed)
public:
    /// Adds a clip by value (clips built in code, tests); clips named in m_Clips load on Awake.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* FindClip(std::string_view name) const;
    /// The clips in the order they were added (m_Clips first); null past the end.
    const AnimationClip* ClipAt(size_t index) const { return index < m_Loaded.size() ? m_Loaded[index].get() : nullptr; }
    size_t ClipCount() const { return m_Loaded.size(); }
    /// Plays a clip from its start (the first clip when no name is given); false if there is none.
    bool Play(std::string_view name = {});
    /// Stops where it is; the nodes keep the values last applied.
    void Stop();
    bool IsPlaying() const { return m_Current != nullptr; }
    bool IsPlaying(std::string_view name) const { return m_Current && m_Current->Name == name; }
    /// Applies a clip at a time without playing it.
    void Sample(std::string_view name, float time);
    float PlayTime() const { return m_PlayTime; }
    void SetSpeed(float speed) { m_Speed = speed; }
    /// Also told of every event that fires (after the methods are called).
    std::function<void(const std::string&)> OnEvent;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Advance(float delta);
    void FireEventsBetween(float from, float to);
    void CallEvent(const std::string& function);

    std::vector<std::string> m_Clips;      ///< resource paths of clips, with extension
    bool m_PlayAutomatically { false };
    float m_Speed { 1 };

    std::vector<std::shared_ptr<const AnimationClip>> m_Loaded;
    const AnimationClip* m_Current { nullptr };
    float m_PlayTime { 0 };
    bool m_FreshStart { false };
};

}
