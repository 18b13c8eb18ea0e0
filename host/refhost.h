// The reference host's header where programs built outside this tree look
// for it, with host/ on their include path: the side-by-side timing suite
// beside the project is one. The header itself is host/refhost/refhost.h.
#include "refhost/refhost.h"
