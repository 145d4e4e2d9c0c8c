#pragma once
// What a linked GL program says about its uniforms, matched with what its source declares.

#include "engine/render/ShaderSource.h"
#include "engine/render/ShaderUniform.h"

#include <vector>

namespace engine {

// The active uniforms of a linked program, outside uniform blocks, without "[0]" suffixes.
std::vector<ShaderUniform> ReflectUniforms(unsigned program);

// The uniforms `source` declares, in declaration order, typed by reflection of `program`; a
// declaration the compiler dropped as unused stays listed (inactive), so HasProperty matches the
// headless device. Active uniforms the declarations miss come last.
std::vector<ShaderUniform> DeclaredUniforms(unsigned program, const ShaderSource& source);

} // namespace engine
