// Reading the keyed result store for the design: open, read by name until the first read that
// fails on a damaged store, and close; the failure is reported once, naming the variable.
#pragma once

#include <string>

namespace design {

// Opens "EF_DATA.ef" (signature "EFDA1.EF"); from here until CloseDesignStore the store's
// failures on damaged data are kept quiet for the reader to report.
void OpenDesignStore();
// Closes the store with row selector `row`; the store shows its failures again.
void CloseDesignStore(int row);
// Reads by name: row 1 of a scalar, the whole array, or one row or block. After a read that
// failed, the reads that follow are skipped.
void ReadStoreRow(const char* name, int row, void* data, int lead);
void ReadStoreScalar(const char* name, void* cell);
void ReadStoreArray(const char* name, void* data, int lead);
// The variable whose read failed first since the store was opened, nullptr while none did.
const char* FailedStoreRead();
// The message of a failed read of variable `name`, with the store's reason.
std::string StoreFailureText(const char* name);

} // namespace design
