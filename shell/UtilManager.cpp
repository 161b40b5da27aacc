#include "shell/UtilManager.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/BoxCollider.h"
#include "shell/GameManager.h"
#include <algorithm>
#include <sys/utsname.h>

namespace game {

namespace {

constexpr std::string_view kMailRule = "-------------------------------------";

// The address is put into the mailto: line unescaped, so it may hold nothing that would start the
// query or another header ("?", "&", "#", white space, control or non-ASCII bytes).
bool IsPlainAddress(std::string_view address)
{
    if (address.empty())
        return false;
    return std::all_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f && c != '?' && c != '&' && c != '#';
    });
}

// The device block names the machine the way the platform reports it ("Linux", "x86_64").
utsname Machine()
{
    // Zero-initialised, so the names read as empty strings if uname fails without filling them.
    utsname name {};
    if (uname(&name) != 0)
        engine::Log::Warning("UtilManager::SendToMail - the machine could not be named");
    return name;
}

}

engine::Vec3 UtilManager::ClampPositionWithScreenSize(engine::Vec3 position)
{
    const float halfWidth = ScreenMaxSize.x * 0.5f;
    const float halfHeight = ScreenMaxSize.y * 0.5f;
    return { std::clamp(position.x, -halfWidth, halfWidth), std::clamp(position.y, -halfHeight, halfHeight), position.z };
}

std::optional<engine::Vec3> UtilManager::ScreenToWorldPoint(engine::Vec2 screen)
{
    engine::Node* root = GameManager::HasInstance() ? GameManager::Instance()->GetUIRoot() : nullptr;
    engine::Camera* camera = UICamera();
    if (!root || !camera) {
        engine::Log::Error("UtilManager::ScreenToWorldPoint - {}", root ? "no camera under the UI root" : "no UI root");
        return std::nullopt;
    }
    float scale = root->LocalScale().x;
    // The scale divides all three coordinates below, so 0 has to be turned away first.
    if (scale == 0) {
        engine::Log::Error("UtilManager::ScreenToWorldPoint - the UI root has a horizontal scale of 0");
        return std::nullopt;
    }
    engine::Vec3 world = camera->ScreenToWorld(screen);
    // With a root scale of 0.5, a world x of 2 becomes 4 in UI units. The horizontal scale serves
    // for y and z as well, so the root is expected to be scaled evenly.
    return engine::Vec3 { world.x / scale, world.y / scale, world.z / scale };
}

engine::Vec2 UtilManager::FixedToMaxSize(float maxWidth, float maxHeight, float currentWidth, float currentHeight)
{
    if (currentWidth <= maxWidth && currentHeight <= maxHeight)
        return { currentWidth, currentHeight };
    // The tighter side decides. For 1000 × 500 in 400 × 400 the ratios are 0.4 and 0.8, so 0.4 is
    // used and the result is 400 × 200.
    float scale = std::min(maxWidth / currentWidth, maxHeight / currentHeight);
    return { currentWidth * scale, currentHeight * scale };
}

engine::Camera* UtilManager::UICamera()
{
    engine::Node* root = GameManager::HasInstance() ? GameManager::Instance()->GetUIRoot() : nullptr;
    return root ? root->GetComponentInChildren<engine::Camera>() : nullptr;
}

std::vector<engine::Node*> UtilManager::TouchedNodes(const engine::Camera* camera)
{
    std::vector<engine::Node*> nodes;
    engine::Scene* scene = engine::Scene::Current();
    if (!camera || !scene)
        return nodes;
    engine::Vec2 size = engine::Renderer::CurrentScreenSize();
    // The matrix and the pointer are taken once, so every collider in this pass is tested against
    // the same view and position.
    engine::Mat4 worldToScreen = camera->WorldToScreen(int(size.x), int(size.y));
    engine::Vec2 pointer = engine::Input::PointerPosition();
    for (engine::BoxCollider* box : scene->FindComponents<engine::BoxCollider>())
        if (box->Enabled() && camera->SeesLayer(box->GetNode()->Layer()) && box->HitTest(worldToScreen, pointer))
            nodes.push_back(box->GetNode());
    return nodes;
}

engine::Node* UtilManager::GetTouchObject(const engine::Camera* camera)
{
    std::vector<engine::Node*> nodes = TouchedNodes(camera);
    return nodes.empty() ? nullptr : nodes.front();
}

engine::Node* UtilManager::GetTouchObject(const engine::Camera* camera, std::string_view tag)
{
    // Looks past untagged hits: a node with the tag is found even when another collider comes
    // before it in the list.
    for (engine::Node* node : TouchedNodes(camera))
        if (node->Tag() == tag)
            return node;
    return nullptr;
}

