/*
 * Stands in for malloc, calloc and free through the linker's wrapping, passing requests on to the
 * real functions while keeping a balance of live blocks and numbering each attempt, so that one
 * chosen attempt returns null.
 */
#include "blocks.h"

#include <cstddef>

namespace {
long live_blocks = 0;
long allocations = 0;
long failing = -1;

// Failed attempts are numbered too, counting from 0.
bool fails_now() { return allocations++ == failing; }
}  // namespace

namespace blocks {
long live() { return live_blocks; }
long taken() { return allocations; }
void fail_at(long n) { failing = n; }
}  // namespace blocks

extern "C" {
void *__real_malloc(size_t);
void *__real_calloc(size_t, size_t);
void __real_free(void *);
void *__wrap_malloc(size_t size) {
    if (fails_now()) return nullptr;
    void *block = __real_malloc(size);
    live_blocks += block != nullptr;
    return block;
}
void *__wrap_calloc(size_t count, size_t size) {
    if (fails_now()) return nullptr;
    void *block = __real_calloc(count, size);
    live_blocks += block != nullptr;
    return block;
}
void __wrap_free(void *block) {
    live_blocks -= block != nullptr;
    __real_free(block);
}
}
