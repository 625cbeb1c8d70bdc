#pragma once
#include <string>

namespace curavel {

// The "2/5" a level shows for drops, pills and the like.
inline std::string counterText(int done, int of) { return std::to_string(done) + "/" + std::to_string(of); }

}  // namespace curavel
