#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>

namespace save_tests {

// Runs `body` in a forked copy of the test process, so it may change what belongs to the whole
// process (resource limits, signal handling, its mount namespace) and leave the test runner as
// it was. The copy prints its own failures as they happen; its exit status carries them back
// here, and a skip inside it skips the test here too.
inline void RunInForkedProcess(const std::function<void()>& body) {
    constexpr int kSkipped = 77;
    std::cout.flush();
    std::fflush(nullptr);  // or the copy prints whatever was still buffered a second time
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            body();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception: " << e.what();
        }
        std::cout.flush();
        std::fflush(nullptr);
        const bool failed = ::testing::Test::HasFailure();
        ::_exit(failed ? 1 : (::testing::Test::IsSkipped() ? kSkipped : 0));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kSkipped)
        GTEST_SKIP() << "skipped in the forked process (its reason is above)";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the forked process failed (its failures are above; wait status " << status << ")";
}

}  // namespace save_tests
