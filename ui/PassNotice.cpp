/*
 * Announces each pass that does not end play, on the match's own event instead of by polling.
 * OnCreate subscribes, the callback writes to the notice line, and OnDestroy unsubscribes.
 */
#include "ui/PassNotice.h"

#include "engine/text/Language.h"
#include "match/Match.h"
#include "ui/TransientText.h"

namespace game {

PassNotice::PassNotice(TransientText* line) : notice(line) {}

std::string PassNotice::Text(int index) {
    const Match* m = Match::Current();
    if (!m || index < 0 || index >= m->PlayerCount()) return {};
    const PlayerInfo& p = m->PlayerInfos()[std::size_t(index)];
    return engine::Tr(p.name + "停一手", p.englishName + " passed");
}

void PassNotice::OnCreate() {
    Match* current = Match::Current();
    if (!current) return;
    match = current;
    // The callback holds a Ref, not `this`, so it can tell when the component is gone.
    engine::Ref<PassNotice> self(*this);
    passHandle = current->AddOnPassed([self](int player) {
        if (!self || !self->notice) return;
        const Match* m = self->match.Get();
        if (m && m->Ended()) {
            // Removes an earlier pass's words that may still be showing.
            self->notice->Hide();
            return;
        }
        self->notice->Show(Text(player), Seconds);
    });
}

void PassNotice::OnDestroy() {
    // The handle belongs to the match subscribed to, which need not be the current one by now.
    if (Match* m = match.Get()) m->RemoveOnPassed(passHandle);
}

} // namespace game
