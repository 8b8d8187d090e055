// The design dump with the plan's beam and span names, which the annotation store holds.
#include "plugin/designreport.h"

#include "annotation/build/spanlabels.h"
#include "design/driver/designdump.h"

#include "rt/atomicfile.h"

extern "C" int DESIGNDUMP(const char* path) {
    rt::AtomicFile file;
    if (!rt::IsOk(file.Open(path)))
        return 1;
    file.Write(design::DesignDumpText(annotation::PlanSpanOfElement));
    return rt::IsOk(file.Commit()) ? 0 : 1;
}