const engine::AnimationClip* UtilManager::GetAnimationState(const engine::Animation* animation, int index)
{
    // Index 1 is clip 0. The lower bound is checked before the cast, because 0 or a negative index
    // would wrap to a huge unsigned value.
    return animation && index >= 1 ? animation->ClipAt(size_t(index - 1)) : nullptr;
}

const engine::AnimationClip* UtilManager::GetAnimationState(const engine::Animation* animation, std::string_view name)
{
    // An empty name would give the first clip; a state is asked for by a name it has.
    return animation && !name.empty() ? animation->FindClip(name) : nullptr;
}

bool UtilManager::OpenURL(const std::string& path, std::function<void()> resumeCallback)
{
    // Stored before opening: the browser may take the focus before OpenURL returns.
    m_OpenURLCallback = std::move(resumeCallback);
    // A listener left by an earlier call is removed first, so repeated calls never stack up.
    // Calling with no callback therefore also cancels one that is still waiting.
    if (m_FocusListener)
        GameManager::OnApplicationFocusEvent.Remove(*m_FocusListener);
    m_FocusListener.reset();
    if (m_OpenURLCallback)
        m_FocusListener = GameManager::OnApplicationFocusEvent.Add([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
    // The result only reports the hand-over; a stored callback goes on waiting for focus whatever
    // is returned.
    return engine::Device::OpenURL(path);
}

void UtilManager::OnApplicationFocus(bool hasFocus)
{
    // Losing focus is the expected first event after the browser opens, so it leaves the callback
    // waiting.
    if (!hasFocus || !m_OpenURLCallback)
        return;
    // Taken out first so that a callback that opens another address can store its own.
    auto callback = std::move(m_OpenURLCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; the test
    // above relies on that.
    m_OpenURLCallback = nullptr;
    // This normally runs while the event is calling this very listener, so the event's list has to
    // allow removal during a notification.
    if (m_FocusListener)
        GameManager::OnApplicationFocusEvent.Remove(*m_FocusListener);
    m_FocusListener.reset();
    // Run last: if the callback calls OpenURL, the new callback and listener are not wiped by the
    // clean-up above.
    callback();
}

std::string UtilManager::EscapeURL(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The longest result is three characters for each byte, so the string need not grow in the
    // loop.
    out.reserve(text.size() * 3);
    for (char c : text) {
        // Made unsigned so that bytes above 127 do not turn negative and index outside the hex
        // table.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_' || c == '.' || c == '~';
        if (unreserved)
            out += c;
        else {
            out += '%';
            // The high half comes first: "?" is 0x3F and becomes "%3F". A multi-byte UTF-8
            // character is escaped byte by byte, so "é" becomes "%C3%A9".
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

std::string UtilManager::MailAddress(std::string_view emailAddress, std::string_view subject, std::string_view body,
    std::string_view uuid, std::string_view loginType, std::string_view bundleVer)
{
    const utsname machine = Machine();
    std::string text;
    text.append("<br>\n").append(kMailRule);
    text.append("<br>\nID : ").append(uuid);
    text.append("<br>\nDEVICE MODEL : ").append(machine.machine);
    text.append("<br>\nVERSION : ").append(kAPP_VERSION);
    text.append("<br>\nBUNDLE VERSION : ").append(bundleVer);
    text.append("<br>\nPLATFORM : ").append(machine.sysname);
    text.append("<br>\nLOGIN : ").append(loginType);
    text.append("<br>\n").append(kMailRule).append("<br>\n");
    text.append(body);
    // The subject and text are escaped separately, so a "&" inside either cannot end its field.
    // The address goes in as given, which is why SendToMail checks it before calling this.
    return std::string("mailto:").append(emailAddress).append("?subject=").append(EscapeURL(subject)).append("&body=").append(
        EscapeURL(text));
}

bool UtilManager::SendToMail(std::string_view emailAddress, std::string_view subject, std::string_view body,
    std::string_view uuid, std::string_view loginType, std::string_view bundleVer)
{
    if (!IsPlainAddress(emailAddress)) {
        engine::Log::Error("UtilManager::SendToMail - refused the support address \"{}\": it is empty or holds ?, &, #, "
                           "white space or non-ASCII characters", emailAddress);
        return false;
    }
    return engine::Device::ComposeMail(MailAddress(emailAddress, subject, body, uuid, loginType, bundleVer));
}

void UtilManager::Vibrator() { engine::Device::Vibrate(); }

void UtilManager::KillApp() { engine::Device::Quit(); }

int UtilManager::GetAndoridAPILevel() { return engine::Device::ApiLevel(); }

}
