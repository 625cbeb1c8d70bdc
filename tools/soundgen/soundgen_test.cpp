/*
 * Runs the sound generator on recipes written inline as JSON. Small helpers parse, render and
 * quantise a recipe, and the synthesis cases then measure pitch, level and sample steps on the
 * 16-bit result. Recipe cases mostly stop at the expanded notes and compare start, gate, pitch and
 * gain. Error cases expect RecipeError for a bad recipe and std::runtime_error for damaged WAV
 * bytes. Signal checks rely on tolerances, ratios or equality between two renders, so no reference
 * audio is stored.
 */
#include "soundgen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

using nlohmann::json;
using namespace soundgen;

namespace {

// Wraps both values in the top-level object that parseRecipes takes, so a case without presets
// need only list its sounds.
std::vector<Sound> parse(const json& sounds, const json& presets = json::object()) {
    return parseRecipes(json{{"presets", presets}, {"sounds", sounds}});
}

// json::array makes the one-element list explicit instead of leaving nested braces to be
// interpreted, and at(0) throws if no sound comes back.
Sound one(const json& sound) { return parse(json::array({sound})).at(0); }

// toPcm needs the same sound again because it reads the loop flag, fades and peak level from it.
std::vector<std::int16_t> pcm(const Sound& s) { return toPcm(s, render(s)); }

// Sign changes per second / 2: the pitch of a plain tone.
double zeroCrossingPitch(const std::vector<std::int16_t>& x, std::size_t from, std::size_t to) {
    // Zero counts as positive, so a sample landing exactly on zero adds no second crossing. A 440
    // Hz sine crosses about 880 times a second, and half of that is the pitch.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) crossings += (x[i - 1] < 0) != (x[i] < 0);
    return crossings / 2.0 / (double(to - from) / kRate);
}

// Largest jump between neighbours inside the buffer, used as the yardstick for the jump from last
// sample to first. The subtraction is done in int, so -32768 to 32767 gives 65535 without
// overflow; fewer than two samples give 0.
int maxStep(const std::vector<std::int16_t>& x) {
    int step = 0;
    for (std::size_t i = 1; i < x.size(); ++i) step = std::max(step, std::abs(x[i] - x[i - 1]));
    return step;
}

}  // namespace

TEST(Wav, RoundTripsWithAConsistentHeader) {
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321};
    const std::string bytes = encodeWav(samples);
    // Seven samples take 14 bytes after the 44-byte header, 58 in all.
    ASSERT_EQ(bytes.size(), 44 + 2 * samples.size());
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(36, 4), "data");
    const WavInfo w = decodeWav(bytes);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.samples, samples);
}

TEST(Wav, RejectsDamagedFiles) {
    const std::string good = encodeWav({1, 2, 3, 4});
    std::string wrongSize = good;
    // Byte 4 is the low byte of the little-endian RIFF size, so the header now claims two bytes
    // more than there are.
    wrongSize[4] = char(wrongSize[4] + 2);
    std::string notPcm = good;
    notPcm[20] = 3;  // IEEE float
    // The 40-byte cut ends inside the data chunk's own header, which starts at byte 36.
    for (const std::string& bad :
         {good.substr(0, 40), std::string("RIFX") + good.substr(4), wrongSize, notPcm})
        EXPECT_THROW(decodeWav(bad), std::runtime_error);
}

TEST(Recipe, NoteNames) {
    EXPECT_NEAR(noteFrequency("A4"), 440.0, 1e-9);
    EXPECT_NEAR(noteFrequency("C4"), 261.6256, 1e-3);
    EXPECT_NEAR(noteFrequency("A#4"), noteFrequency("Bb4"), 1e-9);
    // The flat crosses the octave boundary here: Cb5 is the key below C5, which is numbered B4.
    EXPECT_NEAR(noteFrequency("Cb5"), noteFrequency("B4"), 1e-9);
    // The minus sign belongs to the octave: A-1 lies five octaves under A4, and 440 / 32 = 13.75.
    EXPECT_NEAR(noteFrequency("A-1"), 13.75, 1e-9);
    for (const char* bad : {"", "H4", "C", "C#", "C10", "c4", "C4x"})
        EXPECT_THROW(noteFrequency(bad), RecipeError) << bad;
}

