/*
 * Gives one more than Low(), so High() returns 2.
 */
#include "high/high.h"

#include "low/low.h"

int High() { return Low() + 1; }
