/* fincalc host interface: the value cell, the host error codes, the host
 * services table and the layouts of the routine and catalogue tables that
 * the pack hands to its host. Compiles as C and as C++.
 *
 * Pointers follow the rule of fincalc.h: each must point to valid memory of
 * the stated size, NULL is not accepted and nothing checks for it, except an
 * array whose size comes to 0 or less and the pointers said below to be
 * allowed NULL. */
#ifndef FINCALC_FCHOST_H
#define FINCALC_FCHOST_H

#include <stdint.h>

#include "fincalc.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Tags of a value cell. */
enum {
    FC_TAG_NUMBER = 0,
    FC_TAG_TEXT = 1,
    FC_TAG_ERROR = 2,
    FC_TAG_ARRAY = 6
};

/* Error codes a wrapper writes into its result cell (tag FC_TAG_ERROR). */
enum {
    FC_ERR_ARGUMENT = 12,
    FC_ERR_MEMORY = 21,
    FC_ERR_NO_CONVERGENCE = 24,
    FC_ERR_CALCULATION = 47,
    FC_ERR_ARRAY = 4803
};

/* A 24-byte value cell owned by the host. Bytes 0 to 7 carry the value:
 * a double (numbers and host dates), the error code in bytes 0 and 1, or a
 * pointer to a length-prefixed text. An array cell holds the number of
 * dimensions in byte 5 and 16-bit extents at bytes 6, 8 and 10; its other
 * bytes belong to the host. The tag sits at byte 16. */
typedef struct fc_cell {
    union {
        double number;
        uint16_t error;
        unsigned char *text;
        unsigned char bytes[16];
    } v;
    int16_t tag;
    unsigned char host[6];
} fc_cell;

/* A registered wrapper: the result cell, then the first argument cell.
 * `args` points to at least as many cells as the entry's `args` count. */
typedef void (*fc_wrapper)(fc_cell *result, fc_cell *args);

/* Host services. The table is an array of FC_SERVICE_SLOTS pointer-sized
 * slots; the pack calls the five below, each through its own type. A slot
 * may be NULL: the pack takes a missing service as one that refuses. */
typedef void (*fc_service)(void);

enum {
    FC_SLOT_CREATE_ARRAY = 0,
    FC_SLOT_SET_NUMBER = 2,
    FC_SLOT_SET_TEXT = 3,
    FC_SLOT_GET_ELEMENT = 4,
    FC_SLOT_DATE_PARTS = 31,
    FC_SERVICE_SLOTS = 32
};

/* Each returns non-zero on success. An index triple is three unsigned
 * 16-bit element indexes counted from 0. The pack passes no NULL pointer to
 * a service: `extents` and `index` point to three values (reading an element
 * of a one-dimensional array it sets only the first index), `value` to one
 * double, `text` to a length-prefixed text, `element` to a cell for the
 * element delivered. */
typedef int (*fc_create_array_fn)(fc_cell *cell, int dims, const uint16_t *extents);
typedef int (*fc_set_number_fn)(fc_cell *array, const uint16_t *index, const double *value);
typedef int (*fc_set_text_fn)(fc_cell *array, const uint16_t *index, const unsigned char *text);
typedef int (*fc_get_element_fn)(const fc_cell *array, const uint16_t *index, fc_cell *element);
/* Splits a host date into its day of month, month (1 to 12) and year; the
 * pack passes the date and three ints to write. */
typedef void (*fc_date_parts_fn)(const double *date, int *day, int *month, int *year);

/* Routine table returned by BDMain. No pointer in it is NULL; `pack_text`
 * points to the text "NULL", which is not a null pointer. */
typedef struct fc_rout_entry {
    const char *wrapper;            /* exported symbol of the wrapper */
    const unsigned char *host_name; /* length byte, lower-case name, NUL */
    uint8_t type;                   /* always 4 */
    uint8_t args;                   /* argument cells the wrapper reads */
    uint16_t reserved;
} fc_rout_entry;

#define FC_ROUTINE_COUNT 71

typedef struct fc_rout {
    uint16_t count;
    uint16_t reserved;
    const char *pack_text;
    fc_rout_entry entries[FC_ROUTINE_COUNT];
} fc_rout;

/* One catalogue entry; the table ends with an all-zero entry, whose three
 * pointers are NULL. */
typedef struct fc_descriptor {
    const char *category;
    const char *signature;
    const char *description;
    uint32_t kind; /* FC_KIND_NUMBER or FC_KIND_ARRAY */
} fc_descriptor;

enum { FC_KIND_NUMBER = 1, FC_KIND_ARRAY = 9 };

/* Registers the host: stores `services` and `callbacks` in the two globals
 * below and returns the routine table. The services are process-wide: call
 * BDMain once, before any wrapper runs; a later call replaces the table for
 * every caller. After that, any number of threads may call wrappers at
 * once, provided no two calls share a cell and the host's services are
 * themselves safe to use that way. The calculation functions of fincalc.h need no registration and
 * may always run concurrently on separate data. */
/* BDMain's pointers: the table it returns is never NULL. `services` may be
 * NULL: every service then counts as missing (an array argument gives 21, a
 * date argument 12, an array result 4803). `callbacks` may be NULL: it is
 * only stored. `extra` may be NULL: it is not read. Both globals are NULL
 * until the first call. */
