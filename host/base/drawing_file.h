#pragma once

#include "host/base/document.h"

#include <optional>

// The shapes of a drawing (.kvd, .kvdx) or of a vector file. Nothing, with a message that names the file,
// when any of it does not load. UI thread only.
std::optional<ShapeList> LoadDrawing(const CString& path, CString& error);
