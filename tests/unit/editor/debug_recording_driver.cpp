// The drawing tests' recording driver, built into this test program as well.
#include "unit/gfx/recording_driver.cpp"