FC_API const fc_rout *BDMain(fc_service *services, void *callbacks, void *extra);
FC_API extern const fc_descriptor ext_funcs[FC_ROUTINE_COUNT + 1];
FC_API extern fc_service *quorbix_xffuncs;
FC_API extern void *quorbix_callbacks;

/* Why a call failed. A wrapper that writes a host error code into its
 * result cell also records on the calling thread why, and fc_last_failure
 * hands that record over: which argument failed and how, or for a
 * calculation error the calculation's own status and what it means for that
 * function. The result cell and its code are the same whether or not a host
 * asks; asking costs nothing on a call that succeeds, which records nothing.
 *
 * The record is per thread: read it on the thread that made the call, after
 * the call failed and before the next one. Reading takes it: a second read
 * finds none until another call fails. A column call (fccolumns.h) leaves the
 * record of the last of its rows that failed. */
enum {
    FC_FAILURE_NONE = 0,    /* nothing has failed on this thread since the last read */
    FC_FAILURE_KIND = 1,    /* an argument of the wrong kind (`given`: the tag of its cell) */
    FC_FAILURE_NAN = 2,     /* a NaN where an integer goes: the argument, or an `element` of it */
    FC_FAILURE_DATE = 3,    /* a date that cannot be read: the host has no date service */
    FC_FAILURE_EMPTY = 4,   /* an array with no elements */
    FC_FAILURE_ELEMENT = 5, /* an `element` of an array is of another kind (`given`: its tag) */
    FC_FAILURE_ARRAY =
        6, /* an array that cannot be read otherwise (its shape, an element refused) */
    FC_FAILURE_SHORT = 7,       /* an array shorter than the call needs */
    FC_FAILURE_MEMORY = 8,      /* memory the call needs could not be had */
    FC_FAILURE_CALCULATION = 9, /* the calculation reported `status` */
    FC_FAILURE_RESULT = 10      /* a result that cannot be given: not finite, -1 or below where the
                                 * routine cannot give that (`status`), or an array the host refused */
};

typedef struct fc_failure {
    int code;          /* the host code the call gave: 12, 21, 24, 47 or 4803 (0: none) */
    int kind;          /* FC_FAILURE_... */
    int argument;      /* the argument at fault, counted from 1; 0 when none is. For a
                        * calculation's status, the one argument its meaning names, if one */
    int given;         /* see the kinds above; -1 otherwise */
    int64_t element;   /* the element at fault, counted from 1 in the order the elements are
                        * read (the first index fastest); 0 when none is */
    double status;     /* the calculation's own status or return value, or the result refused */
    char routine[32];  /* the routine's host name ("" when the wrapper is none of the table's) */
    char function[16]; /* the calculation function behind it ("fspvp"), "" when none */
    char argument_name[32]; /* the argument's name in the routine's argument list, or "" */
    char expected[16];      /* what the argument must be: "number", "integer", "date", "number
                             * array", "integer array", "date array", "text array" or "array", or "" */
    char reason[320];       /* the reason in words, without the routine's name or the code, e.g.
                             * "argument 1 (start_date): a date is needed, not a text" */
} fc_failure;

/* Fills `failure` with the record of the last failed call on this thread and
 * returns 1, or with FC_FAILURE_NONE and empty texts and returns 0 when no
 * call has failed since the last read. `failure` must not be NULL. */
FC_API int fc_last_failure(fc_failure *failure);

/* Conversions between host array cells and plain arrays. `cell`,
 * `result` and `s` must not be NULL.
 * The make...array converters return a malloc'd block of arraydim(cell)
 * elements that the caller frees, or NULL when the cell cannot be
 * converted: not an array, no elements, more than three dimensions or more
 * than INT32_MAX elements, no memory, no get-element service, or an element
 * refused or of another kind (for makechararray also a text cell whose
 * `text` is NULL). makechararray turns the host's texts in place into
 * NUL-terminated strings and points to them; only the block is freed.
 * arraydim counts the elements of any cell, whatever its tag.
 * makenumpvalarray reads n values and make2dnumpvalarray d0 * d1, the first
 * index fastest; makestrpvalarray reads n pointers to writable strings and
 * turns each in place into a length-prefixed text (c2pstr) as it stores it.
 * A refusal leaves the error 4803 in `result`.
 * c2pstr and p2cstr convert `s` in place and return it: c2pstr a
 * NUL-terminated string (its length byte holds the length modulo 256),
 * p2cstr a length byte followed by that many characters. */
FC_API double *makedoublearray(fc_cell *cell);
FC_API int *makeintarray(fc_cell *cell);
FC_API int *makelongarray(fc_cell *cell);
FC_API char **makechararray(fc_cell *cell);
FC_API unsigned arraydim(const fc_cell *cell);
FC_API void makenumpvalarray(fc_cell *result, const double *values, int n);
FC_API void make2dnumpvalarray(fc_cell *result, const double *values, int d0, int d1);
FC_API void makestrpvalarray(fc_cell *result, char **strings, int n);
FC_API char *c2pstr(char *s);
FC_API char *p2cstr(char *s);

#ifdef __cplusplus
}
#endif

#endif
