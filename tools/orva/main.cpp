// orva: the command-line host. It creates the host object, loads the module with dlopen (so its
// static initialisers and destructors run as in a real host), sends it the host's messages and
// runs its commands from a script, and prints the prompt line in UTF-8.
#include "annotation/store/storelayout.h"
#include "cadhost/calllog.h"
#include "cadhost/drawingfile.h"
#include "cadhost/headless.h"
#include "cadhost/hoststatements.h"
#include "cmdmgr/cmdmgr.h"
#include "cmdmgr/protocol.h"
#include "commonutil/commonutil.h"
#include "model/file/records.h"
#include "plugin/entrypoint.h"
#include "rt/filereport.h"
#include "rt/path.h"
#include "rt/strcat.h"
#include "rt/text.h"
#include "script.h"
#include "ui/driver.h"
#include "zqmain/followdrawings.h"
#include "zqmain/functions.h"
#include "zqpm/zqpm.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

// Called after each statement when --times is given; a profiler can cut its counts at each call
// (valgrind --tool=callgrind --dump-after=orva_statement_done) so they fall to the statements.
extern "C" __attribute__((noinline)) void orva_statement_done(int line) {
    asm volatile("" : : "r"(line) : "memory");
}

std::string ToUtf8(const std::string& gbk) {
    return rt::GbkToUtf8(gbk);
}
std::string ToGbk(const std::string& utf8) {
    return rt::Utf8ToGbk(utf8);
}

namespace {

using Words = std::vector<std::string>;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;    // a file, an input or the module failed the session
constexpr int kExitMalformed = 2; // a mistake in the script or the command line; nothing ran
// How many of the module's warnings the end of a session quotes.
constexpr std::size_t kWarningsQuoted = 3;
// The plan drawing's number in the suite's drawing table.
constexpr int kPlanDrawingId = 1;

const char* const kHelp = R"(usage: orva [--workdir DIR] [--suite DIR] [--times FILE] SCRIPT
       orva export DRAWINGFILE OUT [--scale N] [--paper A0..A4] [--window X1 Y1 X2 Y2]
       orva --help

Runs the foundation-beam module (libSorvel.so) in a headless CAD host, driven by SCRIPT
(a file, or - for standard input). The prompt line of the host is printed in UTF-8.

orva export writes a drawing file of the host to OUT; OUT's extension picks the format
(.dxf .svg .png .pdf); --scale, --paper and --window as for the export statement below.

Options:
  --workdir DIR   run in DIR (created when missing, which is said); the module reads and
                  writes its files there
  --suite DIR     the suite folder (layer, text-style and symbol tables); default: the
                  repository's suite/ folder
  --times FILE    write a line per statement to FILE: its script line, the CPU seconds it
                  took and its words (for benchmarks; tools/bench-grid.sh)

Script: one statement a line; words are separated by blanks; "quoted words" may hold blanks
(escapes \" and \\); texts are UTF-8. A line starting with # is a comment. The whole script
is checked before its first line runs (statements, their words, command and menu names, menu
flags, export files, papers and scales); each mistake is named as SCRIPT:LINE: message. A UTF-8
byte-order mark at the top is skipped.
  load              load the module and send message 1 (registers its commands)
  start             send message 1282 (module start-up)
  unload            send message 2, then unload the module (its static destructors run); a
                    script that ends with the module loaded unloads it after its last line
  menu NAME FLAG    send message 12 with a menu-item name (IDM_CRACK, IDM_GJFLEDIT,
                    IDM_SELDRWLPM) and run flag (0 or 1)
  callback NAME     send message 27: NAME and the address of a value slot the host owns
                    (a float; "EXFUNC_XALADW" receives the plan scale there)
  message N         send message N (any other type) without a record
  command NAME      run a command by name through the module's command callback: one the
                    module registers, or one it runs unregistered ("012", "014", "09",
                    "RETURNMAIN", "RETURN")
  plan              the suite's plan module draws the plan of the loaded model (axes, and
                    the outlines of the plan components with their names) afresh into an
                    empty drawing under the plan's file "Fbpf.T", made current (a saved plan
                    is not read; its file is replaced when the plan is saved)
  counts            print the counts of the model the module has read (nodes, axis lines,
                    grid segments, columns, footings, walls, foundation beams, slab bands)
  storedump FILE    print every record of an annotation store file (".//fbeam.gj"): its
                    version, each collective annotation, in-situ annotation and name record
                    with its fields in file order, the prefix and the base elevation
  design MODE       read the analysis results ("EF_DATA.ef", and "BEAMEF.ZJ" when it is the
                    chosen source) into the design records and run one design in MODE (12 as
                    "DRAWFBGJBZ", 13 as start-up and reopening, 999 as "FBPARA", which shows
                    the parameter sheet); mode 12 then empties the annotation store and makes
                    the annotation records of every span; prints the cancel word (no other MODE)
  designdump FILE   write a readable dump of the design records to FILE: the source of
                    results, grades, FTK0, ES0, the bond factor nu, WLIM and factors; per
                    beam line and element its nodes, length GL, section (b, web, h), kind,
                    MEND, VEND, links, ELECC, AG, ASUP, LCUT, the start, end and mid-span bar
                    sets (counts x diameters, area), STIRD, TOPTHRU, side and flange bars and
                    the crack widths, marked "above WLIM" (fixed decimals)
  storesave         write the module's annotation store to its file ".//fbeam.gj" in the
                    current folder now, as the module writes it at unload after an annotation
                    run
  routine NAME      run a routine of the module that no command reaches (DRAWFBSECGJ,
                    DRAWFBSECGJ1, REPLACEBZ, XGBZ_BER, DRAG_MOVE_DIM, REDRW_OLD), taking its
                    answers from the input as a command does
  cd DIR            change the current folder
