// The headless host's script statements, one handler each in a table: each answer goes to the
// input queue in order; export writes a drawing to a file.
#include "cadhost/hoststatements.h"

#include "cadhost/drawingfile.h"
#include "cadhost/export.h"
#include "cadhost/gbktext.h"

#include "rt/path.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace cadhost {

namespace {

using Words = std::vector<std::string>;

// The whole word has to be a number: from_chars stops at the first character it cannot use, so
// "12abc" leaves r.ptr short of end and fails. A leading plus sign or blank fails too. from_chars
// also reads "inf" and "nan", which the isfinite test turns down. On false, v may already hold a
// partial value.
bool ParseReal(const std::string& s, float& v) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, v);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}

// Works as ParseReal does, for int: "2.5" stops at the point and fails, and a number beyond the
// range of int is reported through r.ec.
bool ParseInt(const std::string& s, int& v) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, v);
    return r.ec == std::errc() && r.ptr == end;
}

// Reals from words[first..]; false with the message for the first that is no number.
bool Reals(const Words& words, std::size_t first, std::vector<float>& out, std::string& error) {
    for (std::size_t i = first; i < words.size(); ++i) {
        float v = 0.0F;
        if (!ParseReal(words[i], v)) {
            error = rt::StrCat(words[0], ": \"", words[i], "\" is not a number");
            return false;
        }
        // Values read before a bad word stay in out, so callers pass a fresh vector and drop it on
        // false.
        out.push_back(v);
    }
    return true;
}

std::string Upper(std::string s) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which bytes
    // above 127 would be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Counts the arguments without the statement name and accepts least to most, both included.
// "window 0 0 10" has n = 3 where 4 are needed, so the error reads "window takes X1 Y1 X2 Y2". The
// list must hold at least the name, or w.size() - 1 would wrap round; the two public entry points
// turn away an empty list first.
bool Arity(const Words& w, std::size_t least, std::size_t most, const char* form,
           std::string& error) {
    const std::size_t n = w.size() - 1;
    if (n >= least && n <= most)
        return true;
    error = rt::StrCat(w[0], " takes ", form);
    return false;
}

// Key compares against these after upper-casing the word, so entries have to be in capitals.
const char* const kKeys[] = {"ENTER", "DEL", "TAB", "UP", "DOWN", "ESC"};

// ---- The statements

bool PointOrPick(CHeadlessHost& host, const Words& w, std::string& error) {
    // A trailing "esc": the point was given while Esc was pressed.
    Words args = w;
    // The size test keeps two words for X and Y. "pick 1 2 esc" has four words and loses the last
    // one; "point 1 esc" has three, keeps it, and is then refused because "esc" is not a number.
    const bool withEsc = args.size() > 3 && args.back() == "esc";
    if (withEsc)
        args.pop_back();
    // One handler serves both names; only point may carry a STATUS.
    const bool point = w[0] == "point";
    std::vector<float> v;
    // Arity has to run first: it guarantees the three words that args.begin() + 3 reaches. Only X
    // and Y go through Reals, since STATUS must be a whole number and has its own message below.
    if (!Arity(args, 2, point ? 3 : 2, point ? "X Y [STATUS] [esc]" : "X Y [esc]", error) ||
        !Reals(Words(args.begin(), args.begin() + 3), 1, v, error)) {
        return false;
    }
    // Without a STATUS word the point gets status 0.
    int status = 0;
    if (args.size() == 4) {
        if (!ParseInt(args[3], status) || status < 0 || status > 3) {
            error = rt::StrCat("point: STATUS must be 0, 1, 2 or 3, not \"", args[3], "\"");
            return false;
        }
    }
    // Nothing is pushed until every word has passed, so a refused statement leaves the queue as it
    // was.
    host.Input().Push(point ? InputEvent::Point(v[0], v[1], status, withEsc)
                            : InputEvent::Pick(v[0], v[1], withEsc));
    return true;
}

bool Window(CHeadlessHost& host, const Words& w, std::string& error) {
    std::vector<float> v;
    if (!Arity(w, 4, 4, "X1 Y1 X2 Y2", error) || !Reals(w, 1, v, error))
        return false;
    host.Input().Push(InputEvent::Window(v[0], v[1], v[2], v[3]));
    return true;
}

