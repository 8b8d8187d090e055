// Editing the bar texts of the annotations on the drawing, one text at a time: the variant on the
// host's selection and the conversion of a drawn text back into the notation. The two commands
// ("EDITFJGJ", "EDITOLDGJ") are entries of annotation/entries.h.
#pragma once

// Edits each text entity selected in the host once, as the commands edit a picked one, and ends
// when the selection is empty. No command calls it.
void EDITYUANWEIBIAOZHU_NEW();

// Characters 1..n of a drawn text back into the notation: the grade-symbol bytes 130..133 become
// "A".."D" and "@" becomes "-", double-byte characters passed over. A text that starts with NUL
// is left as it is.
void TIHUANZF1(char* text, const int& n, int textLen);

namespace annotation {

// The longest bar text the notation reads; a longer edit is refused.
inline constexpr int kMaxBarTextLength = 39;

} // namespace annotation
