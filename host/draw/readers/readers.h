#pragma once

#include "host/draw/plotter.h"

#include <string_view>

// Each gives the lines of a whole file in millimetres, Y up, or throws BadGeometry or UnsupportedContent.
PathSet ReadHpgl(std::string_view bytes);
PathSet ReadSvg(std::string_view bytes);
PathSet ReadDxf(std::string_view bytes);
PathSet ReadGerber(std::string_view bytes);
PathSet ReadAi(std::string_view bytes);
