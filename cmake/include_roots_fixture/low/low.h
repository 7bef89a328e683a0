/*
 * Declares Low(), the base value that High() adds one to.
 */
#pragma once
int Low();
