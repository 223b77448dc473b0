#pragma once
// Reduces the colours of a 24-bit image: to grey, to black and white with error diffusion, or to
// the colours of a palette with or without error diffusion. The pixels are walked column by
// column, each column from the bottom row up, and progress is reported after each column.
#include "imaging/cDIBSection.h"
#include "imaging/cPalette.h"

namespace qm {

class cColourReduceDIB {
public:
    // InitProgress announces the last column's byte offset, 3 x (width - 1); Progress reports
    // each finished column's offset; Complete the milliseconds taken.
    ProgressEvents events;

    // cFrom becomes grey and takes the diffused errors; cTo (of cFrom's size) receives the
    // black-and-white picture, which is copied back into cFrom at the end. Images of different
    // sizes are refused before any pixel changes.
    FileResult<> BlackAndWhite(cDIBSection& cFrom, cDIBSection& cTo);
    // Each pixel of cFrom becomes the nearest colour of cPal in cTo, with the errors passed on in
    // cFrom when bDiffuseError; the result is copied back into cFrom. Images of different sizes
    // and an empty palette are refused before any pixel changes.
    FileResult<> ApplyPalette(cDIBSection& cFrom, cDIBSection& cTo, const cPalette& cPal, bool bDiffuseError);
    void GrayScale(cDIBSection& cTo);

private:
    static int Clamp(int value, int low, int high);
    static FileResult<> CheckSizes(const cDIBSection& cFrom, const cDIBSection& cTo);
};

} // namespace qm
