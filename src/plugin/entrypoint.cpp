// The plug-in entry and its message switch, the command registration and callback, and the
// host callbacks of message 27.
#include "plugin/entrypoint.h"

#include "annotation/entries.h"
#include "annotation/store/mainfbpf.h"
#include "cmdmgr/cmdmgr.h"
#include "design/entries.h"
#include "host/callbacks.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "plan/reopen/subcommands.h"
#include "plugin/dispatcher.h"
#include "plugin/startup.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <algorithm>
#include <cstring>
#include <string>

void RegisterPluginCommands() {
    for (const char* name : plugin::kRegisteredCommands)
        RegisterCmd(kCommandGroup, name, &RunPluginCommand);
}

void OnHostLoad() {
    plugin::RegisterHandovers();
    RegisterPluginCommands();
}

// The annotation store is saved here, while the dialogs that report a failure still exist; the
// static destructors that follow save nothing.
void OnHostUnload() {
    UnRegisterCmdGroup(kCommandGroup);
    g_MainFbpf.SaveAtUnload();
    plan::NoteStoreWithoutLeave();
}

void OnHostInit() {
    INITIAL_CFG();
}

void OnHostMenu(const MenuItemRecord& record) {
    if (record.name == nullptr)
        return;
    const std::string_view item(record.name);
    // The three names are tested one after another, each independently of the others.
    if (record.runFlag != 0) {
        if (item == "IDM_CRACK")
            CRACKWIDECALCU();
        if (item == "IDM_GJFLEDIT")
            EDITOLDGJ();
        if (item == "IDM_SELDRWLPM")
            LPMTOMAIN();
    } else {
        if (item == "IDM_GJFLEDIT") {
            AFTERLOADMENU();
            LABELBEAMTEXT_UPDATE();
        }
        if (item == "IDM_CRACK")
            AFTERLOADMENU();
        if (item == "IDM_SELDRWLPM")
            AFTERLOADMENU();
    }
}

void OnHostCallback(const HostCallbackRecord& record) {
    if (record.name == nullptr)
        return;
    // Upper-cased copy; the trail byte of a GBK pair is left as it is.
    std::string upper(record.name);
    rt::UpperGbk(upper);
    // A name matches when it occurs anywhere in the copy; the first match takes the value.
    for (int slot = 0; slot < HOST_CALLBACK_COUNT; ++slot) {
        if (upper.find(kHostCallbackNames[static_cast<std::size_t>(slot)]) != std::string::npos) {
            g_HostCallbacks[static_cast<std::size_t>(slot)] = record.value;
            return;
        }
    }
}

namespace {

void DispatchHostMessage(int type, void* record) {
    switch (type) {
    case HOST_LOAD:
        OnHostLoad();
        break;
    case HOST_UNLOAD:
        OnHostUnload();
        break;
    case HOST_MENU_ITEM:
        if (record != nullptr)
            OnHostMenu(*static_cast<const MenuItemRecord*>(record));
        break;
    case HOST_CALLBACK:
        if (record != nullptr)
            OnHostCallback(*static_cast<const HostCallbackRecord*>(record));
        break;
    case HOST_MODULE_START:
        OnHostInit();
        break;
    default: // 4, 10, 31, 36 and any other type: nothing
        break;
    }
}

// A failure inside a command is the module's own: it is shown on the prompt line and never
// reaches the host.
void ReportUnexpected(const char* what) {
    host::ShowPrompt(rt::StrCat("内部错误: ", what));
}

} // namespace

extern "C" __attribute__((visibility("default"))) int EntryPoint(int type, void* record) {
    try {
        DispatchHostMessage(type, record);
    } catch (const std::exception& e) {
        ReportUnexpected(e.what());
    } catch (...) {
        ReportUnexpected("?");
    }
    return 0;
}

extern "C" __attribute__((visibility("default"))) int RunPluginCommand(const char* name) {
    if (name == nullptr)
        return 0;
    // The name goes to the dispatcher in an 80-byte blank-padded field; a longer one is cut.
    char field[plugin::kCommandFieldLength];
    std::memset(field, ' ', sizeof field);
    const std::size_t n = strnlen(name, sizeof field);
    std::memcpy(field, name, n);
    try {
        ZQPFSGT_CMD(field, plugin::kCommandFieldLength);
    } catch (const std::exception& e) {
        ReportUnexpected(e.what());
    } catch (...) {
        ReportUnexpected("?");
    }
    return 0;
}
