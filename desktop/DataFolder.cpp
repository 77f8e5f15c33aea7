/*
 * Prepares the data folder and checks it in order: create it, look at the kind of file system
 * beneath it, then test that it can be entered. The first failing step supplies the message.
 */
#include "desktop/DataFolder.h"

#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace hexstars::desktop {

namespace {

// The kernel's own file systems: what they hold are views of the system, never our files.
const char* pseudoFileSystem(long type) {
    switch (type) {
        case PROC_SUPER_MAGIC: return "proc";
        case SYSFS_MAGIC: return "sysfs";
        case DEBUGFS_MAGIC: return "debugfs";
        case TRACEFS_MAGIC: return "tracefs";
        case SECURITYFS_MAGIC: return "securityfs";
        case CGROUP_SUPER_MAGIC: return "cgroup";
        case CGROUP2_SUPER_MAGIC: return "cgroup2";
        case DEVPTS_SUPER_MAGIC: return "devpts";
        case BPF_FS_MAGIC: return "bpf";
        case PSTOREFS_MAGIC: return "pstore";
        case EFIVARFS_MAGIC: return "efivarfs";
        default: return nullptr;
    }
}

}  // namespace

std::optional<std::string> dataFolderProblem(const std::filesystem::path& folder) {
    const std::string named = "the data folder " + folder.string();
    std::error_code error;
    // The error_code form reports failure instead of throwing. Missing parents are made too, and a
    // folder that already exists is no error, which is why the later checks are needed: /proc
    // exists, passes here and is caught by its type.
    std::filesystem::create_directories(folder, error);
    if (error) return named + " cannot be made (" + error.message() + ")";
    struct statfs system {};
    // A failing statfs is not itself a problem; the access check below still decides.
    if (::statfs(folder.c_str(), &system) == 0) {
        if (const char* kind = pseudoFileSystem(static_cast<long>(system.f_type))) {
            return named + " is not on a writable file system (it is " + kind + ")";
        }
    }
    // Without search permission no file inside can be opened, whatever its own mode.
    if (::access(folder.c_str(), X_OK) != 0) {
        return named + " cannot be opened: " + (errno == EACCES ? std::string("permission denied") : std::strerror(errno));
    }
    return std::nullopt;
}

}  // namespace hexstars::desktop
