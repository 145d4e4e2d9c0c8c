/*
 * Sets the current language and checks what the text helpers then return, how the change counter
 * moves, and how languages turn into keys and back. The language is one setting that outlives a
 * test, so the tests share a fixture that restores it and can run in any order.
 */
#include "engine/text/Language.h"

#include <gtest/gtest.h>

using engine::Language;

namespace {

// Puts the language back to the default whatever the test did.
struct LanguageTest : testing::Test {
    ~LanguageTest() override { engine::SetLanguage(Language::Both); }
};

} // namespace

TEST_F(LanguageTest, EachLanguageGivesItsFormAndBothKeepsTheCombinedOne) {
    struct Case {
        Language language;
        const char* tr;
        const char* gap;
        const char* pick;
    } const cases[] = {
        {Language::Both, "结束对局 End match", "新对局  New match", "连续停手 2/4 Passes in a row"},
        {Language::Chinese, "结束对局", "新对局", "连续停手 2/4"},
        {Language::English, "End match", "New match", "2/4 passes in a row"},
    };
    for (const Case& c : cases) {
        engine::SetLanguage(c.language);
        EXPECT_EQ(engine::Tr("结束对局", "End match"), c.tr) << engine::LanguageKey(c.language);
        // The third argument replaces the single space that joins the halves in the combined form,
        // hence the two spaces in "新对局  New match".
        EXPECT_EQ(engine::Tr("新对局", "New match", "  "), c.gap) << engine::LanguageKey(c.language);
        EXPECT_EQ(engine::Words("新对局", "New match", "  ")(), c.gap) << engine::LanguageKey(c.language);
        // Pick is given its own combined form because joining the halves would show the count
        // twice: "连续停手 2/4 2/4 passes in a row".
        EXPECT_EQ(engine::Pick("连续停手 2/4", "2/4 passes in a row", "连续停手 2/4 Passes in a row"), c.pick)
            << engine::LanguageKey(c.language);
    }
}

TEST_F(LanguageTest, BothIsTheDefaultAndOnlyAChangeMovesTheGeneration) {
    EXPECT_EQ(engine::CurrentLanguage(), Language::Both);
    // Compared with a starting value, since earlier tests in the same process may already have
    // moved the counter.
    const unsigned start = engine::LanguageGeneration();
    engine::SetLanguage(Language::Both);
    EXPECT_EQ(engine::LanguageGeneration(), start) << "setting the same language again is no change";
    engine::SetLanguage(Language::English);
    EXPECT_EQ(engine::LanguageGeneration(), start + 1);
}

TEST_F(LanguageTest, KeysNameEachLanguageAndNothingElse) {
    for (Language l : {Language::Chinese, Language::English, Language::Both})
        EXPECT_EQ(engine::LanguageFromKey(engine::LanguageKey(l)), l) << engine::LanguageKey(l);
    EXPECT_EQ(engine::LanguageKey(Language::Chinese), "zh");
    EXPECT_EQ(engine::LanguageKey(Language::English), "en");
    EXPECT_EQ(engine::LanguageKey(Language::Both), "both");
    // Keys match exactly: another case, a longer word or a trailing space is refused.
    for (const char* bad : {"", "ZH", "english", "both "}) EXPECT_FALSE(engine::LanguageFromKey(bad)) << bad;
}
