#pragma once

// "Specify Aperture List": more than one aperture list lies beside a Gerber file that is being
// loaded, and the user picks the one that defines its apertures. The list shows the candidates'
// names; below it, the content of the one selected.
//
//     Please specify the Aperture File that defines apertures for C:/jobs/board.gbr.
//     [board.ap1]                         OK
//     [board.ap2]                         Cancel
//     File content of C:/jobs/board.ap2
//     [D10 ROUND 0.010 ...               ]

#include <memory>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "platform/dialog.h"

namespace kestrovane {

class CDlgSpecifyAptList : public ModalDialog {
  public:
    // gerberName: the Gerber file, whose folder holds the candidates; candidates: their names.
    CDlgSpecifyAptList(Conversion& c, std::string gerberName, std::vector<std::string> candidates);
    ~CDlgSpecifyAptList() override;

    // The message, and the first candidate selected and shown.
    void OnInitDialog();
    // Another candidate selected (-1: none): its content is shown.
    void OnSelChange(int selection);
    // OK: the selected candidate is the one.
    void OnOK();

    std::string m_gerberName;
    std::vector<std::string> m_candidates;
    // The name chosen with OK.
    std::string m_selected;
    // The index of the selected candidate, -1 when none.
    int m_selection = -1;
    std::string m_message;
    std::string m_contentTitle;
    // The selected file's lines, each ended by CR LF.
    std::string m_content;

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    Conversion& c_;
};

}  // namespace kestrovane