bool Fence(CHeadlessHost& host, const Words& w, std::string& error) {
    // Counted in words, two for each vertex, with one vertex fewer than kFenceCapacity allowed.
    const std::size_t most = 2 * static_cast<std::size_t>(CHeadlessHost::kFenceCapacity - 1);
    // Seven words are the name and three X Y pairs. An odd number of coordinates means that a pair
    // is incomplete.
    if (w.size() < 7 || (w.size() - 1) % 2 != 0 || w.size() - 1 > most) {
        error = rt::StrCat("fence takes X Y pairs of 3 to ", CHeadlessHost::kFenceCapacity - 1,
                           " vertices");
        return false;
    }
    std::vector<float> v;
    if (!Reals(w, 1, v, error))
        return false;
    // The coordinates stay in one flat list in script order: X1, Y1, X2, Y2 and so on.
    InputEvent e;
    e.kind = InputKind::FENCE;
    e.values = std::move(v);
    host.Input().Push(std::move(e));
    return true;
}

bool Number(CHeadlessHost& host, const Words& w, std::string& error) {
    std::vector<float> v;
    // One statement makes one event, holding up to 64 values together.
    if (!Arity(w, 1, 64, "V [V...]", error) || !Reals(w, 1, v, error))
        return false;
    host.Input().Push(InputEvent::Numbers(std::move(v)));
    return true;
}

bool Text(CHeadlessHost& host, const Words& w, std::string& error) {
    if (!Arity(w, 1, 1, "one text (quote it when it holds blanks)", error))
        return false;
    std::string gbk;
    // A text that cannot be converted is refused, whereas drawing names fall back to the word as
    // it was written.
    if (!Utf8ToGbk(w[1], gbk)) {
        error = rt::StrCat("text: \"", w[1], "\" has a character without a GBK code");
        return false;
    }
    host.Input().Push(InputEvent::Text(std::move(gbk)));
    return true;
}

bool Answer(CHeadlessHost& host, const Words& w, std::string& error) {
    if (!Arity(w, 0, 0, "no arguments", error))
        return false;
    // The statement name is itself the answer. Whatever is neither yes nor no becomes Esc, so
    // another name routed to this handler in kStatements would need its own case here.
    host.Input().Push(w[0] == "yes"  ? InputEvent::Yes()
                      : w[0] == "no" ? InputEvent::No()
                                     : InputEvent::Esc());
    return true;
}

bool Choose(CHeadlessHost& host, const Words& w, std::string& error) {
    int n = 0;
    if (!Arity(w, 1, 1, "N", error))
        return false;
    // Only the lower bound is checked here; how many entries the menu has plays no part.
    if (!ParseInt(w[1], n) || n < 0) {
        error = rt::StrCat("choose: N must be a whole number, not \"", w[1], "\"");
        return false;
    }
    host.Input().Push(InputEvent::Choice(n));
    return true;
}

bool Key(CHeadlessHost& host, const Words& w, std::string& error) {
    if (!Arity(w, 1, 1, "NAME", error))
        return false;
    // Names match in either case, and a single letter is queued as its capital: "key a" pushes
    // "A".
    const std::string name = Upper(w[1]);
    const bool known = std::find(std::begin(kKeys), std::end(kKeys), name) != std::end(kKeys);
    // One character means one byte here, so a character that takes several bytes in UTF-8 is
    // refused.
    const bool single = name.size() == 1 && std::isprint(static_cast<unsigned char>(name[0]));
    if (!known && !single) {
        error = rt::StrCat("key: unknown key \"", w[1],
                           "\" (ENTER, DEL, TAB, UP, DOWN, ESC or one character)");
        return false;
    }
    // "key esc" queues the same kind of event as the esc statement, not a key event named ESC.
    host.Input().Push(name == "ESC" ? InputEvent::Esc() : InputEvent::Key(name));
    return true;
}

bool PickDistance(CHeadlessHost& host, const Words& w, std::string& error) {
    std::vector<float> v;
    if (!Arity(w, 1, 1, "D", error) || !Reals(w, 1, v, error))
        return false;
    if (v[0] < 0.0F) {
        error = "pickdistance: D must not be negative";
        return false;
    }
    // This takes effect as soon as the statement runs, while answers wait in the queue until they
    // are taken.
    host.SetPickDistance(v[0]);
    return true;
}

