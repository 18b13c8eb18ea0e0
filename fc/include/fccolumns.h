/* fincalc column interface: one routine of the host pack applied to whole
 * columns of arguments, one call per row. Every row gives exactly what the
 * routine's host call gives for the same cells: the same conversions, the
 * same calculation, the same result rule and the same host code. No host
 * and no BDMain are needed: the column call stands in for the host's
 * services itself. Compiles as C and as C++.
 *
 * Host dates are serial day numbers counted from 1899-12-30, as in the
 * reference host (2024-01-15 is 45306). Pointers follow the rule of
 * fincalc.h: valid memory of the stated size, NULL only where a comment
 * says so.
 *
 *   example: the payments of two loans of one rate and term
 *     const double comp = 12, term = 360, rate = 0.06, zero = 0;
 *     const double loans[2] = {250000, 100000};
 *     fc_column args[7] = {{&comp, NULL, 1, 0}, {&comp, NULL, 1, 0}, {&term, NULL, 1, 0},
 *                          {&rate, NULL, 1, 0}, {loans, NULL, 2, 0}, {&zero, NULL, 1, 0},
 *                          {&zero, NULL, 1, 0}};
 *     double payments[2];
 *     fc_columns_apply(fc_routine_index("pvpayamount"), args, 7, 2, 0, 2, payments, NULL, NULL);
 *     -> payments 1498.876312881881, 599.5505251527524 */
#ifndef FINCALC_FCCOLUMNS_H
#define FINCALC_FCCOLUMNS_H

#include <stdint.h>

#include "fchost.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The most argument cells a routine reads. */
#define FC_ROUTINE_MAX_ARGS 16

/* One argument column.
 * - A column of numbers: `values` holds one number per row, or a single
 *   number (`length` 1) that every row takes; `offsets` is NULL.
 * - A column of lists, for an array argument: row r's elements are
 *   values[offsets[r]] to values[offsets[r + 1] - 1]; `offsets` holds
 *   length + 1 non-decreasing entries from 0. Lists may differ in length.
 *   A list of length 1 broadcasts like a number when `length` is 1.
 *   `width` is 0 for one-dimensional lists; a width w > 0 makes each list
 *   a two-dimensional array of w columns given row by row (element (i, j)
 *   at i * w + j), and a list whose length is not a multiple of w is an
 *   argument error of its row.
 * - A column that is not a number: `values` and `offsets` are NULL. Its
 *   cell reads as a host's text would, which every routine refuses with
 *   the argument error 12 when it comes to that cell.
 * A row whose list holds more than 65535 elements along an index (which a
 * host array cannot hold) gives the argument error 12 for that row. */
typedef struct fc_column {
    const double *values;
    const int64_t *offsets;
    int64_t length; /* the call's row count, or 1 to broadcast */
    int32_t width;
} fc_column;

/* Array results, row after row: row r's numbers are
 * values[offsets[r]] to values[offsets[r + 1] - 1], a two-dimensional
 * result given row by row. extents[2 r] and extents[2 r + 1] are its two
 * extents (the second 0 for a one-dimensional result); a failed row has
 * no numbers and extents 0, 0. The blocks are malloc'd by the call and
 * released with fc_array_rows_free. */
typedef struct fc_array_rows {
    double *values;
    int64_t *offsets;
    int32_t *extents;
    int64_t rows;
} fc_array_rows;

/* Outcomes of a column call as a whole; per-row outcomes are host codes. */
enum {
    FC_COLUMNS_OK = 0,
    FC_COLUMNS_NO_ROUTINE = -1, /* no routine of that index */
    FC_COLUMNS_ARGUMENTS = -2,  /* not as many columns as the routine reads */
    FC_COLUMNS_LENGTH = -3,     /* a column's length is neither 1 nor the row count */
    FC_COLUMNS_OFFSETS = -4,    /* a column's offsets do not start at 0 or decrease */
    FC_COLUMNS_MEMORY = -5,     /* the array results could not be allocated */
    FC_COLUMNS_ROWS = -6        /* a negative row count or range */
};

/* The index of the routine with host name `name` in the catalogue
 * (ext_funcs), or -1. */
FC_API int fc_routine_index(const char *name);
/* The argument cells the routine at `routine` reads, or -1. */
FC_API int fc_routine_arguments(int routine);

/* Applies the routine at `routine` to rows first to last - 1 of `columns`:
 * exactly as many columns as the routine reads, each of `rows` rows or of
 * one. For each row r, values[r - first] is the number the host call gives,
 * or NaN when it gives an error or an array, and codes[r - first] is 0 or
 * the host code; either may be NULL. `arrays` may be NULL; otherwise it
 * receives the array results of rows first to last - 1, and is left zeroed
 * when the call as a whole fails. The columns are only read, so threads may
 * share them: each thread takes a row range of its own and writes its own
 * outputs. Returns FC_COLUMNS_OK, or one of the negative outcomes above
 * before any row is computed.
 * Why a row failed: the rows run on the calling thread, and each that fails
 * leaves its record for fc_last_failure (fchost.h) as its host call would,
 * the last over the one before. So after a call of one row (last = first +
 * 1) that failed, fc_last_failure on the same thread tells why; after more
 * rows it tells why the last of them that failed did. A call split among
 * threads reads each part's record on the thread that ran it. */
FC_API int fc_columns_apply(int routine, const fc_column *columns, int count, int64_t rows,
                            int64_t first, int64_t last, double *values, int32_t *codes,
                            fc_array_rows *arrays);

/* Releases the blocks of `arrays` and zeroes it; NULL is accepted. */
FC_API void fc_array_rows_free(fc_array_rows *arrays);

#ifdef __cplusplus
}
#endif

#endif
