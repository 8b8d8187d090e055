// The axis grid of a structure model from the data file of the suite's sibling program
// ("STRUCT.WY" or "QOLDA1.WY"): bay counts, the labels at both ends of every axis line and which
// ends carry labels, into CDRAWSIZE; and a table of one-byte integers read from 4-byte records.
#pragma once

#include "rt/status.h"

#include <cstddef>
#include <cstdint>

// Odd mode: the file in the project folder, which the host gives; even mode: "QOLDA1.WY" without
// a folder, the project folder emptied. The file is taken whole or not at all: a missing file,
// one that ends early or counts beyond CDRAWSIZE's tables are told in a message box and leave
// CDRAWSIZE as it was.
void READ_WY_DAT(const int& mode);

// Reads the n x m table of one-byte integers (column by column, each column from a new record of
// four values) from the direct-access unit, starting at record rec; rec comes back as the record
// after the last one read. A table of n <= 0 or m <= 0 reads nothing. A table larger than
// tableSize bytes is refused (BAD_VALUE) without reading; a read that fails stops there.
rt::IoStatus READIPARRY(const int& unit, int& rec, const int& n, std::int8_t* table,
                        std::size_t tableSize, const int& m);
