// The windows of the imports (see F_Imports.h).
#include "integration/qt/F_Imports.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <filesystem>

#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/KELModal.h"
#include "ui/TQRTexte.h"

namespace kel {

namespace {

// The labels are std::string holding accents, such as "Paramétrage"; fromStdString decodes them as
// UTF-8, so text in another encoding has to be converted before it gets here.
QString QImp(const std::string& Texte) { return QString::fromStdString(Texte); }

// "Libellé|*.ext" as the file chooser reads it.
QString FiltreImports(const std::string& Filtre) {
  // Only the first bar splits, so one label and one pattern are expected: "Textes|*.txt" becomes
  // "Textes (*.txt)", the form in which Qt finds the pattern between parentheses.
  const size_t barre = Filtre.find('|');
  if (barre == std::string::npos) return QImp(Filtre);
  return QImp(Filtre.substr(0, barre) + " (" + Filtre.substr(barre + 1) + ")");
}

// Gives the chooser its starting folder. An existing folder is returned as it stands, anything
// else loses its last component, even when the file does not exist: "/data/in/INTDOS.txt" gives
// "/data/in". An empty text stays empty and Qt then picks its own starting folder.
QString DossierDuFichier(const QString& Fichier) {
  // With an error code, is_directory answers false on a missing or unreadable path instead of
  // throwing out of the click.
  std::error_code ec;
  const std::filesystem::path p(Fichier.toStdString());
  if (std::filesystem::is_directory(p, ec)) return Fichier;
  return QString::fromStdString(p.parent_path().string());
}

}  // namespace

// ---- TFenetreIntErreurs ---------------------------------------------------------------------------------------

TFenetreIntErreurs::TFenetreIntErreurs(TFormIntErreurs& Erreurs, QWidget* Parent)
    : TFormErreurs(Parent), FErreurs(Erreurs) {
  setObjectName("FormIntErreurs");
  setWindowTitle(QImp(Erreurs.Caption));
  // Comes before the close button is given its text below, since this call may itself rename that
  // button.
  SetBoutonContinuer(Erreurs.BoutonContinuer);
  // Untouched by the caller, the window keeps its own captions; asked for, the continue button renames the close
  // button as the base window does.
  if (!Erreurs.BoutonContinuer.Demande()) BitBtnFermer->setText("&Fermer");
  // The list prints through its own rule (its warning, its title), not through the base window's.
  disconnect(BitBtnImprimer, &QPushButton::clicked, nullptr, nullptr);
  // Has to follow the disconnect, which drops the connections of clicked whoever made them. The
  // lambda reads FErreurs, a reference: the logic's object must outlive the window.
  connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { FErreurs.Imprimer(); });
  // The lines are put in place before AfficherLignes shows them; lines added to the logic
  // afterwards need another display.
  FListe = Erreurs.Liste();
  AfficherLignes();
}

// ---- TFenetreParamIntAna --------------------------------------------------------------------------------------