Failures are named on standard error as SCRIPT:LINE: message. At the end of a session orva says
there which files were written, how many distinct warnings the module gave (message boxes and
the warnings of its prompt line; the first few quoted) and the exit status.
Exit status: 0 when the script ran to its end and every file was written; 1 when a file could
not be written (each is named with its cause; an export that fails too), a drawing to activate
was not open, a dialog refused a step inside it, or the module refused an edit (each named with
its line; the script goes on to its saves), the model or the analysis results could not be read
(the session stops there), a dialog did not take its answer, a modeless answer was refused, or a
statement needed the module while it was not loaded; 2 for a mistake in the script or the
command line (a script that cannot be read, a --workdir or --times that cannot be used), found
before anything runs.
)";

class Orva {
public:
    Orva(const std::string& suite, std::string scriptName)
        : log_(&host_), scriptName_(std::move(scriptName)) {
        log_.SetRecording(false);
        previousFiles_ = rt::SetFileListener(
            {this, [this](rt::FileEvent e, const std::string& name, const std::string& cause) {
                 NoteFile(e, name, cause);
             }});
        if (!suite.empty())
            host_.SetSymbolFolder(suite);
        // The suite's main module keeps its own table of the open drawings.
        zqmain::FollowDrawings(host_);
        m_pCfg = &log_;
    }
    ~Orva() {
        if (module_ != nullptr)
            dlclose(module_);
        m_pCfg = nullptr;
        rt::RestoreFileListener(this, std::move(previousFiles_));
    }
    Orva(const Orva&) = delete;
    Orva& operator=(const Orva&) = delete;

    // Checks every statement before any runs; prints each mistake. Answers the number found.
    int Check(const std::vector<orva::Statement>& script) {
        int mistakes = 0;
        for (const auto& st : script) {
            const std::string why = CheckStatement(st.words);
            if (why.empty())
                continue;
            current_ = st.line;
            Say(why);
            ++mistakes;
        }
        return mistakes;
    }

    // Runs the statements; answers the exit status, which the end of session summary states.
    int Run(const std::vector<orva::Statement>& script, std::ostream* times) {
        const int status = RunStatements(script, times);
        const int final =
            status == kExitOk && (!unwritten_.empty() || goneOn_) ? kExitFailed : status;
        Summarise(final);
        return final;
    }

private:
    int RunStatements(const std::vector<orva::Statement>& script, std::ostream* times) {
        for (const auto& st : script) {
            current_ = st.line;
            const double before = CpuSeconds();
            const int status = RunStatement(st.words);
            if (times != nullptr) {
                *times << st.line << '\t' << CpuSeconds() - before << '\t';
                for (std::size_t i = 0; i < st.words.size(); ++i)
                    *times << (i == 0 ? "" : " ") << st.words[i];
                *times << '\n';
                orva_statement_done(st.line);
            }
            if (const int stop = AfterStatement(status); stop != kExitOk)
                return stop;
        }
        // A CAD host that closes unloads its modules, and the module saves what it keeps at
        // unload (the annotation store among them): a script that ends with the module loaded
        // unloads it here, as its last line.
        if (module_ != nullptr) {
            std::cout << "orva: the script ends with the module loaded: unload\n";
            if (const int stop = AfterStatement(Unload({})); stop != kExitOk)
                return stop;
        }
        const std::vector<std::string> unused = ui::ScriptedDriver().PendingAnswers();
        if (!unused.empty()) {
            std::string list;
            for (const std::string& a : unused)
                list += (list.empty() ? "" : ", ") + a;
            return Failed("answers left unused at the end of the script: " + ToUtf8(list) +
                          UnaskedSource());
        }
        return kExitOk;
    }

    // What a statement left to say (the host's messages and the dialogs, the files it could not
    // write) and whether the script goes on: kExitOk, else the session's status.
    int AfterStatement(int status) {
        for (const int id : host_.DrawingIds()) {
            if (const cadhost::CDrawing* d = host_.FindDrawing(id); d != nullptr)
                drawingsSeen_.insert(ToUtf8(d->FileName()));
        }
        const std::size_t statementMessages = messagesShown_;
        PrintHostMessages();
        PrintDialogLog();
        std::cout.flush();
        SayGoneOn();
        // Files the statement could not write are named now; the session goes on and fails.
        for (; unwrittenSaid_ < unwritten_.size(); ++unwrittenSaid_) {
            const auto& [name, cause] = unwritten_[unwrittenSaid_];
            Say(rt::StrCat("could not write ", name, ": ", cause));
        }
        // Without its model or its results the session cannot go on: it stops before anything
        // more is saved.
        if (!noInput_.empty()) {
            // The module's own word on it went to the prompt line (standard output, which may be
            // redirected): its last one is quoted here too.
            const std::vector<std::string> said = Warnings(statementMessages);
            return Failed(noInput_.front() +
                          (said.empty() ? "" : "; the module said: \"" + said.back() + "\""));
        }
        if (status != kExitOk)
            return status;
        // An answer meant for one dialog is never given to another: the script stops.
        if (const std::string& why = ui::ScriptedDriver().Mismatch(); !why.empty())
            return Failed(why + UnaskedSource());
        // Nor does the script go on when a dialog did not take an answer as it was written.
        if (const std::string& why = ui::ScriptedDriver().Refusal(); !why.empty()) {
            current_ = ui::ScriptedDriver().RefusalLine() > 0 ? ui::ScriptedDriver().RefusalLine()
                                                              : current_;
            return Failed(ToUtf8(why));
        }
        return kExitOk;
    }

