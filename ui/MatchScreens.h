#pragma once
// The parts of the two match screens (the templates "Prefabs/Traditional Match UI" and
// "Prefabs/Training Match UI" put them together), scene data written as code:
//
//   "Player Status"   the status column (PlayerStatusUi): one "PlayerRow{i}" per player from the
//                     template "Prefabs/Player Status Row"; top left, a strip of two rows side by
//                     side at the top when the screen stands upright
//   "Pass Count"      under the rows: the passes in a row (PassWarning), while there are any
//   "Pass Notice"     "白方停一手 White passed" for a moment (PassNotice)
//   "Pause Menu"      PauseMenuUi and its panel (hidden): continue, save the record, resign (a
//                     traditional match), the settings panel (SettingsPanel), end the match
//   "Confirm"         the yes/no question before ending the match or resigning (ConfirmPanel)
//   "Undo"            takes the last move back (UndoControl; also the Z and Backspace keys)
//   "Hint"            what the medium computer would play (HintControl; also the H key), a
//                     traditional match's
//   "Ending"          the ending panel of a traditional match (hidden until the match ends): one
//                     line per player and the winner (TraditionalGameEndingUi), what the figures
//                     are, rematch, save the record, back to the menu, view the board, review
//   "Board View Bar"  while the board is viewed in the ending's place: back to the result, review
//   "Review"          the review's bar and move list (MatchReview), hidden until a review opens
// The panels' "Saved" lines show for SavedSeconds.
//
// Every button plays the click sound. The pause and pass buttons a touch player presses are the
// on-screen match controls (they post "Pause" and "P"); these screens react to the keys.

#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
class World;
} // namespace engine

namespace game {
class ConfirmPanel;
class MatchReview;
class PauseMenuUi;
class PlayerStatusUi;
} // namespace game

namespace game::MatchScreens {

inline constexpr const char* RowTemplatePath = "Prefabs/Player Status Row";
// How long "棋谱已保存 Saved: ..." stays on a panel.
inline constexpr float SavedSeconds = 4.0f;

// The template at RowTemplatePath (registered by UiRegistry): one status row under `parent`.
engine::SceneObject& BuildPlayerStatusRow(engine::World& world, engine::SceneObject* parent);

// The status rows, the pass count under them and the pass notice.
PlayerStatusUi& AddPlayerStatus(engine::RectTransform& screen);
// `withRecord`: the menu offers to save the move record and to resign (traditional matches). The
// menu's ConfirmPanel ("Confirm") comes with it, over it.
PauseMenuUi& AddPauseMenu(engine::RectTransform& screen, bool withRecord);
// The yes/no question panel, hidden.
ConfirmPanel& AddConfirmPanel(engine::RectTransform& screen);
// The ending panel's object; give it to TraditionalGameUi, which hides it.
engine::SceneObject& AddEndingPanel(engine::RectTransform& screen);
// The bar that stands in for the ending panel while the board is viewed; give it to
// TraditionalGameUi too.
engine::SceneObject& AddBoardViewBar(engine::RectTransform& screen);
// The review's bar and move list and the MatchReview on the screen.
MatchReview& AddReview(engine::RectTransform& screen);
// Opens the review of the screen `from` belongs to, at the last move.
void OpenReview(engine::SceneObject& from);

// The undo button (bottom left) and UndoControl on the screen.
void AddUndo(engine::RectTransform& screen);
// The view button (bottom left, after undo): the slanted view or the view from above
// (GameManager::ToggleView).
void AddViewToggle(engine::RectTransform& screen);
// The hint button (bottom left, after the view button), its pass line and HintControl.
void AddHint(engine::RectTransform& screen);

// Saves the current screen's move record and shows where in `status` (used by both panels).
void SaveRecord(engine::SceneObject& from, engine::Text* status);

} // namespace game::MatchScreens
