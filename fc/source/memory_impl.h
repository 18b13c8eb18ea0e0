// The owner of the working memory some calculations take: a block from
// calloc, released with free whichever way the call returns. Internal:
// nothing here is exported.
#ifndef FINCALC_MEMORY_IMPL_H
#define FINCALC_MEMORY_IMPL_H

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace fc {

struct FreeBlock {
    void operator()(void *block) const { std::free(block); }
};

template <class T>
using WorkArray = std::unique_ptr<T[], FreeBlock>;

// A zero-filled array of `n` elements, or null when it cannot be had.
template <class T>
WorkArray<T> zeroed_array(std::size_t n) {
    return WorkArray<T>(static_cast<T *>(std::calloc(n, sizeof(T))));
}

}  // namespace fc

#endif
