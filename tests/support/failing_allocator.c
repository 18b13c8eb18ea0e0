/* The allocator of the code under test: linked with malloc, calloc and free
 * wrapped (-Wl,--wrap=...), every allocation of the objects in that link goes
 * through here, is counted, and can be made to fail. It serves the test-only
 * copy of the pack (the robust and calculation tests reach it through the
 * exported functions below) and the binding tests, which link the library's
 * objects into the test program. The counts are each thread's own, so a
 * test counts its own calls alone. */
#include "failing_allocator.h"

void *__real_malloc(size_t size);
void *__real_calloc(size_t count, size_t size);
void __real_free(void *block);

static __thread long fail_at = -1; /* allocations to let through before one fails */
static __thread long failed = 0;
static __thread long attempts = 0;
static __thread long live = 0;

void fincalc_test_fail_allocation(long k) {
    fail_at = k;
    failed = 0;
}
long fincalc_test_failed_allocations(void) { return failed; }
long fincalc_test_allocations(void) { return attempts; }
long fincalc_test_live_blocks(void) { return live; }

static int refuse(void) {
    ++attempts;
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
