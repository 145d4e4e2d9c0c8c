#pragma once
// Every component of a type on a scene object and below it, depth first (screen tests).

#include "engine/scene/SceneObject.h"

#include <vector>

namespace ui_testing {

template <typename T>
void Collect(engine::SceneObject& o, std::vector<T*>& out) {
    if (T* t = o.GetComponent<T>()) out.push_back(t);
    for (engine::SceneObject* c : o.Children()) Collect(*c, out);
}

template <typename T>
std::vector<T*> All(engine::SceneObject& o) {
    std::vector<T*> out;
    Collect(o, out);
    return out;
}

} // namespace ui_testing
