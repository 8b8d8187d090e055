// The parameter step of the design: the parameter sheet with the store's design values, the write
// back of the stirrup spacing and flange bars, the switch file "LPINGFA.TMP" and the plan scale.
#pragma once

#include <cstdint>

// Arguments in the design driver's order: stirrup spacing; flange distribution bars as
// diameter x 1000 + spacing; an unused word; the switch of "LPINGFA.TMP" (in and out); merge
// coefficient; stirrup, mid-span and support amplification factors; name contains "-"; span count
// after the name; only mid-span bars; spacing symbol; cancel (out); tie-bar diameter index; torsion
// switch; the driver's mode. The sheet shows only in modes other than 12 and 13. The store, which
// the driver has opened, receives the stirrup spacing and the flange bars also after Cancel.
void LCSXG(int& stirrupSpacing, int& flangeBars, int& unused, int& switchValue, float& mergeFactor,
           float& stirrupFactor, float& midSpanFactor, float& supportFactor, int& nameWithDash,
           int& nameWithSpanCount, int& onlyMidSpanBars, int& spacingSign, int& cancel,
           int& tieDiameterIndex, int& torsionToSideBars, int& mode);

// Direction 1 copies word 2 of CPAPERPARA (the plan scale) into value, -1 copies value into it;
// other directions do nothing. The word is copied as it stands.
void GETSETPARA(std::int32_t& value, const int& direction);