    // Why the dialog choosing the source of the results (2009) did not appear when an answer for
    // it waits: start-up asks only while "JZBZ_DAT.STA" holds no choice, and the folder's holds
    // the one made in an earlier run. Empty when that is not the cause.
    static std::string UnaskedSource() {
        static constexpr int kSourceDialog = 2009;
        static constexpr char kSourceState[] = "JZBZ_DAT.STA";
        const std::string answer = "dialog " + std::to_string(kSourceDialog) + " ";
        bool waiting = false;
        for (const std::string& a : ui::ScriptedDriver().PendingAnswers())
            waiting = waiting || a.starts_with(answer);
        std::error_code ec;
        if (!waiting)
            return {};
        // Start-up chooses the source itself unless both the result store and the beam table
        // are there.
        static constexpr char kBeamTable[] = "BEAMEF.ZJ";
        if (!fs::is_regular_file(kBeamTable, ec))
            return rt::StrCat(" (dialog ", kSourceDialog,
                              ", the source of the analysis results, did not appear: start-up "
                              "asks for it only when the folder holds both \"EF_DATA.ef\" and \"",
                              kBeamTable, "\", and this folder has no \"", kBeamTable,
                              "\" (orva-fixture results --beam-table writes it))");
        if (!fs::is_regular_file(kSourceState, ec))
            return {};
        return rt::StrCat(" (dialog ", kSourceDialog,
                          ", the source of the analysis results, did not appear: start-up asks "
                          "for it only while \"",
                          kSourceState,
                          "\" holds no choice, and this folder's holds the one made in an earlier "
                          "run; remove it to be asked again)");
    }

    // What the system says of opening the file for reading when it cannot (or it is a folder);
    // empty when it opens or is missing, which the module's own words say.
    static std::string OpenCause(const std::string& path) {
        std::error_code ec;
        if (fs::is_directory(path, ec))
            return std::strerror(EISDIR);
        if (!fs::exists(path, ec))
            return {};
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return std::strerror(errno);
        ::close(fd);
        return {};
    }

