#pragma once
// How the render types load themselves through Resources (each type's LoadResource):
//
//   Resources::Load<Shader>("Shaders/Stone")       assets/Shaders/Stone.glsl, built on the current device
//   Resources::Load<Material>("Materials/Stone")   assets/Materials/Stone.json (below)
//   Resources::Load<Texture2D>("Textures/Wood")    assets/Textures/Wood.png, bilinear, clamped
//   Resources::Load<Mesh>("Models/Stone")          a mesh made by a generator registered in code
//
// A material file names its shader and gives parameters and render state; every field but the
// shader is optional:
//   { "shader": "Shaders/Stone",
//     "parameters": { "_Color": [1, 1, 1, 0.5], "_Threshold": 0.5, "_Steps": {"int": 3},
//                     "_MainTex": "Textures/Wood" },
//     "renderState": { "blend": "alpha", "depthTest": true, "depthWrite": false, "cull": "back",
//                      "renderQueue": 3000, "depthOffset": [-1, -1] } }
// A list of four numbers is a colour, one number a float; a text is a texture's resource path.
//
// A shader that does not compile, or a material file that cannot be read, logs an error naming
// it and loads as missing. Device objects (shaders, meshes' storage, textures) belong to the
// device that was current when they loaded: engine::Runtime drops the cache before its device
// goes, so nothing made on the old one is handed out again.

#include "engine/render/Mesh.h"

#include <functional>
#include <string>

namespace engine {

class GeneratedMesh {
public:
    using Generator = std::function<Mesh()>;
    // Makes Load<Mesh>(path) build its mesh with `generator` (a later registration wins).
    static void Register(const std::string& path, Generator generator);

    struct Registrar {
        Registrar(const std::string& path, Generator generator) { Register(path, std::move(generator)); }
    };
};

} // namespace engine
