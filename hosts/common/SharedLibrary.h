#pragma once

#include <string>
#include <utility>

namespace hexstars::hosts {

// A shared library opened at run time and kept loaded to the end of the process, for the
// libraries the player needs only in some runs (a window, sound).
class SharedLibrary {
public:
    // Opens `soname`; an unusable library (its reason in `problem`) when it cannot be loaded.
    static SharedLibrary open(const char* soname, std::string& problem);

    bool isOpen() const { return handle_ != nullptr; }

    // Points `function` at the library's `name`; false, with the reason in `problem`, when the
    // library lacks it.
    template <typename Function>
    bool find(const char* name, Function& function, std::string& problem) const {
        function = reinterpret_cast<Function>(symbol(name, problem));
        return function != nullptr;
    }

    // `Functions` looked up by `lookUp(library, functions, problem)` in `soname`, once per process
    // and type; nullptr, with the reason in `problem`, when the library or a function is missing
    // (asked again, the same reason is given).
    template <typename Functions, typename LookUp>
    static const Functions* loadOnce(const char* soname, LookUp lookUp, std::string& problem) {
        struct Loaded {
            Functions functions;
            std::string problem;
            bool usable = false;
        };
        static const Loaded loaded = [&] {
            Loaded result;
            const SharedLibrary library = open(soname, result.problem);
            result.usable = library.isOpen() && lookUp(library, result.functions, result.problem);
            return result;
        }();
        if (loaded.usable) return &loaded.functions;
        problem = loaded.problem;
        return nullptr;
    }

private:
    explicit SharedLibrary(void* handle, std::string soname) : handle_(handle), soname_(std::move(soname)) {}
    void* symbol(const char* name, std::string& problem) const;

    void* handle_ = nullptr;
    std::string soname_;
};

}  // namespace hexstars::hosts
