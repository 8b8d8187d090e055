// Column bar formulas: bar groups such as "4B22" and "2B22+2B20" turned into counts, grades and
// diameters, the per-column side-bar queries and the stirrup texts ("A10@100").
#pragma once

// Texts come as field address and declared length; lists are 1-based (entry i at [i - 1]).
// Grade characters: "A".."D" for grades 1 to 4, or the grade-symbol bytes 130..133.

namespace model {

// Most bar groups a list of the callers holds: the side-bar counts take 20, the others 10.
inline constexpr int kMaxBarGroupsCount = 20;
inline constexpr int kMaxBarGroups = 10;

// Characters from..to (1-based, inclusive) of a formula as a text of its own; (nullptr, 0) when
// the formula is shorter than from.
struct Slice {
    const char* text;
    int len;
};
Slice FormulaPart(const char* formula, int formulaLen, int from, int to);

// Grade 1..4 of a grade character, 0 for any other byte.
int BarGrade(unsigned char c);

// GETNIDCOLSTL with the caller's room: at most `room` groups are written after merging.
void SplitBarGroups(const char* text, int textLen, int room, int& groupCount, int* counts,
                    int* grades, int* diameters);

// The bar formula number of the column standing at node n (CS_KCL_STEL keeps one per column of
// the model's column list, in its order, not per node): 0 where no column stands there or it has
// none, or the number lies outside the formula table.
int FormulaAtNode(int n);

} // namespace model

// One bar group: [count] grade diameter. A text without a grade character, or without a
// diameter after it, gives count 0 (and 0 grade and diameter).
void STLCHTONCD(const char* text, int textLen, int& count, int& grade, int& diameter);
// Bar groups joined by "+", equal groups merged; at most model::kMaxBarGroups are written.
void GETNIDCOLSTL(const char* text, int textLen, int& groupCount, int* counts, int* grades,
                  int* diameters);
// Total number of bars of a text.
int NUMCOLSTLFML(const char* text, int textLen);
// Largest diameter among the groups of a text, 0 for none.
int MAXIDCOLSTLFML(const char* text, int textLen);
// Side k (1 or 2) of formula f of CS_KCL_STEL: count of the first group + 2, its diameter,
// count of the second group, its diameter. A formula number outside the table reads as empty.
void GETCOLGJ(const int& f, const int& k, int* result);
// The same for a formula given as its 32-character text, with the corner bar taken into account.
void GETCOLGJBYCHAR(const char* text, int textLen, int* result, const int& k);
// A stirrup text: grade, diameter, "-" or "@", spacing.
void STLCHTOCDS(const char* text, int textLen, int& grade, int& diameter, int& spacing);
// Length of the text up to its first zero byte (at most textLen); the second value is not read.
void GETTEXTLEN(const char* text, int textLen, const int& unused, int& length);
