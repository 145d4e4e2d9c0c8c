#pragma once
// Marks a panel whose controls the keyboard moves through: a menu, a dialog, an open drop-down
// list. Of the scopes active in the hierarchy, the one drawn on top holds the keyboard focus
// (FocusNavigator); its selectables, in hierarchy order, are the ones Tab and the arrows visit.
// A screen without an active scope takes no keyboard navigation at all.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <vector>

namespace engine {

class Selectable;

class NavigationScope : public Component {
public:
    // The control focused when the scope comes on top (the first one when absent).
    Ref<Selectable> firstFocus;
    // What Escape does in this scope (nothing when empty).
    std::function<void()> onCancel;

    // The scopes active in the hierarchy, in the order they became active.
    static const std::vector<Ref<NavigationScope>>& Active();
    // The scope drawn on top (highest canvas in draw order, then latest in the hierarchy), or null.
    static NavigationScope* Top();
    // The focusable selectables below the scope, in hierarchy order.
    std::vector<Selectable*> Selectables() const;

    std::string ClassName() const override { return "NavigationScope"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class FocusNavigator;
    Ref<Selectable> lastFocus; // kept while another scope is on top
};

} // namespace engine
