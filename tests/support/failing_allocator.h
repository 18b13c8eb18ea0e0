/* What a test asks of the counting allocator (failing_allocator.c). A
 * test program linked with it declares these here; one that loads the
 * test-only pack finds them among the pack's symbols. */
#ifndef FINCALC_TESTS_FAILING_ALLOCATOR_H
#define FINCALC_TESTS_FAILING_ALLOCATOR_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define FINCALC_TEST_API __attribute__((visibility("default")))

/* Lets the next `k` allocations through and fails the one after (k = -1:
 * none fails), and clears the record of failures. */
FINCALC_TEST_API void fincalc_test_fail_allocation(long k);
/* Allocations refused since the last call of fincalc_test_fail_allocation. */
FINCALC_TEST_API long fincalc_test_failed_allocations(void);
/* Allocations asked for so far, refused ones among them. */
FINCALC_TEST_API long fincalc_test_allocations(void);
/* Blocks taken and not yet given back. */
FINCALC_TEST_API long fincalc_test_live_blocks(void);

#ifdef __cplusplus
}
#endif

#endif
