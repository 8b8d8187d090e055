// Entries through which the design hands its continuous beams and spans to the annotation store.
#include "design/storehandover.h"

#include "annotation/mainfbpf.h"

void ADDFBPFWEIZHI(const int& n) {
    g_MainFbpf.AddWeizhi(n);
}
