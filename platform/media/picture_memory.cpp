/*
 * Setting M_MMAP_THRESHOLD explicitly also switches off glibc's own adjustment of it.
 */
#include "picture_memory.hpp"

#include <malloc.h>

namespace lumora::media {

void returnPictureMemoryWhenFreed() { mallopt(M_MMAP_THRESHOLD, 256 * 1024); }

}  // namespace lumora::media
