// The forwarders: one free function per host operation, named cfg + the operation. Each one
// calls the operation of the same name on m_pCfg with its arguments unchanged and answers its
// result; without a host object it does nothing, writes no argument and answers 0.
#pragma once

#include "cadhost/cfghost.h"

#define CFG_PROC(Name, Params, Args) void cfg##Name Params;
#define CFG_FUNC(Ret, Name, Params, Args, Null) Ret cfg##Name Params;
#define CFG_SPECIAL(Name, Params, Args)
#define CFG_SPECIAL_FUNC(Ret, Name, Params, Args, Null)
#include "cadhost/cfgops.inc"
#undef CFG_PROC
#undef CFG_FUNC
#undef CFG_SPECIAL
#undef CFG_SPECIAL_FUNC

// ---- Settings that answer the 9999 query. The overload with variables lets the host write the
// current value back; the one with constants sets the value only.
void cfgSetPen(int& layer, int& lineType, int& width, int& colour, int& tag);
void cfgSetPen(const int& layer, const int& lineType, const int& width, const int& colour,
               const int& tag);
void cfgSetLayer(int& layerNo);
void cfgSetLayer(const int& layerNo);
void cfgSetEntityRecording(int& flag);
void cfgSetEntityRecording(const int& flag);
void cfgSetXorMode(int& flag);
void cfgSetXorMode(const int& flag);
void cfgSetCurrentDrawing(int& id);
void cfgSetCurrentDrawing(const int& id);
void cfgGetUndoState(int& flag);
void cfgShowToolbars(int& flag);
void cfgShowToolbars(const int& flag);
void cfgShowPromptArea(int& flag);
void cfgShowPromptArea(const int& flag);
void cfgSetUiOption(int& value, const int& option);
void cfgSetUiOption(const int& value, const int& option);
void cfgSetTextEditMode(int& flag);
void cfgSetTextEditMode(const int& flag);
void cfgSetArcPrecision(int& value);
void cfgSetArcPrecision(const int& value);

// ---- Forwarders that do not pass their arguments unchanged.
// The host reaches the caller's flag through one more indirection.
void cfgShowScrollBars(int& flag);
void cfgShowScrollBars(const int& flag);
// The first four arguments reach the host through one more indirection.
void cfgSnapPoint(int& mode, int& a, int& b, int& c, float& x, float& y, float& z, int& status);
void cfgSnapPoint(const int& mode, const int& a, const int& b, const int& c, float& x, float& y,
                  float& z, int& status);
// The host receives the flag's value, not its address.
void cfgSetRegenMode(const int& flag);
// No field length is passed: the host writes at most 80 bytes into the field.
void cfgFormatInteger(const int& value, char* text, int& n);
// Plain values: a window's device context, the rectangle in it, and 1 to begin or 0 to end.
// Answers the previous target, which the closing call passes back.
int cfgSetDrawTarget(std::intptr_t dc, int left, int top, int right, int bottom, int on);

// ---- Aliases: second names of host operations (cfgaliases.inc). Each calls the operation it
// names, with that operation's arguments and result.
#define CFG_ALIAS(Alias, Op, Params, Args) void cfg##Alias Params;
#define CFG_ALIAS_FUNC(Ret, Alias, Op, Params, Args, Null) Ret cfg##Alias Params;
#include "host/cfgaliases.inc"
#undef CFG_ALIAS
#undef CFG_ALIAS_FUNC
// The pick-filter callers pass constants; the host's answer goes to copies.
void cfgSetPickFilter(const int& mode, const float& distance);
