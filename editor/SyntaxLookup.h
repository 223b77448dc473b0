#pragma once
// Finding the syntax-help entry of a term for the code window's syntax tips.
#include <QString>

namespace qm {

inline const QString DefaultSyntaxTip = QStringLiteral("No syntax help available for that term.");

// The lookup key of a syntax-help entry: its text up to its first blank, blanks trimmed; empty
// when the entry holds no blank.
QString SyntaxKey(const QString& entry);
// The first entry of SyntaxTable (indexes 0 to SyntaxCount) whose key equals `term`, letter case
// ignored; the default tip when none does.
QString SyntaxTip(const QString& term);
// The tip's first line (the syntax line): up to and including the first line feed, or all of it.
QString TipFirstLine(const QString& tip);

} // namespace qm
