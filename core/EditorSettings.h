#pragma once
// The code editor's shared state: its ten syntax colours and display flags (stored with the
// other options) and the editor hook's state.
#include "platform/Rgb.h"

namespace qm {

class frmDocument;

// Colours are held as red + 256 x green + 65536 x blue.
inline long CommentColor = 0;
inline long BranchColor = 0;
inline long KeywordColor = 0;
inline long QuoteColor = 0;
inline long HighlightColor = 0;
inline long NumberColor = 0;
inline long HandleColor = 0;
inline long CommentBackColor = 0;
inline long TextColor = 0;
inline long TextBackColor = 0;

inline bool AutoIndent = false;
inline bool LineNums = false;
inline bool HighlightOn = false;
inline bool IndentGuidesOn = false;

} // namespace qm
