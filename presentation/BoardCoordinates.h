#pragma once
// The board's coordinates as a Go board writes them: a letter for every vertical line, A at the
// left, I left out (A..H, J..T on 19 lines), along the far edge; a number for every horizontal
// line, 1 at the near edge, along the left edge. The labels lie flat just outside the frame (the
// edge stones cover the frame on small boards; the near edge has the screen's buttons under it),
// in a light ink on the dark ground around the board, sized for the line count, so they read in
// the slanted view and from above.
//
// The board template adds it beside the Board, off; SetShown turns it on. It follows the shown
// state's size. Drawn as FlatText labels under the board ("Coordinates0", ...).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "presentation/FlatText.h"

#include <string>
#include <vector>

namespace game {

class Board;

class BoardCoordinates : public engine::Component {
public:
    static constexpr const char* ObjectName = "Coordinates";
    // The ink of the labels: the light wood of the board on the dark ground around it.
    static constexpr engine::Rgba Ink{0.88f, 0.80f, 0.64f, 1.0f};

    // The letters of the vertical lines, left to right, for `lines` lines (1..25: A..Z without I).
    static std::vector<std::string> Letters(int lines);
    // The numbers of the horizontal lines, near edge first: "1".."lines".
    static std::vector<std::string> Numbers(int lines);

    bool Shown() const { return shown; }
    void SetShown(bool value);
    // Writes the labels for the shown state's size now (also every frame the size has changed).
    void Sync();
    const FlatText& Labels() const { return text; }

    std::string ClassName() const override { return "BoardCoordinates"; }

protected:
    void OnCreate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<Board> board;
    FlatText text;
    int syncedLines = 0;
    bool shown = false;
};

} // namespace game
