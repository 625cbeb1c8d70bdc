#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decodes a PNG file a little at a time, so a big picture never holds a tick: each step
// feeds the decoder until a deadline and hands over the rows finished so far. Rows come
// as 32-bit pixels, bytes B, G, R, A (SDL_PIXELFORMAT_BGRA32), straight alpha.
class PngStream {
public:
    // Receives the picture: its size once the header is read, then bands of rows. Called
    // from inside the decoder, so it must not throw.
    struct Sink {
        virtual ~Sink() = default;
        virtual void begin(int width, int height) = 0;
        virtual void rows(int first, int count, const std::uint8_t* pixels, int pitch) = 0;
    };

    // Reads the file; throws naming it when it cannot be read.
    explicit PngStream(std::filesystem::path file);
    ~PngStream();
    PngStream(const PngStream&) = delete;
    PngStream& operator=(const PngStream&) = delete;

    // Decodes until `untilNs` (steady clock) has passed or the picture is complete; returns
    // whether it is complete. Throws naming the file when it is not a readable PNG.
    bool step(std::int64_t untilNs, Sink& sink);
    bool done() const { return done_; }
    std::size_t fileBytes() const { return data_.size(); }
    std::size_t fedBytes() const { return fed_; }
    const std::filesystem::path& file() const { return file_; }

private:
    struct Decoder;
    void flush(Sink& sink);

    std::filesystem::path file_;
    std::vector<std::uint8_t> data_;
    std::size_t fed_ = 0;
    std::unique_ptr<Decoder> dec_;
    bool done_ = false;
};

}  // namespace engine
