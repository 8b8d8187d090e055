// The module's static objects, defined here in the order in which they are built at load; they
// are destroyed in the reverse order at unload.
#include "plugin/moduleobjects.h"

#include "annotation/editors/bardialogs.h"
#include "annotation/preview/temppicture.h"
#include "annotation/store/mainfbpf.h"
#include "plugin/pluginapp.h"

namespace plugin {

namespace {

constinit LifeLog g_lifeLog{{}, 0, nullptr};

void Record(const char* event) {
    if (g_lifeLog.count < kMaxLifeEvents)
        g_lifeLog.events[g_lifeLog.count++] = event;
    if (g_lifeLog.observer != nullptr)
        g_lifeLog.observer(event);
}

// Placed after an object: its construction follows the object's, its destruction precedes it.
class LifeMark {
public:
    LifeMark(const char* built, const char* destroyed) : destroyed_(destroyed) { Record(built); }
    ~LifeMark() { Record(destroyed_); }
    LifeMark(const LifeMark&) = delete;
    LifeMark& operator=(const LifeMark&) = delete;

private:
    const char* destroyed_;
};

} // namespace

LifeLog& StaticObjectLog() {
    return g_lifeLog;
}

} // namespace plugin

// Objects of this priority are built before the default-priority objects of the library's
// other translation units, and among themselves in the order written here.
#define MODULE_OBJECT __attribute__((init_priority(1000)))

// The serialisable preview kinds register their classes among these objects, in the load order.
static CClassRegistration registerArcTemp MODULE_OBJECT{CArcTemp::classCArcTemp};
static CClassRegistration registerCircleTemp MODULE_OBJECT{CCircleTemp::classCCircleTemp};
CRebarItemDlg g_RebarItemDlg MODULE_OBJECT;
static plugin::LifeMark markRebarItemDlg MODULE_OBJECT{"+g_RebarItemDlg", "-g_RebarItemDlg"};
CPluginApp g_PluginApp MODULE_OBJECT;
static plugin::LifeMark markPluginApp MODULE_OBJECT{"+g_PluginApp", "-g_PluginApp"};
static CClassRegistration registerLineTemp MODULE_OBJECT{CLineTemp::classCLineTemp};
CMain_Fbpf g_MainFbpf MODULE_OBJECT;
static plugin::LifeMark markMainFbpf MODULE_OBJECT{"+g_MainFbpf", "-g_MainFbpf"};
CSingleBeamRebarDlg g_SingleBeamRebarDlg MODULE_OBJECT;
static plugin::LifeMark markSingleBeamRebarDlg MODULE_OBJECT{"+g_SingleBeamRebarDlg",
                                                             "-g_SingleBeamRebarDlg"};
static CClassRegistration registerTextTemp MODULE_OBJECT{CTextTemp::classCTextTemp};