    // After `export current FILE`: when FILE's name suggests another drawing the session knows
    // (one open, or named in a file dialog) than the current one, the drawing written is named,
    // here and in the list of files written, so that a plan written under a sheet's name (the
    // sheet was refused) does not pass for the sheet.
    void NameExportedDrawing(const Words& w) {
        const cadhost::CDrawing* current = host_.FindDrawing(host_.CurrentId());
        if (w.size() < 3 || w[1] != "current" || current == nullptr)
            return;
        const auto stem = [](const std::string& name) {
            std::string s = fs::path(name).filename().string();
            s = s.substr(0, std::min(s.find('.'), s.find('-')));
            std::transform(s.begin(), s.end(), s.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return s;
        };
        const std::string drawing = ToUtf8(current->FileName());
        const std::string wanted = stem(w[2]);
        if (wanted.empty() || stem(drawing) == wanted)
            return;
        for (const std::string& other : drawingsSeen_) {
            if (other == drawing || stem(other) != wanted)
                continue;
            Say(rt::StrCat("export current: ", w[2], " holds the current drawing ", drawing,
                           ", not ", other));
            for (std::string& name : written_) {
                if (name == w[2])
                    name += " (" + drawing + ")";
            }
            return;
        }
    }

    // What the run-time tells of the files: written, not written, or an input missing.
    void NoteFile(rt::FileEvent event, const std::string& path, const std::string& cause) {
        // A file in the work folder is named as the script names it, relative to the folder.
        std::string name = path;
        std::error_code ec;
        if (const fs::path p(path); p.is_absolute()) {
            const fs::path relative = p.lexically_relative(fs::current_path(ec));
            if (!ec && !relative.empty() && *relative.begin() != "..")
                name = relative.string();
        }
        switch (event) {
        case rt::FileEvent::WRITTEN:
            if (std::find(written_.begin(), written_.end(), name) == written_.end())
                written_.push_back(name);
            break;
        case rt::FileEvent::UNWRITTEN:
            // Named once for each cause, however often the module tries again.
            if (std::find(unwritten_.begin(), unwritten_.end(), std::pair(name, cause)) ==
                unwritten_.end())
                unwritten_.emplace_back(name, cause);
            break;
        case rt::FileEvent::REFUSED:
            // An edit the module refused: named with the answer that typed it.
            refused_.emplace_back(ui::ScriptedDriver().AnswerLine(), cause);
            break;
        case rt::FileEvent::NO_RESULTS:
            // Start-up's reopening of an earlier annotation needs the results too; without them
            // there is nothing to reopen, and the plan can still be drawn.
            if (starting_)
                break;
            [[fallthrough]];
        case rt::FileEvent::NO_MODEL: {
            const fs::path file(path);
            const fs::path folder = fs::absolute(file, ec).parent_path();
            // The system's word on the file, on standard error with the rest: the module's
            // own messages went to the prompt line, which may be redirected.
            const std::string system = OpenCause(path);
            noInput_.push_back(
                "cannot go on without \"" + file.filename().string() + "\" in the folder " +
                folder.string() + ": " + cause +
                (system.empty() ? "" : " (" + file.filename().string() + ": " + system + ")"));
            break;
        }
        }
    }

    // The end of a session on standard error: the files written and not written, the module's
    // warnings (message boxes and error messages) with the first few, and the exit status.
    void Summarise(int status) {
        std::string line = "orva: " + std::to_string(written_.size()) + " file" +
                           (written_.size() == 1 ? "" : "s") + " written";
        for (std::size_t i = 0; i < written_.size(); ++i)
            line += (i == 0 ? ": " : ", ") + written_[i];
        std::cerr << line << "\n";
        if (!unwritten_.empty()) {
            line = "orva: " + std::to_string(unwritten_.size()) + " not written";
            for (std::size_t i = 0; i < unwritten_.size(); ++i)
                line += (i == 0 ? ": " : ", ") + unwritten_[i].first + " (" + unwritten_[i].second +
                        ")";
            std::cerr << line << "\n";
        }
        const std::vector<std::string> warnings = Warnings();
        line = "orva: " + std::to_string(warnings.size()) + " warning" +
               (warnings.size() == 1 ? "" : "s") + " from the module";
        for (std::size_t i = 0; i < warnings.size() && i < kWarningsQuoted; ++i)
            line += (i == 0 ? ": \"" : "; \"") + warnings[i] + "\"";
        if (warnings.size() > kWarningsQuoted)
            line += "; ...";
        std::cerr << line << "\n";
        std::cerr << "orva: exit status " << status << "\n";
    }

    // The module's warnings, each text once in the order first shown, wherever it was shown:
    // its message and error boxes, the prompts it holds on screen for the user to read (a
    // prompt then a pause: its refusals, such as a sheet that does not fit), the prompt lines
    // of its design warnings (the first of a kind is a message, later ones of that kind go to
    // the prompt line, all marked "警告信息"), and the message boxes of the dialogs.
    // From the host's message `from` on; the message boxes only with the whole session.
    std::vector<std::string> Warnings(std::size_t from = 0) const {
        // The module's texts are GBK, as this file's literals are compiled.
        static constexpr std::string_view kWarningMark = "警告信息";
        std::vector<std::string> warnings;
        std::set<std::string> seen;
        const auto add = [&](const std::string& gbk) {
            const std::string text = ToUtf8(std::string(rt::Trimmed(gbk)));
            if (!text.empty() && seen.insert(text).second)
                warnings.push_back(text);
        };
        const std::string* lastPrompt = nullptr;
        const auto& messages = host_.Messages();
        for (std::size_t i = from; i < messages.size(); ++i) {
            const cadhost::HostMessage& m = messages[i];
            switch (m.kind) {
            case cadhost::MessageKind::MESSAGE:
            case cadhost::MessageKind::ERROR:
                add(m.text);
                break;
            case cadhost::MessageKind::PROMPT:
                if (m.text.starts_with(kWarningMark))
                    add(m.text);
                lastPrompt = &m.text;
                break;
            case cadhost::MessageKind::PAUSE:
                if (lastPrompt != nullptr)
                    add(*lastPrompt);
                lastPrompt = nullptr;
                break;
            case cadhost::MessageKind::STATUS:
            case cadhost::MessageKind::MENU:
            case cadhost::MessageKind::BEEP:
            case cadhost::MessageKind::CLEAR:
            case cadhost::MessageKind::COMMAND:
                break;
            }
        }
        if (from == 0) {
            for (const std::string& box : ui::ScriptedDriver().Messages())
                add(box);
        }
        return warnings;
    }

    static double CpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    // A message on standard error naming the script and the line: "demo.orva:5: ...".
    void Say(const std::string& why) const {
        std::cerr << scriptName_ << ":" << current_ << ": " << why << "\n";
    }
    int Failed(const std::string& why) const {
        Say(why);
        return kExitFailed;
    }
    // The steps a dialog refused and the edits the module refused since the last statement:
    // each is named with its line, and the script goes on to its saves.
    void SayGoneOn() {
        const int line = current_;
        const auto& steps = ui::ScriptedDriver().StepRefusals();
        for (; stepsSaid_ < steps.size(); ++stepsSaid_) {
            current_ = steps[stepsSaid_].line > 0 ? steps[stepsSaid_].line : line;
            GoOn(ToUtf8(steps[stepsSaid_].why));
        }
        for (const auto& [at, message] : refused_) {
            current_ = at > 0 ? at : line;
            GoOn("the module refused the edit: \"" + message + "\"");
        }
        refused_.clear();
        current_ = line;
    }
    // A failure after which the script goes on to its saves; the session ends with status 1.
    int GoOn(const std::string& why) {
        Say(why);
        goneOn_ = true;
        return kExitOk;
    }

    static bool ParseInt(const std::string& s, int& v) {
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    }

    int Send(int type, void* record) {
        if (entry_ == nullptr)
            return Failed("the module is not loaded (use load first)");
        entry_(type, record);
        host_.EndCommand();
        return kExitOk;
    }

    // The prompt line, status bar and message boxes of the host since the last statement, and
    // the host's notes on answers that did not fit the question asked.
    void PrintHostMessages() {
        const auto& messages = host_.Messages();
        for (std::size_t i = messagesShown_; i < messages.size(); ++i) {
            const cadhost::HostMessage& m = messages[i];
            const std::string text = ToUtf8(m.text);
            switch (m.kind) {
            case cadhost::MessageKind::PROMPT:
                std::cout << text << "\n";
                break;
            case cadhost::MessageKind::STATUS:
                std::cout << "[status] " << text << "\n";
                break;
            case cadhost::MessageKind::MESSAGE:
                std::cout << "[message] " << text << "\n";
                break;
            case cadhost::MessageKind::ERROR:
                std::cout << "[error] " << text << "\n";
                break;
            case cadhost::MessageKind::MENU:
                std::cout << "[menu] " << text << "\n";
                break;
            case cadhost::MessageKind::BEEP:
                std::cout << "[beep] " << text << "\n";
                break;
            case cadhost::MessageKind::CLEAR:
            case cadhost::MessageKind::COMMAND:
            case cadhost::MessageKind::PAUSE:
                break;
            }
        }
        messagesShown_ = messages.size();
        const auto& notes = host_.Diagnostics();
        for (std::size_t i = notesShown_; i < notes.size(); ++i)
            std::cout << "[host] " << ToUtf8(notes[i]) << "\n";
        notesShown_ = notes.size();
    }

    // The dialogs, message boxes and file dialogs shown since the last statement.
    void PrintDialogLog() {
        const std::vector<std::string> lines = ui::DialogLogUtf8();
        for (std::size_t i = dialogLinesShown_; i < lines.size(); ++i)
            std::cout << "[dialog] " << lines[i] << "\n";
        dialogLinesShown_ = lines.size();
    }

    // ---- The statements: each runs with its words, the statement's name first and its number
    // of arguments already checked

    using Handler = int (Orva::*)(const Words&);
    struct StatementEntry {
        const char* name;
        std::size_t args;
        Handler run;
    };
    static const StatementEntry kStatements[];

    int RunStatement(const Words& w);
    static std::string CheckStatement(const Words& w);

    int Start(const Words& /*w*/) {
        starting_ = true;
        const int status = Send(HOST_MODULE_START, nullptr);
        starting_ = false;
        return status;
    }

    int MenuItem(const Words& w) {
        int flag = 0;
        if (!ParseInt(w[2], flag))
            return Failed("menu FLAG must be an integer: " + w[2]);
        const std::string name = ToGbk(w[1]);
        MenuItemRecord record{name.c_str(), 0, flag};
        return Send(HOST_MENU_ITEM, &record);
    }

    int Callback(const Words& w) {
        const std::string name = ToGbk(w[1]);
        slots_.push_back(0.0F);
        HostCallbackRecord record{name.c_str(), &slots_.back()};
        return Send(HOST_CALLBACK, &record);
    }

    int Message(const Words& w) {
        int type = 0;
        if (!ParseInt(w[1], type))
            return Failed("message N must be an integer: " + w[1]);
        return Send(type, nullptr);
    }

    int ChangeFolder(const Words& w) {
        std::error_code ec;
        fs::current_path(w[1], ec);
        if (ec)
            return Failed("cannot change to folder " + w[1] + ": " + ec.message());
        return kExitOk;
    }

    // The suite's plan module draws the plan of the loaded model into an empty plan drawing,
    // made current first.
    int DrawPlan(const Words& /*w*/) {
        if (module_ == nullptr)
            return Failed("the module is not loaded (use load first)");
        static constexpr char kPlan[] = "Fbpf.T";
        const int id = kPlanDrawingId;
        // Drawn afresh: a plan saved by an earlier run is not drawn over (its title, frame and
        // moved outlines would stay), and its file is replaced only when the new plan is saved.
        log_.NewDrawing();
        host_.OpenEmptyDrawing(id, kPlan);
        int current = id;
        log_.SetCurrentDrawing(current);
        ZQPM_HPM();
        log_.ZoomExtents();
        host_.EndCommand();
        return kExitOk;
    }

    // What the module read of the model: its records are reached by name in the loaded module.
    int PrintModelCounts(const Words& /*w*/) {
        if (module_ == nullptr)
            return Failed("the module is not loaded (use load first)");
        const auto* jan = static_cast<const model::AxisLinesRecord*>(dlsym(module_, "CJAN"));
        const auto* project = static_cast<const model::ProjectRecord*>(dlsym(module_, "CPROJECT"));
        const auto* beams =
            static_cast<const model::ComponentCountRecord*>(dlsym(module_, "CIFBEAM"));
        const auto* bands =
            static_cast<const model::ComponentCountRecord*>(dlsym(module_, "CISLABBAND"));
        if (jan == nullptr || project == nullptr || beams == nullptr || bands == nullptr)
            return Failed("the module has no model records");
        std::cout << "model: nodes " << CXY_PM_FDT.nodeCount << ", axis lines " << jan->lineCount
                  << ", grid segments " << jan->segmentCount << ", columns " << project->columnCount
                  << ", isolated footings " << project->footingCount << ", walls "
                  << project->wallCount << ", foundation beams " << beams->count << ", slab bands "
                  << bands->count << "\n";
        return kExitOk;
    }

    int DumpStoreFile(const Words& w) {
        const std::string& file = w[1];
        std::string bytes;
        const rt::IoStatus status =
            rt::ReadWholeFile(rt::ModuleName(file), bytes, annotation::kMaxStoreFile);
        if (!rt::IsOk(status))
            return Failed("cannot read " + file + ": " + rt::IoStatusText(status));
        annotation::StoreImage image;
        std::string error;
        switch (annotation::ReadStoreImage(bytes, image, error)) {
        case annotation::StoreImageStatus::LOADED:
            std::cout << ToUtf8(annotation::DumpStoreImage(image));
            return kExitOk;
        case annotation::StoreImageStatus::TOO_OLD:
            return Failed(rt::StrCat(
                file, " is not an annotation store file this module reads: ", "its version word ",
                image.version, " is not one of ", annotation::kOldStoreFileVersion, " to ",
                annotation::kStoreFileVersion, "; nothing read"));
        case annotation::StoreImageStatus::MALFORMED:
            break;
        }
        return Failed(file + " is not a whole annotation store file: " + ToUtf8(error));
    }

    // The results are read and the design run as the preparation entries do it.
    int RunDesign(const Words& w) {
        int mode = 0;
        if (!ParseInt(w[1], mode))
            return Failed("design MODE must be an integer: " + w[1]);
        if (module_ == nullptr)
            return Failed("the module is not loaded (use load first)");
        using ReadResults = int (*)();
        using Design = void (*)(const int&, int&);
        auto read = reinterpret_cast<ReadResults>(dlsym(module_, "RD_EFDATA"));
        auto design = reinterpret_cast<Design>(dlsym(module_, "KUB_MYMAIN"));
        if (read == nullptr || design == nullptr)
            return Failed("the module has no design driver");
        read();
        int cancel = 0;
        design(mode, cancel);
        // As the annotation run prepares its data: the store emptied, then the span records.
        if (mode == 12) {
            using Clear = void (*)();
            using Records = void (*)(const int&);
            auto clear = reinterpret_cast<Clear>(dlsym(module_, "CLEARFBPF"));
            auto records = reinterpret_cast<Records>(dlsym(module_, "GETBEAMGJ"));
            if (clear == nullptr || records == nullptr)
                return Failed("the module has no span annotation records");
            clear();
            records(mode);
        }
        host_.EndCommand();
        std::cout << "design: mode " << mode << ", cancel " << cancel << "\n";
        return kExitOk;
    }

    int DumpDesign(const Words& w) {
        const std::string& file = w[1];
        if (module_ == nullptr)
            return Failed("the module is not loaded (use load first)");
        using Dump = int (*)(const char*);
        auto dump = reinterpret_cast<Dump>(dlsym(module_, "DESIGNDUMP"));
        if (dump == nullptr)
            return Failed("the module has no design dump");
        if (dump(file.c_str()) != 0)
            return Failed("cannot write " + file);
        return kExitOk;
    }

    // A routine of the module that no command reaches, by its name.
    int CallRoutine(const Words& w) {
        if (module_ == nullptr)
            return Failed("the module is not loaded (use load first)");
        using Call = int (*)(const char*);
        auto call = reinterpret_cast<Call>(dlsym(module_, "CALLROUTINE"));
        if (call == nullptr)
            return Failed("the module has no routines to call by name");
        if (call(w[1].c_str()) != 0)
            return Failed("the module has no routine " + w[1]);
        host_.EndCommand();
        return kExitOk;
    }

    int SaveStore(const Words& /*w*/) {
        if (module_ == nullptr)
            return Failed("the module is not loaded (use load first)");
        using Save = void (*)();
        auto save = reinterpret_cast<Save>(dlsym(module_, "STORESAVE"));
        if (save == nullptr)
            return Failed("the module has no annotation store");
        save();
        return kExitOk;
    }

    int Load(const Words& /*w*/) {
        if (module_ != nullptr)
            return Failed("the module is already loaded");
        const std::string path = ModulePath();
        module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module_ == nullptr)
            return Failed(std::string("cannot load the module: ") + dlerror());
        entry_ = reinterpret_cast<PluginEntry>(dlsym(module_, "EntryPoint"));
        if (entry_ == nullptr) {
            dlclose(module_);
            module_ = nullptr;
            return Failed("the module has no EntryPoint");
        }
        return Send(HOST_LOAD, nullptr);
    }

