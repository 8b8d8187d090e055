// The model file reader: "zqdat.zq" into the shared model records, the component store, the
// section tables and the grid-segment and column-cap stores, with the derived values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace model {

inline constexpr char kModelFileName[] = "zqdat.zq";
// Blocks of the file, in file order; blocks 33 to 39 are the optional tail.
inline constexpr int kModelBlocks = 49;
inline constexpr int kFirstTailBlock = 33;
inline constexpr int kLastTailBlock = 39;

// Units the reader uses when the host answers none: the first of these that is not open.
inline constexpr int kReaderFallbackUnit = 700;
inline constexpr int kReaderFallbackUnits = 100;

// The outcome of a reading: status 0 read (to the end, or as far as the optional tail goes),
// 1 refused; block is the block that was refused (0 for the file as a whole); message the text
// shown on the host's prompt line.
struct ModelReadResult {
    int status = 0;
    int block = 0;
    std::string message;
};

// Reads the model file `path` as RDZQDAT does (derived values included) and reports the outcome
// without showing it. On a refusal every count the reader fills is 0 and the stores it fills
// are empty, so no later step works on half a model.
ModelReadResult ReadModelFile(std::string_view path);

// Why a model read whole is no model to work on (no nodes, or no member of any kind), empty when
// it is one: a file of zeros, what a writer that stopped leaves, reads as such a model and would
// be taken for the user's plan emptied, its beams' saved bars deleted at the leave. The reader
// itself reads it (its blocks are whole); the start-up refuses it with RefuseEmptyModel.
std::string NothingInModel();
// After a model was read: 1 with the model emptied, the reason on the prompt line and the run
// told that it has no model, when NothingInModel names one; else 0.
int RefuseEmptyModel();

// The Chinese name of block b (1 to 49) as the messages give it.
const char* ModelBlockName(int block);

// Empties what the reader fills: the counts of the model records and the stores.
void ClearModel();

} // namespace model

// ---- Entries of the numeric routines (every argument by reference).

// Reads "zqdat.zq" (or the project folder's when it is not in the current folder); status 0
// read, 1 refused (the reason is on the prompt line).
void RDZQDAT(int& status);
// Mode 0 or 1 reads the polygonal strip-footing sections from the open unit at nextRecord;
// mode 2 writes the store's sections there in the same layout; other modes do nothing.
// nextRecord becomes the record after the last one touched.
void RWTJPOLYSECT(const int& mode, const int& unit, int& nextRecord);
// Fills the node-column and segment-wall tables of CCOLWALLINEPOINT.
void COUNTWGWA(const int& columnCount, const std::int16_t* columns, const int& wallCount,
               const int& fullWallCount, const std::int16_t* shapes);
// Does nothing; the numeric routines call it.
void FULL_LAYCTR();
