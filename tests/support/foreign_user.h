#pragma once
// Runs of the game as another user, to meet a file it may not write or read. Only root can
// start them; the game and its record must then lie where that user can reach them, which
// the checkout (a private home, a temp folder of mode 700) need not be.
#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace curavel::testing {

constexpr uid_t kNobody = 65534;

// A temp folder every user can enter (the test's own, else /tmp or /var/tmp); nullopt if none.
std::optional<std::filesystem::path> sharedTempFolder();

// Copies the game binary and its assets into `dir`, readable by everyone; returns the binary.
std::filesystem::path copyGameInto(const std::filesystem::path& dir);

}  // namespace curavel::testing
