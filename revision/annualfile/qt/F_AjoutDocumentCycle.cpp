// The window attaching a document to a cycle (see F_AjoutDocumentCycle.h).
#include "revision/annualfile/qt/F_AjoutDocumentCycle.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_ServicesGED.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

// The payroll program keeps its own choice and works in the dossier's payroll folder.
bool ApplicationPaie() { return AppliEnCours().count(aCompta) == 0 && AppliEnCours().count(aPaie) > 0; }
// Preparer reads this key and Valider writes it; both must go through this function, or the last
// choice would not be found again.
std::string CleRegistre() {
  return ApplicationPaie() ? "Software\\VELTA-ROMIS\\MRVPaie\\AjoutDocumentCycle" : "Software\\VELTA-ROMIS\\ZOZIvedid\\AjoutDocumentCycle";
}

QString VersQ(const std::string& s) { return QString::fromStdString(s); }
std::string DeQ(const QString& s) { return s.toStdString(); }

// Stops at one character, so that the root "/" does not become empty. Folders are compared as
// text, and a final separator on one side only would make equal folders look different.
std::string SansSeparateurFinal(std::string Chemin) {
  while (Chemin.size() > 1 && (Chemin.back() == '/' || Chemin.back() == '\\')) Chemin.pop_back();
  return Chemin;
}
// A bare file name has no parent and gives "", which differs from any dossier folder.
std::string Repertoire(const std::string& Chemin) { return SansSeparateurFinal(fs::path(Chemin).parent_path().string()); }
// The levels of a filing path are separated by tabs and shown with slashes: "Clients" + tab +
// "2023" is displayed as "Clients/2023".
std::string Noeud(std::string Chemin) {
  std::replace(Chemin.begin(), Chemin.end(), '\t', '/');
  return Trim(Chemin);
}

// The practice's default for the inclusion box. A table that is absent, closed or empty, a missing
// column and a NULL all mean not ticked.
bool AjoutParDefautDA() {
  TKELTable* cabinet = DataModuleBDDCompta().TableCABINET_PARAMETRE();
  if (cabinet == nullptr || !cabinet->Active() || cabinet->IsEmpty()) return false;
  TField* f = cabinet->FindField("CAB_ADD_DA_CYC");
  return f != nullptr && !f->IsNull() && f->AsBoolean();
}

}  // namespace

