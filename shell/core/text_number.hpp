#pragma once
// Numbers read from the game's text files, independent of the process locale: the shell uses
// the platform's text rules under their plain names.

#include "platform/reflect/text_convert.hpp"

using platform::textToDouble;
using platform::textToInt;
