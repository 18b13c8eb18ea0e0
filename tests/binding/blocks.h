// The binding tests are linked with malloc, calloc and free wrapped, so the
// blocks the library's own objects take and give back are counted, and the
// n-th allocation can be made to fail.
#ifndef FINCALC_TESTS_BLOCKS_H
#define FINCALC_TESTS_BLOCKS_H

namespace blocks {

// Blocks taken and not yet given back.
long live();
// Allocations made so far.
long taken();
// Makes the allocation with this number (as counted by taken()) fail; -1
// fails none.
void fail_at(long n);

}  // namespace blocks

#endif