// Builds the widgets and connects them, without reading any data: the contents come from Preparer
// at each opening. The widgets get a parent, directly or through the layout, so Qt destroys them
// with the window.
TFormAjoutDocumentCycle::TFormAjoutDocumentCycle(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAjoutDocumentCycle");
  setWindowTitle("Ajout d'un document");
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel("Document à ajouter au cycle", this));
  auto* h = new QHBoxLayout;
  EditFichierAjoute = new QLineEdit(this);
  EditFichierAjoute->setObjectName("EditFichierAjoute");
  BtnParcourir = new QPushButton("...", this);
  BtnParcourir->setToolTip("Parcourir à la recherche d'un fichier");
  h->addWidget(EditFichierAjoute);
  h->addWidget(BtnParcourir);
  v->addLayout(h);
  CheckBoxCopier = new QCheckBox("&Copier le fichier dans le répertoire du dossier", this);
  CheckBoxCopier->setObjectName("CheckBoxCopier");
  v->addWidget(CheckBoxCopier);
  GroupBoxCopie = new QGroupBox(this);
  auto* vc = new QVBoxLayout(GroupBoxCopie);
  vc->addWidget(new QLabel("Nouveau nom du document", GroupBoxCopie));
  EditNouvNom = new QLineEdit(GroupBoxCopie);
  EditNouvNom->setObjectName("EditNouvNom");
  vc->addWidget(EditNouvNom);
  v->addWidget(GroupBoxCopie);
  CheckBoxEnregGED = new QCheckBox("Enregistrer dans KEL GED", this);
  CheckBoxEnregGED->setObjectName("CheckBoxEnregGED");
  v->addWidget(CheckBoxEnregGED);
  GroupBoxGED = new QGroupBox(this);
  auto* fg = new QFormLayout(GroupBoxGED);
  StaticTextPlanClas = new QLabel(GroupBoxGED);
  BtnPlanClas = new QPushButton("...", GroupBoxGED);
  BtnPlanClas->setToolTip("Parcourir à la recherche d'un fichier");
  BtnPlanClas->setEnabled(false);
  auto* hp = new QHBoxLayout;
  hp->addWidget(StaticTextPlanClas, 1);
  hp->addWidget(BtnPlanClas);
  fg->addRow(hp);
  EditNomDoc = new QLineEdit(GroupBoxGED);
  EditNomDoc->setObjectName("EditNomDoc");
  EditNomDoc->setToolTip("Nom du document tel qu'il apparaîtra dans KEL GED. (information obligatoire)");
  fg->addRow("Nom du document :", EditNomDoc);
  v->addWidget(GroupBoxGED);
  CheckBoxInclureDA = new QCheckBox("Inclure au dossier annuel", this);
  CheckBoxInclureDA->setObjectName("CheckBoxInclureDA");
  v->addWidget(CheckBoxInclureDA);
  auto* b = new QHBoxLayout;
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnOK->setDefault(true);
  BitBtnOK->setEnabled(false);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  b->addStretch();
  b->addWidget(BitBtnOK);
  b->addWidget(BitBtnAnnuler);
  v->addLayout(b);

  connect(BtnParcourir, &QPushButton::clicked, this, [this] { Parcourir(); });
  connect(BtnPlanClas, &QPushButton::clicked, this, [this] { ChoisirPlanClassement(); });
  // The boxes are connected to clicked, which setChecked does not emit. The two handlers can
  // therefore untick each other's box without calling each other, but code that ticks a box must
  // update the fields itself.
  connect(CheckBoxCopier, &QCheckBox::clicked, this, [this] { CaseCopierClic(); });
  connect(CheckBoxEnregGED, &QCheckBox::clicked, this, [this] { CaseGEDClic(); });
  connect(EditNouvNom, &QLineEdit::editingFinished, this, [this] { SortieNouveauNom(); });
  // textChanged is also emitted by setText, so the OK button follows the fields when the code
  // fills them, not only when the user types.
  for (QLineEdit* e : {EditFichierAjoute, EditNouvNom, EditNomDoc}) connect(e, &QLineEdit::textChanged, this, [this] { RegleOK(); });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
}

// The window can be shown several times, so every result is reset before the dialog runs. True
// needs both an accepted dialog and a file name; otherwise the result fields must not be used.
bool TFormAjoutDocumentCycle::AfficherFeuille(const std::string& CycleCode) {
  // Must be emptied before Preparer, which looks up the cycle's filing node only when this label
  // is empty; the previous cycle's node would stay otherwise.
  StaticTextPlanClas->clear();
  FFichier.clear();
  FArboGED.clear();
  FInclusDa = false;
  FDaaId = -1;
  // Must be set before Preparer, because MajCaseCopier compares the file's folder with it.
  RepertoireDossier = ApplicationPaie() ? RepDossierPaie() : RepDossierCompta();
  FCodeCycle = CycleCode;
  Preparer();
  return ExecuterModal(*this) == QDialog::Accepted && !FFichier.empty();
}

void TFormAjoutDocumentCycle::Preparer() {
  TRegistre registre;
  registre.SetChemin(CleRegistre());
  registre.Charger();
  EditFichierAjoute->setText(VersQ(registre.Champ("Fichier", "").AsString()));
  CheckBoxCopier->setChecked(registre.Champ("Copier", false).AsBoolean());
  // Called after both the file and the tick are restored, since it derives the state of the copy
  // box from them.
  MajCaseCopier();
  // The code "*" stands for no particular cycle, so inclusion in the annual file is neither
  // offered nor ticked.
  const bool cycle = FCodeCycle != "*";
  CheckBoxInclureDA->setEnabled(cycle);
  CheckBoxInclureDA->setChecked(cycle && AjoutParDefautDA());
  // GEDAutorise, when set, replaces the real access check, in the same way as the other callbacks
  // ChoisirFichier, ChoisirNoeud and Archiver.
  if (GEDAutorise ? GEDAutorise() : GEDAutorisee()) {
    GroupBoxGED->setEnabled(true);
    CheckBoxEnregGED->setEnabled(true);
    CheckBoxEnregGED->setChecked(true);
    BtnPlanClas->setEnabled(true);
    if (StaticTextPlanClas->text().isEmpty()) {
      // Fills both the path and the id of the node; Valider passes the two on when it files the
      // document. An empty path is shown as "Racine".
      PlanClassementCycle(FCodeCycle, ArbogedCH, ArbogedID);
      const std::string chemin = Noeud(ArbogedCH);
      StaticTextPlanClas->setText(VersQ(chemin.empty() ? "Racine" : chemin));
    }
  } else {
    GroupBoxGED->setEnabled(false);
    CheckBoxEnregGED->setEnabled(false);
    CheckBoxEnregGED->setChecked(false);
    StaticTextPlanClas->clear();
    EditNomDoc->clear();
  }
  RegleOK();
}