TFenetreParamIntAna::TFenetreParamIntAna(TFormParamIntAna& Param, QWidget* Parent) : QDialog(Parent), FParam(Param) {
  setObjectName("FormParamIntAna");
  setWindowTitle(TFormParamIntAna::Caption);
  auto* principal = new QVBoxLayout(this);

  auto* niveaux = new QGroupBox("Paramétrage des niveaux analytique", this);
  auto* grille = new QGridLayout(niveaux);
  // Three tables with the same indexes, [level][0 = start, 1 = length]. This one holds the
  // addresses of the member pointers, which are not set until the loop fills them; a level added
  // here must be added to the other two as well.
  QLineEdit** edits[3][2] = {{&EditDebN1, &EditLgN1}, {&EditDebN2, &EditLgN2}, {&EditDebN3, &EditLgN3}};
  const char* noms[3][2] = {{"EditDebN1", "EditLgN1"}, {"EditDebN2", "EditLgN2"}, {"EditDebN3", "EditLgN3"}};
  const std::string* valeurs[3][2] = {{&Param.EditDebN1, &Param.EditLgN1},
                                      {&Param.EditDebN2, &Param.EditLgN2},
                                      {&Param.EditDebN3, &Param.EditLgN3}};
  // For n = 1 and c = 0 the loop creates EditDebN2 with the text of Param.EditDebN2, labels it
  // "Déb. niv. 2" and places the pair on row 1, columns 0 and 1; c = 1 puts the length in columns
  // 2 and 3.
  for (int n = 0; n < 3; ++n) {
    for (int c = 0; c < 2; ++c) {
      auto* edit = new QLineEdit(QImp(*valeurs[n][c]), niveaux);
      edit->setObjectName(noms[n][c]);
      // Sends the edit's events through eventFilter first. The initial text, set by the
      // constructor, is not a key press and does not pass through the filter.
      edit->installEventFilter(this);
      *edits[n][c] = edit;
      const QString libelle = QString(c == 0 ? "Déb. niv. %1" : "Lg. niv. %1").arg(n + 1);
      grille->addWidget(new QLabel(libelle, niveaux), n, c * 2);
      grille->addWidget(edit, n, c * 2 + 1);
    }
  }
  CheckBoxAdapterGeneAna = new QCheckBox("Adapter la comptabilité générale à l'analytique", niveaux);
  CheckBoxAdapterGeneAna->setObjectName("CheckBoxAdapterGeneAna");
  // The boxes open as the logic holds them, so a caller can preset them before showing the dialog.
  CheckBoxAdapterGeneAna->setChecked(Param.CheckBoxAdapterGeneAna);
  grille->addWidget(CheckBoxAdapterGeneAna, 3, 0, 1, 4);
  auto* aide = new QLabel(
      "Laissez les zones vierges pour ne pas\nindiquer de niveaux supplémentaires.\nEx: Sur une compta. avec 2 niveaux\n"
      "analytique, ne renseignez pas la 3ème ligne.\nATTENTION : le \"X\" compte pour\n une position.",
      niveaux);
  grille->addWidget(aide, 4, 0, 1, 4);
  principal->addWidget(niveaux);

  auto* types = new QGroupBox("Types de comptes à gérer", this);
  auto* colonne = new QVBoxLayout(types);
  CheckBoxCharges = new QCheckBox("Comptes de charges", types);
  CheckBoxCharges->setObjectName("CheckBoxCharges");
  CheckBoxProduits = new QCheckBox("Comptes de produits", types);
  CheckBoxProduits->setObjectName("CheckBoxProduits");
  CheckBoxBilan = new QCheckBox("Comptes de bilan", types);
  CheckBoxBilan->setObjectName("CheckBoxBilan");
  CheckBoxCharges->setChecked(Param.CheckBoxCharges);
  CheckBoxProduits->setChecked(Param.CheckBoxProduits);
  CheckBoxBilan->setChecked(Param.CheckBoxBilan);
  for (QCheckBox* c : {CheckBoxCharges, CheckBoxProduits, CheckBoxBilan}) colonne->addWidget(c);
  principal->addWidget(types);

  BitBtnOk = new QPushButton("&OK", this);
  BitBtnOk->setObjectName("BitBtnOk");
  // As the default button it also answers Enter typed in one of the edits, which eventFilter lets
  // through.
  BitBtnOk->setDefault(true);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(BitBtnOk);
  principal->addLayout(bas);
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { BitBtnOkClick(); });
  setTabOrder(CheckBoxCharges, CheckBoxProduits);
  // Without this the focus would go to the first level edit, created earlier; the dialog opens on
  // the account types instead.
  CheckBoxCharges->setFocus();
}

// Returning true swallows the event, so a refused character never reaches the edit.
bool TFenetreParamIntAna::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Evenement->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(Objet)) {
    auto* touche = static_cast<QKeyEvent*>(Evenement);
    const QString texte = touche->text();
    // Keys that type nothing (arrows, tab, Enter, delete) keep their meaning; typed characters go through
    // the logic's filter.
    if (!texte.isEmpty() && texte.at(0).isPrint()) {
      char32_t caractere = texte.toUcs4().value(0);
      // The character is passed by reference and comes back as 0 when refused: typing "1a-" leaves
      // "1" in the edit. The rule itself belongs to the logic; the window only applies it.
      TFormParamIntAna::FiltrerTouche(caractere);
      if (caractere == 0) return true;
    }
  }
  return QDialog::eventFilter(Objet, Evenement);
}

// The controls are copied before ValiderOK because it checks the fields of FParam, not the
// widgets. After a refusal FParam therefore already holds the refused values, while Escape leaves
// it as it was.
void TFenetreParamIntAna::BitBtnOkClick() {
  FParam.EditDebN1 = EditDebN1->text().toStdString();
  FParam.EditLgN1 = EditLgN1->text().toStdString();
  FParam.EditDebN2 = EditDebN2->text().toStdString();
  FParam.EditLgN2 = EditLgN2->text().toStdString();
  FParam.EditDebN3 = EditDebN3->text().toStdString();
  FParam.EditLgN3 = EditLgN3->text().toStdString();
  FParam.CheckBoxAdapterGeneAna = CheckBoxAdapterGeneAna->isChecked();
  FParam.CheckBoxCharges = CheckBoxCharges->isChecked();
  FParam.CheckBoxProduits = CheckBoxProduits->isChecked();
  FParam.CheckBoxBilan = CheckBoxBilan->isChecked();
  // On a refusal, such as a section length of 6 where 5 is the maximum, the dialog stays open with
  // what was typed, ready to be corrected.
  if (FParam.ValiderOK()) done(mrOk);
}

