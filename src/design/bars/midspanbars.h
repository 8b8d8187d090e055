// Mid-span bars and stirrups of the foundation beams, through-bar chains over nodes without a
// column, and the over-reinforcement warnings of the design.
#pragma once

#include <cstdint>

// Designs the mid-span bar set, TOPTHRU and the stirrup diameter of every element.
void BELJ();
// Shows the over-reinforcement warning of kind 1..6: the first of a kind in a design run as a
// message the user answers, later ones on the prompt line; nothing in the start-up mode 13.
void CHAOJIN(const int& kind);
// Stirrup diameter d (mm) for half the required stirrup area A (cm²) in a web B mm wide, with
// the table index held at most imax.
void GUD(const float& A, const int& imax, int& d, const float& B);
// Lets the bars of elements joined over nodes without a column run through: mode 1 the mid-span
// sets of the elements flagged in FL (1-based, one entry per element), another mode the support
// sets.
void LTONGGJ(const int& mode, const int* FL);

namespace design {

// The over-reinforcement warning of kind 1..6 (CHAOJIN), filed under element e as well.
void OverReinforced(int kind, int e);

// Shows a warning of the design whose kind has been shown `shown` times in this design run: the
// first as a message the user answers, later ones on the prompt line; nothing in the start-up
// mode 13. Counts the warning in `shown`.
void Warn(std::int32_t& shown, const char* text, int length);

// The least area (cm²) of the tension bars of a beam face in section J: max(0.2 %, 45 ft / fy %)
// of b·h, with the concrete grade and the main-bar class of the design. Both the mid-span and
// the support bars take at least this much.
float MinimumBarArea(int J);
// The least area (cm²) of the support bars of section J, where the bottom flange of the inverted
// T is in tension: the same ratio of b·h + (bf − b)·hf, hf the flange's mean thickness (b·h
// alone for a beam whose flange is a slab on top).
float SupportMinimumBarArea(int J);
// The required mid-span area of e (cm²): the largest span-face station area, at least the
// minimum of its section, times the mid-span bar factor; warns above the limits.
float RequiredMidSpanArea(int e);
// The required stirrup area of e (cm² per spacing), reduced where bent-up bars of group 2 of its
// mid-span set help; ft the concrete's design tensile strength.
float StirrupArea(int e, float ft);
// Most elements of one through-bar chain; a longer run starts a new chain.
inline constexpr int kMaxChainElements = 40;

} // namespace design
