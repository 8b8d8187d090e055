// Reading exported DXF back with an independent reader: a python script run with ezdxf on a
// file, and the folder the host tests keep their pictures in for a person to look at.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ezdxfrun {

// The build's own folder beside its programs (test-output/cadhost): no other build on the
// machine writes there.
std::filesystem::path OutputFolder();
bool HasEzdxf();
// Runs the script on the file; the lines it printed (UTF-8).
std::vector<std::string> Run(const char* script, const std::filesystem::path& dxf);
// The file audited by ezdxf: {"AUDIT n"} with n the number of errors found.
std::vector<std::string> Audit(const std::filesystem::path& dxf);

} // namespace ezdxfrun
