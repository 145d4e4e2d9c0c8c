/*
 * Turns posts from components into per-key entries and answers queries from them. Update queues a
 * closure on the timer's tick event; when it runs, MemoSetValue stamps the value with the current
 * frame and moves it into the key's Entry. Queries go through MemoTryGetEntry, which also raises
 * OnRequest, and judge the entry's two records. Component lookups use the separate inputs list, so
 * a key may have an entry but no live component, or a component but no entry yet.
 */
#include "tesselinput/InputCtrl.h"

#include "engine/scene/World.h"
#include "tesselinput/IInputInit.h"
#include "tesselinput/InputTimer.h"
#include "tesselinput/TesselInputUtils.h"

namespace TesselInput {
namespace {

bool IsTrue(const Data& d) {
    // A value of another type gives null, so it counts as neither true nor false: a Vec2 fails
    // both tests.
    const bool* b = d.value.TryGet<bool>();
    return b && *b;
}

bool IsFalse(const Data& d) {
    const bool* b = d.value.TryGet<bool>();
    return b && !*b;
}

} // namespace

// The library starts before the first scene of every world.
const engine::StartupHook InputCtrl::startup{"TesselInput", 0, [](engine::World& world) { Init(world); }};

void InputCtrl::Init(engine::World& world) {
    inputs.clear();
    memo.clear();
    // Listeners and posts left by an earlier run belong to objects that are gone.
    OnRequest.Clear();
    InputTimer::OnTimerTicked.Clear();

    engine::SceneObject& root = world.CreateObject("TesselInput");
    root.SetSurvivesSceneLoad();
    // Each service is initialised before the next one is added, so an Init cannot count on
    // services later in the list.
    for (const auto& type : TesselInputUtils::GetSubClassOf<IInputInit>()) {
        IInputInit& service = type.addTo(root);
        service.Init();
    }
}

std::int32_t InputCtrl::CurrentFrame() {
    const InputTimer* timer = InputTimer::Instance();
    return timer ? timer->FrameCount() : 0;
}

void InputCtrl::ClearNoUseInputs() {
    std::erase_if(inputs, [](const Registered& r) { return !r.life || r.life->Invalid(); });
}

void InputCtrl::Register(IInputBase& component) {
    ClearNoUseInputs();
    // The raw pointer is for calls and the reference tells whether it may still be used: test life
    // before touching component. The key isn't stored, so later key changes are seen.
    inputs.push_back({&component, engine::Ref<IInputBase>(&component)});
}

void InputCtrl::Update(IInputBase& component, InputState state, InputValue value) {
    // The component may be gone by the tick, so the closure holds a reference it can test, plus
    // the key text as a fallback.
    engine::Ref<IInputBase> poster(&component);
    std::string keyAtPost = component.InputKey();
    InputTimer::OnTimerTicked.Add([poster, keyAtPost = std::move(keyAtPost), state, value = std::move(value)]() mutable {
        // The key as it is now: a control may have been given another key since it posted.
        const std::string key = poster ? poster->InputKey() : keyAtPost;
        MemoSetValue(key, state, std::move(value));
    });
}

void InputCtrl::MemoSetValue(const std::string& key, InputState state, InputValue value) {
    // A new entry has no data, so it passes the check below and Update fills it. That is why
    // queries read data without a null test, while preData needs one.
    Entry& entry = memo[key];
    const std::int32_t frame = CurrentFrame();
    if (entry.data && entry.data->frame == frame) {
        // The frame already has a post. A later input is dropped, but a release that follows an
        // input waits for the next tick: dropping it would leave the key pressed for good.
        if (state == InputState::Release && entry.data->state == InputState::Input)
            InputTimer::OnTimerTicked.Add([key, value = std::move(value)]() mutable {
                // Runs the same check again under the next frame's number: an input stamped 10
                // gets its release stamped 11. It is queued by key text, so a rename in between
                // can't part the release from its input.
                MemoSetValue(key, InputState::Release, std::move(value));
            });
        return;
    }
    entry.Update(state, std::move(value), frame);
}

bool InputCtrl::PostsUnder(const std::string& key) {
    for (const Registered& r : inputs)
        if (r.life && !r.life->Invalid() && r.component->InputKey() == key) return true;
    return false;
}

Entry* InputCtrl::MemoTryGetEntry(const std::string& key) {
    auto it = memo.find(key);
    if (it == memo.end()) {
        // No post yet, but a control would post under it: the request still counts, so a control
        // shown only on request can be shown before its first post.
        if (PostsUnder(key)) OnRequest.Invoke(key);
        return nullptr;
    }
    OnRequest.Invoke(key);
    return &it->second;
}

const InputValue* InputCtrl::TryGetValue(const std::string& key) {
    const Entry* e = MemoTryGetEntry(key);
    if (!e || e->data->frame != CurrentFrame()) return nullptr;
    return &e->data->value;
}

const std::vector<IInputBase*>& InputCtrl::FindAll(const std::string& inputKey) {
    result.clear();
    for (const Registered& r : inputs)
        if (r.life && r.component->InputKey() == inputKey) result.push_back(r.component);
    if (result.size() > 1) engine::Log::Error("多个输入有相同的 " + inputKey);
    return result;
}

bool InputCtrl::TryFind(const std::string& inputKey, IInputBase*& input) {
    ClearNoUseInputs();
    const auto& found = FindAll(inputKey);
    input = found.empty() ? nullptr : found.front();
    return input != nullptr;
}

bool InputCtrl::GetButton(const std::string& inputKey) {
    const Entry* e = TryFindEntry(inputKey);
    if (!e) return false;
    const Data& d = *e->data;
    return d.frame == CurrentFrame() && d.state == InputState::Input && IsTrue(d);
}

bool InputCtrl::GetButtonDown(const std::string& inputKey) {
    const Entry* e = TryFindEntry(inputKey);
    if (!e) return false;
    const std::int32_t cur = CurrentFrame();
    const Data& d = *e->data;
    if (!(d.frame == cur && d.state == InputState::Input && IsTrue(d))) return false;
    const Data* p = e->preData.get();
    // Inputs stamped 10 and 11 are one hold, so frame 11 is no new press; inputs stamped 8 and 11
    // count as two presses.
    return !p || p->frame != cur - 1 || p->state == InputState::Release;
}

bool InputCtrl::GetButtonUp(const std::string& inputKey) {
    const Entry* e = TryFindEntry(inputKey);
    if (!e) return false;
    const std::int32_t cur = CurrentFrame();
    const Data& d = *e->data;
    const Data* p = e->preData.get();
    // A press stamped 10 and a release stamped 11 give true in frame 11. With the release stamped
    // 15 this is false, and WasReleasedThisFrame reports it instead.
    return d.frame == cur && d.state == InputState::Release && IsFalse(d) && p && p->frame == cur - 1 && IsTrue(*p);
}

bool InputCtrl::WasPressedThisFrame(const std::string& inputKey) {
    const Entry* e = TryFindEntry(inputKey);
    return e && e->data->frame == CurrentFrame() && e->data->state == InputState::Input;
}

bool InputCtrl::WasPerformedThisFrame(const std::string& inputKey) { return WasPressedThisFrame(inputKey); }

bool InputCtrl::WasReleasedThisFrame(const std::string& inputKey) {
    const Entry* e = TryFindEntry(inputKey);
    return e && e->data->frame == CurrentFrame() && e->data->state == InputState::Release && e->preData &&
           e->preData->state == InputState::Input;
}

bool InputCtrl::IsPressed(const std::string& inputKey) {
    const Entry* e = TryFindEntry(inputKey);
    // There is no frame test, so the answer stays true until a release is applied.
    return e && e->data->state == InputState::Input;
}

} // namespace TesselInput