    int Unload(const Words& /*w*/) {
        if (module_ == nullptr)
            return Failed("the module is not loaded");
        Send(HOST_UNLOAD, nullptr);
        entry_ = nullptr;
        dlclose(module_);
        module_ = nullptr;
        return kExitOk;
    }

    int Command(const Words& w) {
        // Without the module there is nothing to run the command: the session fails here, as
        // `menu` and `message` do, rather than go on as if it had run.
        if (module_ == nullptr)
            return Failed("command " + w[1] + ": the module is not loaded (use load first)");
        const std::string name = ToGbk(w[1]);
        // The host's menus call the module's callback also with names that were never
        // registered, so an unknown name goes to the callback still in force.
        CmdCallback callback = cmdmgr::Find(name.c_str());
        if (callback == nullptr)
            callback = cmdmgr::AnyCallback();
        if (callback == nullptr)
            return Failed("command " + w[1] + ": the module has registered no command");
        callback(name.c_str());
        host_.EndCommand();
        return kExitOk;
    }

    static std::string ModulePath() {
        if (const char* env = std::getenv("SORVEL_MODULE"); env != nullptr && *env != '\0')
            return env;
        std::error_code ec;
        const fs::path self = fs::read_symlink("/proc/self/exe", ec);
        return ((ec ? fs::path(".") : self.parent_path()) / "libSorvel.so").string();
    }

