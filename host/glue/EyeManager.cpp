/*
 * Runs a two-state timer: Update counts untilNext down and, when it runs out, flips the panel and
 * adds the length of the next phase. OnCreate claims the static instance or marks the component as
 * a duplicate, and that mark keeps OnEnable and OnDisable from acting for it.
 */
#include "host/glue/EyeManager.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace host {

engine::Ref<EyeManager> EyeManager::instance;

EyeManager* EyeManager::Instance() { return instance.Get(); }

EyeManager& EyeManager::Create(engine::World& world) {
    auto& object = world.CreateObject("EyeManager");
    object.SetSurvivesSceneLoad();
    auto& canvasObject = world.CreateObject("EyePanel", &object);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    auto& box = engine::RectTransform::CreateObject("Box", canvas.Rect());
    box.Place({0.5f, 0.5f}, {0, 0}, {560, 90});
    auto& fill = box.Owner().AddComponent<engine::UiImage>();
    fill.SetColor({0.12f, 0.30f, 0.22f, 0.92f});
    auto& label = engine::RectTransform::CreateObject("Text", box);
    label.Stretch(16, 8, 16, 8);
    auto& text = label.Owner().AddComponent<engine::Text>();
    text.SetText(RestText);
    text.SetFontSize(26);
    text.SetColor({0.95f, 0.97f, 0.95f, 1});
    text.SetAlignment(engine::HorizontalAlignment::Centre, engine::VerticalAlignment::Middle);
    canvasObject.SetActive(false);
    auto& eye = object.AddComponent<EyeManager>();
    eye.panel = canvasObject;
    return eye;
}

void EyeManager::OnCreate() {
    if (instance && instance.Get() != this) {
        // Set before SetEnabled, so that an OnDisable caused by it already sees the mark.
        duplicate = true;
        SetEnabled(false);
        World().Destroy(*this);
        return;
    }
    instance = *this;
}

void EyeManager::OnEnable() {
    if (duplicate) return;
    showing = false;
    untilNext = firstDelay;
}

void EyeManager::Update() {
    untilNext -= World().DeltaTime();
    if (untilNext > 0.0f) return;
    if (showing) {
        Show(false);
        // The interval runs from one showing to the next, so the visible time is taken off: 1800 -
        // 10 = 1790 seconds hidden. Adding instead of assigning carries a frame's overshoot into
        // the next phase, so the rhythm doesn't drift.
        untilNext += repeatInterval - showSeconds;
    } else {
        Show(true);
        untilNext += showSeconds;
    }
    // showing is already the new state here. With 0.5 s left, a 20 s frame gives -19.5, the
    // panel's 10 s make it -9.5, and the phase restarts at its full 10 s.
    if (untilNext <= 0.0f) untilNext = showing ? showSeconds : repeatInterval; // a very long frame
}

void EyeManager::OnDisable() {
    if (!duplicate) Show(false);
}

void EyeManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void EyeManager::Show(bool value) {
    if (value && !showing) engine::Log::Info("Eye care: time for a rest");
    showing = value;
    if (engine::SceneObject* p = panel.Get()) p->SetActive(value);
}

} // namespace host