TEST(Recipe, SequenceStepsRestsChordsAndHits) {
    const Sound s =
        one({{"name", "s"},
             {"length", 5},
             {"notes",
              {{{"at", 1}, {"freq", 100}, {"step", 0.5}, {"legato", 0.5}, {"seq", "C4:2 . | E4+G4 x"}}}}});
    // C4:2 fills two steps from 1.0 to 2.0 s, and legato 0.5 halves its gate to 0.5 s. The dot
    // rests until 2.5 s, the bar takes no time, the chord puts two notes at 2.5 s, and x at 3.0 s
    // plays the event's own 100 Hz.
    ASSERT_EQ(s.notes.size(), 4u);
    const struct {
        double at, len, freq;
    } want[] = {
        {1.0, 0.5, noteFrequency("C4")},
        {2.5, 0.25, noteFrequency("E4")},
        {2.5, 0.25, noteFrequency("G4")},
        {3.0, 0.25, 100},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.notes[i].at, want[i].at, 1e-9) << i;
        EXPECT_NEAR(s.notes[i].len, want[i].len, 1e-9) << i;
        EXPECT_NEAR(s.notes[i].freq, want[i].freq, 1e-9) << i;
    }
}

TEST(Recipe, PresetsRepeatsAndTheirRamps) {
    const json presets = {{"p", {{"inst", "triangle"}, {"freq", 100}, {"gain", 0.1}, {"len", 0.05}}}};
    const Sound s = parse(json::array({{{"name", "s"},
                                        {"length", 1},
                                        {"notes",
                                         {{{"preset", "p"},
                                           {"gain", 0.8},
                                           {"repeat", 3},
                                           {"every", 0.2},
                                           {"gain_ramp", 0.5},
                                           {"transpose", 12}}}}}}),
                          presets)
                        .at(0);
    // The ramps build up per repeat and leave the first note alone: gains run 0.8, 0.4, 0.2 and
    // pitches 100, 200, 400 Hz.
    ASSERT_EQ(s.notes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.notes[i].inst, Inst::Triangle);
        EXPECT_NEAR(s.notes[i].at, 0.2 * i, 1e-9);
        EXPECT_NEAR(s.notes[i].len, 0.05, 1e-9);
        EXPECT_NEAR(s.notes[i].gain, 0.8 * std::pow(0.5, i),
                    1e-9);  // the event's own gain beats the preset's
        EXPECT_NEAR(s.notes[i].freq, 100 * std::pow(2, i), 1e-9);
    }
    // With equal seeds, repeated noise hits would be identical sample for sample.
    EXPECT_NE(s.notes[0].seed, s.notes[1].seed);
}

