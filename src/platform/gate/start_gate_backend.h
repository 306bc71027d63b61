#pragma once

#include "engine/core/signal.h"

#include <functional>
#include <string>

/// What the start-up gate asks of the account and the compliance check. Its callbacks are called once each,
/// later, on the main thread, and never throw into the gate.
class IStartGateBackend {
public:
    virtual ~IStartGateBackend() = default;

    virtual bool LoggedIn() const = 0;
    /// The compliance check let the player in.
    virtual bool CanPlay() const = 0;
    /// The account's display name; empty when none.
    virtual std::string Nickname() const = 0;
    /// Progress or error text for the gate; empty when there is nothing to say.
    virtual std::string Status() const = 0;
    /// Raised on every change of state or status.
    virtual Signal<>& Changed() = 0;

    /// Starts the backend; ready(true) when a login can go ahead, ready(false) when the start failed.
    virtual void Init(std::function<void(bool ready)> ready) = 0;
    /// Signs in and checks the player; when ok is false the message says why.
    virtual void Login(std::function<void(bool ok, const std::string& message)> done) = 0;
    /// Signs out and withdraws permission.
    virtual void Logout() = 0;
};
