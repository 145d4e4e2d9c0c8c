/*
 * Turns the settings into JSON text and back. Write puts out all keys; Read accepts a text with
 * keys left out, checks each one that is present through a Reader, and reports the first problem
 * as a message. Both directions use the same key functions, so a name written by Write is one that
 * Read can match. Read works on a copy and hands it over only at the end, so a refused text
 * changes nothing for the caller.
 */
#include "ui/Settings.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cmath>

namespace game::SettingsJson {
namespace {

using json = nlohmann::json;

// Choice accepts only the values listed here and names them in this order in its message. A new
// view has to be added both here and in ViewKey, or Read refuses it.
constexpr ViewSetting Views[] = {ViewSetting::Auto, ViewSetting::Slanted, ViewSetting::Top};
constexpr PlayerPalette Palettes[] = {PlayerPalette::Standard, PlayerPalette::ColourBlind};

std::string_view ModeKey(MatchMode mode) { return mode == MatchMode::Training ? "training" : "traditional"; }

// The readers of one key each: true when the key is missing (the default stays) or read; false
// with `error` set when it is there but wrong.
struct Reader {
    const json& doc;
    std::string where; // "" at the top, "lastSetup." inside the set-up
    std::string error;

    // The pointer leads into `doc` and is null only for a missing key. A key set to JSON null is
    // found, and the readers then refuse it.
    const json* Find(const char* key) const {
        const auto it = doc.find(key);
        return it == doc.end() ? nullptr : &*it;
    }
    // Returns false so that a reader can end with it. The prefix gives the full path, as in:
    // settings.json: "lastSetup.players" must be a whole number from 2 to 4.
    bool Fail(const char* key, const std::string& what) {
        error = fmt::format("settings.json: \"{}{}\" must be {}.", where, key, what);
        return false;
    }
    bool Bool(const char* key, bool& out) {
        const json* v = Find(key);
        if (!v) return true;
        if (!v->is_boolean()) return Fail(key, "true or false");
        out = v->get<bool>();
        return true;
    }
    bool Number(const char* key, float min, float max, float& out) {
        const json* v = Find(key);
        if (!v) return true;
        // Anything but a number becomes NaN, for which both comparisons below are false, so one
        // test refuses wrong types and wrong ranges alike.
        const double d = v->is_number() ? v->get<double>() : NAN;
        if (!(d >= double(min) && d <= double(max))) return Fail(key, fmt::format("a number from {} to {}", min, max));
        out = float(d);
        return true;
    }
    bool Whole(const char* key, int min, int max, int& out) {
        const json* v = Find(key);
        if (!v) return true;
        if (!v->is_number_integer() || v->get<std::int64_t>() < min || v->get<std::int64_t>() > max)
            return Fail(key, fmt::format("a whole number from {} to {}", min, max));
        // Narrowed only after the 64-bit range check; otherwise 4294967298 would wrap to 2 and
        // pass as a number of players. A value written as 3.0 is not an integer to the JSON
        // library and is refused.
        out = int(v->get<std::int64_t>());
        return true;
    }
    // One of the names `keyOf` gives the values of `values`.
    template <typename T, std::size_t N, typename KeyOf>
    bool Choice(const char* key, const T (&values)[N], KeyOf keyOf, T& out) {
        const json* v = Find(key);
        if (!v) return true;
        if (v->is_string())
            for (T value : values)
                if (keyOf(value) == v->get<std::string>()) {
                    out = value;
                    return true;
                }
        // Builds the list for the message: commas between the names and "or" before the last, as
        // in "auto", "slanted" or "top".
        std::string names;
        for (std::size_t i = 0; i < N; ++i)
            names += fmt::format("{}\"{}\"", i == 0 ? "" : i + 1 == N ? " or " : ", ", keyOf(values[i]));
        return Fail(key, names);
    }
};

bool ReadSetup(const json& doc, LastSetup& out, std::string& error) {
    Reader r{doc, "lastSetup.", {}};
    constexpr MatchMode Modes[] = {MatchMode::Traditional, MatchMode::Training};
    constexpr ai::Seat Seats[] = {ai::Seat::Person, ai::Seat::ComputerEasy, ai::Seat::ComputerMedium, ai::Seat::ComputerHard};
    // The chain stops at the first bad key, so the error names that one. Keys before it are
    // already in `out`, which does no harm because Read passes part of its copy.
    bool ok = r.Choice("mode", Modes, ModeKey, out.mode) && r.Whole("players", 2, 4, out.players) &&
              r.Whole("lines", MatchConfig::MinBoardSize, MatchConfig::MaxBoardSize, out.lines);
    if (ok)
        if (const json* seats = r.Find("seats")) {
            ok = seats->is_array() && seats->size() == out.seats.size();
            for (std::size_t i = 0; ok && i < out.seats.size(); ++i) {
                // Choice looks values up by key, so each list entry is wrapped in a small object
                // of its own. The message of this inner reader is dropped in favour of the one for
                // the whole list below.
                Reader seat{json{{"seat", (*seats)[i]}}, "", {}};
                ok = seat.Choice("seat", Seats, ai::SeatKey, out.seats[i]);
            }
            if (!ok) r.Fail("seats", "a list of 4 seats, each \"person\", \"easy\", \"medium\" or \"hard\"");
        }
    error = r.error;
    return ok;
}

} // namespace

std::string_view ViewKey(ViewSetting view) {
    switch (view) {
    case ViewSetting::Slanted: return "slanted";
    case ViewSetting::Top: return "top";
    case ViewSetting::Auto: break;
    }
    return "auto";
}

std::string Write(const Settings& s) {
    json seats = json::array();
    for (ai::Seat seat : s.lastSetup.seats) seats.push_back(std::string(ai::SeatKey(seat)));
    const json doc = {
        {"language", std::string(engine::LanguageKey(s.language))},
        {"view", std::string(ViewKey(s.view))},
        {"volume", s.volume},
        {"muted", s.muted},
        {"fullscreen", s.fullscreen},
        {"coordinates", s.coordinates},
        {"moveNumbers", s.moveNumbers},
        {"palette", std::string(PaletteName(s.palette))},
        {"hintsVsComputer", s.hintsVsComputer},
        {"lastSetup",
         {{"mode", std::string(ModeKey(s.lastSetup.mode))},
          {"players", s.lastSetup.players},
          {"lines", s.lastSetup.lines},
          {"seats", seats}}},
    };
    // The library's default object type sorts its keys, so the text comes out alphabetically, not
    // in the order above, indented by 2.
    return doc.dump(2) + "\n";
}

std::optional<std::string> Read(std::string_view text, Settings& out) {
    // The last argument turns exceptions off: bad text gives a discarded value, tested on the next
    // line.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "settings.json: not JSON.";
    if (!doc.is_object()) return "settings.json: not a JSON object.";
    // Starts from the caller's values, so a missing key keeps what `out` held. Keys that are not
    // asked for are ignored.
    Settings s = out;
    Reader r{doc, "", {}};
    constexpr engine::Language Languages[] = {engine::Language::Chinese, engine::Language::English, engine::Language::Both};
    const bool ok = r.Choice("language", Languages, engine::LanguageKey, s.language) &&
                    r.Choice("view", Views, ViewKey, s.view) && r.Number("volume", 0, 1, s.volume) &&
                    r.Bool("muted", s.muted) && r.Bool("fullscreen", s.fullscreen) &&
                    r.Bool("coordinates", s.coordinates) && r.Bool("moveNumbers", s.moveNumbers) &&
                    r.Choice("palette", Palettes, PaletteName, s.palette) && r.Bool("hintsVsComputer", s.hintsVsComputer);
    if (!ok) return r.error;
    if (const json* setup = r.Find("lastSetup")) {
        if (!setup->is_object()) return std::string("settings.json: \"lastSetup\" must be an object.");
        std::string error;
        if (!ReadSetup(*setup, s.lastSetup, error)) return error;
    }
    // Reached only when every check has passed; an empty result means success.
    out = s;
    return std::nullopt;
}

} // namespace game::SettingsJson
