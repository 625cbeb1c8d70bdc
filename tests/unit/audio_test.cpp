// Sounds without a device: channels timed by the loop clock from the files' real lengths.
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/time/clock.h"
#include "harness.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

const fs::path kSounds = fs::path(CURAVEL_DEFAULT_ASSETS) / "sounds";

// The value's bytes go out in host order, which gives WAV's little-endian fields on a
// little-endian machine.
void put32(std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); }
void put16(std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); }

// A 16-bit mono PCM WAV of `ms` at `rate`, with an odd-sized chunk before the samples as
// some tools write them.
void writeWav(const fs::path& file, int ms, int rate = 8000) {
    // Multiplied in 64 bits so that long sounds cannot overflow: 250 ms at 8000 a second is 2000
    // frames, or 4000 bytes of data.
    std::uint32_t frames = static_cast<std::uint32_t>(std::int64_t(rate) * ms / 1000);
    std::uint32_t data = frames * 2;
    const std::string note = "made by a test";  // 14 bytes + 1 = odd chunk
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    // Everything after this field: 4 for WAVE, 24 for the format chunk, 24 for the note with its
    // pad, and 8 plus the samples. With 4000 bytes of data that makes 4060.
    put32(o, 4 + (8 + 16) + (8 + 15 + 1) + (8 + data));
    o.write("WAVE", 4);
    o.write("fmt ", 4);
    put32(o, 16);
    put16(o, 1);
    put16(o, 1);
    put32(o, static_cast<std::uint32_t>(rate));
    put32(o, static_cast<std::uint32_t>(rate * 2));
    put16(o, 2);
    put16(o, 16);
    o.write("note", 4);
    // The size counts the text and its closing zero but not the pad byte. A reader that skips 15
    // bytes instead of 16 misses the data chunk.
    put32(o, 15);
    o.write(note.c_str(), 15);
    o.put('\0');  // pad byte
    o.write("data", 4);
    put32(o, data);
    // A square wave of 40 frames a period, so the samples are never silence.
    for (std::uint32_t i = 0; i < frames; ++i)
        put16(o, static_cast<std::uint16_t>((i % 40) < 20 ? 3000 : -3000));
}

struct AudioRig {
    curavel::testing::TempDir dir;
    Clock clock;
    std::unique_ptr<Audio> audio;
    Scope scope;
    explicit AudioRig(bool device = false) {
        writeWav(dir.path() / "beep.wav", 250);
        writeWav(dir.path() / "long.wav", 1000);
        audio = std::make_unique<Audio>(clock, device);
        audio->loadLibrary(dir.path());
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock.advanceTick();
            audio->update();
        }
    }
};

// SDL's own reader: bytes of samples over bytes a second.
double sdlDurationMs(const fs::path& file) {
    SDL_AudioSpec format;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // -1 cannot be a length, so callers can tell a failed load from an empty sound.
    if (!SDL_LoadWAV(file.c_str(), &format, &buf, &len)) return -1;
    SDL_FreeWAV(buf);
    double bytesPerSecond = double(format.freq) * format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8);
    return 1000.0 * len / bytesPerSecond;
}

TEST(AudioLibrary, DurationsAreTheFilesRealLengths) {
    AudioRig r;
    EXPECT_DOUBLE_EQ(r.audio->durationMs("beep"), 250);
    EXPECT_DOUBLE_EQ(wavDurationMs(r.dir.path() / "long.wav"), 1000);
    EXPECT_NEAR(sdlDurationMs(r.dir.path() / "beep.wav"), 250, 1e-9);

    Clock clock;
    Audio built(clock, false);
    int n = built.loadLibrary(kSounds);
    if (n == 0) GTEST_SKIP() << "no built sounds in " << kSounds;
    int checked = 0;
    for (auto& e : fs::directory_iterator(kSounds)) {
        if (e.path().extension() != ".wav") continue;
        auto name = e.path().stem().string();
        double want = sdlDurationMs(e.path());
        ASSERT_GT(want, 0) << name << ": " << SDL_GetError();
        EXPECT_NEAR(built.durationMs(name), want, 0.01) << name;
        ++checked;
    }
    EXPECT_EQ(checked, n);
}

TEST(AudioLibrary, UnknownNamesAndBrokenFilesAreRefused) {
    AudioRig r;
    EXPECT_FALSE(r.audio->has("nope"));
    EXPECT_THROW(r.audio->play("nope", {}, r.scope), std::invalid_argument);
    EXPECT_THROW(r.audio->durationMs("nope"), std::invalid_argument);
    std::ofstream(r.dir.path() / "broken.wav") << "RIFF....WAVEjunk";
    EXPECT_THROW(r.audio->loadLibrary(r.dir.path()), std::runtime_error);
}

TEST(AudioChannel, EndsAfterItsRealLengthWhateverTheVolumeAndReportsOnce) {
    struct Case {
        const char* what;
        PlayOptions opts;
        double endMs;
    } cases[] = {
        {"plain", {1, 0, 0, 0}, 250},
        {"silent", {0, 0, 0, 0}, 250},
        {"panned, quiet", {0.1, -1, 0, 0}, 250},
        {"two repeats", {1, 0, 2, 0}, 750},
        {"starts part-way", {1, 0, 0, 100}, 150},
        {"starts part-way and repeats", {1, 0, 1, 100}, 400},
        {"starts past the end", {1, 0, 0, 999}, 0},
        {"negative repeats are none", {1, 0, -3, 0}, 250},
    };
    for (auto& c : cases) {
        AudioRig r;
        std::int64_t wantTick = r.clock.ticksFor(static_cast<std::int64_t>(c.endMs));
        if (wantTick == 0) wantTick = 1;  // ends are noticed on a tick
        std::vector<std::int64_t> ends;
        auto ch = r.audio->play("beep", c.opts, r.scope);
        ch.onEnd([&] { ends.push_back(r.clock.ticks()); });
        EXPECT_EQ(ch.name(), "beep");
        for (int i = 0; i < 100; ++i) {
            r.tick();
            if (r.clock.ticks() < wantTick) {
                EXPECT_TRUE(ch.playing()) << c.what << " at tick " << r.clock.ticks();
            }
        }
        EXPECT_EQ(ends, (std::vector<std::int64_t>{wantTick})) << c.what;
        EXPECT_FALSE(ch.playing()) << c.what;
        EXPECT_EQ(r.audio->playingCount(), 0) << c.what;
    }
}

