// What the importers of a run share besides the file itself: the error list of the imports and its print
// rule (TFormIntErreurs, ui/FormIntErreurs.h), and the analytic-levels dialog in which the levels of an import
// are set when the dossier has none (TFormParamIntAna). Both hold the windows' logic and state without Qt;
// their windows, built with the user-interface framework, show this state and call these rules.
//
// The levels dialog never waits for an operator in a run without one: it is run through KELModal, whose
// batch runner answers Cancel at once and writes a report line naming the dialog, so the import goes on
// with its analytic settings unchanged. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/FormIntErreurs.h"
#include "ui/KELModal.h"

namespace kel {

// Start and length (in characters) of the section code of one analytic level.
struct TFormatAna {
  int32_t Deb = 0;
  int32_t Lg = 0;
};

// The analytic-levels dialog: its six edits (start and length of levels 1 to 3, digits only) and four check
// boxes, what OK accepts, and what the caller reads after OK.
class TFormParamIntAna : public IFormeModale {
public:
  static constexpr const char* Caption = "Paramétrage de l'analytique";

  std::string EditDebN1, EditLgN1, EditDebN2, EditLgN2, EditDebN3, EditLgN3;
  bool CheckBoxAdapterGeneAna = false;
  bool CheckBoxCharges = false;
  bool CheckBoxProduits = false;
  bool CheckBoxBilan = false;

  // Key filter of the six edits: digits and backspace pass; any other key becomes 0 (dropped).
  static void FiltrerTouche(char32_t& Key);

  // The OK button: true when the dialog may close with OK. Otherwise a warning is shown and the dialog
  // stays open: no account type ticked or no start given, or a length above 5 characters.
  bool ValiderOK();

  // The levels from level 1 upward, up to the first empty start edit; an empty length reads as 0.
  std::vector<TFormatAna> Niveaux() const;

  // Runs the dialog modally through KELModal: mrOk when the operator closed it with OK; without an
  // operator mrCancel at once, with a report line.
  int Executer();

  // IFormeModale: the dialog's name, and the run of its window. The window is the one the user-interface
  // library registers; without one the answer is Cancel.
  std::string NomForme() const override { return "FormParamIntAna"; }
  int ExecuterModal() override;

  using TFenetre = std::function<int(TFormParamIntAna&)>;
  static void DefinirFenetre(TFenetre Fenetre);
  static bool FenetreInstallee();
};

}  // namespace kel
