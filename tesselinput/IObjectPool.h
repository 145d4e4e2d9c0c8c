#pragma once
// The interface of a pool of reusable objects (see ObjectPool.h).

namespace TesselInput {

template <typename T>
class PooledObject;

template <typename T>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual int CountInactive() const = 0;
    virtual T Get() = 0;
    // Hands out an object in `v` and a handle that returns it when disposed.
    virtual PooledObject<T> Get(T& v) = 0;
    virtual void Release(T element) = 0;
    virtual void Clear() = 0;
};

} // namespace TesselInput
