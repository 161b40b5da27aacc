#include "shell/GameManager.h"
#include "shell/PreferenceManager.h"
#include "shell/EnumExtension.h"
#include "engine/input/Input.h"
#include "engine/platform/AppOptions.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "shell/PoolManager.h"
#include "shell/PopupManager.h"
#include "shell/UINetworkProgress.h"
#include "shell/UtilManager.h"

namespace game {

void GameManager::Initialization(kTAG rootTag, int width, int height, kORIENTATION orientation)
{
    // The target frame rate and keeping the screen awake belong to the frame loop of the app, which
    // runs at 60 frames a second and never lets the display sleep while the game runs.
    SetUIRootTag(rootTag);
    InitDefaultScreenSize(width, height, orientation);
}

void GameManager::SetUIRootTag(kTAG rootTag)
{
    auto* scene = GetScene() ? GetScene() : engine::Scene::Current();
    engine::Node* root = scene ? scene->FindWithTag(engine::EnumName(rootTag)) : nullptr;
    // When the lookup fails, the former m_TransUIRoot stays in force.
    if (!root) {
        engine::Log::Error("GameManager::SetUIRootTag - not found tag {}", engine::EnumName(rootTag));
        return;
    }
    m_TransUIRoot = root;
}

SLayer* GameManager::OpenLayer(const TypeKey& key, std::string_view path, engine::Node* parent)
{
    // A second Push of an open class is refused before anything is instantiated, so the open layer
    // is left untouched.
    if (m_Dic.Contains(key)) {
        engine::Log::Warning("GameManager::Push - already key {}", key.Name());
        return nullptr;
    }
    // The parent falls back from the given node to the UI root, then to the root of the scene.
    engine::Node* under = parent ? parent : m_TransUIRoot.Get();
    if (!under && GetScene())
        under = &GetScene()->Root();
    engine::Node* node = under ? engine::TemplateLoader::Instantiate(path, under) : nullptr;
    if (!node) {
        engine::Log::Error("GameManager::Push - not found prefab : {}", path);
        return nullptr;
    }
    auto* layer = node->GetComponent<SLayer>();
    if (!layer) {
        engine::Log::Error("GameManager::Push - missing SLayer component");
        return nullptr;
    }
    // Registered before Initialization, so that code run from there already finds the layer by its
    // class and cannot open a second one.
    m_Dic.Add(key, layer);
    // Initialization may close the layer again; the Ref then yields null instead of a dangling
    // pointer.
    engine::Ref<SLayer> alive(layer);
    layer->Initialization();
    return alive.Get();
}

void GameManager::Pop(const TypeKey& key, bool warnMissing)
{
    if (key.IsEmpty()) {
        engine::Log::Warning("GameManager::Pop - not found key");
        return;
    }
    if (!m_Dic.Contains(key)) {
        if (warnMissing)
            engine::Log::Warning("GameManager::Pop - not found key {}", key.Name());
        return;
    }
    CloseLayer(key, m_Dic.Find(key));
}

void GameManager::Pop(SLayer* layer)
{
    if (auto key = m_Dic.KeyOf(layer))
        CloseLayer(*key, layer);
}

void GameManager::CloseLayer(const TypeKey& key, SLayer* layer)
{
    // The entry goes first: a Pop of the same class from inside DisposeObject then finds nothing
    // and cannot recurse, and CheckTopLayer cannot pick the closing layer.
    m_Dic.Remove(key);
    engine::Ref<SLayer> alive(layer);
    if (layer)
        layer->DisposeObject();
    CheckTopLayer();
    // DisposeObject may already have destroyed the layer, so the node is reached only through the
    // Ref.
    if (SLayer* l = alive.Get())
        l->GetNode()->Destroy();
    if (auto* scene = GetScene())
        scene->RequestUnloadUnusedAssets();
}

void GameManager::Clear(std::function<void()> callback)
{
    // Disposing may open or close layers; work on a copy and drop whatever is registered afterwards.
    for (auto& entry : m_Dic.Snapshot()) {
        // Null when the disposal of an earlier layer has destroyed this one.
        if (SLayer* layer = entry.Layer.Get()) {
            engine::Ref<SLayer> alive(layer);
            layer->DisposeObject();
            if (alive)
                alive->GetNode()->Destroy();
        }
    }
    m_Dic.Clear();
    m_TopLayer.Reset();
    if (auto* scene = GetScene())
        scene->RequestUnloadUnusedAssets();
    // Runs last, so the callback can push new layers into an empty registry.
    if (callback)
        callback();
}

void GameManager::NotifyAll(const engine::EnumCode& code)
{
    // Must live for the whole loop: LogNoMember checks the count at the moment a layer fails to
    // convert the code.
    EnumExtension::BroadcastScope broadcast;
    // The loop runs over a copy because a layer may open or close others while it handles the
    // code.
    for (auto& entry : m_Dic.Snapshot())
        if (SLayer* layer = entry.Layer.Get())
            layer->Notify(code);
}

SLayer* GameManager::GetTopLayer() const
{
    SLayer* top = nullptr;
    m_Dic.ForEach([&](const TypeKey&, SLayer* layer) {
        // Hidden layers do not count: an active layer of depth 5 wins over an inactive one of
        // depth 9.
        if (!layer || !layer->IsTopCheckable || !layer->GetNode()->ActiveSelf())
            return;
        if (!top || layer->Depth > top->Depth)
            top = layer;
    });
    return top;
}

void GameManager::CheckTopLayer()
{
    if (!OnChangeTopLayer.HasListeners())
        return;
    SLayer* top = GetTopLayer();
    if (top == m_TopLayer.Get())
        return;
    // Stored before Raise, so a listener that opens or closes a layer, and so comes back here, is
    // compared with the new top and not the old one.
    m_TopLayer = top;
    OnChangeTopLayer.Raise(top);
}

void GameManager::RemovePopup()
{
    if (!m_EscapePopupQueue.empty())
        m_EscapePopupQueue.pop_front();
}

void GameManager::RemovePopup(SLayer* popup)
{
    // Only the first match is erased; a popup added twice keeps its second entry.
    auto it = std::find_if(m_EscapePopupQueue.begin(), m_EscapePopupQueue.end(), [popup](const auto& p) { return p.Get() == popup; });
    if (it != m_EscapePopupQueue.end())
        m_EscapePopupQueue.erase(it);
}

void GameManager::InitDefaultScreenSize(int width, int height, kORIENTATION orientation)
{
    const auto& options = engine::AppOptions::Current();
    m_ScreenOrientation = orientation;
    m_DeviceScreenSize = { float(options.ScreenWidth), float(options.ScreenHeight) };
    m_GameScreenSize = { float(width), float(height) };
    // w and h are device pixels per layout unit on each axis; the smaller one is the axis that
    // fits exactly, and their quotient is the stretch of the other.
    float w = m_DeviceScreenSize.x / float(width);
    float h = m_DeviceScreenSize.y / float(height);
    if (orientation == kORIENTATION::Portrait) {
        if (w < h) {
            // For 720 × 1280 on a 1080 × 2160 screen, w = 1.5 and h = 1.6875, so the ratio is
            // 1.125 and FixPixel.y = 1280 × 0.125 / 2 = 80. At the cap it is 140.
            m_Ratio = { 1, std::min(h / w, kMAXRate) };
            m_FixPixel = { 0, m_GameScreenSize.y * (m_Ratio.y - 1) * 0.5f };
        } else if (w > h) {
            m_Ratio = { w / h, 1 };
        } else {
            m_Ratio = { 1, 1 };
        }
    } else if (w > h) {
        // The same rule turned on its side: only the width grows, up to kMAXRate, and FixPixel.x
        // is half of that growth.
        m_Ratio = { std::min(w / h, kMAXRate), 1 };
        m_FixPixel = { m_GameScreenSize.x * (m_Ratio.x - 1) * 0.5f, 0 };
    } else {
        m_Ratio = { 1, 1 };
    }
    engine::Log::Info("Ratio = ({}, {}), w = {}, h = {}", m_Ratio.x, m_Ratio.y, w, h);
}

std::optional<engine::Vec2> GameManager::ScreenToUIPoint(engine::Vec2 screen) const
{
    std::optional<engine::Vec3> p = UtilManager::ScreenToWorldPoint(screen);
    if (!p)
        return std::nullopt;
    return engine::Vec2 { p->x, p->y };
}

void GameManager::Awake()
{
    if (engine::Scene* scene = GetScene())
        scene->Tasks().SetFailureHandler([self = engine::Ref<GameManager>(this)](const engine::TaskFailure&) {
            if (self)
                self->TellTaskFailure();
        });
}

void GameManager::OnDestroy()
{
    if (engine::Scene* scene = GetScene())
        scene->Tasks().SetFailureHandler({});
}

void GameManager::TellTaskFailure()
{
    // A routine that ends early never hides the overlay it showed, and the overlay holds every touch.
    Hide<UINetworkProgress>();
    PopupManager::Instance()->ShowLocalPopup(kTEXT_ROUTINE_FAILED);
}

void GameManager::Update()
{
    if (int change = engine::Input::FocusChange())
        OnApplicationFocus(change > 0);

    // The clocks count real frame time: a slowed or paused animation must not slow the game clock.
    m_Tick += engine::Time::UnscaledDeltaTime();
    m_PlayTime += engine::Time::UnscaledDeltaTime();
    // Saves the store had to hold in memory are tried again on the game's clock too.
    PreferenceManager::Instance()->Tick(engine::Time::UnscaledDeltaTime());

    if (!m_TouchParticleType.IsEmpty() && engine::Input::TouchCount() > 0)
        for (const auto& touch : engine::Input::Touches())
            if (touch.Phase == engine::TouchPhase::Ended)
                PlayTouchEffect(touch.Position);

    if (engine::Input::BackKeyDown())
        RouteBackKey();
}

void GameManager::OnApplicationFocus(bool hasFocus)
{
    // The tick gains the whole absence on return: focus lost at 100 s and regained at 160 s adds
    // 60. m_PlayTime is left alone here.
    if (!hasFocus)
        m_PauseTime = engine::Time::RealTimeSinceStartup();
    else
        m_Tick += engine::Time::RealTimeSinceStartup() - m_PauseTime;
    if (OnApplicationFocusEvent.HasListeners())
        OnApplicationFocusEvent.Raise(hasFocus);
}

void GameManager::PlayTouchEffect(engine::Vec2 screen)
{
    std::optional<engine::Vec3> ui = UtilManager::ScreenToWorldPoint(screen);
    if (!ui)
        return;
    engine::Vec3 p = UtilManager::ClampPositionWithScreenSize({ ui->x, ui->y, 0 });
    auto* pool = PoolManager::Instance();
    SObject* effect = pool ? pool->Pop(m_TouchParticleType, nullptr) : nullptr;
    if (!effect)
        return;
    // Placed before Show, so that the pooled effect does not appear where it was last used.
    effect->GetNode()->SetLocalPosition(p);
    effect->Show();
}

void GameManager::RouteBackKey()
{
    // An active UINetworkProgress layer swallows the back key; a hidden one does not, since
    // IsActive also asks for an active node.
    if (IsActive<UINetworkProgress>())
        return;
    // A popup destroyed without leaving the queue must not swallow the key.
    while (!m_EscapePopupQueue.empty() && !m_EscapePopupQueue.front())
        m_EscapePopupQueue.pop_front();
    // The popup queued first gets the key, not the latest. If its IsEscapeEvent is off, the key is
    // dropped and does not fall through to the top layer.
    SLayer* target = m_EscapePopupQueue.empty() ? GetTopLayer() : m_EscapePopupQueue.front().Get();
    if (target && target->IsEscapeEvent)
        target->OnEscapeEvent();
}

QUILL_REGISTER_COMPONENT(GameManager)

}
