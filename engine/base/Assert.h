#pragma once

#include <functional>

namespace engine {

// Programmer errors: the handler is called (tests may replace it); the default logs the
// failure and, in debug builds, aborts. Release builds log and let the caller return safely.
using AssertHandler = std::function<void(const char* expression, const char* file, int line)>;
void setAssertHandler(AssertHandler handler);
void assertFailed(const char* expression, const char* file, int line);

}  // namespace engine

#define ENGINE_ASSERT(cond) ((cond) ? (void)0 : ::engine::assertFailed(#cond, __FILE__, __LINE__))
