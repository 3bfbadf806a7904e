#include "support/app.h"

#include "platform/gui.h"

namespace kestrovane {

bool CKestrovaneApp::InitInstance() {
    // The settings of the library sit under the company's key. Nothing else is needed at start-up:
    // windows are made on first use, with the host's QApplication or one of the library's own.
    registryKey_ = "Quandrivel";
    return true;
}

void CKestrovaneApp::PumpProgress() {
    ProcessPendingEvents();
}

}  // namespace kestrovane
