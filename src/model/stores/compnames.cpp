// Component names from the name tables of the plan-component record, the foundation-beam
// sections, the tie-beam and ring-beam names and the polygonal strip-footing sections.
#include "model/stores/compnames.h"

#include "host/cfg.h"
#include "model/file/records.h"
#include "model/stores/plancmp.h"
#include "model/stores/stripfootingsection.h"
#include "zqmain/records.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kNameLen = 20;

// Writes the significant characters of the source (as the host measures them) into the field,
// ended by a NUL and filled with blanks.
void PutName(const char* source, int sourceLen, char* text, int textLen) {
    if (text == nullptr || textLen <= 0)
        return;
    // A copy, since the source may be the field itself.
    std::string copy;
    int len = 0;
    if (source != nullptr && sourceLen > 0) {
        copy.assign(source, static_cast<std::size_t>(sourceLen));
        len = std::clamp(cfgTrimmedLength(copy.data(), sourceLen), 0, std::min(sourceLen, textLen));
    }
    if (len > 0)
        std::memcpy(text, copy.data(), static_cast<std::size_t>(len));
    if (len < textLen)
        text[len] = '\0';
    for (int k = len + 1; k < textLen; ++k)
        text[k] = ' ';
}

template <std::size_t N>
void TableName(char (&table)[N][kNameLen], int n, char* text, int textLen) {
    if (n < 1 || static_cast<std::size_t>(n) > N) {
        PutName(nullptr, 0, text, textLen);
        return;
    }
    PutName(table[n - 1], kNameLen, text, textLen);
}

} // namespace

void GETTJNAME(const int& n, char* text, int textLen) {
    if (!model::IsPolySectionNumber(n)) {
        TableName(CPLANCMP.stripNames, n, text, textLen);
        return;
    }
    GETTJPOLYNAME(n, text, textLen);
    // The field itself is the source: its name up to the NUL, measured over the field.
    std::string src(text, static_cast<std::size_t>(std::max(textLen, 0)));
    std::size_t nul = src.find('\0');
    if (nul != std::string::npos)
        std::fill(src.begin() + static_cast<std::ptrdiff_t>(nul), src.end(), ' ');
    PutName(src.data(), textLen, text, textLen);
}

void GETFBEAMNAME(const int& n, char* text, int textLen) {
    TableName(CFBEAM.sectionNames, n, text, textLen);
}

void GETLBEAMNAME(const int& n, char* text, int textLen) {
    TableName(CDLQL.tieNames, n, text, textLen);
}

void GETQBEAMNAME(const int& n, char* text, int textLen) {
    TableName(CDLQL.ringNames, n, text, textLen);
}

void TJKINDCHAR(const int& kind, char* text, int textLen, int& length) {
    static const char* const kNames[] = {"灰土", "素砼", "钢砼",    "弹性地基梁",
                                         "毛石", "砖",   "钢砼毛石"};
    if (text == nullptr || textLen <= 0)
        return;
    if (kind >= 1 && kind <= 7) {
        const char* name = kNames[kind - 1];
        int len = std::min(static_cast<int>(std::strlen(name)), textLen);
        std::memcpy(text, name, static_cast<std::size_t>(len));
        std::memset(text + len, ' ', static_cast<std::size_t>(textLen - len));
    }
    length = cfgTrimmedLength(text, textLen);
}
