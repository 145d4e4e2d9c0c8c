#pragma once
// The resource loader of audio clips, installed with the built-in loaders (Resources.h):
//
//   Resources::Load<AudioClip>("Sounds/Place")   assets/Sounds/Place.wav
//
// A file that is not a WAV this reads logs one error naming it and loads as missing.

namespace engine {

// Installs the loader above (Resources does this once, with its built-ins).
void RegisterAudioLoaders();

} // namespace engine
