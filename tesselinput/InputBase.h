#pragma once
// The base of every input component: a UI component with an input key that registers itself
// with the registry when it is created, posts under its key and posts a release when it is
// disabled or destroyed.
//
// The contract for subclasses:
// 1. Provide InputKey (stored per instance, with a default per class) and SetInputKey.
// 2. While in use, post with PostValue(InputState::Input, value), at most once per frame; the
//    value's type decides which registry queries work for the key.
// 3. Provide Release(): back to idle and PostValue(InputState::Release, idle value). Controls
//    with a pressed state post only when they were pressed; the others post on every call. The
//    base calls Release on disable and again on destruction; controls also call it on pointer up.
// 4. Override OnAwake for set-up that needs the component registered; the creation hook itself
//    (register, then OnAwake) cannot be replaced. Subclasses that override OnDisable or
//    OnDestroy must call the base's.
//
// Settings that the controls read in OnAwake (the axes' button lists) are given to the
// constructor, or set while the object is still inactive: the creation hook runs when the
// object first becomes active.

#include "engine/scene/Component.h"
#include "tesselinput/IInputBase.h"
#include "tesselinput/InputState.h"
#include "tesselinput/InputValue.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace TesselInput {

class InputBase : public engine::Component, public virtual IInputBase {
public:
    std::string InputKey() const override = 0;
    virtual void SetInputKey(std::string value) = 0;
    bool Invalid() const override { return Destroyed(); }

    // The object of the nearest RootMark on this object or a parent (inactive ones included), or
    // this component's own object.
    engine::SceneObject& Root() const;
    // The only way a control posts: InputCtrl::Update(this, state, value).
    void PostValue(InputState state, InputValue value);
    virtual void Release() = 0;

    // "Name (Class), InputKey: key".
    std::string ToString() const;

protected:
    virtual void OnAwake() {}
    void OnCreate() final;
    void OnDisable() override { Release(); }
    void OnDestroy() override { Release(); }
};

} // namespace TesselInput
