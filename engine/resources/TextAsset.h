#pragma once
// A text file loaded by path (".txt", ".json", ".glsl", ...): its bytes as UTF-8 text.

#include <string>
#include <utility>

namespace engine {

class TextAsset {
public:
    explicit TextAsset(std::string content) : text(std::move(content)) {}
    const std::string& Text() const { return text; }

private:
    std::string text;
};

} // namespace engine
