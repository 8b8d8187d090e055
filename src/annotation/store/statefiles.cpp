// The state files "JZBZ_DAT.STA" and "FBEAM_DAT.DATA": free-format text, a write statement a
// line (long lists continue on further lines), written whole under a temporary name; a file that
// cannot be written is reported with its name and cause.
#include "annotation/store/statefiles.h"

#include "design/driver/driver.h"
#include "design/results/records.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/stores/componentkind.h"
#include "ui/driver.h"

#include "rt/atomicfile.h"
#include "rt/listio.h"
#include "rt/path.h"
#include "rt/strcat.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using design::At;

constexpr char kSourceFile[] = "JZBZ_DAT.STA";
constexpr char kBeamFile[] = "FBEAM_DAT.DATA";
// Three short lines; anything larger is not this file.
constexpr std::size_t kMaxSourceFileBytes = 4096;
constexpr std::int32_t kFormatStamp = 20051026;

void Append(std::string& out, std::initializer_list<rt::ListValue> values) {
    out += rt::FormatListRecord(std::span<const rt::ListValue>(values.begin(), values.size()));
}

void AppendList(std::string& out, const std::vector<rt::ListValue>& values) {
    out += rt::FormatListRecord(values);
}

// Writes the file whole; a failure is said with the file's name and its cause.
annotation::SaveOutcome g_layoutSave = annotation::SaveOutcome::NONE;

// False (and said) when the system refused the write; the old file is then kept.
bool Save(const char* name, const char* what, std::string_view text) {
    const rt::IoStatus status = rt::AtomicFile::WriteWhole(name, text);
    if (rt::IsOk(status))
        return true;
    const std::string message =
        rt::StrCat(what, "\"", name, "\"不能写入(", rt::IoStatusMessage(status), "，错误号",
                   static_cast<int>(status), ")，没有保存");
    host::ShowPrompt(rt::StrCat(message, "\\"));
    ui::MessageBox(message, ui::MB_OK | ui::MB_ICONEXCLAMATION);
    return false;
}

} // namespace

void WRITEJZBZDATAS(const float& spare1, const float& spare2, const int& choice) {
    std::string text;
    Append(text, {rt::ListValue(static_cast<std::int32_t>(choice))});
    Append(text, {rt::ListValue(spare1)});
    Append(text, {rt::ListValue(spare2)});
    Save(kSourceFile, "计算结果来源文件", text);
}

void READJZBZDATAS(float& spare1, float& spare2, int& choice) {
    if (!rt::FileExists(kSourceFile))
        return;
    std::string bytes;
    if (rt::ReadWholeFile(kSourceFile, bytes, kMaxSourceFileBytes) != rt::IoStatus::OK)
        return;
    rt::ListReader in(bytes);
    std::int32_t c = 0;
    if (in.Read({c}) != rt::IoStatus::OK)
        return;
    // Only the sources the design knows are taken; another value leaves the choice to the user.
    if (c >= 0 && c <= 2)
        choice = c;
    float s = 0.0F;
    if (in.Read({s}) != rt::IoStatus::OK)
        return;
    spare1 = s;
    if (in.Read({s}) == rt::IoStatus::OK)
        spare2 = s;
}

annotation::SaveOutcome annotation::LastBeamLayoutSave() {
    return g_layoutSave;
}

void WRITEFBEAMDATAS() {
    const int elements = GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM));
    const int beams = CCFBSPAN.NCFB;
    g_layoutSave = annotation::SaveOutcome::NONE;
    if (elements < 1 || elements > design::kMaxPlanBeamComponents) {
        rt::DeleteFile(kBeamFile);
        return;
    }
    // The model has beams but the design has none, or the design refused its results (of either
    // source): the layout of the last design that had them stays.
    if (beams < 1 || beams > design::kMaxBeams || design::LastDesignRefused()) {
        g_layoutSave = annotation::SaveOutcome::KEPT;
        if (rt::FileExists(kBeamFile))
            host::ShowPrompt(
                rt::StrCat("基础梁的计算结果没有读入，\"", kBeamFile, "\"保留上次的内容\\"));
        return;
    }
    std::string text;
    Append(text, {rt::ListValue(kFormatStamp)});
    Append(text, {rt::ListValue(beams), rt::ListValue(elements)});
    std::vector<rt::ListValue> list;
    list.reserve(static_cast<std::size_t>(std::max(elements, beams)));
    for (int e = 1; e <= elements; ++e)
        list.emplace_back(At(CCFBSPAN.ICFBCODE, e));
    AppendList(text, list);
    list.clear();
    for (int b = 1; b <= beams; ++b)
        list.emplace_back(At(CCFBSPAN.NCFBSPAN, b));
    AppendList(text, list);
    for (int b = 1; b <= beams; ++b) {
        const int spans = std::clamp(At(CCFBSPAN.NCFBSPAN, b), 0, design::kMaxSpans);
        for (int s = 1; s <= spans; ++s)
            for (int w = 1; w <= design::kSpanWords; ++w)
                Append(text, {rt::ListValue(At(CCFBSPAN.ICFBSPAN, w, b, s))});
    }
    g_layoutSave = Save(kBeamFile, "连续梁布置文件", text) ? annotation::SaveOutcome::SAVED
                                                           : annotation::SaveOutcome::FAILED;
}
