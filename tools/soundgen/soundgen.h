#pragma once
// Build-time synthesiser: turns sound recipes (JSON) into 16-bit mono WAV files.
#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 44100;

struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Inst { Sine, Triangle, SquareSoft, SawSoft, Noise, Bell, Voice };

// One sounding event after presets, sequences, scatters and repeats are expanded.
struct Note {
    Inst inst = Inst::Sine;
    double at = 0;     // start, seconds
    double len = 0.1;  // gate, seconds; the release rings on after it
    double freq = 440;
    double gain = 1;
    std::array<double, 4> env{0.005, 0.1, 0.7, 0.05};  // attack, decay, sustain level, release
    std::vector<std::array<double, 2>> bend;           // (seconds from start, semitones), linear between
    std::array<double, 3> vib{0, 0, 0};                // rate Hz, depth semitones, delay s
    std::array<double, 2> trem{0, 0};                  // rate Hz, depth 0..1
    std::array<double, 2> lp{0, 0};                    // low-pass cutoff at gate start / end; 0 = off
    double hp = 0;
    std::array<double, 3> bp{0, 1, 0};            // band-pass centre, Q, centre at gate end
    std::array<double, 3> fm{3.5, 2, 0.4};        // bell: ratio, index, index decay time
    std::vector<std::array<double, 2>> formants;  // voice: (Hz at start, Hz at gate end)
    std::uint32_t seed = 1;
};

struct Sound {
    std::string name;
    double length = 0;  // exact duration of the file
    bool loop = false;  // tails wrap to the start so the file repeats without a seam
    double peakDb = -3;
    double lowpass = 0;
    std::array<double, 3> echo{0, 0, 0};  // delay s, feedback, mix
    std::array<double, 2> fade{0.002, 0.02};
    std::vector<Note> notes;
};

double noteFrequency(std::string_view name);
std::vector<Sound> parseRecipes(const nlohmann::json& doc);
std::vector<Sound> loadRecipes(const std::filesystem::path& file);

std::size_t frameCount(const Sound& sound);
std::vector<float> render(const Sound& sound);
// Fades (one-shots only) and peak normalisation; a silent mix is a recipe error.
std::vector<std::int16_t> toPcm(const Sound& sound, std::vector<float> mix);

std::string encodeWav(const std::vector<std::int16_t>& samples);

struct WavInfo {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
    double seconds() const { return rate ? double(samples.size()) / rate : 0.0; }
    double peakDb() const;
    double rmsDb() const;
    std::size_t clipped() const;  // samples at full scale
    int edgeJump() const;         // |last - first|: a click when the file starts, ends or loops
};
WavInfo decodeWav(const std::string& bytes);  // throws std::runtime_error on anything but PCM

// Leaves the file (and its timestamp) alone when it already holds these bytes.
bool writeIfChanged(const std::filesystem::path& file, const std::string& bytes);

}  // namespace soundgen
