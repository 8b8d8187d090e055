// LCSXG and GETSETPARA: the design parameters between the store, the parameter sheet, the switch
// file "LPINGFA.TMP" and the paper record.
#include "design/driver/designparams.h"

#include "design/results/records.h"
#include "results/efdata.h"
#include "rt/units.h"
#include "settings/entries.h"
#include "zqmain/records.h"

#include <bit>
#include <cstring>

namespace {

constexpr int kSwitchUnit = 55;
constexpr const char* kSwitchFile = "LPINGFA.TMP";

// The switch as the file holds it; a value other than 0 or 1 becomes 0. A missing or unreadable
// file leaves it as it is.
void ReadSwitch(int& value) {
    // Status OLD makes the open fail when the file is missing, so the caller's value stays. That
    // value is the driver's 1.
    const rt::OpenOptions options{rt::Access::SEQUENTIAL, rt::Form::UNFORMATTED,
                                  rt::OpenStatus::OLD, rt::Action::READ, 0};
    if (!rt::IsOk(rt::Open(kSwitchUnit, kSwitchFile, options)))
        return;
    std::int32_t stored = 0;
    if (rt::IsOk(rt::ReadUnformatted(kSwitchUnit, &stored, sizeof stored)))
        value = stored > 1 || stored < 0 ? 0 : stored;
    rt::Close(kSwitchUnit);
}

// The file is replaced on each call. A failed open or write is dropped without a message.
void WriteSwitch(int value) {
    const rt::OpenOptions options{rt::Access::SEQUENTIAL, rt::Form::UNFORMATTED,
                                  rt::OpenStatus::REPLACE, rt::Action::WRITE, 0};
    if (!rt::IsOk(rt::Open(kSwitchUnit, kSwitchFile, options)))
        return;
    const std::int32_t stored = value;
    rt::WriteUnformatted(kSwitchUnit, &stored, sizeof stored);
    rt::Close(kSwitchUnit);
}

// A scalar goes into the store as an array of one row with leading dimension 1. The result is not
// checked here: AskParameters looks at FirstTransferFailure once LCSXG has returned and stops the
// run on a failure.
void WriteScalar(const char* name, const int& value) {
    const int row = 1;
    const int lead = 1;
    WRITE_EFDAT(row, name, static_cast<int>(std::strlen(name)), &value, lead);
}

} // namespace

void GETSETPARA(std::int32_t& value, const int& direction) {
    if (direction == 1) {
        value = std::bit_cast<std::int32_t>(CPAPERPARA.planScale);
    } else if (direction == -1) {
        CPAPERPARA.planScale = std::bit_cast<float>(value);
    }
}

void LCSXG(int& stirrupSpacing, int& flangeBars, int& /*unused*/, int& switchValue,
           float& mergeFactor, float& stirrupFactor, float& midSpanFactor, float& supportFactor,
           int& nameWithDash, int& nameWithSpanCount, int& onlyMidSpanBars, int& spacingSign,
           int& cancel, int& tieDiameterIndex, int& torsionToSideBars, int& mode) {
    // 8200 splits into diameter 8 and spacing 200.
    int diameter = flangeBars / 1000;
    int spacing = flangeBars - 1000 * diameter;
    ReadSwitch(switchValue);

    cancel = 0;
    // The scale travels as a raw 32-bit word, so it must be bit-cast on both sides; a numeric
    // conversion would destroy it.
    std::int32_t scaleWord = 0;
    GETSETPARA(scaleWord, 1);
    float scale = std::bit_cast<float>(scaleWord);
    std::int32_t* words = NEF_ZQPMSGT_PARA.switches;
    std::int32_t* sw = CFBCTRL.LABELSW;
    // The words follow the sheet's parameter order, not the array's, and all are the same integer
    // type, so a swapped index would compile and mix up settings. The sheet takes sw[0] and sw[1]
    // directly, while the driver passes sw[2] to sw[6] in through this function's own reference
    // arguments.
    RUNFBPARASHEET(cancel, stirrupSpacing, diameter, spacing, tieDiameterIndex, sw[0], sw[1],
                   mergeFactor, stirrupFactor, midSpanFactor, supportFactor, nameWithDash,
                   nameWithSpanCount, onlyMidSpanBars, spacingSign, words[0], words[4], words[5],
                   words[8], words[7], words[2], words[3], words[6], words[1], words[10], words[11],
                   words[9], CFBSECGJ.WLIM, torsionToSideBars, scale, mode);
    scaleWord = std::bit_cast<std::int32_t>(scale);
    GETSETPARA(scaleWord, -1);

    WriteScalar("LGJJJ_", stirrupSpacing);
    // Undoes the split above, 10 and 150 giving 10150, which holds only while the spacing stays
    // below 1000. The store gets this value before the driver clamps its own copies to 6..36 and
    // 50..300.
    flangeBars = diameter * 1000 + spacing;
    WriteScalar("IYZJ_", flangeBars);
    // The sheet is not handed the switch, so this writes back what ReadSwitch left, creating the
    // file when there was none.
    WriteSwitch(switchValue);
}
