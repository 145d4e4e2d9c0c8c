/*
 * Lets callers hold caches as plain BaseCaches pointers while a back end works on its own T. A
 * call enters through a public override, Cast checks the pointer and turns it into a reference,
 * and the protected pure virtual does the work. This class adds no state of its own.
 */
#pragma once
// Binds a back end to its own cache type T: every operation checks that the caches object is a T
// and forwards to the typed operation of the same name.

#include "board/IPlatformBoard.h"
#include "engine/core/Errors.h"

#include <type_traits>

namespace game {

template <typename T>
class PlatformBoard : public IPlatformBoard {
    // Evaluated when the template is instantiated, so T must be a complete type by then.
    static_assert(std::is_base_of_v<BaseCaches, T>, "a back end's caches derive from BaseCaches");

public:
    std::unique_ptr<BaseCaches> CreateCaches() override { return std::make_unique<T>(); }
    // The argument type picks the overload: Cast returns a T reference, so the call reaches the
    // typed virtual below instead of recursing.
    void Initialize(BaseCaches* c) override { Initialize(Cast(c)); }
    void Dispose(BaseCaches* c) override { Dispose(Cast(c)); }
    void RenderAnalysis(BaseCaches* c, const BoardState* state, std::span<const engine::Rgba> playerColors) override {
        RenderAnalysis(Cast(c), state, playerColors);
    }
    std::vector<float> GetPlayerAreasByDominance(BaseCaches* c, float size, int playerCount) override {
        return GetPlayerAreasByDominance(Cast(c), size, playerCount);
    }
    std::vector<ChainStat> GetChainStats(BaseCaches* c) override { return GetChainStats(Cast(c)); }
    std::int32_t GetChainLabelAtLogicalPosition(BaseCaches* c, const BoardState* renderState,
                                                engine::Vec2 logicalPosition) override {
        return GetChainLabelAtLogicalPosition(Cast(c), renderState, logicalPosition);
    }
    bool IsOccupiedAtLogicalPosition(BaseCaches* c, const BoardState* renderState, engine::Vec2 logicalPosition) override {
        return IsOccupiedAtLogicalPosition(Cast(c), renderState, logicalPosition);
    }
    std::vector<std::vector<std::int32_t>> GetStoneChainLabels(BaseCaches* c, const BoardState* renderState) override {
        return GetStoneChainLabels(Cast(c), renderState);
    }

protected:
    // A back end that declares these overloads hides the pointer versions in its own scope; calls
    // through IPlatformBoard still find them.
    virtual void Initialize(T& c) = 0;
    virtual void Dispose(T& c) = 0;
    virtual void RenderAnalysis(T& c, const BoardState* state, std::span<const engine::Rgba> playerColors) = 0;
    virtual std::vector<float> GetPlayerAreasByDominance(T& c, float size, int playerCount) = 0;
    virtual std::vector<ChainStat> GetChainStats(T& c) = 0;
    virtual std::int32_t GetChainLabelAtLogicalPosition(T& c, const BoardState* renderState, engine::Vec2 logicalPosition) = 0;
    virtual bool IsOccupiedAtLogicalPosition(T& c, const BoardState* renderState, engine::Vec2 logicalPosition) = 0;
    virtual std::vector<std::vector<std::int32_t>> GetStoneChainLabels(T& c, const BoardState* renderState) = 0;

private:
    static T& Cast(BaseCaches* c) {
        // The cast yields null for a null pointer as well as for an object that is not a T, so
        // both throw before a typed operation runs.
        T* typed = dynamic_cast<T*>(c);
        if (!typed) throw engine::Error("invalid");
        return *typed;
    }
};

} // namespace game
