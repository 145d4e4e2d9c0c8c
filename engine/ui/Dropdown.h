#pragma once
// A drop-down list: shows the selected option in its caption text; a click opens a list of every
// option on top of the canvas, and a click on an option selects it and closes the list.
// OnValueChanged is raised with the new index whenever the selection changes. With the keyboard
// focus, Enter or Space opens the list (whose options the keyboard then moves through, Escape
// closes it) and Left and Right step through the options without opening it.
//
// The list is made of ordinary UI objects (an image per option with a button and a text), built
// when it opens and destroyed when it closes, under the canvas's root so it draws over the rest.
// It hangs below the box, or above it when the canvas has no room below.
// Options given as a function are made again after a change of language (engine/text/Language.h).

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    Event<int> OnValueChanged;

    const std::vector<std::string>& Options() const { return options; }
    void SetOptions(std::vector<std::string> value);
    // Options made by `make` now and again after every change of language (the selection kept).
    void SetOptions(std::function<std::vector<std::string>()> make);
    // The selected index, -1 when there are no options.
    int Value() const { return value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void SetCaptionText(Text* text);
    // Height of one option in the list, canvas units.
    void SetItemHeight(float h) { itemHeight = h; }

    bool IsExpanded() const { return bool(list); }
    void Show();
    void Hide();
    // The list's option buttons' objects while it is open.
    SceneObject* ListObject() const { return list.Get(); }

    void OnPointerClick(PointerEventData& e) override;
    void Submit() override;
    bool Adjust(int step) override;

protected:
    void LateUpdate() override;
    void OnDisable() override {
        Hide();
        Selectable::OnDisable();
    }

private:
    void Set(int index, bool notify);
    void RefreshShownValue();

    std::vector<std::string> options;
    std::function<std::vector<std::string>()> optionMaker;
    unsigned madeForLanguage = 0;
    int value = -1;
    float itemHeight = 40.0f;
    Ref<Text> caption;
    Ref<SceneObject> list;
};

} // namespace engine
