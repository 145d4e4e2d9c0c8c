/*
 * Holds one process-wide language and a counter of its changes, and picks or joins the forms of a
 * text by that setting. Tr and Pick read the setting when called, so a string already made keeps
 * its old form. Words defers the same call, and a holder can compare LanguageGeneration with the
 * value it last saw to know when to call it again.
 */
#include "engine/text/Language.h"

namespace engine {
namespace {

Language current = Language::Both;
unsigned generation = 0;

} // namespace

Language CurrentLanguage() { return current; }

void SetLanguage(Language language) {
    if (language == current) return;
    current = language;
    ++generation;
}

unsigned LanguageGeneration() { return generation; }

std::string Tr(std::string_view zh, std::string_view en, std::string_view gap) {
    switch (current) {
    case Language::Chinese: return std::string(zh);
    case Language::English: return std::string(en);
    case Language::Both: break;
    }
    std::string both;
    both.reserve(zh.size() + gap.size() + en.size());
    both.append(zh).append(gap).append(en);
    return both;
}

std::function<std::string()> Words(std::string zh, std::string en, std::string gap) {
    // The lambda owns its strings, so it can outlive the arguments, and the language is read at
    // each call, not here.
    return [zh = std::move(zh), en = std::move(en), gap = std::move(gap)] { return Tr(zh, en, gap); };
}

std::string Pick(std::string_view zh, std::string_view en, std::string_view both) {
    switch (current) {
    case Language::Chinese: return std::string(zh);
    case Language::English: return std::string(en);
    case Language::Both: break;
    }
    return std::string(both);
}

std::string_view LanguageKey(Language language) {
    switch (language) {
    case Language::Chinese: return "zh";
    case Language::English: return "en";
    case Language::Both: break;
    }
    return "both";
}

std::optional<Language> LanguageFromKey(std::string_view key) {
    // Matching is exact, so "ZH" gives nullopt.
    for (Language l : {Language::Chinese, Language::English, Language::Both})
        if (LanguageKey(l) == key) return l;
    return std::nullopt;
}

} // namespace engine