void TFormAjoutDocumentCycle::MajCaseCopier() {
  const std::string fichier = Trim(DeQ(EditFichierAjoute->text()));
  // A file that is already in the dossier's folder has nothing to be copied, so the box is
  // switched off. The handler is then called in every case, to bring the name field in line with
  // the tick.
  const bool autre = Repertoire(fichier) != SansSeparateurFinal(RepertoireDossier);
  CheckBoxCopier->setEnabled(autre);
  if (!autre) CheckBoxCopier->setChecked(false);
  CaseCopierClic();
}

void TFormAjoutDocumentCycle::CaseCopierClic() {
  const std::string fichier = Trim(DeQ(EditFichierAjoute->text()));
  const std::string nom = fs::path(fichier).filename().string();
  // Copying and filing in the store exclude each other: ticking this box clears the other and its
  // name. The new name starts as the bare file name, "/x/bilan.pdf" giving "bilan.pdf".
  if (CheckBoxCopier->isChecked()) {
    GroupBoxCopie->setEnabled(true);
    EditNouvNom->setEnabled(true);
    EditNouvNom->setText(VersQ(nom));
    // Preparer gets here before the window is shown, when there is nothing to focus yet.
    if (EditNouvNom->isVisible()) EditNouvNom->setFocus();
    GroupBoxGED->setEnabled(false);
    EditNomDoc->clear();
    CheckBoxEnregGED->setChecked(false);
  } else {
    // Not copied, the file is referenced where it is: a bare name would stand for a file of the dossier's folder.
    EditNouvNom->setEnabled(false);
    EditNouvNom->setText(VersQ(fichier));
  }
  RegleOK();
}

void TFormAjoutDocumentCycle::CaseGEDClic() {
  const std::string fichier = Trim(DeQ(EditFichierAjoute->text()));
  if (CheckBoxEnregGED->isChecked()) {
    GroupBoxGED->setEnabled(true);
    // The name proposed for the store is the file name without its last extension: "bilan.v2.pdf"
    // gives "bilan.v2".
    EditNomDoc->setText(VersQ(fs::path(fichier).stem().string()));
    if (isVisible()) EditNomDoc->setFocus();
    CheckBoxCopier->setChecked(false);
    GroupBoxCopie->setEnabled(false);
    EditNouvNom->clear();
  } else {
    GroupBoxGED->setEnabled(false);
    EditNomDoc->clear();
    // Leaving the store choice restores the name as CaseCopierClic would: the bare name for a
    // copy, the full path for a file referenced where it is.
    EditNouvNom->setText(VersQ(CheckBoxCopier->isChecked() ? fs::path(fichier).filename().string() : fichier));
  }
  RegleOK();
}

void TFormAjoutDocumentCycle::RegleOK() {
  // With an error code, is_regular_file returns false on an unreadable or malformed path where the
  // other form would throw, which matters because this runs at each keystroke.
  std::error_code ec;
  const std::string fichier = Trim(DeQ(EditFichierAjoute->text()));
  const bool existe = !fichier.empty() && fs::is_regular_file(fichier, ec);
  // Only the name field of the chosen mode counts, and blanks alone do not make a name.
  const std::string nom = Trim(DeQ(CheckBoxEnregGED->isChecked() ? EditNomDoc->text() : EditNouvNom->text()));
  BitBtnOK->setEnabled(existe && !nom.empty());
}

