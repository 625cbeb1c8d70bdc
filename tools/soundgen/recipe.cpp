// Recipe reading. Everything is validated here so a typo in recipes.json stops the build with
// the sound's name instead of quietly producing a wrong or silent file.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "soundgen.h"

namespace soundgen {
namespace {

using nlohmann::json;

// These sets are the full list of accepted field names. A field newly read by the code below must
// be added here too, or recipes that use it are refused as unknown.
const std::set<std::string> kNoteKeys = {"inst", "at",   "len", "note", "freq", "gain", "env",      "bend",
                                         "vib",  "trem", "lp",  "hp",   "bp",   "fm",   "formants", "seed"};
// Fields that expandEvent and its helpers use up to make several notes from one. They do not reach
// the finished Note.
const std::set<std::string> kEventKeys = {"preset",  "seq",   "step",      "legato",
                                          "scatter", "span",  "pick",      "gain_range",
                                          "repeat",  "every", "gain_ramp", "transpose"};
const std::set<std::string> kSoundKeys = {"name", "length", "loop", "peak_db", "lp", "echo", "fade", "notes"};

const std::map<std::string, Inst> kInsts = {
    {"sine", Inst::Sine},        {"triangle", Inst::Triangle}, {"square_soft", Inst::SquareSoft},
    {"saw_soft", Inst::SawSoft}, {"noise", Inst::Noise},       {"bell", Inst::Bell},
    {"voice", Inst::Voice}};

// Marked noreturn so that callers can go on as if the check had passed, and so that pitch may end
// in a call to it without returning a value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw RecipeError(where + ": " + what);
}

// Later range checks rely on the value being finite, since a NaN would slip through comparisons
// such as len <= 0.
double number(const json& j, const std::string& where, const std::string& key) {
    if (!j.is_number()) fail(where, "'" + key + "' must be a number");
    double v = j.get<double>();
    if (!std::isfinite(v)) fail(where, "'" + key + "' must be finite");
    return v;
}

// A JSON array of numbers of at least `least` entries; missing ones keep their defaults.
template <std::size_t N>
std::array<double, N> numbers(const json& j, std::array<double, N> values, std::size_t least,
                              const std::string& where, const std::string& key) {
    // Where one entry is enough, a bare number stands for it, so "lp": 800 means the same as "lp":
    // [800].
    if (j.is_number() && least <= 1) {
        values[0] = number(j, where, key);
        return values;
    }
    // Entries beyond N are refused and not dropped, so a misplaced value cannot go unnoticed.
    if (!j.is_array() || j.size() < least || j.size() > N)
        fail(where, "'" + key + "' must be an array of " + std::to_string(least) + " to " +
                        std::to_string(N) + " numbers");
    for (std::size_t i = 0; i < j.size(); ++i) values[i] = number(j[i], where, key);
    return values;
}

std::vector<std::array<double, 2>> pairs(const json& j, const std::string& where, const std::string& key) {
    if (!j.is_array()) fail(where, "'" + key + "' must be an array of [a, b] pairs");
    std::vector<std::array<double, 2>> out;
    for (const auto& p : j) out.push_back(numbers<2>(p, {0, 0}, 2, where, key));
    return out;
}

// Turns the error from noteFrequency, which knows only the name, into one that also says where in
// the recipes the note stands.
double pitch(const json& j, const std::string& where) {
    if (!j.is_string()) fail(where, "a note must be a name such as \"C#5\"");
    try {
        return noteFrequency(j.get<std::string>());
    } catch (const RecipeError& e) {
        fail(where, e.what());
    }
}

// FNV-1a with the salt mixed into the starting value. The cast to an unsigned byte gives the same
// result whether char is signed or not, and a result of 0 is replaced by 1.
std::uint32_t hash(std::string_view text, std::uint32_t salt) {
    std::uint32_t h = 2166136261u ^ salt;
    for (char c : text) h = (h ^ std::uint8_t(c)) * 16777619u;
    return h ? h : 1;
}

// Small deterministic generator for scatters: the same recipe always places the same notes.
struct Lcg {
    std::uint64_t state;
    double next() {
        // Unsigned arithmetic wraps modulo 2^64, which this generator relies on. The top 53 bits
        // then fill a double exactly, giving a value from 0 up to but not including 1.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return double(state >> 11) * 0x1.0p-53;
    }
};

// Reads the fields that describe a single note. Absent ones keep the defaults of Note, and ranges
// are left to checkNote, which sees the notes after expansion.
Note baseNote(const json& ev, const std::string& where) {
    Note n;
    if (ev.contains("inst")) {
        const auto& v = ev["inst"];
        // A value that is not a string takes the same path as an unknown name, so it gets an error
        // with its place instead of a bare JSON type error.
        auto it = v.is_string() ? kInsts.find(v.get<std::string>()) : kInsts.end();
        if (it == kInsts.end()) fail(where, "unknown instrument " + v.dump());
        n.inst = it->second;
    }
    if (ev.contains("at")) n.at = number(ev["at"], where, "at");
    if (ev.contains("len")) n.len = number(ev["len"], where, "len");
    if (ev.contains("note") && ev.contains("freq")) fail(where, "give either 'note' or 'freq'");
    if (ev.contains("note")) n.freq = pitch(ev["note"], where);
    if (ev.contains("freq")) n.freq = number(ev["freq"], where, "freq");
    if (ev.contains("gain")) n.gain = number(ev["gain"], where, "gain");
    if (ev.contains("env")) n.env = numbers<4>(ev["env"], n.env, 4, where, "env");
    if (ev.contains("bend")) n.bend = pairs(ev["bend"], where, "bend");
    if (ev.contains("vib")) n.vib = numbers<3>(ev["vib"], n.vib, 2, where, "vib");
    if (ev.contains("trem")) n.trem = numbers<2>(ev["trem"], n.trem, 2, where, "trem");
    if (ev.contains("lp")) {
        n.lp = numbers<2>(ev["lp"], n.lp, 1, where, "lp");
        // A single cutoff is copied to the second entry, so 800 becomes {800, 800} and the default
        // is not left there as a different end value.
        if (ev["lp"].is_number() || ev["lp"].size() == 1) n.lp[1] = n.lp[0];
    }
    if (ev.contains("hp")) n.hp = number(ev["hp"], where, "hp");
    if (ev.contains("bp")) {
        n.bp = numbers<3>(ev["bp"], n.bp, 2, where, "bp");
        // With only a frequency and a Q given, the third entry repeats the first: [500, 4] becomes
        // {500, 4, 500}.
        if (ev["bp"].size() == 2) n.bp[2] = n.bp[0];
    }
    if (ev.contains("fm")) n.fm = numbers<3>(ev["fm"], n.fm, 3, where, "fm");
    if (ev.contains("formants")) n.formants = pairs(ev["formants"], where, "formants");
    if (ev.contains("seed")) {
        // Read as a signed 64-bit number first, because a negative seed would turn into a large
        // positive one in the unsigned conversion below.
        if (!ev["seed"].is_number_integer() || ev["seed"].get<std::int64_t>() < 0)
            fail(where, "'seed' must be a whole number");
        n.seed = ev["seed"].get<std::uint32_t>();
    }
    return n;
}

// Runs on each finished note, so it also catches what expansion produced. In a sound of 1 s, five
// copies 0.3 s apart start at 0, 0.3, 0.6, 0.9 and 1.2, and the last is refused.
void checkNote(const Note& n, const Sound& s, const std::string& where) {
    const double nyquist = kRate / 2.0;
    // Only the start must lie inside the sound. A note may ring past the end without an error
    // here.
    if (n.at < 0 || n.at >= s.length)
        fail(where, "starts outside the sound (at " + std::to_string(n.at) + " s)");
    if (n.len <= 0) fail(where, "'len' must be positive");
    if (n.freq <= 0 || n.freq >= nyquist) fail(where, "frequency out of range");
    const auto [a, d, sus, r] = n.env;
    if (a < 0 || d < 0 || r < 0 || sus < 0 || sus > 1)
        fail(where, "'env' is [attack, decay, sustain 0..1, release]");
    if (n.gain < 0) fail(where, "'gain' must not be negative");
    if (n.trem[1] < 0 || n.trem[1] > 1) fail(where, "tremolo depth must be 0..1");
    // A frequency of 0 passes here, and the Q below is checked only when bp[0] is above 0. Entries
    // 0 and 2 of bp are frequencies, while entry 1 is the Q.
    for (double f : {n.lp[0], n.lp[1], n.hp, n.bp[0], n.bp[2]})
        if (f < 0 || f >= nyquist) fail(where, "filter frequency out of range");
    if (n.bp[0] > 0 && n.bp[1] <= 0) fail(where, "band-pass Q must be positive");
    if (n.inst == Inst::Bell && (n.fm[0] <= 0 || n.fm[2] <= 0))
        fail(where, "'fm' is [ratio > 0, index, decay > 0]");
    if (n.inst == Inst::Voice && n.formants.empty()) fail(where, "a voice needs 'formants'");
    for (const auto& f : n.formants)
        if (f[0] <= 0 || f[1] <= 0 || f[0] >= nyquist || f[1] >= nyquist) fail(where, "formant out of range");
    // Equal neighbouring times are accepted. Only a step back in time is refused.
    for (std::size_t i = 1; i < n.bend.size(); ++i)
        if (n.bend[i][0] < n.bend[i - 1][0]) fail(where, "'bend' times must not go backwards");
}

// "C5 E5:2 . C4+E4+G4 | x" -> notes; ':n' lasts n steps, '.' rests, '+' stacks a chord,
// 'x' sounds at the event's own pitch, '|' is only a bar line for the reader.
std::vector<Note> expandSeq(const json& ev, const Note& base, const std::string& where) {
    if (!ev["seq"].is_string()) fail(where, "'seq' must be a string");
    if (!ev.contains("step")) fail(where, "a 'seq' needs 'step' (seconds per step)");
    const double step = number(ev["step"], where, "step");
    // The part of its time that a note sounds. With step 0.2 the default gives 0.18 s and a gap of
    // 0.02 s, while a value above 1 makes neighbours overlap.
    const double legato = ev.contains("legato") ? number(ev["legato"], where, "legato") : 0.9;
    if (step <= 0 || legato <= 0) fail(where, "'step' and 'legato' must be positive");

    std::vector<Note> out;
    std::istringstream tokens(ev["seq"].get<std::string>());
    double t = base.at;
    for (std::string tok; tokens >> tok;) {
        if (tok == "|") continue;
        double steps = 1;
        if (auto colon = tok.find(':'); colon != std::string::npos) {
            try {
                std::size_t used = 0;
                steps = std::stod(tok.substr(colon + 1), &used);
                // stod stops at the first character it cannot use, so "C5:2x" would be read as 2
                // without the check on used. The throw goes to the handler just below and ends in
                // the same message as a missing number.
                if (used != tok.size() - colon - 1 || steps <= 0) throw std::invalid_argument("");
            } catch (const std::exception&) {
                fail(where, "bad length in seq token '" + tok + "'");
            }
            // Cuts the length off, leaving the pitch or the rest: "E5:2" becomes "E5" and ".:2"
            // becomes ".".
            tok.resize(colon);
        }
        if (tok != ".") {
            std::istringstream chord(tok);
            for (std::string part; std::getline(chord, part, '+');) {
                Note n = base;
                // The parts of a chord share one start because t moves on only after the whole
                // token. The length set here replaces the event's own 'len'.
                n.at = t;
                n.len = steps * step * legato;
                if (part != "x") n.freq = pitch(json(part), where);
                out.push_back(n);
            }
        }
        // Time moves by the full steps whatever the legato, and for rests too. With step 0.1 from
        // 0, "C5 E5:2 . G4" starts its notes at 0, 0.1 and 0.4.
        t += steps * step;
    }
    return out;
}

// Places notes at random moments within 'span', which is measured from the start of the sound, so
// the event's own 'at' has no effect here.
std::vector<Note> expandScatter(const json& ev, const Note& base, const std::string& where) {
    if (!ev["scatter"].is_number_integer() || ev["scatter"].get<int>() < 1)
        fail(where, "'scatter' is a count of notes");
    if (!ev.contains("span")) fail(where, "a 'scatter' needs 'span' [from, to]");
    const auto span = numbers<2>(ev["span"], {0, 0}, 2, where, "span");
    const auto gains = ev.contains("gain_range")
                           ? numbers<2>(ev["gain_range"], {1, 1}, 2, where, "gain_range")
                           : std::array<double, 2>{1, 1};
    std::vector<double> pick;
    if (ev.contains("pick")) {
        if (!ev["pick"].is_array() || ev["pick"].empty()) fail(where, "'pick' must list note names");
        for (const auto& p : ev["pick"]) pick.push_back(pitch(p, where));
    }
    // The multiplication spreads neighbouring seeds far apart, and the 1 keeps the state from
    // being 0 when the seed is 0.
    Lcg rng{base.seed * 0x9E3779B97F4A7C15ull + 1};
    std::vector<Note> out;
    for (int i = 0, count = ev["scatter"].get<int>(); i < count; ++i) {
        Note n = base;
        // The order of the draws, time then pitch then gain, is part of the result: changing it
        // would move the notes of existing recipes. The pitch is drawn only when there is a list,
        // so adding 'pick' also shifts the later times.
        n.at = span[0] + rng.next() * (span[1] - span[0]);
        // A draw of 0.7 from three names gives 2.1 and so index 2. The min keeps the index within
        // the list whatever the rounding.
        if (!pick.empty()) n.freq = pick[std::min(pick.size() - 1, std::size_t(rng.next() * pick.size()))];
        n.gain *= gains[0] + rng.next() * (gains[1] - gains[0]);
        out.push_back(n);
    }
    // Sorted because expandEvent numbers the notes by position when it seeds their noise. The
    // stable sort keeps notes with equal times in the order they were drawn.
    std::stable_sort(out.begin(), out.end(), [](const Note& a, const Note& b) { return a.at < b.at; });
    return out;
}

// Turns one entry of 'notes' into finished notes: merge the preset, read the base note, expand the
// pattern, then add the repeats. The seed passed in is used only if neither the event nor its
// preset gives one.
std::vector<Note> expandEvent(const json& raw, const json& presets, const std::string& where,
                              std::uint32_t autoSeed) {
    if (!raw.is_object()) fail(where, "an event must be an object");
    json ev = json::object();
    if (raw.contains("preset")) {
        const auto& name = raw["preset"];
        if (!name.is_string() || !presets.contains(name.get<std::string>()))
            fail(where, "unknown preset " + name.dump());
        ev = presets[name.get<std::string>()];
    }
    // The event's own fields replace the preset's. Presets go one level deep: a 'preset' field
    // inside a preset is overwritten here and not looked up.
    for (const auto& [key, value] : raw.items()) ev[key] = value;
    // Checked after the merge so that a misspelt field in a preset is caught as well, and reported
    // at the event that uses it.
    for (const auto& [key, value] : ev.items())
        if (!kNoteKeys.count(key) && !kEventKeys.count(key)) fail(where, "unknown field '" + key + "'");
    if (ev.contains("seq") && ev.contains("scatter")) fail(where, "use either 'seq' or 'scatter'");

    Note base = baseNote(ev, where);
    // Must come before the expansion, since expandScatter starts its generator from this seed. A
    // seed written in the recipe therefore keeps a scatter's pattern when the event is moved,
    // while the automatic one changes with its place.
    if (!ev.contains("seed")) base.seed = autoSeed;

    std::vector<Note> notes = ev.contains("seq")       ? expandSeq(ev, base, where)
                              : ev.contains("scatter") ? expandScatter(ev, base, where)
                                                       : std::vector<Note>{base};

    int repeat = 1;
    if (ev.contains("repeat")) {
        if (!ev["repeat"].is_number_integer() || ev["repeat"].get<int>() < 1)
            fail(where, "'repeat' is a count of copies");
        repeat = ev["repeat"].get<int>();
    }
    // A single copy needs no spacing, so 'repeat' of 1 passes without 'every'.
    if (repeat > 1 && !ev.contains("every")) fail(where, "a 'repeat' needs 'every' (seconds between copies)");
    const double every = ev.contains("every") ? number(ev["every"], where, "every") : 0;
    const double ramp = ev.contains("gain_ramp") ? number(ev["gain_ramp"], where, "gain_ramp") : 1;
    const double transpose = ev.contains("transpose") ? number(ev["transpose"], where, "transpose") : 0;

    // Copy 0 is left as it is, since both factors are then 1. With a 'gain_ramp' of 0.5 three
    // copies get gains of 1, 0.5 and 0.25, and a 'transpose' of 12 semitones doubles the frequency
    // from each copy to the next.
    std::vector<Note> out;
    for (int copy = 0; copy < repeat; ++copy)
        for (const Note& n : notes) {
            Note c = n;
            c.at += copy * every;
            c.gain *= std::pow(ramp, copy);
            c.freq *= std::exp2(copy * transpose / 12);
            out.push_back(c);
        }
    // Every hit gets its own noise so repeated taps do not sound stamped out.
    for (std::size_t i = 0; i < out.size(); ++i) out[i].seed = hash(where, out[i].seed + std::uint32_t(i));
    return out;
}

}  // namespace

