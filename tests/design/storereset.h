// A fixture for the design tests that read or write the result store: no unit open, the store's
// index and folder forgotten and the design records cleared, before and after each test.
#pragma once

#include "clearrecords.h"
#include "hostfixture.h"
#include "results/efdata.h"
#include "rt/units.h"

class ResultStoreTest : public HostTest {
protected:
    void SetUp() override { ResetResultStore(); }
    void TearDown() override { ResetResultStore(); }

    static void ResetResultStore() {
        rt::CloseAllUnits();
        EFDataIndex = EFDataIndexRecord{};
        const int zero = 0;
        SETEF_DATAFILENAME("", 0, zero);
        designtest::ClearRecords();
    }
};
