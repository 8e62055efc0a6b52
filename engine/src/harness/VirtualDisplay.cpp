/*
 * Starts an Xvfb server for the life of the object if DISPLAY is unset, and names it in DISPLAY.
 * Xvfb picks a free display number and reports it through a pipe.
 */
#include "eng/VirtualDisplay.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace eng::harness {

VirtualDisplay::VirtualDisplay() {
    if (std::getenv("DISPLAY") || access("/usr/bin/Xvfb", X_OK) != 0) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // goes with us, however we end
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // -noreset: a client closing must not end the display for the next one.
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
              "-noreset", static_cast<char*>(nullptr));
        // Reached only if execl() fails; _exit() skips the parent's exit handlers.
        _exit(127);
    }
    // With this end still open, read() would wait forever if the child died.
    close(fds[1]);
    char buffer[16] = {};
    const ssize_t n = pid_ > 0 ? read(fds[0], buffer, sizeof buffer - 1) : -1;
    close(fds[0]);
    if (n <= 0) return;
    // "99\n" becomes ":99" after the trim below.
    display_ = ":" + std::string(buffer, static_cast<std::size_t>(n));
    while (!display_.empty() && (display_.back() == '\n' || display_.back() == ' ')) display_.pop_back();
    setenv("DISPLAY", display_.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    if (!display_.empty()) unsetenv("DISPLAY");
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

}  // namespace eng::harness
