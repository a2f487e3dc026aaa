// "Notes de synthèse": each selected recipient's note of exercise N, one recipient per page, its comment codes
// expanded (TFormEditionLettreRevision, function code "CENT"), and its registered edition TIQRLettreRevision
// ("Révision\Notes de synthèse"), whose parameter is the recipient codes, one per line (empty: every recipient of
// the firm). A recipient whose note is empty is not printed. Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "revision/qt/IQRRevision.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TFormEditionLettreRevision : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionLettreRevision(QWidget* Parent = nullptr);
  ~TFormEditionLettreRevision() override;

  std::vector<std::string> LstDest, FLstSelDest;
  // The recipient codes of the firm, by code.
  static void ChargerLstDestCommun(std::vector<std::string>& Liste);
  // The notes to print (code, rich text with its comment codes expanded); true when there is one.
  bool ActiverEdition();
  const std::vector<std::pair<std::string, std::string>>& Notes() const { return FNotes; }
  TQuickRep& QuickRep() { return QuickRepLettre; }
  TQuickRep QuickRepLettre;

private:
  std::vector<std::pair<std::string, std::string>> FNotes;
  long FIndex = -1;
};

class TIQRLettreRevision : public TIQRFicheRevision<TFormEditionLettreRevision> {
public:
  explicit TIQRLettreRevision(std::string Lib = "", bool IntegrerListe = false);
  std::string ClassName() const override { return "TIQRLettreRevision"; }
  void Preparer() override;
  std::string TitreEdition() const override { return "Notes de synthèse"; }
};

}  // namespace kel
