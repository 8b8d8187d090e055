// The numbering that follows the bar detailing: bar marks, the beams' rebar-table rows, the
// sections of the detail drawings with their drawing numbers, and a list search. Every argument
// by reference; entries, kinds and marks count from 1.
#pragma once

#include <cstdint>

// Marks the pieces of BAR entries first to last, kinds 1 to nkinds: a piece with a diameter and
// a count starts a mark (the next after count), and every unmarked piece with a diameter and the
// same diameter, shape, length and end parts joins it, adding its count. count is raised by the
// new marks. When they would not fit in SHEETBAR's 150 rows a message names how many are needed
// and nothing is marked.
void GANGJINGUIB(const int& first, const int& last, const int& nkinds, int& count);
// Fills the rebar-table rows of every sheet beam: each mark of its entries (end entry included)
// once with its counts summed, in ascending mark order. When the rows would not fit in 600, a
// message names how many are needed and every table is left empty.
void LLGJBIAO();
// Adds count to the mark's pair among the n pairs after row start, or appends the pair and
// raises n; a pair that would go past the 600 rows is not written.
void PARTTABLE(const int& mark, const int& count, const int& start, int& n);
// Finds the sections of every span entry (support and mid-span cut; the end entry, given the
// span's top, corner, stirrup and transverse pieces, its support cut) and fills SECTAB, NSECT
// and SPANCODE. More than 50 distinct sections: a message names how many and nothing is written.
void NEWPOMGUIB();
// The section of entry k (kind 8 the support cut, 5 the mid-span cut) as a row of SECTAB,
// appended when new (nsect raised); 0 for an overhang entry, or when SECTAB is full.
void LPOMGUIB(const int& k, const int& kind, int& nsect, int& sect);
// Gives sections 1 to nsect their drawing numbers SECNUM, following nnum: sections with the same
// type and the same counts and diameters of their bars share one.
void GUIBPM(int& nnum, const int& nsect);
// pos = the first i in 1 to n with list(i) = value; unchanged when there is none.
void NUMBE(const int& n, const int& value, int& pos, const std::int16_t* list);
