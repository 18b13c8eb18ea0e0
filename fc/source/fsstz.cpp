#include <cmath>

#include "fincalc.h"

// The Z score whose lower-tail probability is `prob`, found by stepping z
// from -3 and halving the step each time the probability is crossed. The
// tolerance is on the probability, so in the far tails the search stops at
// the first z close enough in absolute terms.
int fsstz(double prob, double *zscore) {
    if (!(prob > 0 && prob < 1)) return -1;  // a NaN is refused like 0 and 1

    double z = -3.0, step = 0.5;
    double p = fsstp(z);
    int dir = p < prob ? 1 : -1;
    int status = 0;
    for (int k = 0; std::fabs(prob - p) > 1e-06 && step > 5e-07; ++k) {
        z += step * dir;
        if (z > 10 || z < -10) {
            status = 3;
            break;
        }
        p = fsstp(z);
        if (p < prob && dir == -1) {
            dir = 1;
            step /= 2;
        } else if (p > prob && dir == 1) {
            dir = -1;
            step /= 2;
        }
        if (k > 100) {
            status = 1;
            break;
        }
    }
    *zscore = z;
    return status;
}
