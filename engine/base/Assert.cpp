/*
 * Routes failed assertions to one replaceable handler, which by default logs and, unless NDEBUG is
 * defined, aborts.
 */
#include "engine/base/Assert.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

namespace {

void defaultHandler(const char* expression, const char* file, int line) {
    warn("assertion failed: %s (%s:%d)", expression, file, line);
#ifndef NDEBUG
    std::abort();
#endif
}

AssertHandler& handler() {
    static AssertHandler current = defaultHandler;
    return current;
}

}  // namespace

void setAssertHandler(AssertHandler replacement) {
    // An empty replacement restores the default, because calling an empty std::function would
    // throw.
    handler() = replacement ? std::move(replacement) : AssertHandler(defaultHandler);
}

void assertFailed(const char* expression, const char* file, int line) { handler()(expression, file, line); }

}  // namespace engine
