#pragma once

#include "host/draw/shape.h"

// Judged by the ending: HPGL (.plt, .hpgl, .hpg, .hgl), .svg, .dxf, Gerber (.gbr, .ger, .gbx, .gerber, .pho,
// and .gtl and its kin) or PostScript-style .ai.
bool IsVectorFileName(const CString& path);

// Loads a vector file as one shape, at its true size in millimetres. 0, with `out` left alone, when the file
// is missing, damaged or absurd, or draws nothing.
int LoadVectorFileCore(const CString& path, std::unique_ptr<CBaseShape>* out, int asOneShape);

// The same, and for a sound file that draws with something that cannot be drawn, the language key that says
// what; null for any other failure.
std::unique_ptr<CBaseShape> LoadVectorFile(const CString& path, const wchar_t*& refusal);