TEST(Recipe, MistakesNameTheSound) {
    const json note = {{"inst", "sine"}, {"note", "A4"}, {"len", 0.1}};
    auto with = [&](json change) {
        json s = {{"name", "bad_one"}, {"length", 1}, {"notes", {note}}};
        // In a merge patch a null deletes the key, which is how one case drops 'length', and an
        // array replaces the old array whole.
        s.merge_patch(change);
        return s;
    };
    auto noteWith = [&](json change) {
        json n = note;
        n.merge_patch(change);
        return with({{"notes", {n}}});
    };
    // The error must hold both the fragment and the sound's name. Two cases sit on a boundary: a
    // start at 1.0 is already outside a 1 s sound, and a sequence made only of rests counts as
    // having no notes.
    const struct {
        json sounds;
        const char* message;
    } cases[] = {
        {json::array({noteWith({{"lenght", 0.2}})}), "unknown field 'lenght'"},
        {json::array({noteWith({{"inst", "kazoo"}})}), "unknown instrument"},
        {json::array({noteWith({{"preset", "nope"}})}), "unknown preset"},
        {json::array({noteWith({{"note", "H4"}})}), "bad note name"},
        {json::array({noteWith({{"at", 1.0}})}), "starts outside"},
        {json::array({noteWith({{"env", {0.01, 0.1, 2, 0.1}}})}), "'env'"},
        {json::array({noteWith({{"seq", "A4:x"}, {"step", 0.1}})}), "bad length in seq token"},
        {json::array({noteWith({{"seq", "A4"}})}), "needs 'step'"},
        {json::array({noteWith({{"repeat", 2}})}), "needs 'every'"},
        {json::array({noteWith({{"inst", "voice"}})}), "needs 'formants'"},
        {json::array({with({{"length", nullptr}})}), "needs a 'length'"},
        {json::array({with({{"loudness", 3}})}), "unknown field 'loudness'"},
        {json::array({with({{"notes", {{{"seq", ". .:2"}, {"step", 0.1}}}}})}), "has no notes"},
        {json::array({with(json::object()), with(json::object())}), "defined twice"},
    };
    for (const auto& c : cases) {
        try {
            parse(c.sounds);
            ADD_FAILURE() << "accepted: " << c.sounds.dump();
        } catch (const RecipeError& e) {
            EXPECT_NE(std::string(e.what()).find("bad_one"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Synth, SilenceIsAnError) {
    // Gain 0 leaves the whole mix at zero, where scaling to a peak would divide by zero.
    EXPECT_THROW(pcm(one({{"name", "quiet"}, {"length", 0.2}, {"notes", {{{"gain", 0}}}}})), RecipeError);
}

TEST(Synth, PitchAndBendLandWhereAsked) {
    // A second of A5, then a quick bend up an octave that holds for the rest.
    const Sound s = one(
        {{"name", "tone"},
         {"length", 2.2},
         {"fade", {0, 0}},
         {"notes",
          {{{"note", "A5"}, {"len", 2.0}, {"env", {0.001, 0, 1, 0.1}}, {"bend", {{1.0, 0}, {1.01, 12}}}}}}});
    const auto x = pcm(s);
    ASSERT_EQ(x.size(), std::size_t(2.2 * kRate + 0.5));
    EXPECT_NEAR(zeroCrossingPitch(x, 0, kRate), 880, 2);
    // The window opens at 1.1 s, after the bend has finished at 1.01 s, and closes at 2.0 s,
    // before the release. Twelve semitones double 880 Hz to 1760.
    EXPECT_NEAR(zeroCrossingPitch(x, kRate * 11 / 10, kRate * 2), 1760, 3);
}

TEST(Synth, EveryInstrumentSoundsAndIsNormalisedWithoutClipping) {
    for (const char* inst : {"sine", "triangle", "square_soft", "saw_soft", "noise", "bell", "voice"}) {
        // One set of fields serves all the instruments, though only voice reads the formants. Gain
        // 40 drives the raw mix far beyond full scale, so the level checks depend on
        // normalisation.
        json n = {{"inst", inst},      {"note", "C4"},
                  {"len", 0.3},        {"gain", 40},
                  {"lp", {300, 3000}}, {"bp", {800, 2, 400}},
                  {"hp", 100},         {"vib", {5, 0.5}},
                  {"trem", {8, 0.5}},  {"formants", {{700, 300}, {1200, 900}}}};
        // A pile of loud chords must still come out at the asked peak.
        json chords = n;
        chords.merge_patch({{"seq", "C4+E4+G4+C5 C4+E4+G4+C5"}, {"step", 0.1}});
        const Sound s = one({{"name", inst}, {"length", 0.5}, {"peak_db", -3}, {"notes", {chords, n}}});
        const WavInfo w = decodeWav(encodeWav(pcm(s)));
        // A peak of -3 dB is about 23197 out of 32767. The RMS bound below also rejects a result
        // that is one spike in near silence.
        EXPECT_NEAR(w.peakDb(), -3.0, 0.01) << inst;
        EXPECT_EQ(w.clipped(), 0u) << inst;
        EXPECT_GT(w.rmsDb(), -40) << inst;
    }
}

TEST(Synth, SameRecipeSameBytesAndSeedsChangeNoise) {
    auto render = [](std::uint32_t seed) {
        json n = {{"inst", "noise"}, {"len", 0.2}, {"bp", {2000, 1}}, {"seed", seed}};
        json scatter = {
            {"inst", "bell"}, {"scatter", 5}, {"span", {0, 0.2}}, {"pick", {"C6", "E6"}}, {"len", 0.05}};
        return encodeWav(pcm(one({{"name", "n"}, {"length", 0.3}, {"notes", {n, scatter}}})));
    };
    // Each call parses and renders afresh, so equality also pins the scattered bells. In the next
    // check only the noise seed differs.
    EXPECT_EQ(render(7), render(7));
    EXPECT_NE(render(7), render(8));
}

TEST(Synth, OneShotsFadeToZeroAndLoopsWrapTheirTails) {
    // A tone still ringing at the end: a one-shot cuts it with a fade, a loop carries it
    // over to the start so the repeat has no seam.
    auto sound = [](bool loop) {
        // The gate runs from 0.5 to 1.3 s and the release to 1.35 s, so in the loop the last 0.35
        // s lands on the start.
        return one({{"name", "edge"},
                    {"length", 1.0},
                    {"loop", loop},
                    {"notes", {{{"note", "A4"}, {"at", 0.5}, {"len", 0.8}, {"env", {0.01, 0, 1, 0.05}}}}}});
    };
    const auto shot = pcm(sound(false));
    EXPECT_EQ(shot.front(), 0);
    EXPECT_EQ(shot.back(), 0);
    // The note starts at 0.5 s, so any sound in this first quarter second would be a tail that
    // wrapped without being asked to.
    EXPECT_TRUE(std::all_of(shot.begin(), shot.begin() + kRate / 4, [](std::int16_t v) { return v == 0; }));

    const auto loop = pcm(sound(true));
    const auto head = std::max_element(loop.begin(), loop.begin() + kRate / 4);
    EXPECT_GT(*head, 20000);  // the tail arrived at the start
    // The seam may be no steeper than the steepest step within the tone itself, which is what
    // makes the join inaudible.
    EXPECT_LE(std::abs(loop.back() - loop.front()),
              maxStep(std::vector<std::int16_t>(loop.begin() + 1, loop.end())));
}

TEST(Synth, LoopedEchoAndFilterCarryAcrossTheSeam) {
    // The note sounds 0.95 - 1.05 s and echoes every 0.25 s: once wrapped round, the echoes
    // land at 0.2, 0.45 and 0.7 s with quiet gaps between.
    const Sound s = one({{"name", "seam"},
                         {"length", 1.0},
                         {"loop", true},
                         {"lp", 2000},
                         {"echo", {0.25, 0.5, 0.5}},
                         {"notes",
                          {{{"inst", "saw_soft"},
                            {"note", "C5"},
                            {"at", 0.95},
                            {"len", 0.05},
                            {"env", {0.005, 0, 1, 0.05}}}}}});
    const auto x = pcm(s);
    EXPECT_LE(std::abs(x.back() - x.front()), maxStep(x));
    // Sum of squares over 30 ms. The windows have equal length, so the sums compare directly
    // without averaging.
    const auto level = [&](double from) {
        double sum = 0;
        for (auto i = std::size_t(from * kRate); i < std::size_t((from + 0.03) * kRate); ++i)
            sum += double(x[i]) * x[i];
        return sum;
    };
    // A ratio of 100 is 20 dB. The echo at 0.7 s has a quarter of the first one's amplitude, so a
    // sixteenth of its energy, and is the harder check.
    for (double gap : {0.1, 0.35, 0.6}) {
        EXPECT_GT(level(0.22), 100 * level(gap)) << gap;
        EXPECT_GT(level(0.72), 100 * level(gap)) << gap;
    }
}

TEST(Files, WriteIfChangedKeepsTimestampsOfUnchangedFiles) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("soundgen_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "a.wav";
    EXPECT_TRUE(writeIfChanged(file, "one"));
    const auto stamp = std::filesystem::last_write_time(file);
    // Moved back an hour so that a rewrite would show even where file times are coarse.
    std::filesystem::last_write_time(file, stamp - std::chrono::hours(1));
    EXPECT_FALSE(writeIfChanged(file, "one"));
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp - std::chrono::hours(1));
    EXPECT_TRUE(writeIfChanged(file, "two"));
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "two");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary left behind
    std::filesystem::remove_all(dir);
}
