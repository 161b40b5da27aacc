#pragma once
// GameManager: the layer stack of the game. Opens screens (SLayer) from templates and addresses them
// by class (one open layer per class), routes notifications, the back key and touch feedback, keeps
// the game tick running across focus changes, and works out how the 720 × 1280 reference layout fits
// the device screen. While it lives, a routine of the scene that ends with an exception (the
// scheduler has logged it) takes the network overlay away and tells the player in a popup.
// Reached as GameManager::Instance(); lives on its own node until disposed.
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "shell/LayerRegistry.h"
#include "shell/ListenerList.h"
#include "shell/SLayer.h"
#include "shell/SingletonSceneObject.h"
#include "shell/TypeKey.h"
#include "shell/kTAG.h"
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class GameManager : public SingletonSceneObject<GameManager> {
    QUILL_CLASS(GameManager, SingletonSceneObject<GameManager>)
public:
    QUILL_NESTED_ENUM(kORIENTATION, Portrait, Landscape)

    /// The largest stretch of the reference layout (1560 / 1280).
    static constexpr float kMAXRate = 1.21875f;
    /// Local text of the popup for a routine that failed.
    static constexpr int32_t kTEXT_ROUTINE_FAILED = 10171;

    /// Raised on every gain (true) and loss (false) of the app's focus.
    static inline ListenerList<bool> OnApplicationFocusEvent;
    /// Raised when the top layer changes (the new one may be null).
    static inline ListenerList<SLayer*> OnChangeTopLayer;

    /// Finds the UI root by tag and fits the reference size width × height to the device screen.
    void Initialization(kTAG rootTag, int width, int height, kORIENTATION orientation);
    /// m_TransUIRoot := the node with that tag; an error names the tag when there is none.
    void SetUIRootTag(kTAG rootTag);

    // ---- opening and closing layers -------------------------------------------------------------
    /// Opens the template at `path` under `parent` (the UI root when null) as the layer of class T.
    /// Returns the layer, or null when T is open already or the template gives no layer.
    template<class T> T* Push(std::string_view path, std::function<void()> disposeCallback = {}, engine::Node* parent = nullptr)
    {
        SLayer* layer = OpenLayer(TypeKey::Of<T>(), path, parent);
        if (!layer)
            return nullptr;
        engine::Ref<SLayer> alive(layer);
        layer->SetDisposeCallback(std::move(disposeCallback));
        CheckTopLayer();
        return dynamic_cast<T*>(alive.Get());
    }
    /// Opens the template under the UI root and, after its Initialization, calls `callback` with it.
    template<class T> T* Push(std::function<void(T*)> callback, std::string_view path)
    {
        SLayer* layer = OpenLayer(TypeKey::Of<T>(), path, nullptr);
        if (!layer)
            return nullptr;
        engine::Ref<SLayer> alive(layer);
        if (T* typed = dynamic_cast<T*>(layer); typed && callback)
            callback(typed);
        else if (!typed)
            engine::Log::Error("GameManager::Push - the layer of {} is a {}", T::kClassName, layer->ClassName());
        CheckTopLayer();
        return dynamic_cast<T*>(alive.Get());
    }
    template<class T> void Pop() { Pop(TypeKey::Of<T>(), true); }
    /// By a class value: an empty key is warned about, a class that is not open is ignored.
    void Pop(const TypeKey& key) { Pop(key, false); }
    /// Closes whichever entry holds this very layer; nothing if none does.
    void Pop(SLayer* layer);
    /// Closes every layer at once, then calls `callback`. Raises no top-layer change and leaves the
    /// popup queue as it is.
    void Clear(std::function<void()> callback);

    // ---- addressing open layers by class --------------------------------------------------------
    template<class T> void Show() { if (auto* l = Find<T>()) l->Show(); }
    template<class T> void Hide() { if (auto* l = Find<T>()) l->Hide(); }
    template<class T> void Notify(const engine::EnumCode& code) { if (auto* l = Find<T>()) l->Notify(code); }
    /// Notify on every open layer, in registry order; layers whose notifications lack the code's name
    /// ignore it without an error.
    void NotifyAll(const engine::EnumCode& code);
    template<class T> bool CheckResult(const engine::EnumCode& code) { auto* l = Find<T>(); return l && l->CheckResult(code); }
    template<class T> void SendObject(const engine::EnumCode& code, SObject* obj) { if (auto* l = Find<T>()) l->ReceiveObject(code, obj); }
    /// Whether T is open (also while hidden).
    template<class T> bool HasKey() const { return m_Dic.Contains(TypeKey::Of<T>()); }
    template<class T> bool IsActive() const { auto* l = Find<T>(); return l && l->GetNode()->ActiveSelf(); }
    /// Whether the top layer's run-time class is exactly T.
    template<class T> bool IsTop() const { SLayer* top = GetTopLayer(); return top && typeid(*top) == typeid(T); }
    template<class T> T* GetObject() const { return dynamic_cast<T*>(Find<T>()); }
    template<class T> bool TryGetObject(T*& out) const { out = GetObject<T>(); return out != nullptr; }

    /// The active, top-checkable open layer of greatest depth (the first met on equal depths); null if none.
    SLayer* GetTopLayer() const;
    /// Tells the OnChangeTopLayer listeners when the top layer changed (nothing without listeners).
    void CheckTopLayer();

    /// Disposes each pooled object of a layer's list in order, then empties the list.
    template<class E> static void DisposeObjectList(std::vector<E>* list)
    {
        if (!list)
            return;
        auto held = std::move(*list);
        list->clear();
        for (auto& element : held)
            if (SObject* obj = AsObject(element))
                obj->DisposeObject();
    }

    // ---- popups that take the back key first ----------------------------------------------------
    void AddPopup(SLayer* popup) { m_EscapePopupQueue.emplace_back(popup); }
    /// Removes the popup shown first.
    void RemovePopup();
    /// Removes this popup from the queue (nothing when it is not in it).
    void RemovePopup(SLayer* popup);
    bool IsActivePopup() const { return !m_EscapePopupQueue.empty(); }

    /// The pooled class played where a finger is lifted; empty for no feedback.
    void SetTouchEffectType(const TypeKey& type) { m_TouchParticleType = type; }

    // ---- clocks ---------------------------------------------------------------------------------
    /// Seconds since last cleared, including time spent without focus.
    double GetTick() const { return m_Tick; }
    void ClearTick() { m_Tick = 0; }
    /// Seconds of foreground frames since last cleared.
    double GetPlayTime() const { return m_PlayTime; }
    void ClearPlayTime() { m_PlayTime = 0; }

    // ---- screen fit -----------------------------------------------------------------------------
    /// Fits the reference size to the device screen (AppOptions' screen size) and logs the ratio.
    void InitDefaultScreenSize(int width, int height, kORIENTATION orientation);
    engine::Node* GetUIRoot() const { return m_TransUIRoot.Get(); }
    engine::Vec2 Ratio() const { return m_Ratio; }
    void SetRatio(engine::Vec2 v) { m_Ratio = v; }
    engine::Vec2 FixPixel() const { return m_FixPixel; }
    void SetFixPixel(engine::Vec2 v) { m_FixPixel = v; }
    engine::Vec2 DeviceScreenSize() const { return m_DeviceScreenSize; }
    void SetDeviceScreenSize(engine::Vec2 v) { m_DeviceScreenSize = v; }
    engine::Vec2 GameScreenSize() const { return m_GameScreenSize; }
    void SetGameScreenSize(engine::Vec2 v) { m_GameScreenSize = v; }
    kORIENTATION ScreenOrientation() const { return m_ScreenOrientation; }

    /// A screen position (pixels, origin top-left) in UI units of the layout (origin at the centre,
    /// y up), through the camera under the UI root; none (logged) without one.
    std::optional<engine::Vec2> ScreenToUIPoint(engine::Vec2 screen) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    template<class T> SLayer* Find() const { return m_Dic.Find(TypeKey::Of<T>()); }
    template<class P> static SObject* AsObject(P* p) { return p; }
    template<class P> static SObject* AsObject(const engine::Ref<P>& r) { return r.Get(); }

    SLayer* OpenLayer(const TypeKey& key, std::string_view path, engine::Node* parent);
    void Pop(const TypeKey& key, bool warnMissing);
    void CloseLayer(const TypeKey& key, SLayer* layer);
    void OnApplicationFocus(bool hasFocus);
    void PlayTouchEffect(engine::Vec2 screen);
    void RouteBackKey();
    void TellTaskFailure();

    LayerRegistry m_Dic;
    std::deque<engine::Ref<SLayer>> m_EscapePopupQueue;
    engine::Ref<SLayer> m_TopLayer;
    engine::Ref<engine::Node> m_TransUIRoot;
    // Seconds in double: a float clock loses whole frames once it has run for a day.
    double m_Tick { 0 };
    double m_PlayTime { 0 };
    double m_PauseTime { 0 };
    TypeKey m_TouchParticleType;
    kORIENTATION m_ScreenOrientation { kORIENTATION::Portrait };
    engine::Vec2 m_Ratio { 1, 1 };
    engine::Vec2 m_FixPixel { 0, 0 };
    engine::Vec2 m_DeviceScreenSize;
    engine::Vec2 m_GameScreenSize;
};

}
