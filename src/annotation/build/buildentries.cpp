// Entries through which the design hands its continuous beams and spans to the annotation store.
#include "design/beams/storehandover.h"

#include "annotation/store/mainfbpf.h"

void ADDFBPFWEIZHI(const int& n) {
    g_MainFbpf.AddWeizhi(n);
}

void CLEARFBPF() {
    g_MainFbpf.RemoveAll();
}

void READFBPF() {
    g_MainFbpf.LoadFile();
}

void GROUPFBPFBEAMS() {
    g_MainFbpf.GroupSameBeams();
}

void SETFBPFBASEELEV() {
    g_MainFbpf.SetBaseElevations();
}
