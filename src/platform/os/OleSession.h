#pragma once

namespace kelvanor::os {

/// Keeps OLE, which the system's file dialogs rely on, initialised on the thread that makes it.
/// [control thread]
class OleSession {
public:
    OleSession();
    ~OleSession();
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;

private:
    /// The thread that is owed an uninitialisation, or 0.
    [[maybe_unused]] unsigned long thread = 0;
};

} // namespace kelvanor::os
