/*
 * Returns the constant 1; defining UPWARD also includes high/high.h here.
 */
#include "low/low.h"
#ifdef UPWARD
#include "high/high.h"
#endif

int Low() { return 1; }