// The open drawing a script names (its id, its file name in UTF-8, or "current"); nullptr when
// none is open under it.
const CDrawing* NamedDrawing(const CHeadlessHost& host, const std::string& word) {
    // "current" is passed on untouched. Other words are converted to GBK, and one that has no GBK
    // form is looked up as written. An id is plain digits, which the conversion leaves alone.
    std::string name = word;
    if (name != "current") {
        std::string gbk;
        if (Utf8ToGbk(name, gbk))
            name = gbk;
    }
    return host.FindDrawingByName(name);
}

// The one open drawing a statement names; nullptr with the error when there is none.
const CDrawing* DrawingArgument(const CHeadlessHost& host, const Words& w, std::string& error) {
    if (!Arity(w, 1, 1, "DRAWING", error))
        return nullptr;
    const CDrawing* d = NamedDrawing(host, w[1]);
    if (d == nullptr)
        error = rt::StrCat(w[0], ": no open drawing \"", w[1], "\"");
    return d;
}

// The host's Open: the drawing under the id from its file, or a new one of that name, current.
// The form of an open statement: its id.
bool OpenForm(const Words& w, long& id, std::string& error) {
    if (!Arity(w, 2, 2, "ID FILE", error))
        return false;
    char* end = nullptr;
    // Two tests cover bad input: end still at the start means no digits were found, and a
    // character left at end means trailing text, as in "12x". A number too large for long comes
    // back as the limit of long, which the range test then refuses.
    id = std::strtol(w[1].c_str(), &end, 10);
    if (end == w[1].c_str() || *end != '\0' || id < 1 || id > 9998) {
        error = rt::StrCat("open: ID must be a whole number from 1 to 9998, not \"", w[1], "\"");
        return false;
    }
    return true;
}

bool Open(CHeadlessHost& host, const Words& w, std::string& error) {
    long id = 0;
    if (!OpenForm(w, id, error))
        return false;
    // A copy, because the name may be replaced by its GBK form and OpenDrawing is given a pointer
    // to its characters.
    std::string name = w[2];
    if (std::string gbk; Utf8ToGbk(name, gbk))
        name = gbk;
    const int n = static_cast<int>(name.size());
    host.OpenDrawing(static_cast<int>(id), name.data(), n, n);
    return true;
}

// A click on an open drawing's window: it becomes the current drawing.
bool Activate(CHeadlessHost& host, const Words& w, std::string& error) {
    const CDrawing* d = DrawingArgument(host, w, error);
    if (d != nullptr)
        host.ActivateDrawing(d->Id());
    return d != nullptr;
}

// The host's Save on an open drawing: written to its file; the current drawing stays.
bool Save(CHeadlessHost& host, const Words& w, std::string& error) {
    const CDrawing* d = DrawingArgument(host, w, error);
    if (d == nullptr)
        return false;
    // SaveDrawing takes no drawing and works on the current one, so the named drawing is made
    // current for the call and the earlier one is put back before any result is returned.
    const int current = host.CurrentId();
    host.ActivateDrawing(d->Id());
    // Success is read from the message list: if it has a different length after the save, the save
    // counts as failed. A drawing without a file name counts as failed too.
    const std::size_t errors = host.Messages().size();
    host.SaveDrawing();
    host.ActivateDrawing(current);
    if (d->FileName().empty() || host.Messages().size() != errors) {
        error = rt::StrCat("save: drawing \"", w[1], "\" could not be written");
        return false;
    }
    return true;
}

// The form of an export statement: its file's extension and its options.
bool ExportForm(const Words& w, ExportOptions& options, std::string& error) {
    if (w.size() < 3) {
        error = "export takes DRAWING FILE [--scale N] [--paper A0..A4] [--window X1 Y1 X2 Y2]";
        return false;
    }
    // Words 0 to 2 are the statement name, the drawing and the file, so options start at word 3.
    if (!ParseExportOptions(w, 3, options, error)) {
        error = rt::StrCat("export: ", error);
        return false;
    }
    if (FormatOf(w[2]) == ExportFormat::UNKNOWN) {
        error = rt::StrCat("export: the file must end in .dxf, .svg, .png or .pdf: ", w[2]);
        return false;
    }
    return true;
}

