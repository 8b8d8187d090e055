// The script statements of the headless host: answers for the input queue and drawing export.
// orva hands every statement it does not know itself to RunHostStatement.
#pragma once

#include "cadhost/export.h"
#include "cadhost/headless.h"

#include <string>
#include <vector>

namespace cadhost {

// Runs one statement, its words already split and unquoted (UTF-8). Answers false with a
// message for an unknown or malformed statement, or an export that failed.
bool RunHostStatement(CHeadlessHost& host, const std::vector<std::string>& words,
                      std::string& error);
// Checks a statement's form without running it: its name, the count and kind of its words, an
// export's file extension, paper and scale. What depends on the session (which drawings are
// open) is left to RunHostStatement. False with the message as RunHostStatement gives it.
bool CheckHostStatement(const std::vector<std::string>& words, std::string& error);
// The options of an export after words[first]: "--scale N" (1:N), "--paper A0".."A4" and
// "--window X1 Y1 X2 Y2" (pictures of that window only).
// False with a message for anything else.
bool ParseExportOptions(const std::vector<std::string>& words, std::size_t first,
                        ExportOptions& options, std::string& error);

// The statements, for orva --help.
std::string HostStatementHelp();

} // namespace cadhost
