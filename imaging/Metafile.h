#pragma once
// Windows metafiles (.wmf, with or without the placeable header) and enhanced metafiles (.emf),
// played onto a picture: lines, curves, shapes, text and bitmaps in the pens, brushes and fonts
// their records make. Records the player does not know (clipping, palettes, paths) are passed
// over, so a picture that uses them shows what the known records draw.
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace qm {

// Whether `bytes` begin as a metafile of either kind.
bool IsMetafile(const QByteArray& bytes);

// The metafile's picture at its own size (its frame at 96 dots per inch), transparent where
// nothing is drawn; a null image when the bytes are not a metafile, are damaged before the first
// record, or give a size outside `largest` or one whose pixels take more memory than the
// toolkit's picture readers allow (QImageReader::allocationLimit()).
QImage PlayMetafile(const QByteArray& bytes, QSize largest);

} // namespace qm