    cadhost::CHeadlessHost host_;
    cadhost::CCallLogHost log_;
    void* module_ = nullptr;
    PluginEntry entry_ = nullptr;
    std::deque<float> slots_; // value slots handed over by message 27; addresses stay valid
    int current_ = 0;
    std::size_t dialogLinesShown_ = 0;
    std::size_t messagesShown_ = 0;
    std::size_t notesShown_ = 0;
    std::string scriptName_; // as the messages name it
    rt::FileListener previousFiles_;
    std::vector<std::string> written_;                           // in order, each once
    std::vector<std::pair<std::string, std::string>> unwritten_; // name and cause
    std::size_t unwrittenSaid_ = 0;
    std::vector<std::string> noInput_;   // what the session could not go on without
    std::set<std::string> drawingsSeen_; // drawing files open at some time, or chosen in a dialog
    bool starting_ = false;              // while the module starts up
    bool goneOn_ = false;                // a failure was named and the script went on
    std::size_t stepsSaid_ = 0;          // the dialogs' refused steps named so far
    std::vector<std::pair<int, std::string>> refused_; // edits refused: line, message (UTF-8)
};

const Orva::StatementEntry Orva::kStatements[] = {
    {"load", 0, &Orva::Load},
    {"start", 0, &Orva::Start},
    {"unload", 0, &Orva::Unload},
    {"menu", 2, &Orva::MenuItem},
    {"callback", 1, &Orva::Callback},
    {"message", 1, &Orva::Message},
    {"command", 1, &Orva::Command},
    {"plan", 0, &Orva::DrawPlan},
    {"counts", 0, &Orva::PrintModelCounts},
    {"storedump", 1, &Orva::DumpStoreFile},
    {"design", 1, &Orva::RunDesign},
    {"designdump", 1, &Orva::DumpDesign},
    {"storesave", 0, &Orva::SaveStore},
    {"routine", 1, &Orva::CallRoutine},
    {"cd", 1, &Orva::ChangeFolder},
};

