#pragma once

namespace engine {

// Called after each commit of the record. In a browser the files live in memory until they
// are copied to the page's storage, so this starts that copy; the desktop has nothing to do.
void recordCommitted();

}  // namespace engine
