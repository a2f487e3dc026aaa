// The entry validation window (TFormValidationEcritures) and the account-control print it shows first
// (TFormEditionCtlCpte), on Qt 6 Widgets over the run of entries/validation. The print's rows, headings and
// totals and its table edition come from entries/validation (ControleComptes.h); the form lays it on the
// report-edition base, shown in the generic preview. Main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <string>
#include <vector>

#include "entries/validation/ControleComptes.h"
#include "entries/validation/ValidationEcritures.h"
#include "foundation/KELTypes.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_EditionTableau.h"
#include "platformlink/qt/ChoixNoeudGED.h"
#include "ui/qt/KELFormes.h"

namespace kel {

enum class TProvenance { pMenu, pEdDef };

// The account-control print (function code "CECT"), on the report-edition base: filed and mailed from its
// preview as the base does it.
class TFormEditionCtlCpte : public TFicheEditionTableau {
  Q_OBJECT
public:
  explicit TFormEditionCtlCpte(QWidget* Parent = nullptr);

  // Runs the control when the reference chart has roots; previews the print of the accounts found (modal)
  // and returns false, else true (with the all-clear message when AfficherMsg).
  bool AfficherFeuille(bool AfficherMsg);
  // Lays the control's rows on the form's report.
  void Remplir();
  TDonneesEditionCtlCpte Donnees() const;

  TControleComptes Controle;
};

class TFormValidationEcritures : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormValidationEcritures(QWidget* Parent = nullptr);
  ~TFormValidationEcritures() override;

  // Prepares the window (Preparer) and shows it modally; the modal result.
  int AfficherFeuille(TDateTime DateBut, TProvenance Provenance);
  // The controls laid out for the dossier, the month and the caller.
  void Preparer(TDateTime DateBut, TProvenance Provenance);
  // The options of the run read from the controls.
  TOptionsValidation Options() const;
  // The OK button: the run; the window closes with OK after a full run.
  void Valider();
  // Checks the month edit (on leaving it); false with the message when it is not a month.
  bool ControlerMois();
  // The node button: the backup's document-store node, kept in Ch and Id and shown in its display form.
  void ChoisirNoeudGED();
  // The counterpart button: an account of the roots 471, 467 or 478, not collective, into the edit.
  void ChoisirCompteContrepartie();
  // The node picker (the document store's own by default).
  TChoisirNoeudGED ChoisirNoeud = ChoisirNoeudGEDDossier();

  std::string CommentSvg;
  std::string Ch;
  int32_t Id = 0;

  QLabel* LabelPeriode;
  QLabel* LabelAvertissement;
  QLineEdit* MaskEditDate;
  QCheckBox* CheckBoxValiderOD;
  QCheckBox* CheckBoxSauvDossier;
  QRadioButton* RadioGED;
  QRadioButton* RadioRepertoire;
  QLabel* LabelRepertoire;
  QPushButton* ButtonRepertoire;
  QLabel* LabelCheminGED;
  QPushButton* ButtonCheminGED;
  QCheckBox* CheckBoxCompatibleAccess;
  QLineEdit* EditNomSvg;
  QPushButton* XPBitBtnCommentaire;
  QLabel* LabelContrepartie;
  QLineEdit* EditCompteCtrPartDefaut;
  QPushButton* ButtonCompteCtrPart;
  QPushButton* ButtonOK;
  QPushButton* ButtonAnnuler;

protected:
  // The month edit checked when the focus leaves it for another control of the window.
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void SauvegardeCochee();
  void ModeChoisi();
  void EcrireRegistre();
  bool FDroitSauvegarde = false;
};

// What a program with this window installs at its start-up: the validation's backup and web publication
// through the backup library (InstallerServicesValidation).
void InstallerFenetreValidationEcritures();

}  // namespace kel