// A statement of the table; else a dialog answer or one of the host's statements. Its form was
// checked before the script ran, so what fails here fails in the session.
int Orva::RunStatement(const Words& w) {
    const std::string& key = w.front();
    for (const StatementEntry& s : kStatements) {
        if (key == s.name)
            return (this->*s.run)(w);
    }
    std::string error;
    if (key == "file" && w.size() == 2 && w[1] != "cancel")
        drawingsSeen_.insert(w[1]);
    if (ui::IsDialogStatement(w)) {
        if (!ui::RunDialogStatement(w, error, current_))
            return Failed(error);
        return kExitOk;
    }
    const std::size_t unwrittenBefore = unwritten_.size();
    if (cadhost::RunHostStatement(host_, w, error)) {
        if (key == "export")
            NameExportedDrawing(w);
        return kExitOk;
    }
    // A drawing that is not open (a sheet that was not drawn) fails the session but costs it
    // none of its saves: the script goes on with the current drawing.
    if (key == "activate")
        return GoOn(error);
    if (key != "export")
        return Failed(error);
    // A picture that could not be made fails the session but costs it none of the files still
    // to be saved: the file is named as not written, and the script goes on.
    if (unwritten_.size() == unwrittenBefore) {
        std::string cause = error;
        for (const std::string& prefix : {std::string("export: "), "cannot write " + w[2] + ": "}) {
            if (cause.starts_with(prefix))
                cause.erase(0, prefix.size());
        }
        unwritten_.emplace_back(w[2], cause);
    }
    return kExitOk;
}

