/*
 * Checks the menu that sets up a match, on a small hand-built tree of one dropdown, two sliders
 * and two texts instead of a whole screen. The tests set a widget's value and read the outcome
 * straight away, from the menu's getters or from the texts. No frame is stepped in between, so the
 * texts have to be rewritten within SetValue itself.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/CreateMatchMenu.h"

#include <gtest/gtest.h>

using game::CreateMatchMenu;
using game::MatchMode;

namespace {

struct SetupMenu : ::testing::Test {
    engine::World world;
    engine::Dropdown* dropdown = nullptr;
    engine::Slider* players = nullptr;
    engine::Slider* size = nullptr;
    engine::Text* playersText = nullptr;
    engine::Text* sizeText = nullptr;
    CreateMatchMenu* menu = nullptr;
    SetupMenu() {
        world.Start();
        auto& root = engine::RectTransform::CreateObject(world, "Menu");
        auto child = [&](const char* name) -> engine::SceneObject& {
            return engine::RectTransform::CreateObject(name, root).Owner();
        };
        dropdown = &child("Mode").AddComponent<engine::Dropdown>();
        dropdown->SetOptions({"传统", "训练"});
        dropdown->SetValue(0);
        players = &child("Players").AddComponent<engine::Slider>();
        players->SetRange(2, 4);
        players->SetValue(2);
        size = &child("Size").AddComponent<engine::Slider>();
        size->SetRange(5, 19);
        // 13.9 lies between two whole numbers, so the text written at creation tells rounding down
        // (13) from rounding to the nearest (14).
        size->SetValue(13.9f);
        playersText = &child("PlayersText").AddComponent<engine::Text>();
        sizeText = &child("SizeText").AddComponent<engine::Text>();
        // Added last: Refs carries pointers to the widgets, and the menu writes its texts from the
        // slider values as it is created.
        menu = &root.Owner().AddComponent<CreateMatchMenu>(CreateMatchMenu::Refs{dropdown, playersText, players, sizeText, size});
    }
};

} // namespace

TEST_F(SetupMenu, SliderValuesRoundDownAndTheTextsFollow) {
    EXPECT_EQ(sizeText->GetText(), "13") << "written when the menu is created";
    EXPECT_EQ(playersText->GetText(), "2");
    players->SetValue(3.7f);
    EXPECT_EQ(menu->PlayerCount(), 3) << "3.7 rounds down";
    EXPECT_EQ(playersText->GetText(), "3");
    size->SetValue(18.99f);
    EXPECT_EQ(menu->BoardSize(), 18);
    EXPECT_EQ(sizeText->GetText(), "18");
}

TEST_F(SetupMenu, DropdownIndexChoosesTheMode) {
    struct Case {
        int index;
        MatchMode mode;
    };
    for (const Case& c : {Case{0, MatchMode::Traditional}, Case{1, MatchMode::Training}}) {
        dropdown->SetValue(c.index);
        EXPECT_EQ(menu->MatchMode(), c.mode) << "index " << c.index;
    }
    // Pins the number stored for index 1, so renumbering it fails here even if the comparisons by
    // name above still pass.
    EXPECT_EQ(int(CreateMatchMenu::matchModeIndexMap[1]), 65535);
}

TEST_F(SetupMenu, TheConfigurationIsWhatTheMenuShows) {
    dropdown->SetValue(1);
    players->SetValue(4);
    size->SetValue(9);
    EXPECT_EQ(menu->Config(), (game::MatchConfig{MatchMode::Training, 4, 9}));
}
