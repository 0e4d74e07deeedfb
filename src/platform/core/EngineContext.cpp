/*
 * Holds the one pointer through which engine code finds the running context; construction sets it,
 * and resigning or destruction clears it.
 */
#include "platform/core/EngineContext.h"

#include <cassert>

namespace engine {

namespace {
EngineContext* g_current = nullptr;
}  // namespace

EngineContext::EngineContext() {
    assert(!g_current && "only one engine runs at a time");
    g_current = this;
}

EngineContext::~EngineContext() {
    // After ResignCurrent the pointer may be null or name a newer context, which must stay.
    if (g_current == this) g_current = nullptr;
}

void EngineContext::ResignCurrent() {
    g_current = nullptr;
}

EngineContext& EngineContext::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

EngineContext* EngineContext::CurrentOrNull() {
    return g_current;
}

}  // namespace engine
