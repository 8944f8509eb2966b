/*
 * Carries each block's leftover fraction of a cent forward, so that alternating whole cents
 * average to the bend asked for.
 */
#include "audio/CentDither.h"

#include <cmath>

double CentDither::Next(double bendCents) {
    const double fraction = bendCents - std::floor(bendCents);
    carried_ += fraction;
    const double up = carried_ >= 0.5 ? 1.0 : 0.0;
    carried_ -= up;
    return up - fraction + 0.5;
}