// Accepts a capital letter, an optional '#' or 'b', an optional '-' and one octave digit. C#5 has
// 1 semitone above C, so its number is 12 * 6 + 1 = 73, four semitones above A4 at 69, which gives
// about 554.37 Hz.
double noteFrequency(std::string_view name) {
    // Semitones above the C of the same octave, indexed from 'A'. Octaves begin at C, so A and B
    // stand at the top with 9 and 11.
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    std::size_t i = 0;
    if (name.empty() || name[0] < 'A' || name[0] > 'G')
        throw RecipeError("bad note name '" + std::string(name) + "'");
    int semis = kSemis[name[i++] - 'A'];
    // The flat sign is a small 'b' and the note a capital 'B', so "Bb4" is read without doubt as
    // 11 - 1 = 10. An accidental may cross the octave: "Cb4" is the same pitch as "B3".
    if (i < name.size() && name[i] == '#')
        semis += 1, ++i;
    else if (i < name.size() && name[i] == 'b')
        semis -= 1, ++i;
    bool negative = i < name.size() && name[i] == '-';
    if (negative) ++i;
    // Exactly one character must be left, so "C", "C10" and "C5x" are refused. The length is
    // tested first, which keeps name[i] from being read past the end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9')
        throw RecipeError("bad note name '" + std::string(name) + "'");
    int octave = (name[i] - '0') * (negative ? -1 : 1);
    int midi = 12 * (octave + 1) + semis;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

// Reads and checks the whole document and throws RecipeError at the first problem, so the caller
// gets either every sound or none.
std::vector<Sound> parseRecipes(const json& doc) {
    if (!doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_array())
        throw RecipeError("recipes: expected an object with a 'sounds' array");
    for (const auto& [key, value] : doc.items())
        if (key != "sounds" && key != "presets") throw RecipeError("recipes: unknown field '" + key + "'");
    const json presets = doc.value("presets", json::object());
    if (!presets.is_object()) throw RecipeError("recipes: 'presets' must be an object");

    std::vector<Sound> sounds;
    std::set<std::string> names;
    for (std::size_t si = 0; si < doc["sounds"].size(); ++si) {
        const json& js = doc["sounds"][si];
        // The sound goes by its number until its name has been read, and by its name in later
        // messages.
        std::string where = "sound #" + std::to_string(si);
        if (!js.is_object() || !js.contains("name") || !js["name"].is_string())
            throw RecipeError(where + ": needs a 'name'");
        Sound s;
        s.name = js["name"].get<std::string>();
        where = "sound '" + s.name + "'";
        // The name becomes a file name in the output directory, so dots, slashes and blanks are
        // kept out.
        if (s.name.empty() || !std::all_of(s.name.begin(), s.name.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            }))
            fail(where, "names use letters, digits and '_' only");
        // Two sounds of one name would be written to the same file.
        if (!names.insert(s.name).second) fail(where, "defined twice");
        for (const auto& [key, value] : js.items())
            if (!kSoundKeys.count(key)) fail(where, "unknown field '" + key + "'");
        if (!js.contains("length")) fail(where, "needs a 'length' in seconds");
        s.length = number(js["length"], where, "length");
        if (s.length < 0.01 || s.length > 60) fail(where, "'length' must be 0.01 to 60 s");
        if (js.contains("loop")) {
            if (!js["loop"].is_boolean()) fail(where, "'loop' must be true or false");
            s.loop = js["loop"].get<bool>();
        }
        if (js.contains("peak_db")) s.peakDb = number(js["peak_db"], where, "peak_db");
        // Outside the if above, so the default must satisfy the range too. The same holds for the
        // checks on lp, echo and fade.
        if (s.peakDb > -0.5 || s.peakDb < -30) fail(where, "'peak_db' must be -30 to -0.5");
        if (js.contains("lp")) s.lowpass = number(js["lp"], where, "lp");
        if (s.lowpass < 0 || s.lowpass >= kRate / 2.0) fail(where, "'lp' out of range");
        if (js.contains("echo")) s.echo = numbers<3>(js["echo"], s.echo, 3, where, "echo");
        // Feedback must stay below 1 so that each echo is weaker than the one before and the sound
        // dies away.
        if (s.echo[0] < 0 || s.echo[0] > s.length || s.echo[1] < 0 || s.echo[1] >= 1)
            fail(where, "'echo' is [delay within the sound, feedback 0..<1, mix]");
        if (js.contains("fade")) s.fade = numbers<2>(js["fade"], s.fade, 2, where, "fade");
        // The two fades may meet but not overlap: 0.3 and 0.7 just fit a sound of 1 s.
        if (s.fade[0] < 0 || s.fade[1] < 0 || s.fade[0] + s.fade[1] > s.length) fail(where, "bad 'fade'");

        if (!js.contains("notes") || !js["notes"].is_array() || js["notes"].empty())
            fail(where, "needs a non-empty 'notes' array");
        for (std::size_t ei = 0; ei < js["notes"].size(); ++ei) {
            // Names the event in errors and is also hashed into its seeds, so renaming a sound or
            // reordering its events changes the noise they get.
            const std::string at = where + ", event #" + std::to_string(ei);
            for (Note& n : expandEvent(js["notes"][ei], presets, at, hash(at, 0))) {
                // The check must come before the move, which leaves n without its contents.
                checkNote(n, s, at);
                s.notes.push_back(std::move(n));
            }
        }
        // The array itself was not empty, but an event such as a 'seq' of ". . |" expands to no
        // notes at all.
        if (s.notes.empty()) fail(where, "has no notes (only rests?)");
        sounds.push_back(std::move(s));
    }
    return sounds;
}

std::vector<Sound> loadRecipes(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw RecipeError("cannot open " + file.string());
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::parse_error& e) {
        // Adds the file name to syntax errors. Errors from parseRecipes below name the sound but
        // not the file.
        throw RecipeError(file.string() + ": " + e.what());
    }
    return parseRecipes(doc);
}

}  // namespace soundgen
