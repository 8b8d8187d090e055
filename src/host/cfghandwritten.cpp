// The forwarders written by hand: the 9999 query settings with their constant overloads, and
// those that pass an extra indirection, a value or a rectangle instead of the caller's arguments.
#include "host/cfg.h"

namespace {

// A constant argument is copied into a local so that the host, which may write into its
// arguments, never writes into the caller's constant.
template <class F> void WithCopies1(const int& v, F call) {
    // What the host writes back lands in this local and is lost on return, so a caller with a
    // constant can set a value but gets no answer to a 9999 query.
    int copy = v;
    call(copy);
}

} // namespace

void cfgSetPen(int& layer, int& lineType, int& width, int& colour, int& tag) {
    if (m_pCfg != nullptr)
        m_pCfg->SetPen(layer, lineType, width, colour, tag);
}
void cfgSetPen(const int& layer, const int& lineType, const int& width, const int& colour,
               const int& tag) {
    // The copies are plain int variables, so the call below picks the overload with int&. Passing
    // the const references on would pick this same overload again and recurse without end.
    int l = layer, t = lineType, w = width, c = colour, g = tag;
    cfgSetPen(l, t, w, c, g);
}

// Writes both overloads of a one-argument setting. The lambda's parameter is int&, which makes its
// call resolve to the first overload, where the null test sits.
#define QUERY_SETTING(Name)                                                                        \
    void cfg##Name(int& v) {                                                                       \
        if (m_pCfg != nullptr)                                                                     \
            m_pCfg->Name(v);                                                                       \
    }                                                                                              \
    void cfg##Name(const int& v) {                                                                 \
        WithCopies1(v, [](int& c) { cfg##Name(c); });                                              \
    }
QUERY_SETTING(SetLayer)
QUERY_SETTING(SetEntityRecording)
QUERY_SETTING(SetXorMode)
QUERY_SETTING(SetCurrentDrawing)
QUERY_SETTING(ShowToolbars)
QUERY_SETTING(ShowPromptArea)
QUERY_SETTING(SetTextEditMode)
QUERY_SETTING(SetArcPrecision)
#undef QUERY_SETTING

void cfgGetUndoState(int& flag) {
    if (m_pCfg != nullptr)
        m_pCfg->GetUndoState(flag);
}

void cfgSetUiOption(int& value, const int& option) {
    if (m_pCfg != nullptr)
        m_pCfg->SetUiOption(value, option);
}
// Only the value is copied, since option is a const reference in both overloads.
void cfgSetUiOption(const int& value, const int& option) {
    int copy = value;
    cfgSetUiOption(copy, option);
}

void cfgShowScrollBars(int& flag) {
    // The host gets the address of this local pointer. Writing through both levels changes the
    // caller's flag, while storing another address would change only p.
    int* p = &flag;
    if (m_pCfg != nullptr)
        m_pCfg->ShowScrollBars(&p);
}
void cfgShowScrollBars(const int& flag) {
    int copy = flag;
    cfgShowScrollBars(copy);
}

void cfgSnapPoint(int& mode, int& a, int& b, int& c, float& x, float& y, float& z, int& status) {
    int* pm = &mode;
    int* pa = &a;
    int* pb = &b;
    int* pc = &c;
    if (m_pCfg != nullptr)
        m_pCfg->SnapPoint(&pm, &pa, &pb, &pc, x, y, z, status);
}
void cfgSnapPoint(const int& mode, const int& a, const int& b, const int& c, float& x, float& y,
                  float& z, int& status) {
    // Only the four arguments passed by const reference need copies; x, y, z and status are the
    // caller's own variables, and the host's results reach them directly.
    int m = mode, ca = a, cb = b, cc = c;
    cfgSnapPoint(m, ca, cb, cc, x, y, z, status);
}

void cfgSetRegenMode(const int& flag) {
    if (m_pCfg != nullptr)
        m_pCfg->SetRegenMode(flag);
}

// The field's size is not checked here or told to the host, so text must have room for the full 80
// bytes.
void cfgFormatInteger(const int& value, char* text, int& n) {
    if (m_pCfg != nullptr)
        m_pCfg->FormatInteger(value, text, n);
}

int cfgSetDrawTarget(std::intptr_t dc, int left, int top, int right, int bottom, int on) {
    // Without a host the opening call answers 0, and a closing call that passes this 0 back ends
    // here too.
    if (m_pCfg == nullptr)
        return 0;
    // The rectangle lives only until this function returns.
    const CfgRect rect{left, top, right, bottom};
    return m_pCfg->SetDrawTarget(dc, rect, on);
}
