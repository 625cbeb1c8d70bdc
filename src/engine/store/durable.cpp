#include "engine/store/durable.h"

namespace engine {

void recordCommitted() {}

}  // namespace engine
