/*
 * Plays named sounds through SDL_mixer but keeps their timing on the engine's clock, so sounds
 * still end and run their callbacks with no device open. loadLibrary reads only lengths and sizes;
 * samples are decoded when a sound is played, or later by preloadNext if decoding is deferred.
 * play makes a state shared by channels_ and the returned handle, and update ends it, runs its
 * callback and drops it. mixOwner_ holds the id of the state that last took each mixer channel, so
 * a state whose channel was reused leaves the newer sound alone.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "engine/core/guarded.h"
#include "engine/time/clock.h"

namespace engine {

// Walks the RIFF chunks up to the data chunk and divides its size by the byte rate: 176400 bytes
// at 88200 per second last 2000 ms. The fmt chunk has to come first, as it holds the rate.
double wavDurationMs(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        throw std::runtime_error(file.string() + ": not a WAV file");
    std::uint32_t byteRate = 0;
    for (;;) {
        char id[4];
        std::uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4))
            throw std::runtime_error(file.string() + ": no data chunk");
        if (std::memcmp(id, "fmt ", 4) == 0) {
            std::vector<char> fmt(size);
            in.read(fmt.data(), size);
            if (size < 16) throw std::runtime_error(file.string() + ": short fmt chunk");
            // The byte rate follows the format tag (2 bytes), the channel count (2) and the sample
            // rate (4).
            std::memcpy(&byteRate, fmt.data() + 8, 4);
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!byteRate) throw std::runtime_error(file.string() + ": data before fmt");
            return 1000.0 * size / byteRate;
        } else {
            // RIFF pads chunks to an even length, so a chunk of 5 bytes takes up 6.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
}

Audio::ChannelState::~ChannelState() {
    // Frees only the chunk's header: Mix_QuickLoad_RAW made it point into the samples of the whole
    // sound.
    if (partial) Mix_FreeChunk(partial);
}

Audio::Audio(const Clock& clock, bool useDevice) : clock_(clock) {
    if (!useDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::cerr << "curavel: no sound device (" << SDL_GetError() << "); playing silently\n";
        return;
    }
    device_ = true;
    // One entry per mixer channel; 0 means that no state holds it.
    mixOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(32)), 0);
}

Audio::~Audio() {
    // Playback stops before the chunks it reads are freed, and the device closes last.
    for (auto& c : channels_) halt(*c);
    channels_.clear();
    for (auto& [n, s] : sounds_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    if (device_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
}

// Takes the length from the last page without decoding: 96000 samples at a rate of 48000 last 2000
// ms.
double oggDurationMs(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    // In one read: byte by byte, the page's file system made listing the sounds slow.
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(file, ec)), '\0');
    // A failed read leaves the buffer empty, so the header test below rejects the file.
    if (ec || !in.read(bytes.data(), std::streamsize(bytes.size()))) bytes.clear();
    // The identification header: "\x01vorbis", version (4), channels (1), rate (4).
    auto id = bytes.find("\x01vorbis");
    if (bytes.compare(0, 4, "OggS") != 0 || id == std::string::npos || id + 16 > bytes.size())
        throw std::runtime_error(file.string() + ": not an Ogg Vorbis file");
    std::uint32_t rate = 0;
    std::memcpy(&rate, bytes.data() + id + 12, 4);
    auto last = bytes.rfind("OggS");
    std::int64_t samples = 0;
    // The granule position, 6 bytes into a page header, counts the samples up to the end of that
    // page.
    if (last + 14 <= bytes.size()) std::memcpy(&samples, bytes.data() + last + 6, 8);
    if (!rate || samples <= 0) throw std::runtime_error(file.string() + ": no length in its last page");
    return 1000.0 * double(samples) / rate;
}

int Audio::loadLibrary(const std::filesystem::path& dir) {
    int n = 0;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const auto ext = e.path().extension();
        if (ext != ".wav" && ext != ".ogg") continue;
        Sound s;
        s.durationMs = ext == ".wav" ? wavDurationMs(e.path()) : oggDurationMs(e.path());
        s.file = e.path();
        s.fileBytes = static_cast<std::size_t>(e.file_size());
        auto name = e.path().stem().string();
        // Loading a name again replaces its entry, so the old samples are freed here or they would
        // leak. The same happens when a .wav and an .ogg share a stem: the one listed later wins,
        // though both are counted.
        if (auto it = sounds_.find(name); it != sounds_.end() && it->second.chunk)
            Mix_FreeChunk(it->second.chunk);
        sounds_[name] = s;
        ++n;
    }
    // ec is set only when opening the directory fails, and then the loop above has made no passes.
    if (ec) throw std::runtime_error(dir.string() + ": " + ec.message());
    return n;
}

// Decodes on first need and keeps the chunk. Mix_LoadWAV converts it to the device's format, which
// is why startOnDevice works out byte offsets from Mix_QuerySpec and not from the file.
Mix_Chunk* Audio::samples(Sound& s) {
    if (!device_ || s.chunk) return s.chunk;
    s.chunk = Mix_LoadWAV(s.file.string().c_str());
    if (!s.chunk) throw std::runtime_error(s.file.string() + ": " + Mix_GetError());
    return s.chunk;
}

// Decodes at most one sound a call, so that the work can be spread out, and starts the channels
// waiting for it. The result is the size of its file, at least 1 so that 0 can only mean that
// nothing is left to read.
std::size_t Audio::preloadNext() {
    if (!device_) return 0;
    auto read = [this](const std::string& name, Sound& s) {
        startWaiting(name, samples(s));
        return std::max<std::size_t>(1, s.fileBytes);
    };
    // One already asked for goes first.
    for (auto& c : channels_)
        if (c->waiting)
            if (auto& s = sounds_.at(c->name); !s.chunk) return read(c->name, s);
    for (auto& [name, s] : sounds_)
        if (!s.chunk) return read(name, s);
    return 0;
}

std::size_t Audio::unreadBytes() const {
    std::size_t n = 0;
    if (device_)
        for (auto& [name, s] : sounds_)
            if (!s.chunk) n += s.fileBytes;
    return n;
}

// Holds only the mixer. startedMs and endMs still follow clock_; shift() is what moves them.
void Audio::setPaused(bool on) {
    if (on == paused_) return;
    paused_ = on;
    if (!device_) return;
    on ? Mix_Pause(-1) : Mix_Resume(-1);
}

void Audio::shift(std::int64_t ms) {
    // Both ends move together: a sound running from 1000 to 3000 shifted by 500 runs from 1500 to
    // 3500, and its position moves back by as much.
    for (auto& c : channels_) {
        c->startedMs += ms;
        c->endMs += double(ms);
    }
}

std::optional<std::int64_t> Audio::nextDueMs() const {
    std::optional<std::int64_t> due;
    for (auto& c : channels_) {
        if (!c->active) continue;
        // The next event is the end of the first pass until update has dealt with it, then the end
        // of the sound.
        double at = c->tailDone ? c->endMs : double(c->startedMs) + c->durationMs - c->opts.startMs;
        // Rounded up because update compares whole milliseconds: an end at 1200.4 is not reached
        // at 1200, so waking then would do nothing.
        auto ms = static_cast<std::int64_t>(std::ceil(at));
        due = std::min(due.value_or(ms), ms);
    }
    return due;
}

double Audio::durationMs(const std::string& name) const {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) throw std::invalid_argument("no sound named '" + name + "'");
    return it->second.durationMs;
}

Audio::Channel Audio::play(const std::string& name, PlayOptions opts, const Scope& owner) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) throw std::invalid_argument("no sound named '" + name + "'");
    auto s = std::make_shared<ChannelState>();
    s->audio = this;
    s->name = name;
    s->durationMs = it->second.durationMs;
    opts.startMs = std::clamp(opts.startMs, 0.0, s->durationMs);
    opts.repeats = std::max(0, opts.repeats);
    s->opts = opts;
    s->startedMs = clock_.nowMs();
    // The rest of the first pass, then the whole repeats: a 2000 ms sound started at 10000 from
    // 500 with 2 repeats ends at 10000 + 1500 + 4000 = 15500.
    s->endMs = double(s->startedMs) + (s->durationMs - opts.startMs) + opts.repeats * s->durationMs;
    s->owner = owner.token();
    s->id = nextId_++;
    if (device_) {
        auto& sound = it->second;
        if (sound.chunk || !decodeWhenIdle_)
            startOnDevice(*s, samples(sound));
        else
            s->waiting = true;
    }
    // The list shares the state, so dropping the returned handle does not stop the sound.
    channels_.push_back(s);
    return Channel(s);
}

void Audio::startOnDevice(ChannelState& s, Mix_Chunk* chunk) {
    const PlayOptions& opts = s.opts;
    if (opts.startMs > 0) {
        int freq = 0, chans = 0;
        Uint16 fmt = 0;
        Mix_QuerySpec(&freq, &fmt, &chans);
        Uint32 frame = static_cast<Uint32>(chans * (SDL_AUDIO_BITSIZE(fmt) / 8));
        // Cut to whole frames before scaling to bytes, or the channels would be misaligned. At
        // 44100 Hz with 4-byte frames, 500 ms is 22050 frames, or 88200 bytes.
        Uint32 offset = static_cast<Uint32>(opts.startMs / 1000.0 * freq) * frame;
        if (offset < chunk->alen) {
            s.partial = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
            // The tail plays once; whole passes follow it (see update).
            s.whole = chunk;
            s.tailDone = opts.repeats == 0;
            chunk = s.partial;
        }
    }
    // The mixer can only loop the chunk it was given, and looping the tail would repeat just the
    // tail. So a partial plays once and update starts the repeats.
    int loops = s.partial ? 0 : opts.repeats;
    // Gives -1 when every mixer channel is busy: the sound is then not heard, but its state still
    // runs to its end and calls back.
    int ch = chunk ? Mix_PlayChannel(-1, chunk, loops) : -1;
    if (ch >= 0 && static_cast<std::size_t>(ch) < mixOwner_.size()) {
        s.mixChannel = ch;
        mixOwner_[static_cast<std::size_t>(ch)] = s.id;
        // Pan -1 gives right 0 and left 255, 0 gives 128 and 127, and 1 gives 255 and 0.
        Uint8 right = static_cast<Uint8>(std::lround(127.5 * (1 + std::clamp(opts.pan, -1.0, 1.0))));
        Mix_SetPanning(ch, static_cast<Uint8>(255 - right), right);
        applyVolume(s);
        // Mix_Pause(-1) in setPaused reached only the channels playing at that time, so a sound
        // started during a pause is held here.
        if (paused_) Mix_Pause(ch);
    }
}

// Sounds played before their samples were read start now, where they would be by now.
void Audio::startWaiting(const std::string& name, Mix_Chunk* chunk) {
    double now = double(clock_.nowMs());
    for (auto& c : channels_) {
        if (!c->waiting || c->name != name) continue;
        c->waiting = false;
        // Skips sounds that were stopped, lost their owner or would be over by now; the length
        // test also guards the division below.
        if (!c->active || !alive(c->owner) || c->durationMs <= 0 || now >= c->endMs) continue;
        // With the sound started at 10000 from 500, 2000 ms long with 2 repeats, and its samples
        // in at 12000: at is 2500, so one pass is over and it starts from 500 with 1 repeat left.
        // endMs stays at 15500, which still fits.
        double at = c->opts.startMs + (now - double(c->startedMs));
        int passes = static_cast<int>(at / c->durationMs);
        c->startedMs = static_cast<std::int64_t>(now);
        c->opts.startMs = at - passes * c->durationMs;
        c->opts.repeats = std::max(0, c->opts.repeats - passes);
        startOnDevice(*c, chunk);
    }
}

void Audio::applyVolume(ChannelState& s) {
    // The owner check keeps an old state from changing the volume of the sound that now has its
    // channel.
    if (s.mixChannel >= 0 && mixOwner_[static_cast<std::size_t>(s.mixChannel)] == s.id)
        Mix_Volume(s.mixChannel, static_cast<int>(std::lround(std::clamp(s.opts.volume * master_, 0.0, 1.0) *
                                                              MIX_MAX_VOLUME)));
}

// Ends a sound without running its onEnd, which only update does. The state stays in channels_,
// inactive, until the next update removes it.
void Audio::halt(ChannelState& s) {
    s.active = false;
    if (s.mixChannel >= 0 && mixOwner_[static_cast<std::size_t>(s.mixChannel)] == s.id) {
        Mix_HaltChannel(s.mixChannel);
        mixOwner_[static_cast<std::size_t>(s.mixChannel)] = 0;
    }
    s.mixChannel = -1;
}

void Audio::setMasterVolume(double v) {
    master_ = std::clamp(v, 0.0, 1.0);
    for (auto& c : channels_) applyVolume(*c);
}

void Audio::update() {
    double now = double(clock_.nowMs());
    // A callback may play another sound and so grow channels_, which would break a loop over it.
    // The copy also keeps each state alive, and sounds added meanwhile wait for the next update.
    auto snapshot = channels_;
    for (auto& c : snapshot) {
        if (!c->active) continue;
        if (!alive(c->owner)) {
            halt(*c);
            continue;
        }
        if (!c->tailDone && now >= double(c->startedMs) + c->durationMs - c->opts.startMs) {
            c->tailDone = true;
            // The tail is over, so the whole chunk follows on the same mixer channel. The last
            // argument counts extra loops, hence the - 1: 2 repeats play it twice.
            if (c->mixChannel >= 0 && mixOwner_[static_cast<std::size_t>(c->mixChannel)] == c->id)
                Mix_PlayChannel(c->mixChannel, c->whole, c->opts.repeats - 1);
        }
        if (now >= c->endMs) {
            halt(*c);
            // Moved out before it runs, so the callback can set a new one; the sound is already
            // halted, so playing() is false inside it.
            if (auto fn = std::move(c->onEnd)) ++endsRun_, guarded("a sound's end", fn);
        }
    }
    std::erase_if(channels_, [](auto& c) { return !c->active; });
}

// Does not look at owners, so a sound whose owner is gone still counts here until update halts it,
// while playing() already says no.
int Audio::playingCount() const {
    return static_cast<int>(
        std::count_if(channels_.begin(), channels_.end(), [](auto& c) { return c->active; }));
}

bool Audio::playing(const std::string& name) const {
    return std::any_of(channels_.begin(), channels_.end(),
                       [&](auto& c) { return c->active && alive(c->owner) && c->name == name; });
}

bool Audio::Channel::playing() const { return s_ && s_->active && alive(s_->owner); }

double Audio::Channel::positionMs() const {
    if (!s_) return 0;
    double elapsed = double(s_->audio->clock_.nowMs() - s_->startedMs);
    double first = s_->durationMs - s_->opts.startMs;
    // For a 2000 ms sound started from 500, 1000 ms in gives 1500; 1700 ms in is 200 past the
    // first pass and gives 200.
    if (elapsed < first) return s_->opts.startMs + elapsed;
    if (s_->durationMs <= 0) return 0;
    return std::fmod(elapsed - first, s_->durationMs);
}

const std::string& Audio::Channel::name() const {
    // Static, so that the reference returned for an empty handle stays valid.
    static const std::string none;
    return s_ ? s_->name : none;
}

void Audio::Channel::stop() {
    if (s_ && s_->active) s_->audio->halt(*s_);
}

void Audio::Channel::onEnd(std::function<void()> fn) {
    // Replaces the callback set before; on an empty handle it does nothing.
    if (s_) s_->onEnd = std::move(fn);
}

}  // namespace engine
