/*
 * Stores plain numbers that the size pass reads back as they were set, so the calculation hooks
 * have nothing to do. The setters go through Set, which asks for a rebuild only when a value
 * differs.
 */
#pragma once
// A component that states an element's sizes for the layout system, or takes the element out of
// its parent's layout. -1 means "no value". Any change marks the layout for rebuild.

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutIgnorer.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { Set(ignoreLayout, value); }
    void SetMinSize(float width, float height) { Set(minWidth, width); Set(minHeight, height); }
    void SetPreferredSize(float width, float height) { Set(preferredWidth, width); Set(preferredHeight, height); }
    void SetFlexibleSize(float width, float height) { Set(flexibleWidth, width); Set(flexibleHeight, height); }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    // One above the 0 of LayoutGroup, so the two can be ranked when both sit on one object.
    int LayoutPriority() const override { return 1; }

protected:
    void OnEnable() override { SetDirty(); }
    // SetDirty does not test for enabled here, so the request also goes out while the component is
    // being switched off.
    void OnDisable() override { SetDirty(); }

private:
    template <typename T>
    void Set(T& field, T value) {
        // Assigning the same value again costs no rebuild. SetMinSize(50, 20) on a fresh element
        // changes both fields from -1 and marks twice, but the rebuilder lists a root once.
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();

    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

} // namespace engine
