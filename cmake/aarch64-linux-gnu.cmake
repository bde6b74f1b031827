# Cross build for 64-bit Arm Linux with Debian's cross compiler and the `:arm64` multiarch
# libraries (scripts/setup installs both). Used by the `arm64` preset.
#
# No CMAKE_FIND_ROOT_PATH: multiarch keeps the target's libraries and CMake packages in
# /usr/lib/aarch64-linux-gnu beside the host's, and re-rooting the search would hide the
# GoogleTest and Benchmark config packages. Header-only packages (GLM, nlohmann-json, CLI11,
# stb) are shared by both architectures.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# pkg-config must see only the target's .pc files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")

# This machine cannot run aarch64 binaries itself (no binfmt handler), so everything that runs
# a target binary at build or test time (ctest, gtest_discover_tests, the tests that start
# bricktrack) goes through user-mode emulation.
find_program(BRICKTRACK_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BRICKTRACK_QEMU_AARCH64})
