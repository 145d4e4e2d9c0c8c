// Texts and lists given as functions follow a change of language on the next frame; fixed ones
// stay as they were written.
#include "UiTestScene.h"

#include "engine/text/Language.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using engine::Language;

namespace {

// The language is global and outlives a test, so the destructor sets it back to Both, the language
// in which each test expects to start.
struct TextLanguageTest : testing::Test {
    testing_ui::UiScene scene;
    ~TextLanguageTest() override { engine::SetLanguage(Language::Both); }

    engine::Text& MakeText(const char* name) {
        return scene.Rect(name, {200, 200}, {300, 40}, nullptr, false).Owner().AddComponent<engine::Text>();
    }
};

} // namespace

TEST_F(TextLanguageTest, AMadeTextFollowsTheLanguageAndAFixedOneDoesNot) {
    engine::Text& made = MakeText("Made");
    made.SetText(engine::Words("暂停", "Paused"));
    engine::Text& fixed = MakeText("Fixed");
    // Tr yields a string in the language current at this call, so the text holds both words for
    // good. Words, above, gives the text something it can evaluate again.
    fixed.SetText(engine::Tr("暂停", "Paused"));
    scene.driver.Step();
    EXPECT_EQ(made.GetText(), "暂停 Paused");
    engine::SetLanguage(Language::English);
    scene.driver.Step();
    EXPECT_EQ(made.GetText(), "Paused");
    EXPECT_EQ(fixed.GetText(), "暂停 Paused");
    engine::SetLanguage(Language::Chinese);
    scene.driver.Step();
    EXPECT_EQ(made.GetText(), "暂停");
    // A plain string must also drop the source set by Words; otherwise the next change of language
    // would write "Paused" over the number.
    made.SetText("42");
    engine::SetLanguage(Language::English);
    scene.driver.Step();
    EXPECT_EQ(made.GetText(), "42") << "a fixed text set later stops the following";
}

TEST_F(TextLanguageTest, AListMadeAgainKeepsItsSelectionAndItsCaptionFollows) {
    engine::RectTransform& box = scene.Rect("List", {300, 300}, {300, 40});
    auto& list = box.Owner().AddComponent<engine::Dropdown>();
    engine::Text& caption = MakeText("Caption");
    list.SetCaptionText(&caption);
    // The function runs again after a change of language and returns different strings, so the
    // selection has to be kept by index: 1 is "训练" first and "Training" later.
    list.SetOptions([] { return std::vector<std::string>{engine::Tr("传统", "Traditional"), engine::Tr("训练", "Training")}; });
    list.SetValue(1);
    int changes = 0;
    // Added after SetValue(1), so the counter sees just what the frames and the change of language
    // raise.
    list.OnValueChanged.Add([&](int) { ++changes; });
    scene.driver.Step();
    engine::SetLanguage(Language::English);
    scene.driver.Step();
    EXPECT_EQ(list.Options(), (std::vector<std::string>{"Traditional", "Training"}));
    EXPECT_EQ(list.Value(), 1);
    EXPECT_EQ(caption.GetText(), "Training");
    EXPECT_EQ(changes, 0) << "a new language is not a new choice";
}
