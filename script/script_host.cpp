/*
 * Casts the global Application to its script host, null when it is none.
 */
#include "script/script_host.h"

#include "framework/program.h"

TScriptHost* ScriptHost() { return dynamic_cast<TScriptHost*>(Application); }
