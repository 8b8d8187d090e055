// Editing a bar text on the drawing: the picked (or selected) text is shown in the notation in the
// single-item dialog under the caption line of its kind; an accepted edit goes into the span's
// in-situ record of the store and back into the same entity in its drawn form.
#include "annotation/editors/textedit.h"

#include "annotation/editors/bardialogs.h"
#include "annotation/entries.h"
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/planentities.h"
#include "annotation/plan/plannotation.h"
#include "annotation/plan/textutils.h"
#include "annotation/store/mainfbpf.h"

#include "host/cfg.h"
#include "host/prompt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using annotation::EntityRecord;

constexpr std::string_view kPrompt = "请用光标选择要修改的钢筋的内容, [ESC]退出";
constexpr int kWorkRoom = EntityRecord::kTextRoom;
// Kinds 1..6 are the span's bar texts in the store; 7..9 (additional stirrups, and the span's
// elevation in the in-situ range) live only in the drawing.
constexpr int kFirstUnstoredKind = 7;
constexpr int kBottomLeft = 4;
constexpr int kBottomThrough = 5;

// The text being edited, with room for its NUL.
char* WorkingText() {
    static char work[kWorkRoom]; // across the edit dialog's callbacks, which read and change it
    return work;
}

// Only the in-situ and additional-stirrup ranges name a beam, a span and a kind: a collective
// row or a text of another module is passed over as if it were no text.
bool NamesASpan(int code) {
    return code >= annotation::kInSituBase && code < annotation::kStirrupBase + 100000000;
}

// Lists the beam in the bar-editing view's edited-beam list, once.
void ListEdited(int beam) {
    const int count = std::clamp(CBZEDIT.EditedBeamCount, 0, annotation::kMaxEditedBeams);
    const std::int32_t* first = CBZEDIT.EditedBeam;
    const std::int32_t* end = first + count;
    if (std::find(first, end, beam) != end || count == annotation::kMaxEditedBeams)
        return;
    CBZEDIT.EditedBeam[count] = beam;
    CBZEDIT.EditedBeamCount = count + 1;
}

bool StoreHoldsSpan(int beam, int span) {
    return beam >= 1 && span >= 1 && g_MainFbpf.FindJz(beam) != nullptr &&
           g_MainFbpf.FindYw(beam, span) != nullptr;
}

// The selected entity as read: shown, and when accepted stored and written back. Nothing changes
// for an entity that is not a text of a span, a cancelled dialog or a refused edit.
void EditSelected(EntityRecord& d, bool listBeam) {
    if (!annotation::IsTextRecord(d) || !NamesASpan(d.attr[4]))
        return;
    const int code = d.attr[4];
    int beam = 0, span = 0, kind = 0;
    annotation::SplitPickedCode(code, beam, span, kind);
    // The plan gives its bottom through text kind 4 and its left-support text kind 5, the
    // reverse of the dialog's and the store's kinds; the bar-editing view follows those.
    if (!annotation::IsStirrupCode(code) && (kind == kBottomLeft || kind == kBottomThrough) &&
        annotation::IsInSituLayer(d.attr[0])) {
        kind = kBottomLeft + kBottomThrough - kind;
    }
    char* work = WorkingText();
    const int c = std::clamp(d.header[0], 0, kWorkRoom - 1);
    std::memcpy(work, d.text, static_cast<std::size_t>(c));
    work[c] = '\0';
    TIHUANZF1(work, c, kWorkRoom);
    work[c] = '\0';
    if (ICALLDLG1(kind, work, 0, kWorkRoom) != 1)
        return;
    const int m = static_cast<int>(strnlen(work, kWorkRoom));
    if (m > annotation::kMaxBarTextLength) {
        host::ShowMessage("钢筋文字超过39个字符, 没有修改");
        return;
    }
    if (listBeam)
        ListEdited(beam);
    if (kind < kFirstUnstoredKind) {
        if (StoreHoldsSpan(beam, span))
            g_MainFbpf.SetYwText(work, kWorkRoom, beam, span, kind);
        else
            host::ShowMessage("该梁跨不在标注数据中, 只修改了图面");
    }
    TIHUANZF(work, m, kWorkRoom);
    std::memcpy(d.text, work, static_cast<std::size_t>(m));
    d.text[m] = '\0';
    d.header[0] = m;
    annotation::WriteBack(d);
}

void EditPicked(bool listBeam) {
    annotation::PickEach(kPrompt, [listBeam] {
        EditSelected(annotation::ReadSelected(false), listBeam);
        return false;
    });
    cfgEndEdit();
}

} // namespace

void EDITYUANWEIBIAOZHU() {
    EditPicked(false);
}

void EDITYUANWEIBIAOZHU_FOR_KUB() {
    EditPicked(true);
}

void EDITYUANWEIBIAOZHU_NEW() {
    annotation::ShowPickPrompt(kPrompt);
    // A host that keeps its selection would offer the same entities again and again: each is
    // taken once (by its handle and drawing), and the first one seen again ends the run.
    std::vector<std::pair<int, int>> seen;
    for (;;) {
        int n = 0;
        cfgBeginEntityEdit(n);
        if (n >= 1) {
            EntityRecord& d = annotation::ReadSelected(true);
            const std::pair<int, int> id{d.header[6], d.header[7]};
            if (id.first != 0 && std::find(seen.begin(), seen.end(), id) == seen.end()) {
                seen.push_back(id);
                EditSelected(d, false);
                cfgEndEntityEdit();
                cfgRedraw();
                continue;
            }
            cfgEndEntityEdit();
        }
        cfgEndEdit();
        return;
    }
}

void TIHUANZF1(char* text, const int& n, int textLen) {
    const int count = std::clamp(n, 0, std::max(textLen, 0));
    if (count < 1 || text[0] == '\0')
        return;
    const std::string_view s(text, static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t step = annotation::BarCharLength(s, i);
        if (step == 1) {
            const auto b = static_cast<unsigned char>(text[i]);
            if (b >= 130 && b <= 133)
                text[i] = static_cast<char>('A' + (b - 130));
            else if (text[i] == '@')
                text[i] = '-';
        }
        i += step;
    }
}
