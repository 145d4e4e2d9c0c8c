#pragma once
// Type discovery for the input library. C++ cannot list a program's types, so every concrete
// type that wants to be found registers itself from its own .cpp:
//
//   const TesselInputUtils::Registrar<IInputInit, InputTimer> registered{"InputTimer", 0};
//
// GetSubClassOf<Base>() returns the registered types in (rank, name) order. The rank stands for
// the declaration order of the types, so the result does not depend on the order in which static
// initialisers happen to run; no central list names the types.

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace TesselInput {

// One discovered type: its name, its rank and how to add one to a scene object.
template <typename Base>
struct SubClassInfo {
    std::string name;
    int rank = 0;
    std::function<Base&(engine::SceneObject&)> addTo;
};

class TesselInputUtils {
public:
    template <typename Base>
    static std::vector<SubClassInfo<Base>> GetSubClassOf() {
        std::vector<SubClassInfo<Base>> out = List<Base>();
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return a.rank != b.rank ? a.rank < b.rank : a.name < b.name;
        });
        return out;
    }

    template <typename Base, typename Derived>
    struct Registrar {
        static_assert(std::is_base_of_v<Base, Derived> && !std::is_abstract_v<Derived>,
                      "only concrete types that are a Base can be found as one");
        static_assert(std::is_base_of_v<engine::Component, Derived>, "discovered types are components");
        Registrar(std::string name, int rank) {
            List<Base>().push_back({std::move(name), rank, [](engine::SceneObject& o) -> Base& {
                                        return o.AddComponent<Derived>();
                                    }});
        }
    };

private:
    template <typename Base>
    static std::vector<SubClassInfo<Base>>& List() {
        static std::vector<SubClassInfo<Base>> list;
        return list;
    }
};

} // namespace TesselInput
