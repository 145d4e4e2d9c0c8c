#pragma once
// The language the game's texts are shown in: Chinese, English, or both side by side (the
// default, "结束对局 End match"). One setting for the whole process, read on the main thread.
//
// A text is written once with both languages, Tr("结束对局", "End match"), and Tr gives the form
// the current language asks for. Texts that must follow a later change keep the way they are made
// (engine::Text::SetText with a function) and are made again when LanguageGeneration() moves.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Language { Chinese, English, Both };

Language CurrentLanguage();
// Changes the language; a change (not a repeat) moves LanguageGeneration.
void SetLanguage(Language language);
// Counts the changes of language since the start, so a text can tell it is out of date.
unsigned LanguageGeneration();

// "zh en" (zh, the gap, en) for Both, zh alone for Chinese, en alone for English.
std::string Tr(std::string_view zh, std::string_view en, std::string_view gap = " ");
// The way to make Tr(zh, en, gap) again, for texts that follow the language:
//   label.SetText(engine::Words("暂停", "Paused"));
std::function<std::string()> Words(std::string zh, std::string en, std::string gap = " ");
// One of three forms written out, for texts whose combined form is not zh, gap, en.
std::string Pick(std::string_view zh, std::string_view en, std::string_view both);

// The name a language goes by in files and options: "zh", "en", "both".
std::string_view LanguageKey(Language language);
std::optional<Language> LanguageFromKey(std::string_view key);

} // namespace engine
