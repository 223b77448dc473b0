#pragma once
// The code editor's keyword tables: the syntax-help table shown as call tips and in
// the syntax viewer, the completion list, and the colouring list given to every code window as
// keyword set 0. Built in memory by BuildKeywordLists and held for the life of the program.
#include <QString>
#include <QStringList>

namespace qm {

// The name of the custom keywords file, in the data folder or beside the program.
inline const QString kKeywordsFile = QStringLiteral("keywords.txt");
// The largest keywords.txt that is read.
inline constexpr qint64 MaxKeywordsFileSize = 16 << 20;

// The syntax-help entries 0 to 231 in table order, then one empty element (233 in all). An entry
// is its syntax line, then description lines beginning with an apostrophe, separated by "\n".
inline QStringList SyntaxTable;
// The highest index of a usable SyntaxTable entry: 231 after BuildKeywordLists.
inline int SyntaxCount = 0;
// The completion list: 256 mixed-case words, each followed by one blank (1,824 characters).
inline QString AutoCompleteList;
// The colouring list: AutoCompleteList in lower case, then the custom keywords, lower-cased.
inline QString LexerKeywords;

// Builds all four globals from the fixed texts; LexerKeywords loses any custom keywords.
void BuildKeywordLists();
// Moves an old keywords.txt from the program folder into DataFolder (once, when the data folder
// has none), then appends the data folder's keywords.txt, lower-cased and exactly as read, to
// LexerKeywords. A missing or unreadable file leaves LexerKeywords as it is.
void LoadCustomKeywords();

} // namespace qm
