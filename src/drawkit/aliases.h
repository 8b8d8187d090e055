// The drawing system's configuration files: alias lists ("USERSHP.ALI", "CFG.ALI") loaded into
// the module-wide alias table, the program folder of the suite's sibling module, and deleting
// picked block references.
#pragma once

#include <cstdint>

namespace drawkit {

inline constexpr int kAliasCapacity = 500;
inline constexpr int kAliasNameLength = 9;

// Entry k (1-based) is valid for k up to total; slots above it keep older contents. Names are
// upper-cased and blank-padded.
struct AliasTable {
    std::int32_t total;
    std::int32_t user; // entries taken from the named list
    char first[kAliasCapacity][kAliasNameLength];
    char second[kAliasCapacity][kAliasNameLength];
};

// Folders put in front of a list's name when the name alone does not open. Nothing in the module
// fills them; an empty folder (length 0) is not retried, as it would open the same name again.
inline constexpr int kFallbackFolderLength = 255;
struct AliasFallbackFolders {
    std::int32_t firstInUse;
    std::int32_t firstLength;
    char firstFolder[kFallbackFolderLength];
    std::int32_t secondLength;
    char secondFolder[kFallbackFolderLength];
};

AliasTable& Aliases();
AliasFallbackFolders& AliasFolders();

// The field LOADSYSALI hands to GET_LIB_PATH: room for any folder the host may answer and the
// list's name after it.
inline constexpr int kLibPathField = 1024;

} // namespace drawkit

// Loads "USERSHP.ALI" from the folder GET_LIB_PATH finds (the current folder when none).
void LOADSYSALI();
// Loads the list named by the first `used` characters of name and, when withConfig is nonzero,
// "CFG.ALI" after it; count is the table's total.
void LOADALII(const int& withConfig, const char* name, int nameLen, const int& used, int& count);
// The program folder of module key "VOK_MENU", else "VOK", ending with its separator; n = 0 when
// the host knows neither. Never writes past the field.
void GET_LIB_PATH(char* folder, int folderLen, int& n);
// Deletes the block references the user picks, until Esc.
void DELETE_BLOCK();
