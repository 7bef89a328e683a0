/*
 * Declares High() without including low/low.h, so callers don't pull it in.
 */
#pragma once
int High();
