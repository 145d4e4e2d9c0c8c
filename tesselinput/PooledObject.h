#pragma once
// A handle that returns one pooled object to its pool when it is disposed: by Dispose(), or when
// the handle goes out of scope without it (the scope is the "using" block). Move-only, so an
// object cannot be returned twice through copies of one handle.

#include "engine/core/Log.h"
#include "tesselinput/IObjectPool.h"

#include <exception>
#include <string>
#include <utility>

namespace TesselInput {

template <typename T>
class [[nodiscard]] PooledObject {
public:
    PooledObject(T value, IObjectPool<T>* pool) : m_ToReturn(std::move(value)), m_Pool(pool) {}
    PooledObject(PooledObject&& o) noexcept : m_ToReturn(std::move(o.m_ToReturn)), m_Pool(std::exchange(o.m_Pool, nullptr)) {}
    PooledObject& operator=(PooledObject&& o) noexcept {
        if (this != &o) {
            Dispose();
            m_ToReturn = std::move(o.m_ToReturn);
            m_Pool = std::exchange(o.m_Pool, nullptr);
        }
        return *this;
    }
    PooledObject(const PooledObject&) = delete;
    PooledObject& operator=(const PooledObject&) = delete;
    ~PooledObject() {
        // A destructor must not throw: a refused return (the object was already returned by other
        // means, a bug of the caller's own making) is logged instead.
        try {
            Dispose();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("A pooled object could not be returned: ") + e.what());
        }
    }

    // Returns the object to its pool (once).
    void Dispose() {
        if (auto* pool = std::exchange(m_Pool, nullptr)) pool->Release(m_ToReturn);
    }

private:
    T m_ToReturn;
    IObjectPool<T>* m_Pool = nullptr;
};

} // namespace TesselInput
