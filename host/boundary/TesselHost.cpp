/*
 * Translates between the C interface and the game's own host types. A registered callback table is
 * wrapped in a CActivity and made the current activity, so a game call is converted to C values,
 * run through the callback and converted back. In the other direction, host messages and event
 * reports are checked, copied and put in the shared inbox.
 */
#include "host/boundary/TesselHost.h"

#include "host/boundary/HostInbox.h"
#include "host/boundary/IHostActivity.h"

#include <optional>

// Opaque to C code, which can fill it only through the TesselHost_Answer functions.
struct TesselHostAnswer {
    host::HostAnswer value;
    std::optional<std::string> error;
};

namespace {

std::string Text(const char* text, size_t length) { return text ? std::string(text, length) : std::string(); }

// A registered C activity behind the game's interface.
class CActivity final : public host::IHostActivity {
public:
    explicit CActivity(const TesselHostActivity& c) : callbacks(c) {}
    // Runs when the last shared owner lets go, so a caller still holding this activity delays the
    // release of `user` even after another one is registered.
    ~CActivity() override {
        if (callbacks.release) callbacks.release(callbacks.user);
    }

    host::HostAnswer Call(const std::string& method, const host::HostArgs& args) override {
        std::vector<TesselHostValue> values(args.size());
        for (std::size_t i = 0; i < args.size(); ++i) {
            TesselHostValue& v = values[i];
            // Clears the fields that the chosen kind does not set, so the callback sees zeros and
            // a null text there.
            v = TesselHostValue{};
            const host::HostArg& a = args[i];
            if (const bool* b = std::get_if<bool>(&a)) {
                v.kind = TESSEL_HOST_BOOL;
                v.intValue = *b ? 1 : 0;
            } else if (const std::int32_t* n = std::get_if<std::int32_t>(&a)) {
                v.kind = TESSEL_HOST_INT;
                v.intValue = *n;
            } else if (const double* d = std::get_if<double>(&a)) {
                v.kind = TESSEL_HOST_DOUBLE;
                v.doubleValue = *d;
            } else {
                const std::string& s = std::get<std::string>(a);
                v.kind = TESSEL_HOST_TEXT;
                // Points into the caller's argument without copying, which is why the pointer ends
                // with the call.
                v.text = s.data();
                v.textLength = s.size();
            }
        }
        // Starts out as "nothing", the result when the callback gives no answer.
        TesselHostAnswer answer;
        callbacks.call(callbacks.user, method.c_str(), values.data(), values.size(), &answer);
        // An error takes precedence, even if a value was set as well.
        if (answer.error) throw host::HostCallError(*answer.error);
        return answer.value;
    }

private:
    TesselHostActivity callbacks;
};

} // namespace

extern "C" {

int TesselHost_SetActivity(const TesselHostActivity* activity) {
    if (!activity) {
        host::HostActivity::SetCurrent(nullptr);
        return 0;
    }
    // Refused before the swap, so the previous activity stays registered.
    if (!activity->call) return -1;
    host::HostActivity::SetCurrent(std::make_shared<CActivity>(*activity));
    return 0;
}

int TesselHost_DeliverMessage(const char* text, size_t length) {
    // A null text of zero length passes and is queued as an empty message.
    if (!text && length != 0) return -1;
    host::HostInbox& inbox = host::HostInbox::Shared();
    if (length > host::HostInbox::MaxMessageBytes) { // refused before it is copied
        inbox.CountOverlong();
        return -2;
    }
    return inbox.PostMessage(Text(text, length)) ? 0 : -2;
}

int TesselHost_ReportEvent(const char* eventId, size_t length) {
    if (!eventId && length != 0) return -1;
    host::HostInbox& inbox = host::HostInbox::Shared();
    if (length > host::HostInbox::MaxMessageBytes) {
        inbox.CountOverlong();
        return -2;
    }
    return inbox.PostEventReport(Text(eventId, length)) ? 0 : -2;
}

void TesselHost_AnswerInt(TesselHostAnswer* answer, int32_t value) {
    if (answer) answer->value = std::int32_t{value};
}

void TesselHost_AnswerText(TesselHostAnswer* answer, const char* text, size_t length) {
    // Text copies the bytes, so the host may free its buffer once this returns.
    if (answer) answer->value = Text(text, length);
}

void TesselHost_AnswerError(TesselHostAnswer* answer, const char* message, size_t length) {
    if (answer) answer->error = Text(message, length);
}

} // extern "C"
