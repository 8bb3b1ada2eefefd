#pragma once
// A helper process whose stdout the test reads line by line, for the crash tests that kill it
// at a random moment.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

struct PipedChild {
    pid_t pid = -1;
    FILE* out = nullptr;  // the child's stdout; null when it could not be started
};

// Starts `binary arg` with its stdout on a pipe.
inline PipedChild StartPiped(const char* binary, const std::string& arg) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(binary, binary, arg.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    return {child, fdopen(out[0], "r")};
}

// Kills the child with SIGKILL; true when it died of it.
inline bool KillHard(PipedChild& child) {
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    return WIFSIGNALED(status);
}
