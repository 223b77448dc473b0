#pragma once
// The rules AddTab applies to the line above a newly broken line: whether it may hold a branch
// point, and which block it opens. The line is read with its line end and without leading blanks.
#include <QByteArrayView>
#include <optional>

namespace qm {

// A block opener's closing line; `addsCase` for a select block, whose first line gets "case ".
struct BlockCloser {
    QByteArrayView closer;
    bool addsCase = false;
};

// The line as AddTab reads it: leading blanks removed, its line end kept.
QByteArrayView AddTabLineText(QByteArrayView lineWithEnd);
// Whether the line may have written a branch point: "[", "function" or "sub" anywhere (any case,
// inside words too).
bool MayHoldBranchPoint(QByteArrayView text);
// The closer for the block the line opens, if any. The line's first word is what precedes its
// first blank (the line end included when there is no blank), its last word what follows its last
// blank, less the line end; "if" needs "then" as the last word.
std::optional<BlockCloser> BlockCloserFor(QByteArrayView text);

} // namespace qm
