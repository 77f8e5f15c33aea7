/*
 * Loads a shared library with dlopen and looks up its functions by name, describing a failed load
 * or a missing symbol in `problem`.
 */
#include "hosts/common/SharedLibrary.h"

#include <dlfcn.h>

namespace hexstars::hosts {

SharedLibrary SharedLibrary::open(const char* soname, std::string& problem) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        problem = std::string(soname) + " cannot be loaded (" + (reason ? reason : "unknown reason") + ")";
    }
    return SharedLibrary(handle, soname);
}

void* SharedLibrary::symbol(const char* name, std::string& problem) const {
    // `problem` is left untouched, so the reason open() gave for the failed load still stands.
    if (!handle_) return nullptr;
    dlerror();
    void* found = dlsym(handle_, name);
    if (!found) problem = soname_ + " has no " + name;
    return found;
}

}  // namespace hexstars::hosts
