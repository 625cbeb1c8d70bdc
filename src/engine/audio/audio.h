#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scope.h"

struct Mix_Chunk;

namespace engine {

class Clock;

struct PlayOptions {
    double volume = 1;   // 0..1, times the master volume
    double pan = 0;      // -1 left .. 1 right
    int repeats = 0;     // extra passes after the first
    double startMs = 0;  // where the first pass starts
};

// Sounds by name with their real durations, played on logical channels timed by the loop
// clock: a channel ends after its length whether or not a device plays it, so a sound at
// volume 0, or on a machine without sound, still reports its end on time.
class Audio {
public:
    struct ChannelState;
    class Channel {
    public:
        Channel() = default;
        explicit Channel(std::shared_ptr<ChannelState> s) : s_(std::move(s)) {}
        bool playing() const;
        double positionMs() const;  // within the current pass
        double volume() const { return s_ ? s_->opts.volume : 0; }
        const std::string& name() const;
        void stop();
        // Called once when the channel reaches its end (not when stopped).
        void onEnd(std::function<void()> fn);
        explicit operator bool() const { return s_ != nullptr; }

    private:
        std::shared_ptr<ChannelState> s_;
    };

    Audio(const Clock& clock, bool useDevice);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Finds every .wav of a folder and reads its length; the samples are read on first
    // play or by preloadNext. Returns how many. Throws on an unreadable file.
    int loadLibrary(const std::filesystem::path& dir);
    // Reads the samples of one sound not read yet; returns its file's bytes, 0 when none
    // is left (or there is no device to play them).
    std::size_t preloadNext();
    // Whether a sound played before its samples are read waits for preloadNext to read them
    // (and then plays from where it would be by then) rather than reading them at once.
    void setDecodeWhenIdle(bool on) { decodeWhenIdle_ = on; }
    std::size_t unreadBytes() const;
    bool has(const std::string& name) const { return sounds_.count(name) > 0; }
    double durationMs(const std::string& name) const;
    bool deviceOpen() const { return device_; }

    // Plays a library sound; the owner's end stops it. Unknown names throw.
    Channel play(const std::string& name, PlayOptions opts, const Scope& owner);
    void setMasterVolume(double v);
    double masterVolume() const { return master_; }
    // Holds what the device plays (channels keep their loop-clock timing, which also stands).
    void setPaused(bool on);
    // Every playing sound's timing `ms` later, for the time it spent paused at rest.
    void shift(std::int64_t ms);
    // When the next sound ends (loop ms), or nothing.
    std::optional<std::int64_t> nextDueMs() const;
    // How many sounds have ended with work to do (an `onEnd`) so far.
    std::uint64_t endsRun() const { return endsRun_; }
    // End notices and owner clean-up; once per tick.
    void update();
    int playingCount() const;
    // Whether a sound of that name is playing now, on any channel.
    bool playing(const std::string& name) const;

    struct Sound {
        double durationMs = 0;
        Mix_Chunk* chunk = nullptr;
        std::filesystem::path file;
        std::size_t fileBytes = 0;
    };
    struct ChannelState {
        Audio* audio = nullptr;
        std::string name;
        PlayOptions opts;
        double durationMs = 0;
        std::int64_t startedMs = 0;
        double endMs = 0;
        bool active = true;
        Scope::Token owner;
        std::function<void()> onEnd;
        int mixChannel = -1;
        std::uint64_t id = 0;
        Mix_Chunk* partial = nullptr;  // the tail played when starting mid-sound
        Mix_Chunk* whole = nullptr;    // the full sound for the repeats after that tail
        bool tailDone = true;
        bool waiting = false;  // for its samples to be read
        ~ChannelState();
    };

private:
    std::uint64_t endsRun_ = 0;
    friend class Channel;
    void halt(ChannelState& s);
    void applyVolume(ChannelState& s);
    Mix_Chunk* samples(Sound& s);
    void startOnDevice(ChannelState& s, Mix_Chunk* chunk);
    void startWaiting(const std::string& name, Mix_Chunk* chunk);

    const Clock& clock_;
    bool device_ = false, paused_ = false, decodeWhenIdle_ = false;
    double master_ = 1;
    std::map<std::string, Sound> sounds_;
    std::vector<std::shared_ptr<ChannelState>> channels_;
    std::vector<std::uint64_t> mixOwner_;
    std::uint64_t nextId_ = 1;
};

// The length of a PCM WAV file in ms, read from its header.
double wavDurationMs(const std::filesystem::path& file);
// The length of an Ogg Vorbis file in ms: its last page's sample count at its rate.
double oggDurationMs(const std::filesystem::path& file);

}  // namespace engine
