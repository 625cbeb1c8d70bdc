#pragma once
// The promotion server for a test: the sample server's nginx on a free 127.0.0.1 port,
// serving a folder the test fills. Stopped when the object goes, also when the test fails;
// it dies with the test process.
#include <sys/types.h>

#include <filesystem>
#include <string>

#include "engine/platform/runtime.h"

namespace curavel::testing {

class PromoServer {
public:
    // `extraConf`: nginx lines for the server block (slow or broken answers).
    explicit PromoServer(const std::string& extraConf = "");
    ~PromoServer();
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    // "http://127.0.0.1:PORT"
    std::string url() const;
    std::string url(const std::string& path) const { return url() + path; }
    int port() const { return port_; }
    // Writes a file under the served folder.
    void put(const std::string& path, const std::string& bytes);
    // The sample site's files, copied in.
    void putSample();
    // Requests for `path` in the access log so far.
    int requests(const std::string& path) const;

private:
    std::filesystem::path dir_, root_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// Lets real time pass for the requests under way, the game's clock standing, until no more
// than `left` are left (or `maxMs`), then one tick delivers what came.
void settleNetwork(engine::Runtime& rt, int maxMs = 10000, std::size_t left = 0);

// A 127.0.0.1 port nothing listens on.
int freePort();
// A small PNG of w x h in one colour.
std::string pngBytes(int w, int h, unsigned rgba = 0x3d8fe0ff);

}  // namespace curavel::testing