void TFormAjoutDocumentCycle::Parcourir() {
  const std::string f = ChoisirFichier ? ChoisirFichier()
                                       : DeQ(QFileDialog::getOpenFileName(this, QString(), QString(),
                                                                        "Documents Excel (.xls; .xlsx) (*.xls *.xlsx);;Documents Word (.doc; .docx) "
                                                                        "(*.doc *.docx);;Documents Pdf (.pdf) (*.pdf);;Classeurs Open Office (.ods) "
                                                                        "(*.ods);;Tous (*.*) (*)"));
  // A cancelled choice leaves the window as it was.
  if (f.empty()) return;
  EditFichierAjoute->setText(VersQ(f));
  // Looks for the file among the documents already attached to the cycle. The loop stops on the
  // matching row, so afterwards Eof tells whether one was found, and DOC_COPIE can be read from
  // the current row.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT DOC_CHEMIN, DOC_COPIE FROM DOCUMENT_CYCLE WHERE CYC_CODE = " + KELValSQLJet::Instance().Texte(FCodeCycle));
  for (; !q->Eof(); q->Next())
    if (!q->FieldByName("DOC_CHEMIN").IsNull() && Trim(q->FieldByName("DOC_CHEMIN").AsString()) == f) break;
  // The copy box set here behaves as when it is clicked: the new name follows its tick.
  const auto cocherCopie = [this](bool Coche) {
    // With an unchanged tick the name just set is kept. With a changed one, CaseCopierClic writes
    // the name again to suit the new mode, which is why the name is set before this is called.
    if (CheckBoxCopier->isChecked() == Coche) return;
    CheckBoxCopier->setChecked(Coche);
    CaseCopierClic();
  };
  if (!q->Eof()) {
    if (CheckBoxEnregGED->isChecked()) {
      EditNomDoc->setText(VersQ(f));
    } else {
      EditNouvNom->setText(VersQ(f));
      cocherCopie(q->FieldByName("DOC_COPIE").AsBoolean());
    }
  } else if (CheckBoxEnregGED->isChecked()) {
    EditNomDoc->setText(VersQ(fs::path(f).filename().string()));
  } else {
    EditNouvNom->setText(VersQ(fs::path(f).filename().string()));
    // A file not yet attached to the cycle is proposed for copying.
    cocherCopie(true);
  }
  RegleOK();
}

void TFormAjoutDocumentCycle::ChoisirPlanClassement() {
  // The choice goes into local variables first, and path and id are taken over together, only once
  // a node was chosen.
  std::string chemin;
  int32_t id = 0;
  // Left without a choice, the node shown stays the one the document is filed under.
  if (ChoisirNoeud ? ChoisirNoeud(chemin, id) : ChoisirPlanClassementGED(chemin, id, false)) {
    ArbogedCH = chemin;
    ArbogedID = id;
    StaticTextPlanClas->setText(VersQ(Noeud(chemin)));
  }
  RegleOK();
}

// Gives the new name the extension of the chosen file. With "bilan.pdf" chosen, "synthese" becomes
// "synthese.pdf" and "note.doc" becomes "note.pdf". The comparison respects case, so ".PDF" is
// replaced by ".pdf". setText does not emit editingFinished, so this handler does not call itself.
void TFormAjoutDocumentCycle::SortieNouveauNom() {
  const std::string extension = fs::path(Trim(DeQ(EditFichierAjoute->text()))).extension().string();
  std::string nom = DeQ(EditNouvNom->text());
  const std::string actuelle = Trim(fs::path(nom).extension().string());
  if (!actuelle.empty() && actuelle == extension) return;
  if (!actuelle.empty()) nom = StringReplace(nom, actuelle, "", rfReplaceAll);
  EditNouvNom->setText(VersQ(nom + extension));
}

