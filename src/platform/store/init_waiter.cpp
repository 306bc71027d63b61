/*
 * Failure paths store their text before Complete runs onDone, so the callback can read Error(),
 * and done keeps later failures from replacing it.
 */
#include "platform/store/init_waiter.h"

#include <fmt/core.h>

void InitWaiter::OnStartFail(int code, const std::string& message) {
    if (done) return;
    error = fmt::format("{} ({})", message, code);
    Complete(false);
}

void InitWaiter::Fail(const std::string& reason) {
    if (done) return;
    error = reason;
    Complete(false);
}

void InitWaiter::Complete(bool ok) {
    if (done) return;
    done = true;
    if (onDone) onDone(ok);
}
