// The model-store test fixture: a fresh section table, polygonal store and component store.
#include "storehost.h"

#include "model/components.h"
#include "model/records.h"
#include "model/sections.h"

void StoreTest::SetUp() {
    EmptyStores();
    CZQDAT.brickStepCode = 6060.0F;
    CZQDAT.wallAddFlag = 0;
}

void StoreTest::TearDown() {
    EmptyStores();
    CZQDAT.brickStepCode = 0.0F;
}

void StoreTest::EmptyStores() {
    g_SectionTable.Reset();
    g_TjPolySectionMap.RemoveAll();
    g_ComponentSet.RemoveAll();
}