// Runs in order: remember the choice, copy the file, ask about a missing extension, file in the
// store, then accept. Any step that stops returns without accept, which leaves the window open for
// a correction.
void TFormAjoutDocumentCycle::Valider() {
  const bool ged = CheckBoxEnregGED->isChecked();
  FInclusDa = CheckBoxInclureDA->isChecked();
  const std::string fichier = Trim(DeQ(EditFichierAjoute->text()));
  EditFichierAjoute->setText(VersQ(fichier));
  {
    // Saved before the checks, so the choice is remembered even when a later step stops.
    TRegistre registre;
    registre.SetChemin(CleRegistre());
    registre.Charger();
    registre.Champ("Fichier", "").SetAsString(fichier);
    registre.Champ("Copier", false).SetAsBoolean(CheckBoxCopier->isChecked());
    registre.Enregistrer();
  }
  // The field in use supplies the name, and receives the focus again when a message asks for a
  // correction.
  QLineEdit* champ = ged ? EditNomDoc : EditNouvNom;
  std::string nom = DeQ(champ->text());
  std::error_code ec;
  // A bare name has an empty folder and passes this test; a name that already points into the
  // dossier's folder needs no copy.
  if (CheckBoxCopier->isChecked() && Repertoire(nom) != SansSeparateurFinal(RepertoireDossier)) {
    // Only a bare file name goes into the dossier's folder: a name holding a folder cannot lead the copy elsewhere.
    if (const std::string::size_type p = nom.find_last_of("/\\"); p != std::string::npos) nom = nom.substr(p + 1);
    std::string cible = (fs::path(RepertoireDossier) / nom).string();
    if (nom.find('.') == std::string::npos) cible += fs::path(fichier).extension().string();
    // The question is asked only when the target exists, since && stops at the first false. Any
    // answer but yes keeps the existing file.
    if (fs::exists(cible, ec) &&
        AfficherMessage("Un fichier du même nom existe déjà, voulez-vous l'écraser ?", mtWarning, mbYesNo) != mrYes) {
      FFichier.clear();
      return;
    }
    if (fs::exists(fichier, ec)) {
      // copy_file reports a failure by its result and by ec and does not throw, so both are
      // tested. Overwriting can be allowed because the user has agreed to it above.
      if (!fs::copy_file(fichier, cible, fs::copy_options::overwrite_existing, ec) || ec) {
        AfficherMessage(Format("Impossible de copier le fichier original dans le répertoire du dossier! \r\n\"%s\" vers \"%s\".", nom.c_str(),
                               cible.c_str()),
                        mtError, mbOKSeul);
        champ->setFocus();
        return;
      }
    } else {
      FFichier.clear();
      AfficherMessage(Format("Fichier introuvable !\r\n\"%s\".", nom.c_str()), mtError, mbOKSeul);
      champ->setFocus();
      return;
    }
  }
  // Concerns included documents only, and it is a question, not a refusal: with any answer but yes
  // the document goes on without an extension.
  if (fs::path(nom).extension().empty() && FInclusDa &&
      AfficherMessage("Les fichiers inclus au dossier annuel doivent avoir une extension.\r\nSouhaitez-vous modifier le nom du document ?",
                      mtWarning, mbYesNo) == mrYes) {
    champ->setFocus();
    return;
  }
  if (ged) {
    nom = Trim(nom);
    if (nom.empty()) {
      AfficherMessage("Avant de continuer vous devez saisir un nom pour le document", mtWarning, mbOKSeul);
      EditNomDoc->setFocus();
      return;
    }
    // Tested again because the file may have disappeared since RegleOK last enabled the button.
    if (!fs::exists(fichier, ec)) {
      AfficherMessage(Format("Le document \"%s\" n'existe pas !", fichier.c_str()), mtWarning, mbOKSeul);
      return;
    }
    // The store receives the file and the name it will bear as one text: "/x/bilan.pdf;Bilan".
    const std::string document = fichier + ";" + nom;
    FDaaId = Archiver ? Archiver(ArbogedID, ArbogedCH, document) : ArchiverDocumentsAutoGED(ArbogedID, ArbogedCH, document, tegN, true);
    // A filing that failed (the store told why) hands back nothing: the cycle would get a document that is nowhere.
    if (FDaaId == -1) return;
    // The same prefix ChargerCycle looks for in ARBOGED_CH to recognise a store document.
    FArboGED = "GED:";
  }
  // Holds the store name for a filed document, the bare name for a copied one, and otherwise the
  // content of the name field, which starts as the full path. AfficherFeuille takes an empty value
  // as no document.
  FFichier = nom;
  accept();
}

// Valider may have set the inclusion flag before one of its steps stopped, so leaving the window
// has to reset the results and not just close it.
void TFormAjoutDocumentCycle::reject() {
  FFichier.clear();
  FInclusDa = false;
  TFicheBDD::reject();
}

}  // namespace kel
