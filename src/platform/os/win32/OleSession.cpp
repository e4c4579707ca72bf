#include "platform/os/OleSession.h"

#include <ole2.h>
#include <windows.h>

namespace kelvanor::os {

OleSession::OleSession()
{
    // It fails on a thread that the host has put into the multi-threaded apartment.
    if (SUCCEEDED(OleInitialize(nullptr)))
        thread = GetCurrentThreadId();
}

OleSession::~OleSession()
{
    // On any other thread this would take away an initialisation of the host's.
    if (thread == GetCurrentThreadId())
        OleUninitialize();
}

} // namespace kelvanor::os
