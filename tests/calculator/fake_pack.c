/* A pack that hands its host a broken table: one fault per build, chosen by
 * FAKE_PACK_<fault>. It has the two symbols a host looks for, BDMain and
 * ext_funcs, and nothing behind them. */
#include <stddef.h>

#include "fchost.h"

#if defined(FAKE_PACK_NULL_CATEGORY)
const fc_descriptor ext_funcs[FC_ROUTINE_COUNT + 1] = {{NULL, "fakeRoutine(x)", "A routine with no category", 1}};
#else
const fc_descriptor ext_funcs[FC_ROUTINE_COUNT + 1] = {{NULL, NULL, NULL, 0}};
#endif

#if defined(FAKE_PACK_COUNT_TOO_LARGE)
#define COUNT (FC_ROUTINE_COUNT + 1)
#else
#define COUNT 1
#endif

#if defined(FAKE_PACK_NULL_WRAPPER)
#define WRAPPER NULL
#else
#define WRAPPER "fcfake"
#endif

#if defined(FAKE_PACK_NULL_HOST_NAME)
#define HOST_NAME NULL
#else
#define HOST_NAME (const unsigned char *)"\013fakeroutine"
#endif

static const fc_rout table = {COUNT, 0, "NULL", {{WRAPPER, HOST_NAME, 4, 1, 0}}};

const fc_rout *BDMain(fc_service *services, void *callbacks, void *extra) {
    (void)services;
    (void)callbacks;
    (void)extra;
#if defined(FAKE_PACK_NULL_TABLE)
    (void)table;
    return NULL;
#else
    return &table;
#endif
}
