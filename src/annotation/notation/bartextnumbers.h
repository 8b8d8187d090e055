// Bar texts read into numbers the simple way of the numeric code (longitudinal bar groups,
// stirrup texts), folding bar groups into two diameters, lengths rounded to 5 mm and the
// appending of a bar record. Every argument by reference; texts are fields of 80 characters.
#pragma once

// One bar group such as 4B20 or (2B25) in characters 1..L of text: count n, diameter d and grade
// g (1 for A or no letter, 2 B, 3 C, 4 D; either case). Only the first two numbers count, so
// 4B20+2B18 reads 4 and 20. A group in parentheses loses them and its blanks in place, L becomes
// its new length and d is negative. A count below 1 gives diameter 0, a diameter below 1 count 0.
void GETNUMANDDIA(char* text, int& L, int& n, int& d, int& g, int textLength);

// The bar groups "1+2/3+4" of characters 1..L of text (at most 80 are read): counts in G(1..4),
// diameters in G(5..8), grades in G(9..12); an absent group has 0, 0 and 0, so a text without
// "/" fills groups 1 and 2 only. The text is not changed.
void TRANS_STEEL(const char* text, const int& L, int* G);

// A stirrup text such as A8-100(4), C10-100/200(6), B12-150 or A8-200*4 in characters 1..L of an
// 80-character field: H(1..5) = diameter, first spacing, second spacing (the first when there is
// one), grade, legs (2 unless given in parentheses or after "*"). Character 1 is always read as
// the grade letter. The reading rewrites the field in place and L becomes the length of what it
// leaves; it appends up to 7 characters, so a text longer than 73, like an empty one, reads as
// zeros and stays as it is.
void TRANS_HOOP(char* text, int& L, int* H);

// Folds four bar groups G = (C(1..4), D(1..4)) into n1 bars of d1 (the first group's diameter)
// and n2 bars of d2: groups of d1 join the first; of the others the last present wins, with the
// later groups of its diameter joined to it. Joined groups get count 0 in G.
void MERGESTEEL(int* G, int& n1, int& n2, int& d1, int& d2);

// Rounds a length in mm to 5 mm by its last digit: 0-3 down to the ten, 4-7 to the ten plus 5,
// 8-9 up to the next ten. A negative length is only truncated to a multiple of 10.
void QUZHENG(int& L);

// Appends (v1, ..., v10) as record count + 1 of table (records of ten integers, room for
// capacity records) when v1, v7 and v9 are not 0 and v2 + v3 + v4 + v5 > 0; index = the new
// count. Otherwise, or when the table is full, index = -1 and nothing is stored.
void FILLSTEELDAT0(int& count, int* table, const int& v1, const int& v2, const int& v3,
                   const int& v4, const int& v5, const int& v6, const int& v7, const int& v8,
                   const int& v9, const int& v10, int& index, const int& capacity);
