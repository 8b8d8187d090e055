// The host object orva runs the module in, and the text conversion at the terminal.
#pragma once

#include "cadhost/cfghost.h"

#include <string>

namespace orva {

// GBK bytes (the module's texts) to UTF-8 for the terminal, and back for script texts.
std::string ToUtf8(const std::string& gbk);
std::string ToGbk(const std::string& utf8);

// Measures texts and prints the prompt line on standard output in UTF-8.
class COrvaHost final : public CCfgHost {
public:
    int TrimmedLength(const char* text, int textLen) override;
    void ShowPrompt(const char* text, int textLen) override;
};

} // namespace orva
