// The binary's autoplay: whole visits through input alone, in simulated time.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>

#include "harness.h"

namespace curavel::testing {
namespace {

std::pair<int, std::string> run(const std::string& args) {
    std::string cmd = std::string(CURAVEL_BINARY) + " " + args + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p.get())) out += buf.data();
    int status = pclose(p.release());
    return {WEXITSTATUS(status), out};
}

TEST(Autoplay, PlaysCustomersThroughTheBonesLevelAndSummarises) {
    TempDir dir;
    auto [status, out] = run("--headless --seed 9 --autoplay 3 --record '" + dir.path().string() + "'");
    ASSERT_EQ(status, 0) << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        out, m, std::regex(R"(autoplay: customers=3 coins=(\d+) xp=(\d+) level=(\d+) seconds=([\d.]+))")))
        << out;
    EXPECT_GT(std::stoi(m[1]), 920) << "three customers paid";
    EXPECT_GE(std::stoi(m[2]), 6);
    // The same seed plays the same game.
    TempDir again;
    auto second = run("--headless --seed 9 --autoplay 3 --record '" + again.path().string() + "'");
    EXPECT_EQ(second.second, out);
}

}  // namespace
}  // namespace curavel::testing
