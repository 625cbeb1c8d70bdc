/*
 * Packs 16-bit samples into a mono WAV byte string, parses WAV bytes back into a WavInfo, and
 * measures the decoded samples. Encoding and decoding work on whole files in memory and share the
 * little-endian helpers, while the WavInfo measurements read nothing but samples. decodeWav
 * reports malformed input by throwing, and writeIfChanged replaces a file on disk only when its
 * bytes differ.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "soundgen.h"

namespace soundgen {
namespace {

void put16(std::string& out, std::uint32_t v) {
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
std::uint32_t get16(const std::string& in, std::size_t at) {
    // Going through uint8_t stops a signed char such as 0xff from sign-extending over the higher
    // bits. The caller must ensure that at + 1 is in range.
    return std::uint32_t(std::uint8_t(in[at])) | std::uint32_t(std::uint8_t(in[at + 1])) << 8;
}
std::uint32_t get32(const std::string& in, std::size_t at) { return get16(in, at) | get16(in, at + 2) << 16; }

// Silence gets a finite floor because log10(0) is minus infinity; a level of 0.5 gives about
// -6.02.
double toDb(double level) { return level > 0 ? 20 * std::log10(level) : -200.0; }

}  // namespace

std::string encodeWav(const std::vector<std::int16_t>& samples) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts everything after the first 8 bytes, which decodeWav checks: 100 samples give 200 data
    // bytes, 236 here and a 244-byte file.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : samples) put16(out, std::uint16_t(s));
    return out;
}

WavInfo decodeWav(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        throw std::runtime_error("not a RIFF/WAVE file");
    if (get32(bytes, 4) != bytes.size() - 8) throw std::runtime_error("RIFF size does not match the file");
    WavInfo info;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = get32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Keeps the reads below inside the buffer, together with the 16-byte minimum for the
        // format chunk.
        if (body + size > bytes.size()) throw std::runtime_error("chunk '" + id + "' runs past the end");
        if (id == "fmt ") {
            if (size < 16 || get16(bytes, body) != 1) throw std::runtime_error("not integer PCM");
            info.channels = int(get16(bytes, body + 2));
            info.rate = int(get32(bytes, body + 4));
            info.bits = int(get16(bytes, body + 14));
            if (info.bits != 16) throw std::runtime_error("not 16-bit");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) throw std::runtime_error("data before format");
            // An odd last byte is dropped, so 5 bytes yield 2 samples.
            info.samples.resize(size / 2);
            for (std::size_t i = 0; i < info.samples.size(); ++i)
                info.samples[i] = std::int16_t(get16(bytes, body + 2 * i));
            return info;
        }
        // Chunks are padded to even length: a 5-byte body at 20 puts the next header at 26.
        at = body + size + (size & 1);
    }
    throw std::runtime_error("no data chunk");
}

double WavInfo::peakDb() const {
    int peak = 0;
    // Widening to int first lets -32768 become 32768, which reads as exactly 0 dB.
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return toDb(peak / 32768.0);
}

double WavInfo::rmsDb() const {
    // Avoids dividing zero by zero below.
    if (samples.empty()) return toDb(0);
    double sum = 0;
    for (std::int16_t s : samples) sum += double(s) * s;
    return toDb(std::sqrt(sum / samples.size()) / 32768.0);
}

std::size_t WavInfo::clipped() const {
    return std::size_t(std::count_if(samples.begin(), samples.end(),
                                     [](std::int16_t s) { return s >= 32767 || s <= -32767; }));
}

int WavInfo::edgeJump() const {
    return samples.empty() ? 0 : std::abs(int(samples.back()) - int(samples.front()));
}

bool writeIfChanged(const std::filesystem::path& file, const std::string& bytes) {
    {
        // The inner scope closes the old file before the rename, which an open handle can block on
        // Windows.
        std::ifstream in(file, std::ios::binary);
        if (in) {
            const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes) return false;
        }
    }
    // Write beside and rename, so a player never sees half a file.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Flushing exposes open and write errors while the old file is still intact.
        if (!out.flush()) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, file);
    return true;
}

}  // namespace soundgen
