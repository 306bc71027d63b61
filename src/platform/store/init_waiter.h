#pragma once

#include "platform/store/store_client.h"

#include <functional>
#include <string>

/// Turns the store's start callbacks into one answer: true on success, false with the reason on failure.
/// The first answer wins; later ones are ignored.
class InitWaiter : public StoreStartListener {
public:
    explicit InitWaiter(std::function<void(bool ok)> answered) : onDone(std::move(answered)) {}

    void OnStartSuccess() override { Complete(true); }
    /// The reason reads "message (code)".
    void OnStartFail(int code, const std::string& message) override;
    /// A start that failed without a code, as when the call itself threw.
    void Fail(const std::string& reason);

    bool Done() const { return done; }
    const std::string& Error() const { return error; }

private:
    void Complete(bool ok);

    std::function<void(bool ok)> onDone;
    std::string error;
    bool done = false;
};