bool Listed(std::string_view name, const auto& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Empty when the statement is well formed, else what is wrong: its name, its number of words,
// the kind of each, and the names it gives the module (commands, menu items, design modes).
std::string Orva::CheckStatement(const Words& w) {
    const std::string& key = w.front();
    for (const StatementEntry& s : kStatements) {
        if (key != s.name)
            continue;
        const std::size_t n = s.args;
        if (w.size() - 1 != n)
            return key + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
        int value = 0;
        if (key == "menu") {
            if (!ParseInt(w[2], value) || (value != 0 && value != 1))
                return "menu FLAG must be 0 or 1, not " + w[2];
            if (!Listed(w[1], plugin::kMenuItems))
                return "unknown menu item \"" + w[1] +
                       "\" (the module acts on IDM_CRACK, IDM_GJFLEDIT and IDM_SELDRWLPM)";
        } else if (key == "message" && !ParseInt(w[1], value)) {
            return "message N must be an integer: " + w[1];
        } else if (key == "design" &&
                   (!ParseInt(w[1], value) || (value != 12 && value != 13 && value != 999))) {
            return "design MODE must be 12, 13 or 999, not " + w[1];
        } else if (key == "command") {
            // The module compares names without their trailing blanks.
            const std::string name = w[1].substr(0, w[1].find_last_not_of(' ') + 1);
            if (!Listed(name, plugin::kRegisteredCommands) &&
                !Listed(name, plugin::kUnregisteredCommands))
                return "unknown command \"" + w[1] +
                       "\" (docs/commands.md lists the module's commands; it also runs 012, 014, "
                       "09, RETURNMAIN and RETURN)";
        }
        return {};
    }
    std::string error;
    if (ui::IsDialogStatement(w))
        return ui::CheckDialogStatement(w, error) ? std::string() : error;
    if (cadhost::CheckHostStatement(w, error))
        return {};
    return error.rfind("unknown statement", 0) == 0 ? error + " (orva --help lists them)" : error;
}

bool ReadScript(const std::string& name, std::string& text) {
    if (name == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
        return true;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// The no-argument usage and --help: every statement.
void PrintHelp(std::ostream& out) {
    out << kHelp << cadhost::HostStatementHelp() << "\n"
        << "Dialogs, message boxes and file dialogs are answered from a queue\n"
        << "(an unanswered dialog is accepted with the values it was given):\n"
        << ui::DialogStatementHelp();
}

int ExportCommand(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "orva: export needs a drawing file and the file to write: orva export "
                     "DRAWINGFILE OUT [--scale N] [--paper A0..A4] [--window X1 Y1 X2 Y2] "
                     "(OUT: .dxf .svg .png .pdf)\n";
        return kExitMalformed;
    }
    std::string error;
    cadhost::ExportOptions options;
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (!cadhost::ParseExportOptions(words, 3, options, error)) {
        std::cerr << "orva: export: " << error << "\n";
        return kExitMalformed;
    }
    // The export statement's own check: the file's extension.
    if (!cadhost::CheckHostStatement(words, error)) {
        std::cerr << "orva: " << error << "\n";
        return kExitMalformed;
    }
    // Names on the command line are UTF-8; the host takes the module's GBK.
    if (!cadhost::ExportDrawingFile(rt::ModuleName(argv[2]), rt::ModuleName(argv[3]), error,
                                    options)) {
        std::cerr << "orva: " << ToUtf8(error) << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "export")
        return ExportCommand(argc, argv);
    std::string workdir;
    std::string suite;
    std::string timesName;
    std::string scriptName;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintHelp(std::cout);
            return kExitOk;
        }
        if (a == "--workdir" || a == "--suite" || a == "--times") {
            if (i + 1 >= argc) {
                std::cerr << "orva: " << a << " needs a value (orva --help)\n";
                return kExitMalformed;
            }
            (a == "--workdir" ? workdir : a == "--suite" ? suite : timesName) = argv[++i];
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            std::cerr << "orva: unknown option " << a << " (orva --help)\n";
            return kExitMalformed;
        } else if (scriptName.empty()) {
            scriptName = a;
        } else {
            std::cerr << "orva: more than one script given: " << scriptName << " and " << a
                      << " (orva --help)\n";
            return kExitMalformed;
        }
    }
    if (scriptName.empty()) {
        PrintHelp(std::cerr);
        return kExitMalformed;
    }

    std::string text;
    if (!ReadScript(scriptName, text)) {
        // A script that is not there is a mistake on the command line: nothing ran.
        std::cerr << "orva: cannot read the script " << scriptName << ": " << std::strerror(errno)
                  << "\n";
        return kExitMalformed;
    }
    const std::string shownName = scriptName == "-" ? "<stdin>" : scriptName;
    std::vector<orva::Statement> script;
    std::string error;
    if (!orva::ParseScript(text, script, error)) {
        std::cerr << shownName << ":" << error << "\n";
        return kExitMalformed;
    }

    std::error_code ec;
    if (!suite.empty()) {
        suite = fs::absolute(suite, ec).string();
        if (!fs::is_directory(suite)) {
            std::cerr << "orva: the suite folder " << suite << " does not exist\n";
            return kExitMalformed;
        }
        SetSuiteFolder(suite.c_str());
    }

    Orva orva(suite, shownName);
    // The whole script is checked before anything runs or any file or folder is made.
    if (orva.Check(script) != 0)
        return kExitMalformed;
    // Opened before the change of folder, so that a relative name is the caller's.
    std::ofstream times;
    if (!timesName.empty()) {
        times.open(timesName, std::ios::binary);
        if (!times) {
            std::cerr << "orva: cannot write " << timesName << ": " << std::strerror(errno) << "\n";
            return kExitMalformed;
        }
    }
    if (!workdir.empty()) {
        // A mistyped folder would otherwise be made silently, with every folder above it.
        if (!fs::exists(workdir, ec) && fs::create_directories(workdir, ec))
            std::cerr << "orva: created the work folder " << fs::absolute(workdir, ec).string()
                      << "\n";
        fs::current_path(workdir, ec);
        if (ec) {
            std::cerr << "orva: cannot work in " << workdir << ": " << ec.message() << "\n";
            return kExitMalformed;
        }
    }
    return orva.Run(script, timesName.empty() ? nullptr : &times);
}
