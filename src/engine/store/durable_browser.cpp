/*
 * Passes word of a finished record commit to `curavel_sync_record`.
 */
#include <emscripten/emscripten.h>

#include "engine/store/durable.h"

extern "C" void curavel_sync_record();

namespace engine {

void recordCommitted() { curavel_sync_record(); }

}  // namespace engine
