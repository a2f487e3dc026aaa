/*
 * Shows the generic interface run and its erase window in Qt, and leaves the decisions to the
 * rules objects behind them. Each action follows the same path: the controls are read into the
 * rules' state, a rule runs, then the window closes or the controls are filled again from that
 * state. The run logic is a subclass that answers the rules' hooks with modal windows, so an
 * import opens the erase window, the error list and the account control from inside its own call.
 * Both windows work on one shared erase object, which carries the erase choices into the import.
 */
#include "integration/generique/qt/F_InterfGenerique.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <filesystem>

#include "dossier/DataModuleBDDCommun.h"
#include "foundation/KELChaine.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/TFormErreurs.h"
#include "entries/validation/qt/F_ValidationEcritures.h"

namespace kel {

namespace {

// QString's standard-string conversions take and give UTF-8, so accented labels and paths keep
// their characters only if the rules' strings are UTF-8 too.
QString QG(const std::string& Texte) { return QString::fromStdString(Texte); }
std::string SG(const QString& Texte) { return Texte.toStdString(); }

}  // namespace

// ---- Erase window ----------------------------------------------------------------------------------------------

TFormInterfGenEffacement::TFormInterfGenEffacement(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormInterfGenEffacement");
  setWindowTitle(TEffacementGenerique::Caption);
  auto* disposition = new QVBoxLayout(this);
  // Fills the caller's array by reference: index 0 is "Effacer", index 1 "Ne pas effacer". Both
  // buttons have the group box as parent, and Qt makes radio buttons exclusive per parent, so the
  // two questions are answered independently.
  const auto groupe = [this, disposition](const char* Titre, QRadioButton* (&Boutons)[2]) {
    auto* g = new QGroupBox(Titre, this);
    auto* d = new QHBoxLayout(g);  // the two items on two columns
    Boutons[0] = new QRadioButton("Effacer", g);
    Boutons[1] = new QRadioButton("Ne pas effacer", g);
    d->addWidget(Boutons[0]);
    d->addWidget(Boutons[1]);
    disposition->addWidget(g);
    return g;
  };
  RadioGroupEffN = groupe(TEffacementGenerique::CaptionEffN, RadioEffN);
  RadioGroupEffAnterieurs = groupe(TEffacementGenerique::CaptionEffAnterieurs, RadioEffAnterieurs);
  BitBtnContinuer = new QPushButton("&Continuer", this);
  BitBtnContinuer->setDefault(true);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(BitBtnContinuer);
  disposition->addLayout(bas);
  connect(BitBtnContinuer, &QPushButton::clicked, this, [this] { BitBtnContinuerClick(); });
  ApresCreation();
}

int TFormInterfGenEffacement::ShowModal() {
  // Must come first: the choices and the enabled state read below are those it leaves. The window
  // object outlives one showing, so the ticks of an earlier run have to be replaced.
  Logique.Preparer();
  // A group without selection shows no checked button: the exclusivity is lifted to clear it.
  const auto poser = [](QRadioButton* (&Boutons)[2], TEffacementGenerique::TChoix Choix) {
    for (QRadioButton* b : Boutons) {
      // Qt refuses to uncheck the checked button of an exclusive group, so setChecked(false) alone
      // would leave the old answer showing.
      b->setAutoExclusive(false);
      b->setChecked(false);
      b->setAutoExclusive(true);
    }
    // The choice serves as the array index, so the enum values of Effacer and NePasEffacer must
    // keep the button order of the constructor. Aucun is no index and has to be ruled out first.
    if (Choix != TEffacementGenerique::Aucun) Boutons[Choix]->setChecked(true);
  };
  poser(RadioEffN, Logique.ChoixN);
  poser(RadioEffAnterieurs, Logique.ChoixAnterieurs);
  RadioGroupEffAnterieurs->setEnabled(Logique.AnterieursActif);
  // Accepted is reached through the Continuer button alone; closing by the title bar or Escape
  // gives mrCancel, and the ticks are then not read back.
  return exec() == QDialog::Accepted ? static_cast<int>(mrOk) : static_cast<int>(mrCancel);
}

void TFormInterfGenEffacement::BitBtnContinuerClick() {
  // The reverse of the filling done in ShowModal: with neither button checked the answer is Aucun,
  // so an unanswered question reaches the rules as such.
  const auto lire = [](QRadioButton* (&Boutons)[2]) {
    return Boutons[0]->isChecked()   ? TEffacementGenerique::Effacer
           : Boutons[1]->isChecked() ? TEffacementGenerique::NePasEffacer
                                     : TEffacementGenerique::Aucun;
  };
  Logique.ChoixN = lire(RadioEffN);
  Logique.ChoixAnterieurs = lire(RadioEffAnterieurs);
  // Both choices must be stored before this call, which works on them. When it returns false the
  // window stays open with its ticks, for another try.
  if (Logique.EffacerDonnees()) accept();
}

// ---- Run window --------------------------------------------------------------------------------------------------

// The rules' windows: the erase window of the registry, the error list, the account-control print.
class TFormInterfGeneriqueExec::TLogiqueFenetre : public TInterfaceGeneriqueExec {
public:
  // The base class receives the erase window's own logic, so what the person ticks there is what
  // the import rules see. Both windows are held by reference and must outlive this object.
  TLogiqueFenetre(TFormInterfGeneriqueExec& Fenetre, TFormInterfGenEffacement& Effacement)
      : TInterfaceGeneriqueExec(Effacement.Logique), FFenetre(Fenetre), FEffacement(Effacement) {}

protected:
  int ExecuterEffacement() override { return FEffacement.ShowModal(); }
  // Turns the window's yes/no into the modal result the rules expect: mrOk goes on to the import,
  // anything else gives it up.
  int ExecuterErreursConversion() override { return MontrerErreurs(true) ? mrOk : mrCancel; }
  void AfficherErreurs() override { MontrerErreurs(false); }
  void ControlerComptes() override {
    TFormEditionCtlCpte controle(&FFenetre);
    controle.AfficherFeuille(true);
  }

private:
  // Builds a fresh window at each call and copies the caption and lines gathered so far in
  // FormErreurs. Continuer separates the list shown before the import, whose answer counts, from
  // the one shown after it, whose result is dropped.
  bool MontrerErreurs(bool Continuer) {
    TFormErreurs erreurs(&FFenetre);
    erreurs.setWindowTitle(QG(FormErreurs.Caption));
    for (const std::string& l : FormErreurs.Liste().Lignes()) erreurs.Liste().Ajouter(l);
    erreurs.SetBoutonContinuer(Continuer);
    return erreurs.AfficherFeuille();
  }
  TFormInterfGeneriqueExec& FFenetre;
  TFormInterfGenEffacement& FEffacement;
};

// One text serves as tooltip for the length box of both tabs, so a change here must hold for
// balance and journals alike.
std::string TFormInterfGeneriqueExec::HintLongueur() {
  return "Permet d'uniformiser les comptes généraux récupérés dans l'interface.\nCela ne vaut que pour les comptes "
         "généraux.\n\nLes comptes sont tronqués ou complétés à concurrence de la longueur paramétrée pour le "
         "dossier.\n\nNéanmoins, dans le cas où un compte est trop long et qu'il comporte un (ou des) chiffre(s) "
         "significatifs après la longueur il n'est pas tronqué.";
}

std::string TFormInterfGeneriqueExec::HintPiecesJointes() {
  return "Cette coche permet de classer les pièces jointes dans la GED et de les rattacher aux écritures "
         "comptables. \nLes fichiers doivent être stockés au format PDF dans le même répertoire que le fichier "
         "importé, et avoir comme nom, le numéro de pièce de l'écriture liée.";
}

TFormInterfGeneriqueExec::TFormInterfGeneriqueExec(TFormInterfGenEffacement& Effacement, QWidget* Parent)
    : TFicheBDD(Parent), FEffacement(Effacement) {
  setObjectName("FormInterfGeneriqueExec");
  setWindowTitle(TInterfaceGeneriqueExec::Caption);
  // Created before the controls because the file fields are filled from its state further down. It
  // only stores the reference to this window, which is still under construction.
  FLogique = std::make_unique<TLogiqueFenetre>(*this, Effacement);

  auto* disposition = new QVBoxLayout(this);
  auto* entete = new QHBoxLayout;
  entete->addWidget(new QLabel("Nom interface", this));
  LabelNomInterface = new QLabel(this);
  entete->addWidget(LabelNomInterface, 1);
  XPBitBtnSelectInterface = new QPushButton("...", this);
  entete->addWidget(XPBitBtnSelectInterface);
  LabelCommentaire = new QLabel("(?)", this);
  entete->addWidget(LabelCommentaire);
  disposition->addLayout(entete);
  CheckBoxGeneral = new QCheckBox("Afficher les interfaces au niveau Général", this);
  disposition->addWidget(CheckBoxGeneral);

  PageControlFichiers = new QTabWidget(this);
  // A file's tab: its name's edit and choice button on the first row, the rest below.
  const auto onglet = [this](const char* Libelle, QWidget*& Onglet, QLineEdit*& Fichier, QPushButton*& Choix) {
    Onglet = new QWidget(PageControlFichiers);
    auto* grille = new QGridLayout(Onglet);
    grille->addWidget(new QLabel(Libelle, Onglet), 0, 0);
    Fichier = new QLineEdit(Onglet);
    grille->addWidget(Fichier, 0, 1);
    Choix = new QPushButton("...", Onglet);
    grille->addWidget(Choix, 0, 2);
    return grille;
  };
  // A tick box on a whole row of a tab.
  const auto coche = [](QGridLayout* Grille, QCheckBox*& Case, const char* Libelle, int Ligne,
                        const std::string& Aide = std::string()) {
    Case = new QCheckBox(Libelle, Grille->parentWidget());
    if (!Aide.empty()) Case->setToolTip(QG(Aide));
    Grille->addWidget(Case, Ligne, 0, 1, 3);
  };
  auto* balance = onglet("Fichier d'interface balance", TabSheetBalance, EditFichierBalance, BitBtnSelectionBalance);
  LabelCodeJournal = new QLabel("Code journal", TabSheetBalance);
  balance->addWidget(LabelCodeJournal, 1, 0);
  EditCodeJournal = new QLineEdit(TabSheetBalance);
  EditCodeJournal->setMaxLength(4);
  balance->addWidget(EditCodeJournal, 1, 1);
  balance->addWidget(new QLabel("Date de reprise : ", TabSheetBalance), 2, 0);
  MaskEditDateReprise = new QLineEdit(TabSheetBalance);
  // In a Qt mask, 9 stands for a required digit and 0 for an optional one; the character after the
  // semicolon is the blank, here a space.
  MaskEditDateReprise->setInputMask("99/99/0000; ");  // blanks where nothing is typed
  balance->addWidget(MaskEditDateReprise, 2, 1);
  coche(balance, CheckBoxRemplacerIntitules, "Remplacer les intitulés des comptes existants", 3);
  coche(balance, CheckBoxLongueurBalance, "Adapter à la longueur de comptes du dossier", 4, HintLongueur());
  PageControlFichiers->addTab(TabSheetBalance, "Balance");

  auto* journaux =
      onglet("Fichier d'interface journaux", TabSheetJournaux, EditFichierJournaux, BitBtnSelectionJournaux);
  coche(journaux, CheckBoxRepriseHistorique, "Reprise de l'historique", 1);
  coche(journaux, CheckBoxLongueurJournaux, "Adapter à la longueur de comptes du dossier", 2, HintLongueur());
  coche(journaux, CheckBoxPiecesJointes, "Reprise des pièces jointes", 3, HintPiecesJointes());
  PageControlFichiers->addTab(TabSheetJournaux, "Journaux");
  // Agrees with the rules' initial PageActive, which is the journals page.
  PageControlFichiers->setCurrentWidget(TabSheetJournaux);
  disposition->addWidget(PageControlFichiers);

  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  BitBtnImporter = new QPushButton("&Importer", this);
  BitBtnImporter->setDefault(true);
  BitBtnFermer = new QPushButton("&Fermer", this);
  boutons->addWidget(BitBtnImporter);
  boutons->addWidget(BitBtnFermer);
  disposition->addLayout(boutons);

  EditFichierBalance->setText(QG(FLogique->FichierBalance));
  EditFichierJournaux->setText(QG(FLogique->FichierJournaux));
  connect(BitBtnImporter, &QPushButton::clicked, this, [this] { BitBtnImporterClick(); });
  // "&Fermer" is the cancel key but closes with OK: only the title bar means the step failed.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { accept(); });
  connect(XPBitBtnSelectInterface, &QPushButton::clicked, this, [this] { XPBitBtnSelectInterfaceClick(); });
  connect(BitBtnSelectionBalance, &QPushButton::clicked, this, [this] { ChoisirFichier(EditFichierBalance, "FichierBal"); });
  connect(BitBtnSelectionJournaux, &QPushButton::clicked, this, [this] { ChoisirFichier(EditFichierJournaux, "FichierJx"); });
  // textEdited is sent for typing only, not for setText, so the handler does not call itself.
  // setText moves the cursor to the end; without putting it back, a letter inserted in mid-code
  // would throw the typist there.
  connect(EditCodeJournal, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int position = EditCodeJournal->cursorPosition();
    EditCodeJournal->setText(t.toUpper());
    EditCodeJournal->setCursorPosition(position);
  });
  ApresCreation();
}

