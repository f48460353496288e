// The catalogue tests' fixtures (pictures and sounds made byte by byte, a temporary program
// folder, clean catalogues), built into the GUI tests as well for the asset panel tests.
#include "unit/catalogues/catalogue_fixtures.cpp"
