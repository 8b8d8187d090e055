// The model-store test fixture: a fresh section table, polygonal store and component store.
#include "storehost.h"

#include "model/components.h"
#include "model/records.h"
#include "model/sections.h"

void StoreTest::SetUp() {
    saved_ = m_pCfg;
    m_pCfg = &host_;
    EmptyStores();
    CZQDAT.brickStepCode = 6060.0F;
    CZQDAT.wallAddFlag = 0;
}

void StoreTest::TearDown() {
    EmptyStores();
    CZQDAT.brickStepCode = 0.0F;
    m_pCfg = saved_;
}

void StoreTest::EmptyStores() {
    g_SectionTable.Reset();
    g_TjPolySectionMap.RemoveAll();
    g_ComponentSet.RemoveAll();
}