// ---- TFenetreIntDestinataire ----------------------------------------------------------------------------------

TFenetreIntDestinataire::TFenetreIntDestinataire(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormIntDestinataire");
  setWindowTitle(TFormIntDestinataire::Caption);
  auto* principal = new QVBoxLayout(this);
  auto* ligne = new QHBoxLayout;
  EditFichier = new QLineEdit(this);
  EditFichier->setObjectName("EditFichier");
  XPBitBtnChoixFichier = new QPushButton("...", this);
  XPBitBtnChoixFichier->setObjectName("XPBitBtnChoixFichier");
  ligne->addWidget(EditFichier, 1);
  ligne->addWidget(XPBitBtnChoixFichier);
  principal->addLayout(ligne);
  XPBitBtnOK = new QPushButton("&OK", this);
  XPBitBtnOK->setObjectName("XPBitBtnOK");
  XPBitBtnOK->setDefault(true);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(XPBitBtnOK);
  principal->addLayout(bas);
  // Connected before the first setText below, so that the proposed file takes the same path as a
  // typed one: text to the logic, then the logic's verdict to the button.
  connect(EditFichier, &QLineEdit::textChanged, this, [this](const QString& Texte) {
    FLogique.SetEditFichier(Texte.toStdString());
    XPBitBtnOK->setEnabled(FLogique.OKActif());
  });
  connect(XPBitBtnChoixFichier, &QPushButton::clicked, this, [this] {
    const QString choisi = QFileDialog::getOpenFileName(this, TFormIntDestinataire::TitreChoixFichier,
                                                        QImp(FLogique.RepertoireChoix()),
                                                        FiltreImports(TFormIntDestinataire::FiltreFichiers));
    // An empty answer means the chooser was cancelled, and the current file is kept. A chosen one
    // goes through textChanged, which updates the logic and the button.
    if (!choisi.isEmpty()) EditFichier->setText(choisi);
  });
  connect(XPBitBtnOK, &QPushButton::clicked, this, [this] { XPBitBtnOKClick(); });
  EditFichier->setText(QImp(FLogique.EditFichier()));
  // Setting an empty text on an empty edit emits no textChanged, so the button's first state is
  // set explicitly.
  XPBitBtnOK->setEnabled(FLogique.OKActif());
  ApresCreation();
}

void TFenetreIntDestinataire::XPBitBtnOKClick() {
  try {
    // Success does not close the window either: another file can be imported straight away. EAbort
    // is caught apart so that a failure already shown is not announced a second time.
    FLogique.XPBitBtnOKClick();
  } catch (const EAbort&) {
    // The wait window has shown the failure; the recipients inserted before the failing line stay.
  } catch (const std::exception& e) {
    // The recipients inserted before the failing line stay; the window stays open on the file.
    AfficherMessage(e.what(), mtError, mbOKSeul);
  }
}

// ---- TFenetreImportationTiersVELTA ----------------------------------------------------------------------------

