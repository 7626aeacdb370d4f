// The tables' module imports nothing: the page gives it no file, clock or network. The record's
// and the sensor file's TOML parser (toml++) brings C++ streams, and with them wasi-libc's stdio
// and environment, whose system calls would be the module's imports. They are answered here
// instead, inside the module: no environment, and every descriptor closed (EBADF), so a write
// to standard error, which nothing in the module makes, fails as it would on a closed stream.
#include <cstdint>

namespace {
constexpr std::int32_t kBadDescriptor = 8;  // WASI's errno BADF
}

extern "C" {

std::int32_t __imported_wasi_snapshot_preview1_environ_sizes_get(std::int32_t count,
                                                                 std::int32_t size) {
    *reinterpret_cast<std::uint32_t*>(static_cast<std::uintptr_t>(count)) = 0;
    *reinterpret_cast<std::uint32_t*>(static_cast<std::uintptr_t>(size)) = 0;
    return 0;
}

std::int32_t __imported_wasi_snapshot_preview1_environ_get(std::int32_t, std::int32_t) { return 0; }

std::int32_t __imported_wasi_snapshot_preview1_fd_close(std::int32_t) { return kBadDescriptor; }

std::int32_t __imported_wasi_snapshot_preview1_fd_seek(std::int32_t, std::int64_t, std::int32_t,
                                                       std::int32_t) {
    return kBadDescriptor;
}

std::int32_t __imported_wasi_snapshot_preview1_fd_write(std::int32_t, std::int32_t, std::int32_t,
                                                        std::int32_t) {
    return kBadDescriptor;
}

[[noreturn]] void __imported_wasi_snapshot_preview1_proc_exit(std::int32_t) { __builtin_trap(); }
}