bool Export(CHeadlessHost& host, const Words& w, std::string& error) {
    ExportOptions options;
    if (!ExportForm(w, options, error))
        return false;
    // The GBK form of the word serves the file test and ExportDrawingFile; NamedDrawing gets the
    // script's word and converts it itself.
    std::string name = w[1];
    if (name != "current") {
        std::string gbk;
        if (Utf8ToGbk(name, gbk))
            name = gbk;
    }
    const CDrawing* d = NamedDrawing(host, w[1]);
    // An open drawing wins over a file of the same name, so what is exported is its state in the
    // host and not the one on disk. "current" is never taken as a file name.
    const bool isFile = d == nullptr && name != "current" && rt::FileExists(name);
    if (d == nullptr && !isFile) {
        error = rt::StrCat("export: no open drawing and no drawing file \"", w[1], "\"");
        return false;
    }
    std::string why;
    // The script's UTF-8 file name as the module's GBK, like every name the host is given; the
    // error names it in GBK and goes back to the script's UTF-8.
    const std::string target = rt::ModuleName(w[2]);
    // A drawing that is not open is exported from its file.
    if (isFile ? !ExportDrawingFile(name, target, why, options)
               : !ExportDrawing(host, *d, target, why, options)) {
        error = rt::StrCat("export: ", GbkToUtf8(why));
        return false;
    }
    return true;
}

using Handler = bool (*)(CHeadlessHost&, const Words&, std::string&);

// One row of the dispatch table: the word that starts the statement and the function that carries
// it out. The handler receives the full word list, name included.
struct Statement {
    const char* name;
    Handler run;
};

// Some handlers appear under several names and tell them apart by w[0]. A new statement that needs
// an open drawing or touches files also needs a branch in CheckHostStatement; otherwise checking a
// script would run it on the scratch host.
constexpr Statement kStatements[] = {
    {"point", PointOrPick}, {"pick", PointOrPick},  {"window", Window},
    {"fence", Fence},       {"number", Number},     {"text", Text},
    {"yes", Answer},        {"no", Answer},         {"esc", Answer},
    {"choose", Choose},     {"key", Key},           {"pickdistance", PickDistance},
    {"export", Export},     {"activate", Activate}, {"save", Save},
    {"open", Open},
};

} // namespace

// Reads option and value groups from words[first] on. Each option is stored as soon as it is read,
// so a repeated one takes its last value, and on false the options before the bad one have already
// been set.
bool ParseExportOptions(const std::vector<std::string>& words, std::size_t first,
                        ExportOptions& options, std::string& error) {
    for (std::size_t i = first; i < words.size();) {
        const std::string& option = words[i];
        // The number of words that must follow the option. With first = 3 and the words export, d,
        // f.pdf, --scale, 50, i + values is 4 and the size is 5, so the value exists; without the
        // 50 the size is 4 and the option is refused. An unknown option counts as having one value
        // and fails on its name.
        const std::size_t values = option == "--window" ? 4 : 1;
        // An option without all its values is no option either.
        if (i + values >= words.size() ||
            (option != "--scale" && option != "--paper" && option != "--window")) {
            error = rt::StrCat("\"", option,
                               "\" is not --scale N or --paper A0..A4 (nor --window X1 Y1 X2 Y2)");
            return false;
        }
        const std::string& value = words[i + 1];
        if (option == "--scale") {
            float n = 0.0F;
            if (!ParseReal(value, n) || n <= 0.0F || n > 100000.0F) {
                error = rt::StrCat("--scale takes N of 1:N (above 0, up to 100000), not \"", value,
                                   "\"");
                return false;
            }
            options.scale = n;
        } else if (option == "--window") {
            float c[4] = {};
            for (std::size_t k = 0; k < 4; ++k) {
                if (!ParseReal(words[i + 1 + k], c[k]) || !std::isfinite(c[k])) {
                    error = rt::StrCat("--window takes four numbers X1 Y1 X2 Y2, not \"",
                                       words[i + 1 + k], "\"");
                    return false;
                }
            }
            // The corners may come in any order; only a window of zero width or zero height is
            // refused.
            if (c[0] == c[2] || c[1] == c[3]) {
                error = "--window takes two opposite corners of a window that has an area";
                return false;
            }
            options.window = ExportWindow{true, c[0], c[1], c[2], c[3]};
        } else {
            // Both cases are accepted: "a3" becomes "A3" and is stored as 3.
            const std::string paper = Upper(value);
            if (paper.size() != 2 || paper[0] != 'A' || paper[1] < '0' || paper[1] > '4') {
                error = rt::StrCat("--paper takes A0, A1, A2, A3 or A4, not \"", value, "\"");
                return false;
            }
            options.paper = paper[1] - '0';
        }
        // Steps over the option and its values: 2 words for --scale and --paper, 5 for --window.
        i += 1 + values;
    }
    return true;
}

