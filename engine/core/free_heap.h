#pragma once

namespace eng {

// Hands the heap's free pages back to the system. A scene change frees a whole scene and the
// parse of the next one's file, megabytes of small blocks spread through the heap; glibc keeps
// those pages resident and returns only the heap's top, so over hours of level changes each new
// peak or shifted layout touches pages that then stay, and the resident size creeps up while
// the memory in use stays flat. Returning them at each change keeps resident memory at what the
// scene uses. Cheap beside a scene load; a no-op where the allocator offers no such call.
void release_free_heap();

}  // namespace eng
