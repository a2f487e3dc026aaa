// The windows of the imports on Qt 6 Widgets, over their logic without windows in integration/: the imports'
// error list ("Contrôles", TFormIntErreurs) with its printing, the analytic-levels dialog
// ("Paramétrage de l'analytique", TFormParamIntAna), the recipients import ("Import des Destinataires",
// TFormIntDestinataire) and the third parties and dossiers import ("Importation des Tiers (INTDOS)",
// TFormImportationTiersVELTA). The batch program never links them: without InstallerFenetresImports the logic
// shows nothing and never waits. Main thread only.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/KelMessageDlg.h"
#include "integration/U_ImportTiers.h"
#include "integration/U_IntDestinataire.h"
#include "integration/interchange/U_IntErreurs.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/qt/TFormErreurs.h"

namespace kel {

// The imports' error list: the lines of the logic's list, "&Imprimer..." bound to the list's own print
// (the warning on an empty list, else the error-list report under the caption), "&Continuer" (OK, default)
// and "&Fermer" (Cancel).
class TFenetreIntErreurs : public TFormErreurs {
  Q_OBJECT
public:
  explicit TFenetreIntErreurs(TFormIntErreurs& Erreurs, QWidget* Parent = nullptr);

private:
  TFormIntErreurs& FErreurs;
};

// The analytic-levels dialog: its edits take digits only, OK closes only when the logic accepts.
class TFenetreParamIntAna : public QDialog {
  Q_OBJECT
public:
  explicit TFenetreParamIntAna(TFormParamIntAna& Param, QWidget* Parent = nullptr);

  QLineEdit *EditDebN1, *EditLgN1, *EditDebN2, *EditLgN2, *EditDebN3, *EditLgN3;
  QCheckBox *CheckBoxAdapterGeneAna, *CheckBoxCharges, *CheckBoxProduits, *CheckBoxBilan;
  QPushButton* BitBtnOk;

  // The controls written to the logic, which decides whether the dialog closes.
  void BitBtnOkClick();
  // Escape and the title bar answer Cancel.
  void reject() override { done(mrCancel); }

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  TFormParamIntAna& FParam;
};

// "Import des Destinataires": the file edit (OK enabled only when the file exists), its chooser and OK.
class TFenetreIntDestinataire : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFenetreIntDestinataire(QWidget* Parent = nullptr);

  QLineEdit* EditFichier;
  QPushButton* XPBitBtnChoixFichier;
  QPushButton* XPBitBtnOK;
  TFormIntDestinataire& Logique() { return FLogique; }

  void XPBitBtnOKClick();

private:
  TFormIntDestinataire FLogique;
};

// "Importation des Tiers (INTDOS)": file edit and chooser, dossier mode and bank-details-only boxes, OK and
// Close. The last path is written back when the window is destroyed.
class TFenetreImportationTiersVELTA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFenetreImportationTiersVELTA(QWidget* Parent = nullptr);

  QLabel* LabelChoixTiers;
  QLineEdit* EditChoixTiers;
  QPushButton* BitBtnChoixTiers;
  QCheckBox* CheckBoxMAJDossier;
  QLabel* LabelMAJDossier;
  QCheckBox* CheckBoxMAJBanque;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnFermer;
  TFormImportationTiersVELTA& Logique() { return FLogique; }

  // The show step of the logic, mirrored on the boxes.
  void FormShow();
  int ShowModal();
  void BitBtnOkClick();

protected:
  void showEvent(QShowEvent* Evenement) override;

private:
  TFormImportationTiersVELTA FLogique;
};

// Registers the error-list window, the levels dialog and the printing of the imports' error list (the
// error-list report of the report library, as the other error lists print).
void InstallerFenetresImports();

}  // namespace kel
