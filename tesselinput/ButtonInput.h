#pragma once
// A UI button (pressed look, click event) that tells the axes when it is held: OnHeld once per
// frame while a pointer holds it, OnReleased when the last pointer that pressed it lifts or the
// button is disabled. It posts nothing itself; InputOneAxis and InputTwoAxis listen.

#include "engine/core/Event.h"
#include "engine/ui/Button.h"

#include <vector>

namespace TesselInput {

class ButtonInput : public engine::Button {
public:
    engine::Event<> OnHeld;
    engine::Event<> OnReleased;

    bool Held() const { return !pointers.empty(); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    std::vector<int> pointers; // the pointers that pressed it and are still down
};

} // namespace TesselInput
