#pragma once

// The application object: what the library keeps of the current export call. There is one, owned
// by exports/ and passed by reference to what needs it; a test makes its own.

#include <kestrovane/records.h>

#include <cstdint>
#include <string>

namespace kestrovane {

// The modeless progress window of a folder walk (defined with the import flow).
class CDlgProgress;

class CKestrovaneApp {
  public:
    CKestrovaneApp() = default;
    CKestrovaneApp(const CKestrovaneApp&) = delete;
    CKestrovaneApp& operator=(const CKestrovaneApp&) = delete;

    // Start-up once the library is loaded: the settings of the library live under the key of the
    // company, "Quandrivel". Always succeeds.
    bool InitInstance();
    // The company key set by InitInstance; empty before.
    const std::string& RegistryKey() const { return registryKey_; }

    // Quiet is exactly KSV_QUIET; any other mode is interactive.
    bool IsQuiet() const { return VerboseMode == KSV_QUIET; }

    // Handles the window events that are waiting, so that a progress window stays responsive and
    // its Cancel button works during a long walk. Does nothing without windows.
    void PumpProgress();

    // The progress window of the running folder walk, null when none. Not owned.
    CDlgProgress* m_pProgressDlg = nullptr;
    // The parameter list the host passed to the current export call ("key=value" items).
    std::string m_params;
    // The result list handed back to the host.
    std::string m_result;
    // The message mode of the current export call (KSV_VERBOSE_MODE). Set by the exports that
    // receive a mode; the others keep what the previous call left.
    std::uint32_t VerboseMode = KSV_INTERACTIVE;

  private:
    std::string registryKey_;
};

}  // namespace kestrovane
