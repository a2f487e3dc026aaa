// The text statement import window (see F_KELBanqueImportFichierTxt.h).
#include "accounting/bank/qt/F_KELBanqueImportFichierTxt.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <cmath>

#include "accounting/bank/D_KELBank.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "accounting/bank/qt/F_KELBanqueParamImportFichierTxt.h"
#include "accounting/bank/qt/OutilsBanqueQt.h"

namespace kel {

namespace {

// Imports a text bank statement with a chosen layout, a file, a bank of the open dossier, two
// dates and two balances. Each showing runs Preparer, which fills in defaults and then lays over
// them the choices that Enregistrer kept under this per-user registry key. Valider checks the
// entries, runs the import and calls Enregistrer last, so a cancelled or refused entry leaves the
// kept choices as they were. The text of a layout entry, "code - label", does double duty: the
// code is cut from its front, and the whole text is what gets saved and searched for.
constexpr const char* CleBanque = "Software\\VELTA-ROMIS\\KELBanque";

std::string LireReglage(const char* Nom) { return KELRegistre::Lire(HKEY_CURRENT_USER, CleBanque, Nom); }
void EcrireReglage(const char* Nom, const std::string& Valeur) { KELRegistre::Ecrire(HKEY_CURRENT_USER, CleBanque, Nom, Valeur); }

QString EnQt(const std::string& T) { return QString::fromStdString(T); }

}  // namespace

TFormKELBanqueImportFichierTxt::TFormKELBanqueImportFichierTxt(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormKELBanqueImportFichierTxt");
  setWindowTitle("Importation de fichier texte");
  ComboBoxInterface = new QComboBox(this);
  ChoixFichierEtBanque(
      this, EditChemin, BitBtnChemin, LabelBanque, BitBtnBanque, [] { return QString("Fichier texte (*.csv *.txt *.tsv);;*.*"); },
      [this](int32_t Banque) { ChoisirBanque(Banque); });
  MaskEditDebut = new QLineEdit(this);
  MaskEditFin = new QLineEdit(this);
  for (QLineEdit* e : {MaskEditDebut, MaskEditFin}) {
    // The mask forces digits but not a real date: 31/02/2024 fits it. With a mask, text() drops
    // the blanks and keeps the slashes, so an untouched field reads "//" and not an empty string.
    // Hence the parsing on leaving the field and again in Valider.
    e->setInputMask("99/99/9999;_");
    e->installEventFilter(this);
  }
  EditSoldeInitial = new TEditMonnaie(this);
  EditSoldeFinal = new TEditMonnaie(this);
  auto* g = new QGridLayout;
  int l = 0;
  g->addWidget(new QLabel("Interface", this), l, 0);
  g->addWidget(ComboBoxInterface, l++, 1, 1, 2);
  g->addWidget(new QLabel("Nom du fichier", this), l, 0);
  g->addWidget(EditChemin, l, 1);
  g->addWidget(BitBtnChemin, l++, 2);
  g->addWidget(new QLabel("Banque", this), l, 0);
  g->addWidget(LabelBanque, l, 1);
  g->addWidget(BitBtnBanque, l++, 2);
  g->addWidget(new QLabel("Date début relevé", this), l, 0);
  g->addWidget(MaskEditDebut, l++, 1);
  g->addWidget(new QLabel("Date fin relevé", this), l, 0);
  g->addWidget(MaskEditFin, l++, 1);
  g->addWidget(new QLabel("Solde initial", this), l, 0);
  g->addWidget(EditSoldeInitial, l++, 1);
  g->addWidget(new QLabel("Solde final", this), l, 0);
  g->addWidget(EditSoldeFinal, l++, 1);
  BitBtnParametrage = new QPushButton("&Paramétrage...", this);
  BitBtnParametrage->setObjectName("BitBtnParametrage");
  connect(BitBtnParametrage, &QPushButton::clicked, this, [this] { Parametrer(); });
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  auto* boutons = RangeeBoutons(this, "&Ok", "A&nnuler", BitBtnOK, BitBtnAnnuler);
  boutons->insertWidget(0, BitBtnParametrage);
  v->addLayout(boutons);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    if (Valider()) done(mrOk);
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

bool TFormKELBanqueImportFichierTxt::eventFilter(QObject* Objet, QEvent* Event) {
  // Leaving a statement date that is no date refuses it at once.
  if (Event->type() == QEvent::FocusOut && !FControleDate && (Objet == MaskEditDebut || Objet == MaskEditFin)) {
    auto* edit = static_cast<QLineEdit*>(Objet);
    TDateTime d = 0;
    if (!TryStrToDate(edit->text().toStdString(), d)) {
      // Showing the message and giving the focus back can send more focus-out events to the date
      // fields. The flag makes the filter ignore them, otherwise one wrong date could bring up the
      // message again and again.
      FControleDate = true;
      AfficherMessage("La date saisie est incorrecte !", mtWarning, mbOKSeul);
      edit->setFocus();
      FControleDate = false;
    }
  }
  return TKELForm::eventFilter(Objet, Event);
}

void TFormKELBanqueImportFichierTxt::showEvent(QShowEvent* Event) {
  Preparer();
  TKELForm::showEvent(Event);
}

int TFormKELBanqueImportFichierTxt::RemplirInterfaces() {
  ComboBoxInterface->clear();
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_BQI_CODE, KEL_BQI_LIB_INT FROM KEL_BANQUE_INTERFACE ORDER BY KEL_BQI_CODE");
  for (q->First(); !q->Eof(); q->Next())
    ComboBoxInterface->addItem(EnQt(q->FieldByName("KEL_BQI_CODE").AsString() + " - " + q->FieldByName("KEL_BQI_LIB_INT").AsString()));
  // A single layout is selected at once. With several the index is -1, so that Valider refuses
  // until one is picked.
  ComboBoxInterface->setCurrentIndex(ComboBoxInterface->count() == 1 ? 0 : -1);
  return ComboBoxInterface->count();
}

void TFormKELBanqueImportFichierTxt::Parametrer() {
  const std::string entree = ComboBoxInterface->currentText().toStdString();
  // Everything before the first hyphen, trimmed: "12 - Mono-compte" gives "12", and hyphens in the
  // label do not matter. With nothing selected the text is empty and so is the code.
  const std::string code = Trim(entree.substr(0, entree.find('-')));
  {
    // The inner block destroys the layout window before the list is read again.
    TFormKELBanqueParamImportFichierTxt f(this);
    if (f.Positionner(code)) ExecuterModal(f);
  }
  const int n = RemplirInterfaces();
  if (n == 0) {
    done(mrCancel);
    return;
  }
  // A single layout is already selected by RemplirInterfaces. Among several the former entry is
  // searched by its full text, so a layout that was deleted or given another label leaves nothing
  // selected.
  if (n > 1) ComboBoxInterface->setCurrentIndex(ComboBoxInterface->findText(EnQt(entree)));
}

void TFormKELBanqueImportFichierTxt::Preparer() {
  if (RemplirInterfaces() == 0) {
    // Without any layout the layout window comes first.
    TFormKELBanqueParamImportFichierTxt f(this);
    if (f.Positionner("")) ExecuterModal(f);
    RemplirInterfaces();
  }
  FBanque = TBanqueReleve{};
  FCodeBanque = 0;
  LabelBanque->clear();
  int a = 0, m = 0, j = 0;
  DecodeDate(Now(), a, m, j);
  // First and last day of the current month, leap years included: in February 2024 the fields show
  // 01/02/2024 and 29/02/2024.
  MaskEditDebut->setText(EnQt(FormatDateTime("dd/mm/yyyy", EncodeDate(a, m, 1))));
  MaskEditFin->setText(EnQt(FormatDateTime("dd/mm/yyyy", EncodeDate(a, m, DaysInAMonth(a, m)))));
  // The setting's name must stay spelt exactly as in Enregistrer, or the saved layout is no longer
  // found. An entry that has since disappeared gives -1 and keeps the selection made by
  // RemplirInterfaces.
  const int i = ComboBoxInterface->findText(EnQt(LireReglage("Choix_Intetrface")));
  if (i >= 0) ComboBoxInterface->setCurrentIndex(i);
  EditChemin->setText(EnQt(LireReglage("CheminFichier")));
  int32_t banque = 0;
  // The saved code goes through ChoisirBanque, whose query also filters on the open firm and
  // dossier, so a bank saved while working in another dossier is not taken over.
  if (TryStrToInt(LireReglage("CodeBanque"), banque)) ChoisirBanque(banque);
  if (!LireReglage("DateDebutReleve").empty()) {
    MaskEditDebut->setText(EnQt(LireReglage("DateDebutReleve")));
    MaskEditFin->setText(EnQt(LireReglage("DateFinReleve")));
  }
  Currency montant;
  // A missing or unreadable saved amount becomes zero.
  EditSoldeInitial->SetMontant(TryStrToCurr(LireReglage("MontantInitial"), montant) ? montant : Currency());
  EditSoldeFinal->SetMontant(TryStrToCurr(LireReglage("MontantFinal"), montant) ? montant : Currency());
}

bool TFormKELBanqueImportFichierTxt::ChoisirBanque(int32_t BqeCode) {
  auto q = KELBdd::CreerRequete(
      "DB_C_COMMUN", std::string(SelectBanqueReleve) + "WHERE (BQE_CODE = :CODE) AND (CAB_CODE = :CAB) AND (DOS_CODE = :DOS)", false);
  q->ParamByName("CODE").SetAsInteger(BqeCode);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  if (!LireBanqueReleve(*q, FBanque, *LabelBanque)) return false;
  // Set only once the row has been read, because this is the code Enregistrer saves.
  FCodeBanque = BqeCode;
  return true;
}

void TFormKELBanqueImportFichierTxt::Enregistrer() const {
  EcrireReglage("Choix_Intetrface", ComboBoxInterface->currentText().toStdString());
  EcrireReglage("CheminFichier", EditChemin->text().toStdString());
  EcrireReglage("CodeBanque", std::to_string(FCodeBanque));
  EcrireReglage("DateDebutReleve", MaskEditDebut->text().toStdString());
  EcrireReglage("DateFinReleve", MaskEditFin->text().toStdString());
  EcrireReglage("MontantInitial", CurrToStr(EditSoldeInitial->Montant()));
  EcrireReglage("MontantFinal", CurrToStr(EditSoldeFinal->Montant()));
}

bool TFormKELBanqueImportFichierTxt::Valider() {
  if (ComboBoxInterface->currentIndex() < 0) {
    AfficherMessage("Aucune interface selectionnée !", mtWarning, mbOKSeul);
    ComboBoxInterface->setFocus();
    return false;
  }
  const std::string chemin = EditChemin->text().toStdString();
  if (!FichierAImporter(chemin, BitBtnChemin)) return false;
  TDateTime debut = 0, fin = 0;
  // Each pair ties a field to the variable it fills, and the first field that does not parse gets
  // the focus.
  for (auto [edit, date] : {std::pair{MaskEditDebut, &debut}, std::pair{MaskEditFin, &fin}})
    if (!TryStrToDate(edit->text().toStdString(), *date)) {
      AfficherMessage("La date saisie est incorrecte !", mtWarning, mbOKSeul);
      edit->setFocus();
      return false;
    }
  TDataModuleKELBank& m = DataModuleKELBank();
  // Asked before the import starts, so that a period already filed for this account is refused
  // with nothing written.
  if (m.ExistReleve(CodeCabinetEnCours(), CodeDossierEnCours(), FBanque.Etab, FBanque.Guichet, FBanque.Compte, debut, fin)) {
    AfficherMessage("Un relevé a déjà été importé pour cette période !", mtWarning, mbOKSeul);
    MaskEditDebut->setFocus();
    return false;
  }
  m.FormIntErreurs().Liste().Vider();
  const std::string code = Trim(ComboBoxInterface->currentText().toStdString().substr(0, ComboBoxInterface->currentText().toStdString().find('-')));
  TReleveADeposer modele;
  modele.Banque = FBanque;
  modele.Debut = debut;
  modele.Fin = fin;
  modele.SoldeInitial = EditSoldeInitial->Montant();
  modele.SoldeFinal = EditSoldeFinal->Montant();
  TAttente attente;
  attente.SurTraitement = [&](TAttente*) {
    ImporterFichierTexte(chemin, LireInterfaceTexte(code), modele, EditSoldeInitial->text().toStdString(),
                         EditSoldeFinal->text().toStdString(), m.FormIntErreurs().Liste());
  };
  attente.Executer();
  if (!m.FormIntErreurs().Liste().EstVide()) {
    TFormIntErreurs& erreurs = m.FormIntErreurs();
    // The list is shared by the bank windows: its print title is this import's only.
    struct TTitre {
      TFormIntErreurs& E;
      // Being a destructor, it clears the title even when AfficherModal throws.
      ~TTitre() { E.TitreImpression.clear(); }
    } titre{erreurs};
    erreurs.Caption = "Erreurs constatées dans le fichier ";
    erreurs.TitreImpression = "Erreurs constatées dans le fichier";
    erreurs.AfficherModal();
  }
  // Reached with or without error lines: the choices are kept once the import has run, whatever it
  // reported.
  Enregistrer();
  return true;
}

}  // namespace kel
