// The statement transfer window (TFormKELBanqueSelectTransf, "Transferts des relevés") on Qt 6 Widgets: the
// waiting account of lines without account, the export file of the IN and CSV kinds, the automatic-lettering
// choice (stored in the dossier on every close), then the transfer of accounting/bank/ExportKELBanque.h, run in a
// wait window.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

#include "accounting/bank/ExportKELBanque.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TBoutonRechercheCompte;
class TEditCompte;

class TFormKELBanqueSelectTransf : public TKELForm {
  Q_OBJECT
public:
  explicit TFormKELBanqueSelectTransf(QWidget* Parent = nullptr);

  // Prepares the window for the kind and the statements, then shows it modally; its modal result.
  int AfficherFeuille(TFormatExportKELBanque TypeExport, const std::vector<int32_t>& RBEx);
  // Prepares without showing (AfficherFeuille's first steps).
  void Preparer(TFormatExportKELBanque TypeExport, const std::vector<int32_t>& RBEx);
  // The OK button: remembers the folder, runs the transfer and closes with the list's answer.
  void Valider();
  // The folder picker, from a starting folder; empty when nothing was chosen.
  std::function<std::string(const std::string& Depart)> ChoisirDossier;

  TExportKELBanque& Export() { return FExport; }
  QGroupBox* GroupBoxCptAttente;
  // The waiting account: completed from the chart as typed, with its drop-down list (no search by label).
  TEditCompte* EditCompte;
  TBoutonRechercheCompte* BoutonRechercheCompte1;
  QGroupBox* PanelFichierExport;
  QLineEdit* EditFichierInterface;
  QPushButton* XPBitBtnChoixFichier;
  QCheckBox* CheckBoxLettrage;
  QPushButton* XPBitBtnOK;
  QPushButton* XPBitBtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  std::string Suffixe() const;
  void ChoisirFichier();

  TExportKELBanque FExport;
  std::string CheminFichier;
};

}  // namespace kel
