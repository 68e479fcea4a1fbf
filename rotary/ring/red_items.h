#pragma once

#include "rotary/characters/characters.h"

// The characters of a text that the red light stops at.
Characters RedLightCharacters(const CFonts& text);

// How many stops the red light has among these shapes.
int CountRedLightItems(const Shapes& shapes);
