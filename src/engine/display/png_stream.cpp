/*
 * Feeds a PNG held in memory to libpng's progressive reader in small chunks and passes the
 * finished rows to a sink. Each step lends its sink to the decoder, feeds chunks until the
 * deadline or the end of the picture, and hands over whatever rows are ready. The libpng callbacks
 * run inside feed, which turns a longjmp on broken data into a false result that step throws as an
 * exception. An interlaced picture reaches the sink in one piece at the end.
 */
#include "engine/display/png_stream.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "engine/time/steady.h"

namespace engine {

namespace {
constexpr std::size_t kChunk = 16 * 1024;  // compressed bytes between looks at the clock
constexpr int kBandRows = 32;              // rows handed over together

}  // namespace

// libpng's progressive reader: its callbacks fill a band of rows (or, for an interlaced
// file, the whole picture, since later passes revisit every row).
struct PngStream::Decoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    Sink* sink = nullptr;
    int width = 0, height = 0, pitch = 0;
    bool interlaced = false, ended = false, begun = false;  // begun: the header is read
    std::vector<std::uint8_t> band;
    int bandFirst = 0, bandRows = 0;
    char error[200] = {};

    static void onError(png_structp p, png_const_charp msg) {
        auto* d = static_cast<Decoder*>(png_get_error_ptr(p));
        // Copies one byte less than fits, so the zero that the array starts with still ends the
        // text.
        std::strncpy(d->error, msg ? msg : "broken PNG", sizeof d->error - 1);
        // Does not return: control resumes at the setjmp in feed, with the message kept in the
        // decoder.
        png_longjmp(p, 1);
    }
    static void onWarning(png_structp, png_const_charp) {}

    static void onInfo(png_structp p, png_infop info) {
        auto* d = static_cast<Decoder*>(png_get_progressive_ptr(p));
        // Together these settings turn each PNG colour type into four 8-bit channels, which is
        // what the pitch of width * 4 relies on.
        png_set_expand(p);  // palette and low-bit grey to 8-bit, transparency to alpha
        png_set_strip_16(p);
        png_set_gray_to_rgb(p);
        png_set_bgr(p);
        // Adds an opaque fourth byte only where the picture has no alpha of its own.
        png_set_filler(p, 0xff, PNG_FILLER_AFTER);
        d->interlaced = png_set_interlace_handling(p) > 1;
        // Has to follow the settings above, so that libpng works out its row layout from them.
        png_read_update_info(p, info);
        d->width = int(png_get_image_width(p, info));
        d->height = int(png_get_image_height(p, info));
        d->pitch = d->width * 4;
        // A plain picture of 100 rows goes out as bands of up to 32; with no deadline in between
        // that makes 32, 32, 32 and a last 4 that flush hands over.
        int rows = d->interlaced ? d->height : std::min(kBandRows, d->height);
        d->band.assign(std::size_t(d->pitch) * std::size_t(rows), 0);
        d->begun = true;
        if (d->sink) d->sink->begin(d->width, d->height);
    }

    static void onRow(png_structp p, png_bytep row, png_uint_32 y, int) {
        auto* d = static_cast<Decoder*>(png_get_progressive_ptr(p));
        // libpng passes a null row when an interlace pass brings nothing new for it.
        if (!row || int(y) >= d->height) return;
        if (d->interlaced) {
            png_progressive_combine_row(p, d->band.data() + std::size_t(d->pitch) * y, row);
            return;
        }
        if (d->bandRows == 0) d->bandFirst = int(y);
        std::memcpy(d->band.data() + std::size_t(d->pitch) * std::size_t(d->bandRows), row, std::size_t(d->pitch));
        ++d->bandRows;
        if (d->bandRows * d->pitch == int(d->band.size())) d->handOver();
    }

    static void onEnd(png_structp p, png_infop) { static_cast<Decoder*>(png_get_progressive_ptr(p))->ended = true; }

    // The band is reused straight afterwards, so a sink has to take the pixels before it returns.
    void handOver() {
        if (bandRows > 0 && sink) sink->rows(bandFirst, bandRows, band.data(), pitch);
        bandRows = 0;
    }

    // Kept free of objects with destructors: libpng leaves by longjmp on a broken file.
    bool feed(const std::uint8_t* bytes, std::size_t n) {
        // Set anew for each chunk, because the jump is valid only while this call is still
        // running.
        if (setjmp(png_jmpbuf(png))) return false;
        png_process_data(png, info, const_cast<png_bytep>(bytes), n);
        return true;
    }
};

PngStream::PngStream(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_, std::ios::binary);
    if (!in) throw std::runtime_error(file_.string() + ": cannot read");
    in.seekg(0, std::ios::end);
    data_.resize(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(data_.data()), static_cast<std::streamsize>(data_.size()));
    if (!in) throw std::runtime_error(file_.string() + ": cannot read");
    dec_ = std::make_unique<Decoder>();
    dec_->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, dec_.get(), &Decoder::onError, &Decoder::onWarning);
    if (dec_->png) dec_->info = png_create_info_struct(dec_->png);
    if (!dec_->png || !dec_->info) throw std::runtime_error(file_.string() + ": no memory for a PNG decoder");
    png_set_progressive_read_fn(dec_->png, dec_.get(), &Decoder::onInfo, &Decoder::onRow, &Decoder::onEnd);
}

PngStream::~PngStream() {
    if (dec_ && dec_->png) png_destroy_read_struct(&dec_->png, dec_->info ? &dec_->info : nullptr, nullptr);
}

bool PngStream::step(std::int64_t untilNs, Sink& sink) {
    if (done_) return true;
    dec_->sink = &sink;
    // At least one chunk is fed even when the deadline has passed, so repeated calls always get
    // further.
    do {
        std::size_t n = std::min(kChunk, data_.size() - fed_);
        if (n == 0) break;
        bool ok = dec_->feed(data_.data() + fed_, n);
        fed_ += n;
        if (!ok) throw std::runtime_error(file_.string() + ": " + dec_->error);
    } while (!dec_->ended && steadyNs() < untilNs);
    if (dec_->ended) {
        // Earlier passes leave gaps in the rows, so the picture is handed over only when all
        // passes are in.
        if (dec_->interlaced) sink.rows(0, dec_->height, dec_->band.data(), dec_->pitch);
        done_ = true;
    } else if (fed_ >= data_.size()) {
        throw std::runtime_error(file_.string() + ": the PNG ends early");
    }
    // Partly filled bands go out too: if a slice stops after 20 rows, rows 0 to 19 are delivered
    // and the next band starts at row 20.
    flush(sink);
    // The sink belongs to the caller and may be gone before the next step.
    dec_->sink = nullptr;
    return done_;
}

void PngStream::flush(Sink& sink) {
    dec_->sink = &sink;
    if (!dec_->interlaced) dec_->handOver();
}

}  // namespace engine
