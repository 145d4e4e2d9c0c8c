#pragma once
// A weak reference to a scene object or a component (or to an interface that a component
// implements). It reads as absent once its target has been destroyed, however long the Ref lives:
// the pattern behind "the current match" accessors and the input registry's stale entries.
//
//   Ref<Board> current = board;   if (current) current->Show(state);

#include "engine/scene/Object.h"

#include <memory>
#include <type_traits>

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // T may be an interface: the pointer is then cross-cast to the Object that implements it,
    // and the Ref stays empty when there is none.
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        if (U* p = other.Get()) {
            ptr = p;
            life = other.LifeRecord();
        }
    }

    void Reset(T* target = nullptr) {
        ptr = target;
        life.reset();
        if (!target) return;
        const Object* o = nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            o = static_cast<const Object*>(target);
        else
            o = dynamic_cast<const Object*>(target);
        if (o && !o->Destroyed())
            life = o->Life();
        else
            ptr = nullptr;
    }

    // The target, or null once it is destroyed.
    T* Get() const { return life && life->target ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Two Refs are equal when they name the same live target, or both read as absent.
    template <typename U>
    bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // For conversions between Ref types; not for use as a pointer.
    T* Raw() const { return ptr; }
    const std::shared_ptr<ObjectLife>& LifeRecord() const { return life; }

private:
    T* ptr = nullptr;
    std::shared_ptr<ObjectLife> life;
};

} // namespace engine