// Tests a statement without the real host. Those that name drawings or files are checked for form
// only, so one that passes here can still fail when run, for instance because its drawing is not
// open.
bool CheckHostStatement(const std::vector<std::string>& w, std::string& error) {
    if (w.empty()) {
        error = "empty statement";
        return false;
    }
    const std::string& name = w[0];
    if (name == "export") {
        ExportOptions options;
        return ExportForm(w, options, error);
    }
    if (name == "activate" || name == "save")
        return Arity(w, 1, 1, "DRAWING", error);
    if (name == "open") {
        long id = 0;
        return OpenForm(w, id, error);
    }
    // Answers and settings only queue or set: a host of their own takes them.
    CHeadlessHost scratch;
    // Running the handler applies the very checks of a real run, unknown names included. The
    // events it queues vanish with the scratch host on return.
    return RunHostStatement(scratch, w, error);
}

// Finds the handler by exact, case-sensitive name and returns its result. On false, error holds
// the message for the script's user.
bool RunHostStatement(CHeadlessHost& host, const std::vector<std::string>& w, std::string& error) {
    if (w.empty()) {
        error = "empty statement";
        return false;
    }
    for (const Statement& s : kStatements) {
        if (w[0] == s.name)
            return s.run(host, w, error);
    }
    error = rt::StrCat("unknown statement \"", w[0], "\"");
    return false;
}
// A raw string, so line breaks and indentation are printed as they stand. Names, limits and
// defaults are written out by hand, and a change to kStatements or to a handler's form has to be
// repeated here.
std::string HostStatementHelp() {
    return R"(Answers for the host's input, taken in order by the module's questions and picks
(when none is left, the host answers Esc):
  point X Y [STATUS] [esc]
                      a point; STATUS 0 (default), 1 or 3 end the input, 2 a cursor move
                      (only callers that track the cursor see it); a trailing esc: Esc was
                      pressed as the point was given (the Esc test answers yes)
  pick X Y [esc]      an entity pick at the point
  window X1 Y1 X2 Y2  a window by two corners
  fence X1 Y1 X2 Y2 X3 Y3 ...   a fence of 3 or more vertices
  number V [V...]     numbers typed on the command line (also 1/0 for yes/no questions)
  text "..."          a typed text (UTF-8 here, GBK to the module)
  yes | no            the answer to a yes/no question
  choose N            entry N of a menu or option choice
  key NAME            a key: ENTER (take the default), DEL (end the input), TAB, UP, DOWN,
                      ESC, or one character
  esc                 Esc
Host settings and output:
  pickdistance D      pick distance in drawing units (0: from the drawing's extents)
  activate DRAWING    make an open drawing (its id, its file name or "current") the current
                      one, as a click on its window does
  save DRAWING        write an open drawing to its file, as the host's Save does
  open ID FILE        open the drawing file under the id (a new drawing of that name when
                      the file does not exist) and make it current, as the host's Open does
  export DRAWING FILE [--scale N] [--paper A0..A4] [--window X1 Y1 X2 Y2]
                      write a drawing (its id, its file name or "current"; or a drawing
                      file of the host's format that is not open) to FILE; the
                      extension picks the format: .dxf .svg .png .pdf. The drawing is
                      put on paper at 1:N (default: the drawing's own scale, or 1:100),
                      PDF and SVG on a sheet of the paper (default A1), PNG at 5 pixels
                      a paper millimetre. --window: a picture of that window of the
                      drawing only (drawing units, two opposite corners), cut at its
                      edge; a larger scale makes small texts readable
)";
}

} // namespace cadhost
