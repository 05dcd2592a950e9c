// How the process's allocator treats picture-sized blocks.
#pragma once

namespace lumora::media {

// Pictures of several megabytes are decoded on the decoding thread and freed on the main one. Left
// to itself, glibc's allocator raises its threshold for handing big blocks straight to the system
// to the size of the first one freed, and from then on keeps every picture in its per-thread pools,
// which stay as large as the busiest moment. A fixed threshold gives each picture's memory back
// when it is freed. Called once at start, before any picture is decoded.
void returnPictureMemoryWhenFreed();

}  // namespace lumora::media
