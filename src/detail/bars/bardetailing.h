// The bar detailing of the beams on the detail sheet: the bar pieces of every span entry in the
// detail record BAR, the end entries, and the joining and merging of pieces across spans.
#pragma once

#include <cstdint>

namespace detail {

class SpanBarReader;

// Piece kinds of a detail entry.
inline constexpr int kTopPieces = 1;    // 1..4 the pieces of the top text
inline constexpr int kBottomCorner = 5; // the bottom corner bars through the span
inline constexpr int kStirrups = 9;
inline constexpr int kSideBars = 10;
inline constexpr int kTies = 11;
inline constexpr int kFlangeAcross = 12;
inline constexpr int kFlangeAlong = 13;
// The additional stirrups at a crossing beam, kept beside BAR in the sheet record: marked and
// scheduled like the other pieces, but no part of a section's bars.
inline constexpr int kAdditionalStirrups = 14;
inline constexpr int kMarkedKinds = 14;

// Field k of piece kind j (1 to kMarkedKinds) of detail entry i (all from 1).
std::int32_t& Bar(int i, int j, int k);

// Details the sheet's beams with the texts of the reader: false, with a message and nothing
// written, when the sheet's lists are damaged or need more than the detail record's 150 entries.
bool DetailSheetBeams(const SpanBarReader& reader);

// The passes after the span pass; each reads the sheet's lists and BAR.
void JoinSupportBars();
void MergeCornerBars();
void MergeTopAndSideBars();
// Gives absorbed pieces the mark of the bar that absorbed them (after the marking).
void PropagateMarks();

// The bar marks with the beams' rebar-table rows, and the sections of the detail drawings with
// their drawing numbers and pairs; false, with a message, when a table of the sheet has no room.
bool NumberBarMarks();
bool NumberSections();
// The draw list SECORDER of sections 1 to NSECT and their partners SECPAIR: with pairing, each
// section not yet taken is drawn with the first later one of the same drawing number.
void PairSections(bool pairing);

} // namespace detail

// Details the bars of the beams on the detail sheet from the annotation store's texts.
void BEAMGJ();
