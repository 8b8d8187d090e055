// libFuzzer entry for the text files of the plan's text commands: each input is written as a file
// in a folder of this process, opened and read forwards, backwards and again. A file opened reads
// as many lines as it splits into, each at most 80 bytes.
#include "plan/texts/textlines.h"

#include "fuzzfolder.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kProgram = "textfile_libfuzzer";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzfolder::Session session(kProgram);
    const fuzzfolder::InFolder inFolder(session.Dir());
    if (!fuzzfolder::WriteFile("text.txt", data, size))
        fuzzfolder::Fail(kProgram, "cannot write the text file");
    const std::vector<std::string> lines =
        plan::TextLines::Split({reinterpret_cast<const char*>(data), size});
    for (const std::string& line : lines) {
        if (line.size() > plan::kTextLineChars)
            fuzzfolder::Fail(kProgram, "a line holds more than 80 bytes");
    }
    plan::TextLines file;
    if (file.Open("text.txt") != rt::IoStatus::OK)
        return 0;
    if (file.Count() != lines.size())
        fuzzfolder::Fail(kProgram, "the file opened holds other lines than its bytes split into");
    plan::TextLine line{};
    std::size_t read = 0;
    while (file.Read(line))
        ++read;
    if (read != file.Count())
        fuzzfolder::Fail(kProgram, "reading forwards did not read every line once");
    for (std::size_t i = 0; i < read; ++i)
        file.Back();
    if (file.Count() != 0 && !file.Read(line))
        fuzzfolder::Fail(kProgram, "the first line cannot be read after going back");
    file.Rewind();
    file.Close();
    return 0;
}
