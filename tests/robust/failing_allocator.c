/* The allocator of the test-only pack: every allocation of the library goes
 * through here, is counted, and can be made to fail. */
#include <stddef.h>

void *__real_malloc(size_t size);
void *__real_calloc(size_t count, size_t size);
void __real_free(void *block);

static __thread long fail_at = -1; /* allocations to let through before one fails */
static __thread long failed = 0;
static __thread long live = 0;

/* Makes the allocation after the next `k` fail (k = -1: none), and clears
 * the record of failures. */
__attribute__((visibility("default"))) void fincalc_test_fail_allocation(long k) {
    fail_at = k;
    failed = 0;
}
/* Allocations refused since the last arming. */
__attribute__((visibility("default"))) long fincalc_test_failed_allocations(void) { return failed; }
/* Blocks taken and not yet given back, on this thread. */
__attribute__((visibility("default"))) long fincalc_test_live_blocks(void) { return live; }

static int refuse(void) {
    if (fail_at < 0) return 0;
    if (fail_at-- > 0) return 0;
    ++failed;
    return 1;
}

void *__wrap_malloc(size_t size) {
    if (refuse()) return NULL;
    void *block = __real_malloc(size);
    if (block != NULL) ++live;
    return block;
}

void *__wrap_calloc(size_t count, size_t size) {
    if (refuse()) return NULL;
    void *block = __real_calloc(count, size);
    if (block != NULL) ++live;
    return block;
}

void __wrap_free(void *block) {
    if (block != NULL) --live;
    __real_free(block);
}