TFenetreImportationTiersVELTA::TFenetreImportationTiersVELTA(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormImportationTiersVELTA");
  setWindowTitle(TFormImportationTiersVELTA::Caption);
  auto* principal = new QVBoxLayout(this);
  auto* ligne = new QHBoxLayout;
  LabelChoixTiers = new QLabel(TFormImportationTiersVELTA::LabelChoixTiers, this);
  EditChoixTiers = new QLineEdit(this);
  EditChoixTiers->setObjectName("EditChoixTiers");
  BitBtnChoixTiers = new QPushButton("...", this);
  BitBtnChoixTiers->setObjectName("BitBtnChoixTiers");
  ligne->addWidget(LabelChoixTiers);
  ligne->addWidget(EditChoixTiers, 1);
  ligne->addWidget(BitBtnChoixTiers);
  principal->addLayout(ligne);
  auto* ligneDossier = new QHBoxLayout;
  // The box has no text of its own; its caption is the separate label, which is why FormShow
  // enables or disables the two together.
  CheckBoxMAJDossier = new QCheckBox(this);
  CheckBoxMAJDossier->setObjectName("CheckBoxMAJDossier");
  LabelMAJDossier = new QLabel(TFormImportationTiersVELTA::LabelMAJDossier, this);
  LabelMAJDossier->setBuddy(CheckBoxMAJDossier);
  ligneDossier->addWidget(CheckBoxMAJDossier);
  ligneDossier->addWidget(LabelMAJDossier, 1);
  principal->addLayout(ligneDossier);
  CheckBoxMAJBanque = new QCheckBox(TFormImportationTiersVELTA::LibelleMAJBanque, this);
  CheckBoxMAJBanque->setObjectName("CheckBoxMAJBanque");
  principal->addWidget(CheckBoxMAJBanque);
  BitBtnOk = new QPushButton("&Ok", this);
  BitBtnOk->setObjectName("BitBtnOk");
  BitBtnOk->setDefault(true);
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(BitBtnOk);
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  connect(EditChoixTiers, &QLineEdit::textChanged, this, [this](const QString& Texte) {
    FLogique.SetEditChoixTiers(Texte.toStdString());
    BitBtnOk->setEnabled(FLogique.BitBtnOkActif());
  });
  connect(BitBtnChoixTiers, &QPushButton::clicked, this, [this] {
    // The chooser starts from the text now in the edit, not from a folder kept by the logic as in
    // the recipients window.
    const QString choisi = QFileDialog::getOpenFileName(this, QString(), DossierDuFichier(EditChoixTiers->text()),
                                                        FiltreImports(TFormImportationTiersVELTA::FiltreFichiers));
    if (!choisi.isEmpty()) EditChoixTiers->setText(choisi);
  });
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { BitBtnOkClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  EditChoixTiers->setText(QImp(FLogique.EditChoixTiers()));
  // Needed when the remembered path is empty, since the setText above then emits no signal.
  BitBtnOk->setEnabled(FLogique.BitBtnOkActif());
  // Taken once the layout is complete, or the hint would miss controls. The width is at least 520
  // and the height follows the hint: 430 x 150 becomes 520 x 150, 600 x 150 stays as it is.
  setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
  ApresCreation();
}

void TFenetreImportationTiersVELTA::FormShow() {
  // The logic runs first because it settles the values and the availability read just below. The
  // path edit is left alone, so a file entered before the window is shown is kept.
  FLogique.FormShow();
  CheckBoxMAJDossier->setChecked(FLogique.CheckBoxMAJDossier);
  CheckBoxMAJDossier->setEnabled(FLogique.CheckBoxMAJDossierActif());
  LabelMAJDossier->setEnabled(FLogique.CheckBoxMAJDossierActif());
  CheckBoxMAJBanque->setChecked(FLogique.CheckBoxMAJBanque);
}

// The boxes are set before the base class handles the event. Each show resets them from the logic,
// so a tick not yet confirmed by OK is lost if the window is hidden and shown again.
void TFenetreImportationTiersVELTA::showEvent(QShowEvent* Evenement) {
  FormShow();
  TFicheBDD::showEvent(Evenement);
}

// FormShow is not called here, as showEvent does it when the modal run shows the window.
int TFenetreImportationTiersVELTA::ShowModal() { return ExecuterModal(*this); }

void TFenetreImportationTiersVELTA::BitBtnOkClick() {
  // The logic reads its own fields, not the widgets, so both boxes are copied before the import
  // starts.
  FLogique.CheckBoxMAJDossier = CheckBoxMAJDossier->isChecked();
  FLogique.CheckBoxMAJBanque = CheckBoxMAJBanque->isChecked();
  int resultat = mrNone;
  try {
    resultat = FLogique.BitBtnOkClick();
  } catch (const std::exception& e) {
    // What the import wrote before the failure stays; the window stays open on the file.
    AfficherMessage(e.what(), mtError, mbOKSeul);
    return;
  }
  // Any other answer keeps the window open, for instance when the confirmation asked in dossier
  // mode is cancelled: nothing is imported and the choices remain.
  if (resultat == mrOk) done(mrOk);
}

// ---- Installation ---------------------------------------------------------------------------------------------

void InstallerFenetresImports() {
  // The lambdas capture nothing and can stay registered as long as the program runs. Each window
  // lives on the stack for one modal run, within the lifetime of the logic object it refers to,
  // and its result goes back to the logic.
  TFormIntErreurs::DefinirFenetre([](TFormIntErreurs& Erreurs) {
    TFenetreIntErreurs fenetre(Erreurs);
    return ExecuterModal(fenetre);
  });
  TFormParamIntAna::DefinirFenetre([](TFormParamIntAna& Param) {
    TFenetreParamIntAna fenetre(Param);
    return ExecuterModal(fenetre);
  });
  // Called with the title and lines of the list being printed; a new report is built each time, so
  // nothing carries over from one printing to the next.
  TFormIntErreurs::DefinirImpression([](const std::string& Titre, const TStringList& Lignes) {
    TQRTexte texte;
    texte.Titre = Titre;
    texte.Donnees = Lignes;
    texte.Imprimer();
  });
}

}  // namespace kel
