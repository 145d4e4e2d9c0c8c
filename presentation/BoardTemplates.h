#pragma once
// The board's scene data, written as code and registered under resource paths:
//
//   "Prefabs/Board"      the board: surface mesh over the local unit square (MeshHolder), its
//                        MeshRenderer, a flat BoxCollider over the square and its frame for the
//                        pointer ray, the Board component, its LastMoveMarker, MoveNumbers,
//                        StoneMarks and BoardCoordinates (all three off), its HintMarker (hidden),
//                        and a wooden frame under the surface (a child).
//   "Models/Stone"       a stone visual: the stone mesh with "Materials/Stone".
//   Mesh "Models/Stone"  the stone mesh, unit diameter, resting on z = 0 (StoneMesh.h).
//   Mesh "Models/BoardFrame"  the block of wood under the surface: a margin around the square.
//
// Register() enters them all; the composition root calls it once before it builds a scene
// (app/Application.cpp), and so do the test programs and benchmarks that make boards.

#include "engine/render/Mesh.h"

namespace game::BoardTemplates {

inline constexpr const char* BoardPrefabPath = "Prefabs/Board";
inline constexpr const char* StoneModelPath = "Models/Stone";
inline constexpr const char* FrameModelPath = "Models/BoardFrame";
inline constexpr const char* FrameMaterialPath = "Materials/BoardFrame";
// How far the frame reaches beyond the playing square, and how thick it is (board units).
inline constexpr float FrameMargin = 0.045f;
inline constexpr float FrameThickness = 0.06f;
// The stone's height over the ground, in stone diameters.
inline constexpr float StoneHeight = 0.36f;

// The stone mesh: a lens of unit diameter.
engine::Mesh MakeStoneMesh();
// The frame: a box whose top lies just under z = 0, wider than the square by FrameMargin per side.
engine::Mesh MakeFrameMesh();

// Registers every entry above (again: a later registration under a path wins, so twice is harmless).
void Register();

} // namespace game::BoardTemplates