TEST(AudioChannel, PositionRunsWithinEachPass) {
    AudioRig r;
    auto ch = r.audio->play("beep", {1, 0, 1, 100}, r.scope);
    struct Case {
        int tick;
        double pos;
    } cases[] = {{0, 100}, {5, 190}, {8, 245}, {9, 13}, {20, 213}};
    int at = 0;
    for (auto& c : cases) {
        r.tick(c.tick - at);
        at = c.tick;
        EXPECT_DOUBLE_EQ(ch.positionMs(), c.pos) << "tick " << c.tick;
    }
}

TEST(AudioChannel, StoppedOrOwnerlessChannelsNeverReportTheirEnd) {
    AudioRig r;
    auto owner = std::make_unique<Scope>();
    int ends = 0;
    auto stopped = r.audio->play("beep", {}, r.scope);
    auto orphan = r.audio->play("beep", {}, *owner);
    auto kept = r.audio->play("long", {}, r.scope);
    for (auto* ch : {&stopped, &orphan, &kept}) ch->onEnd([&] { ++ends; });
    r.tick(3);
    EXPECT_EQ(r.audio->playingCount(), 3);
    stopped.stop();
    stopped.stop();  // stopping what is stopped changes nothing
    owner.reset();
    EXPECT_FALSE(stopped.playing());
    EXPECT_FALSE(orphan.playing());
    EXPECT_TRUE(kept.playing());
    r.tick(30);  // past the beeps' end
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(r.audio->playingCount(), 1);
    r.tick(30);
    EXPECT_EQ(ends, 1);
    Audio::Channel none;
    none.stop();
    EXPECT_FALSE(none.playing());
}

TEST(AudioChannel, AnEndNoticeMayStartTheNextSound) {
    AudioRig r;
    std::vector<std::int64_t> ends;
    Audio::Channel second;
    auto first = r.audio->play("beep", {}, r.scope);
    first.onEnd([&] {
        ends.push_back(r.clock.ticks());
        second = r.audio->play("beep", {}, r.scope);
        second.onEnd([&] { ends.push_back(r.clock.ticks()); });
    });
    r.tick(100);
    // The second starts at tick 14 (254 ms) and ends once 250 ms more have passed.
    EXPECT_EQ(ends, (std::vector<std::int64_t>{14, 28}));
}

// With a device, a sound that starts part-way and repeats must still play every later
// pass whole, as the logical channel counts it (100 ms + 1000 ms here).
TEST(AudioDevice, RepeatsAfterAPartWayStartPlayWholePasses) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioRig r(true);
    if (!r.audio->deviceOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
    auto whole = r.audio->play("long", {}, r.scope);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    if (Mix_Playing(-1) != 1) GTEST_SKIP() << "the device does not play in real time";
    whole.stop();
    ASSERT_EQ(Mix_Playing(-1), 0);

    auto ch = r.audio->play("long", {1, 0, 1, 900}, r.scope);
    // The loop's ticks chain the whole passes after the tail: run them in real time.
    for (int i = 0; i < 33; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(18));
        r.tick(1);
    }
    EXPECT_EQ(Mix_Playing(-1), 1) << "the device stopped long before the channel's end at 1100 ms";
    ch.stop();
}

// A page reads sounds' samples in idle slices: a sound played before that waits for them,
// keeps its timing meanwhile, is read first and then plays from where it is by then; one
// whose end came meanwhile never plays late.
TEST(AudioDevice, APlayBeforeItsSamplesAreReadStartsWhereItWouldBeOnceTheyAre) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioRig r(true);
    if (!r.audio->deviceOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
    r.audio->setDecodeWhenIdle(true);
    auto gone = r.audio->play("beep", {}, r.scope);
    auto ch = r.audio->play("long", {}, r.scope);
    EXPECT_EQ(Mix_Playing(-1), 0) << "nothing read yet";
    r.tick(22);  // 400 ms: the beep is over, the long one 400 ms in
    EXPECT_FALSE(gone.playing());
    ASSERT_TRUE(ch.playing());
    double at = ch.positionMs();
    EXPECT_GT(r.audio->preloadNext(), 0u);
    EXPECT_EQ(Mix_Playing(-1), 1) << "the waiting sound is read first and plays at once";
    EXPECT_DOUBLE_EQ(ch.positionMs(), at);
    EXPECT_GT(r.audio->preloadNext(), 0u);
    EXPECT_EQ(Mix_Playing(-1), 1) << "the beep, read after its end, does not play late";
    EXPECT_EQ(r.audio->preloadNext(), 0u);
    int endTick = 0;
    ch.onEnd([&] { endTick = int(r.clock.ticks()); });
    r.tick(40);
    EXPECT_EQ(endTick, 55) << "it ends when it would have, read at once";
}

}  // namespace
