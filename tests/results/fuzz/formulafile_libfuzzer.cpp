// libFuzzer entry for the formula file "ComFml.zq": each input is written as the project's file in
// a folder of this process and read into the formula list; every formula is parsed, its kinds and
// brief form taken and evaluated over a load of 1 of every kind and source at one node. A formula
// the list holds evaluates to finite loads.
#include "results/loads/formulatext.h"
#include "results/loads/nodeloads.h"

#include "fuzzfolder.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kProgram = "formulafile_libfuzzer";
constexpr int kNode = 1;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzfolder::Session session(kProgram);
    const fuzzfolder::InFolder inFolder(session.Dir());
    if (!fuzzfolder::WriteFile("ComFml.zq", data, size))
        fuzzfolder::Fail(kProgram, "cannot write the formula file");
    // The loads made once (reading the file replaces the formulas only).
    static CNodeLoadData store;
    static const bool loaded = [] {
        for (const int source : {1, 2, 3, 4, 5, 6, 8})
            for (int kind = 1; kind <= 11; ++kind)
                store.UpdateLoad(source, kind, 1.0F, 1.0F, 1.0F, 1.0F, 1.0F, kNode);
        return true;
    }();
    static_cast<void>(loaded);
    store.ReadFormulaFile();
    for (int i = 0; i < store.GetFormulaCount(); ++i) {
        const std::string& text = store.Formula(i)->formulaText;
        std::string kinds[5];
        results::GetFormulaKinds(text, kinds);
        results::BriefText(text);
        const results::NodeLoadValues load = store.EvaluateFormula(i, kNode);
        for (const float v : load.c)
            if (!std::isfinite(v))
                fuzzfolder::Fail(kProgram, "a formula of the list evaluates to a load not finite");
    }
    return 0;
}
