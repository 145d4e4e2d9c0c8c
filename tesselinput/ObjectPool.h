#pragma once
// A generic pool of reusable objects: hands out idle objects (the most recently returned first),
// makes new ones when none is idle, takes them back and drops the surplus above a limit.
//
// T is a handle to the pooled object (a pointer or a shared_ptr): the pool keeps and compares
// handles, so the double-return check finds the same object returned twice. The callbacks given
// at construction make, prepare, clear and drop objects; the pool knows nothing else about T.
// One thread uses a pool at a time.

#include "engine/core/Errors.h"
#include "tesselinput/IObjectPool.h"
#include "tesselinput/PooledObject.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace TesselInput {

template <typename T>
class ObjectPool : public IObjectPool<T> {
public:
    using CreateFunc = std::function<T()>;
    using Action = std::function<void(T&)>;

    // Raises ArgumentNullError without createFunc and ArgumentError when maxSize <= 0.
    // defaultCapacity reserves room on the idle stack; no object is made in advance.
    explicit ObjectPool(CreateFunc createFunc, Action actionOnGet = {}, Action actionOnRelease = {},
                        Action actionOnDestroy = {}, bool collectionCheck = true, int defaultCapacity = 10,
                        int maxSize = 10000) {
        if (!createFunc) throw engine::ArgumentNullError("Value cannot be null.", "createFunc");
        if (maxSize <= 0) throw engine::ArgumentError("Max Size must be greater than 0", "maxSize");
        m_Stack.reserve(static_cast<std::size_t>(std::max(defaultCapacity, 0)));
        m_CreateFunc = std::move(createFunc);
        m_ActionOnGet = std::move(actionOnGet);
        m_ActionOnRelease = std::move(actionOnRelease);
        m_ActionOnDestroy = std::move(actionOnDestroy);
        m_MaxSize = maxSize;
        m_CollectionCheck = collectionCheck;
    }
    ~ObjectPool() override { Dispose(); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Objects made since the pool was built or last cleared.
    int CountAll() const { return countAll; }
    int CountActive() const { return CountAll() - CountInactive(); }
    int CountInactive() const override { return static_cast<int>(m_Stack.size()); }

    T Get() override {
        T element;
        if (m_Stack.empty()) {
            element = m_CreateFunc();
            ++countAll;
        } else {
            element = std::move(m_Stack.back());
            m_Stack.pop_back();
        }
        if (m_ActionOnGet) m_ActionOnGet(element);
        return element;
    }

    PooledObject<T> Get(T& v) override {
        v = Get();
        return PooledObject<T>(v, this);
    }

    void Release(T element) override {
        if (m_CollectionCheck && !m_Stack.empty() &&
            std::find(m_Stack.begin(), m_Stack.end(), element) != m_Stack.end())
            throw engine::InvalidOperationError("Trying to release an object that has already been released to the pool.");
        if (m_ActionOnRelease) m_ActionOnRelease(element);
        if (CountInactive() < m_MaxSize)
            m_Stack.push_back(std::move(element));
        else if (m_ActionOnDestroy)
            m_ActionOnDestroy(element);
    }

    // Drops every idle object (top of the stack first) and counts from zero again; objects
    // handed out earlier are not touched.
    void Clear() override {
        if (m_ActionOnDestroy)
            for (auto it = m_Stack.rbegin(); it != m_Stack.rend(); ++it) m_ActionOnDestroy(*it);
        m_Stack.clear();
        countAll = 0;
    }

    void Dispose() { Clear(); }

private:
    std::vector<T> m_Stack; // back() is the top
    CreateFunc m_CreateFunc;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    Action m_ActionOnDestroy;
    int m_MaxSize = 10000;
    bool m_CollectionCheck = true;
    int countAll = 0;
};

} // namespace TesselInput
