// The OFX and QIF statement import window (see F_KELBanqueImportFichierOFX.h).
#include "accounting/bank/qt/F_KELBanqueImportFichierOFX.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <filesystem>

#include "accounting/bank/D_KELBank.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "accounting/bank/qt/OutilsBanqueQt.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {

namespace {

// Takes one statement file, one bank and two typed balances, and hands them to the OFX or QIF
// importer. FTajout picks the mode and has to be set before the window is shown, because each
// showing runs Preparer, which derives the caption and file filter from it and resets the bank and
// balances. Valider then gates the OK button: a refused check keeps the window open, while an
// import closes it even when it reported errors. Those errors go through a list reached through
// the bank data module and emptied before each import.
std::string Extension(const std::string& Chemin) { return LowerCase(std::filesystem::path(Chemin).extension().string()); }

}  // namespace

TFormKELBanqueImportFichierOFX::TFormKELBanqueImportFichierOFX(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormKELBanqueImportFichierOFX");
  auto* g = new QGridLayout;
  // The filter is passed as a function because FFiltre is set later, by Preparer, and changes with
  // the mode. The call also sets the four widget pointers that the grid below places, so it has to
  // come first.
  ChoixFichierEtBanque(
      this, EditChemin, BitBtnChemin, LabelBanque, BitBtnBanque, [this] { return QString::fromStdString(FFiltre); },
      [this](int32_t Banque) { ChoisirBanque(Banque); });
  EditSoldeInitial = new TEditMonnaie(this);
  EditSoldeFinal = new TEditMonnaie(this);
  CheckBoxIntegration = new QCheckBox("Intégration des lignes au relevé déjà existant", this);
  g->addWidget(new QLabel("Chemin fichier", this), 0, 0);
  g->addWidget(EditChemin, 0, 1);
  g->addWidget(BitBtnChemin, 0, 2);
  g->addWidget(new QLabel("Banque", this), 1, 0);
  g->addWidget(LabelBanque, 1, 1);
  g->addWidget(BitBtnBanque, 1, 2);
  g->addWidget(new QLabel("Solde initial", this), 2, 0);
  g->addWidget(EditSoldeInitial, 2, 1);
  g->addWidget(new QLabel("Solde final", this), 3, 0);
  g->addWidget(EditSoldeFinal, 3, 1);
  g->addWidget(CheckBoxIntegration, 4, 0, 1, 3);
  auto* b = RangeeBoutons(this, "&Ok", "A&nnuler", BitBtnOK, BitBtnAnnuler);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(b);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    if (Valider()) done(mrOk);
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFormKELBanqueImportFichierOFX::showEvent(QShowEvent* Event) {
  Preparer();
  TKELForm::showEvent(Event);
}

void TFormKELBanqueImportFichierOFX::Preparer() {
  const std::string chemin = EditChemin->text().toStdString();
  if (FTajout == taQIF) {
    setWindowTitle("Importation de fichier QIF");
    FFiltre = "Fichier qif (*.qif)";
    // A path left from an earlier showing is dropped when it does not fit the mode. Extension
    // lowercases, so "RELEVE.QIF" is kept here and cleared in OFX mode.
    if (!chemin.empty() && Extension(chemin) != ".qif") EditChemin->clear();
  } else {
    setWindowTitle("Importation de fichier OFX");
    FFiltre = "Fichier OF? (*.of?)";
    if (Extension(chemin) == ".qif") EditChemin->clear();
  }
  FBanque = TBanqueReleve{std::string(5, ' '), std::string(5, ' '), std::string(11, ' '), "", "", ""};
  // Lowered before the dossier's bank is looked up, since ChoisirBanque raises it again on
  // success. With no bank code in DOSSIER it stays false and Valider asks for a bank.
  FBanqueChoisie = false;
  LabelBanque->clear();
  auto q = KELBdd::CreerRequete("DB_C_COMMUN",
                                "SELECT BQE_CODE FROM DOSSIER WHERE (CAB_CODE = :CAB) AND (DOS_CODE = :DOS)", false);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  q->Open();
  q->First();
  if (!q->Eof() && !q->FieldByName("BQE_CODE").IsNull()) ChoisirBanque(q->FieldByName("BQE_CODE").AsInteger());
  EditSoldeInitial->SetMontant(Currency());
  EditSoldeFinal->SetMontant(Currency());
}

bool TFormKELBanqueImportFichierOFX::ChoisirBanque(int32_t BqeCode) {
  auto q = KELBdd::CreerRequete("DB_C_COMMUN", std::string(SelectBanqueReleve) + "WHERE BQE_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsInteger(BqeCode);
  if (!LireBanqueReleve(*q, FBanque, *LabelBanque)) return false;
  FBanqueChoisie = true;
  return true;
}

bool TFormKELBanqueImportFichierOFX::Valider() {
  TDataModuleKELBank& m = DataModuleKELBank();
  m.FormIntErreurs().Liste().Vider();
  const std::string chemin = EditChemin->text().toStdString();
  if (!FichierAImporter(chemin, BitBtnChemin)) return false;
  if (!FBanqueChoisie) {
    AfficherMessage("Veuillez sélectionner une banque !", mtWarning, mbOKSeul);
    return false;
  }
  // Trimmed because a field can hold nothing but spaces, as the blanks set by Preparer do.
  if (Trim(FBanque.IBAN).empty() || Trim(FBanque.Compte).empty() || Trim(FBanque.Swift).empty() || Trim(FBanque.Guichet).empty()) {
    AfficherMessage("Veuillez renseigner le RIB de la banque sélectionnée !", mtWarning, mbOKSeul);
    return false;
  }
  TAttente attente;
  attente.SurTraitement = [&](TAttente*) {
    // Only OFX takes the final balance, the balances as typed and the error list; QIF gets the
    // initial balance alone. The captures are references to locals, so the import has to be over
    // when Executer returns.
    if (FTajout == taOFX)
      ImporterFichierOFX(chemin, FBanque, EditSoldeInitial->Montant(), EditSoldeFinal->Montant(), EditSoldeInitial->text().toStdString(),
                         EditSoldeFinal->text().toStdString(), CheckBoxIntegration->isChecked(), m.FormIntErreurs().Liste());
    else
      ImporterFichierQIF(chemin, FBanque, EditSoldeInitial->Montant(), CheckBoxIntegration->isChecked());
  };
  attente.Executer();
  if (!m.FormIntErreurs().Liste().EstVide()) m.FormIntErreurs().AfficherModal();
  return true;
}

}  // namespace kel
