#pragma once
// The keyed input registry: input components post values under text keys ("Mouse", "Left",
// "Move"); game code asks for a key with button-style or value-style queries. One registry per
// run (a static class).
//
// Every post is deferred: it is queued and applied in the frame clock's end-of-frame tick
// (InputTimer), stamped with that frame's number. Queries compare with CurrentFrame(), the last
// completed frame, so a post made in frame N is "fresh" during frame N+1 only. Per key only the
// latest two applied posts are kept (Entry); the first post applied under a key in a frame wins,
// except that a release is never dropped: one that follows an input in the same frame is applied
// at the next tick instead. Queries raise OnRequest(key), whatever they answer, for a key that has
// an entry or that a registered component posts under.
//
// Misuse is logged and answered with false or zero: nothing is thrown to the caller.
//
// Sections below: posting (Register, Update) - finding components (TryFind, FindAll) - values
// (GetValue, GetAxis2D) - buttons (GetButton ... WasReleasedThisFrame, GetKey*) - inspection
// (PeekEntry, CurrentFrame).

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Vec2.h"
#include "engine/platform/KeyCode.h"
#include "engine/scene/Ref.h"
#include "engine/scene/StartupHook.h"
#include "tesselinput/Entry.h"
#include "tesselinput/IInputBase.h"
#include "tesselinput/InputState.h"
#include "tesselinput/InputValue.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class World;
}

namespace TesselInput {

class InputCtrl {
public:
    InputCtrl() = delete;

    static constexpr std::int32_t InvalidFrame = Data::InvalidFrame;

    // Raised with the key whenever a query finds an entry for it (library-internal listeners).
    static inline engine::Event<const std::string&> OnRequest;

    // ---- posting
    // Called by every input component when it is created. Destroyed components are purged first.
    static void Register(IInputBase& component);
    // Queues a post; at the end of the frame it is applied under the component's key as it is
    // then (or as it was at the post, if the component has been destroyed meanwhile).
    static void Update(IInputBase& component, InputState state, InputValue value);

    // ---- finding components
    // The first registered component under the key.
    static bool TryFind(const std::string& inputKey, IInputBase*& input);
    // The first registered component under the key that is a T.
    template <typename T>
    static bool TryFind(const std::string& inputKey, T*& input) {
        ClearNoUseInputs();
        for (IInputBase* c : FindAll(inputKey))
            if (auto* t = dynamic_cast<T*>(c)) {
                input = t;
                return true;
            }
        input = nullptr;
        return false;
    }
    // Every registered component under the key, in registration order; logs an error when there
    // are several. The list is shared and refilled by every call.
    static const std::vector<IInputBase*>& FindAll(const std::string& inputKey);

    // ---- values
    // The value posted under the key in the registry frame, converted to T (InputValue.h);
    // T's zero when there is none. A failed conversion is logged and gives zero.
    template <typename T>
    static T GetValue(const std::string& inputKey) {
        const InputValue* v = TryGetValue(inputKey);
        if (!v || v->IsNone()) return T{};
        T out{};
        switch (v->ConvertTo(out)) {
        case InputValue::ConvertResult::Ok: return out;
        case InputValue::ConvertResult::PrimitiveFailure:
            engine::Log::Error(fmt::format("Convert Failure : {{{0} = {1},type = {2}}} ", "inputKey", inputKey,
                                           InputValue::TypeName<T>()));
            return T{};
        case InputValue::ConvertResult::JsonFailure:
            engine::Log::Error(fmt::format("Json Convert Failure : {{{0} = {1},type = {2}}} ", "inputKey", inputKey,
                                           InputValue::TypeName<T>()));
            return T{};
        }
        return T{};
    }
    // GetValue<Vec2>: the fresh Vec2 under the key, (0, 0) when stale or of another type.
    static engine::Vec2 GetAxis2D(const std::string& inputKey) { return GetValue<engine::Vec2>(inputKey); }

    // ---- buttons
    // "Fresh" means posted in the registry frame (the last completed frame);
    // "the post before" is the entry's preData. All are false for a key without an entry.

    // True while the latest post is fresh, an input, and the boolean true (a button held down
    // reads true only in the frame after its press was posted: buttons post on change only).
    static bool GetButton(const std::string& inputKey);
    // GetButton, and the post before is missing, a release, or not from the frame before: the
    // frame after a press.
    static bool GetButtonDown(const std::string& inputKey);
    // The latest post is a fresh release of false, and the post before is a true from the frame
    // before it: only a release posted the frame right after its press.
    static bool GetButtonUp(const std::string& inputKey);
    // The latest post is a fresh input, of any value type (sticks and pads: every frame held).
    static bool WasPressedThisFrame(const std::string& inputKey);
    // The latest post is a fresh release and the post before is an input, whatever their frames
    // and values: every release of a control that was in use.
    static bool WasReleasedThisFrame(const std::string& inputKey);
    // The same as WasPressedThisFrame.
    static bool WasPerformedThisFrame(const std::string& inputKey);
    // The latest post is an input, however old: "held" for keys that post only on change.
    static bool IsPressed(const std::string& inputKey);
    // GetButton under another name.
    static bool GetKey(const std::string& inputKey) { return GetButton(inputKey); }
    // GetButtonDown under another name.
    static bool GetKeyDown(const std::string& inputKey) { return GetButtonDown(inputKey); }
    // GetButtonUp under another name.
    static bool GetKeyUp(const std::string& inputKey) { return GetButtonUp(inputKey); }
    // GetKey, GetKeyDown, GetKeyUp under the key code's name: "CapsLock", "P".
    static bool GetKey(engine::KeyCode key) { return GetKey(std::string(engine::KeyCodeName(key))); }
    static bool GetKeyDown(engine::KeyCode key) { return GetKeyDown(std::string(engine::KeyCodeName(key))); }
    static bool GetKeyUp(engine::KeyCode key) { return GetKeyUp(std::string(engine::KeyCodeName(key))); }

    // ---- inspection
    // For tools and tests: the key's entry, or null, without raising OnRequest (so looking does
    // not count as asking).
    static const Entry* PeekEntry(const std::string& inputKey) {
        auto it = memo.find(inputKey);
        return it == memo.end() ? nullptr : &it->second;
    }

    // The registry frame: InputTimer's FrameCount, 0 before the library started.
    static std::int32_t CurrentFrame();

private:
    struct Registered {
        IInputBase* component = nullptr;
        engine::Ref<IInputBase> life;
    };

    static void Init(engine::World& world);
    static void MemoSetValue(const std::string& key, InputState state, InputValue value);
    static Entry* MemoTryGetEntry(const std::string& key);
    static Entry* TryFindEntry(const std::string& key) { return MemoTryGetEntry(key); }
    static const InputValue* TryGetValue(const std::string& key);
    static void ClearNoUseInputs();
    // Whether a live registered component has this key now.
    static bool PostsUnder(const std::string& key);

    static inline std::vector<Registered> inputs;
    static inline std::unordered_map<std::string, Entry> memo;
    static inline std::vector<IInputBase*> result;
    static const engine::StartupHook startup;
};

} // namespace TesselInput
