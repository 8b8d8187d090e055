// The store's entries for emptying and reading it, and its side of the design's hand-overs of
// continuous beams.
#include "annotation/build/buildentries.h"

#include "annotation/store/mainfbpf.h"

void annotation::AddBeamName(const int& n) {
    g_MainFbpf.AddWeizhi(n);
}

void CLEARFBPF() {
    g_MainFbpf.RemoveAll();
}

void READFBPF() {
    g_MainFbpf.LoadFile();
}

void annotation::GroupBeams() {
    g_MainFbpf.GroupSameBeams();
}

void annotation::SetBaseElevations() {
    g_MainFbpf.SetBaseElevations();
}