// Defined here because TLogiqueFenetre is complete only in this file, and deleting the object held
// by FLogique needs the full type.
TFormInterfGeneriqueExec::~TFormInterfGeneriqueExec() = default;

int TFormInterfGeneriqueExec::AfficherFeuille(const std::string& CheminFichierImport) {
  // The path has to be in the rules' state before Montrer, which copies the file fields from it.
  FLogique->PredefinirChemin(CheminFichierImport);
  return Montrer();
}

int TFormInterfGeneriqueExec::ShowModal() { return Montrer(); }

void TFormInterfGeneriqueExec::keyPressEvent(QKeyEvent* Event) {
  // QDialog would treat Escape as a rejection and give mrCancel. Going through the button makes it
  // close with OK, like a click.
  if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
    BitBtnFermer->click();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

int TFormInterfGeneriqueExec::Montrer() {
  // With no interface to offer, the caller gets mrCancel and no window appears.
  if (!FLogique->Afficher()) return mrCancel;
  // Set once per showing because AfficherEtat does not touch the journal code.
  EditCodeJournal->setText(QG(FLogique->CodeJournal));
  AfficherEtat();
  return exec() == QDialog::Accepted ? static_cast<int>(mrOk) : static_cast<int>(mrCancel);
}

// The window's controls from the rules' state.
void TFormInterfGeneriqueExec::AfficherEtat() {
  // Overwrites the file names, date and length boxes, so LireSaisie must run beforehand or typed
  // input is lost. The boxes for account titles, history and attachments are not refreshed and
  // stay as the user left them.
  TInterfaceGeneriqueExec& l = *FLogique;
  LabelNomInterface->setText(QG(l.LibelleInterface()));
  LabelCommentaire->setToolTip(QG(l.HintCommentaire()));
  CheckBoxGeneral->setVisible(l.AfficherGeneralVisible);
  CheckBoxGeneral->setChecked(l.AfficherGeneral);
  CheckBoxGeneral->setEnabled(l.AfficherGeneralActif);
  EditFichierBalance->setText(QG(l.FichierBalance));
  EditFichierJournaux->setText(QG(l.FichierJournaux));
  MaskEditDateReprise->setText(QG(l.DateReprise));
  CheckBoxLongueurBalance->setChecked(l.AdapterLongueurBalance);
  CheckBoxLongueurJournaux->setChecked(l.AdapterLongueurJournaux);
  LabelCodeJournal->setVisible(l.CodeJournalVisible);
  EditCodeJournal->setVisible(l.CodeJournalVisible);
  PageControlFichiers->setTabText(0, QG(l.CaptionOngletBalance));
  // Indexes 0 and 1 follow the order of the addTab calls. Visibility is set before the current
  // page because Qt moves to another tab when the current one is hidden.
  PageControlFichiers->setTabVisible(0, l.OngletBalanceVisible);
  PageControlFichiers->setTabVisible(1, l.OngletJournauxVisible);
  PageControlFichiers->setCurrentWidget(l.PageActive == TInterfaceGeneriqueExec::PageBalance ? TabSheetBalance
                                                                                             : TabSheetJournaux);
}

// The user's input into the rules' state.
void TFormInterfGeneriqueExec::LireSaisie() {
  TInterfaceGeneriqueExec& l = *FLogique;
  l.FichierBalance = SG(EditFichierBalance->text());
  l.FichierJournaux = SG(EditFichierJournaux->text());
  l.CodeJournal = SG(EditCodeJournal->text());
  // Under an input mask, text() drops the blanks but keeps the separators: an untouched date
  // arrives as "//", not as an empty string.
  l.DateReprise = SG(MaskEditDateReprise->text());
  l.RemplacerIntitules = CheckBoxRemplacerIntitules->isChecked();
  l.AdapterLongueurBalance = CheckBoxLongueurBalance->isChecked();
  l.AdapterLongueurJournaux = CheckBoxLongueurJournaux->isChecked();
  l.RepriseHistorique = CheckBoxRepriseHistorique->isChecked();
  l.ReprisePiecesJointes = CheckBoxPiecesJointes->isChecked();
  l.AfficherGeneral = CheckBoxGeneral->isChecked();
  l.PageActive = PageControlFichiers->currentWidget() == TabSheetBalance ? TInterfaceGeneriqueExec::PageBalance
                                                                         : TInterfaceGeneriqueExec::PageJournaux;
}

void TFormInterfGeneriqueExec::BitBtnImporterClick() {
  LireSaisie();
  // ImportArrete leaves the window open with the input in place, so the user can correct it and
  // start again.
  if (FLogique->Importer() == TInterfaceGeneriqueExec::ImportFerme) accept();
}

// The record chooser "Sélection" over the rows the filter lets through (code, label, origin), searched by the
// code typed in upper case, opened on the current interface.
void TFormInterfGeneriqueExec::XPBitBtnSelectInterfaceClick() {
  // The filter depends on the "Général" box, and the refresh at the end rewrites the fields, so
  // the input must be in the state first.
  LireSaisie();
  FLogique->AppliquerFiltre();
  const std::vector<TInterfaceGeneriqueChoix> lignes = FLogique->ChoixFiltres();
  TMemTable table;
  table.FieldDefs().Add("INT_CODE", ftString, 32);
  table.FieldDefs().Add("INT_LIB", ftString, 128);
  // Ten is enough for both origins: "Dossier" takes 7 bytes and "Général" 8 in UTF-8.
  table.FieldDefs().Add("INT_ORIGINE", ftString, 10);
  table.Open();
  for (const TInterfaceGeneriqueChoix& l : lignes) {
    table.Append();
    table.FieldByName("INT_CODE").SetAsString(l.Code);
    table.FieldByName("INT_LIB").SetAsString(l.Libelle);
    table.FieldByName("INT_ORIGINE").SetAsString(l.Origine);
    table.Post();
  }
  table.First();
  // Taken after the filter, so that it is the row the rules now stand on; null when there is none,
  // and the chooser then opens without a starting code.
  const TInterfaceGeneriqueChoix* avant = FLogique->InterfaceCourante();
  if (!ChoisirDansLignes(
          table, "Sélection", "Code", "INT_CODE", avant != nullptr ? avant->Code : std::string(),
          [](TChoixEnreg& c) {
            c.Majuscule = ecUpperCase;
            c.TriColonne = false;
          },
          {{"INT_LIB", "Libellé"}, {"INT_ORIGINE", "Origine"}}))
    return;
  // The chooser leaves the table on the row picked, so the key is read from the current record.
  const std::string code = table.FieldByName("INT_CODE").AsString();
  const std::string origine = table.FieldByName("INT_ORIGINE").AsString();
  // Code and origin are compared together, since the same code may exist at both levels as two
  // different interfaces. Picking the current row again changes nothing.
  if (avant != nullptr && avant->Code == code && avant->Origine == origine) return;
  FLogique->ChoisirInterface(code, origine);
  AfficherEtat();
}

void TFormInterfGeneriqueExec::ChoisirFichier(QLineEdit* Edit, const char* Valeur) {
  // The last file is remembered per interface code and file kind. Only its folder is used:
  // "C:\Compta\bal.txt" opens the dialog on "C:\Compta", while an empty value leaves the starting
  // folder to Qt.
  const std::string memorise = TInterfaceGeneriqueExec::LireRegistre(FLogique->CodeInterface, Valeur);
  const QString fichier =
      QFileDialog::getOpenFileName(this, QString(), QG(std::filesystem::path(memorise).parent_path().string()));
  // A cancelled dialog returns an empty string and the field keeps its text. A chosen path goes
  // into the edit only; the rules receive it at the next LireSaisie.
  if (!fichier.isEmpty()) Edit->setText(fichier);
}

}  // namespace kel
