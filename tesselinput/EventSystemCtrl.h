#pragma once
// Keeps one UI event system active across scenes: when enabled, it switches its own event system
// (given, or the first on its object or below) on if no other active one exists, off otherwise.
// A scene can thus carry its own event system and still work next to one that survives loads.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"

namespace TesselInput {

class EventSystemCtrl : public engine::Component {
public:
    engine::EventSystem* Es() const { return es.Get(); }
    void SetEs(engine::EventSystem* value) { es = value; }

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::EventSystem> es;
};

} // namespace TesselInput
