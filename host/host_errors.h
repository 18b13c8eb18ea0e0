// Names of the host error codes a routine can give, as the hosts print them.
#ifndef FINCALC_HOST_ERRORS_H
#define FINCALC_HOST_ERRORS_H

#include "fchost.h"

namespace fchost {

inline const char *error_name(int code) {
    switch (code) {
    case FC_ERR_ARGUMENT: return "argument error";
    case FC_ERR_MEMORY: return "memory error";
    case FC_ERR_NO_CONVERGENCE: return "no convergence";
    case FC_ERR_CALCULATION: return "calculation error";
    case FC_ERR_ARRAY: return "array error";
    default: return "host error";
    }
}

}  // namespace fchost

#endif
