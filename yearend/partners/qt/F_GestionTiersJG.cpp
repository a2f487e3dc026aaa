// The card of the third parties enjoying a building (see F_GestionTiersJG.h).
#include "yearend/partners/qt/F_GestionTiersJG.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/partners/Immeubles.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

using associesqt::EntierEdit;
using associesqt::Texte;

namespace {


}  // namespace

// The constructor wires the table to FSource and builds the widgets but reads no row. The row to
// open on is looked up in showEvent, so TiersJG can still be set between construction and
// AfficherFeuille.
TFormGestionTiersJG::TFormGestionTiersJG(QWidget* Parent) : TFicheBDD(Parent) {
  FTable = KELBdd::CreerTable("DB_D_COMPTA", "TIERS_JG", "PrimaryKey", false, mcComplet);
  FTable->SetName("TableTiersJG");
  FSource.SetDataSet(FTable.get());
  AjouterTable(*FTable);
  AjouterDataSource(FSource);
  Construire();
  // ConfirmerFermeture decides through Fermer whether the card may close: false keeps it open, for
  // instance while the name is blank on a stored row.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { Fermer = ConfirmerFermeture(); };
}

TFormGestionTiersJG::~TFormGestionTiersJG() = default;

void TFormGestionTiersJG::Construire() {
  setObjectName("FormGestionTiersJG");
  setWindowTitle(QString::fromUtf8("Identification des tiers bénéficiant de la jouissance d'un immeuble"));
  CheckBoxMorale = new QCheckBox("Personne morale", this);
  CheckBoxMorale->setObjectName("CheckBoxMorale");
  // The clicked signal fires on a user's click, not on setChecked, so filling the boxes in
  // AfficherTiers does not run this handler; AfficherTiers sets the title label and the layout
  // itself.
  connect(CheckBoxMorale, &QCheckBox::clicked, this, [this] {
    DisposerIdentite();
    LabelTitre->setText(QString::fromStdString(LibelleTitreTiers(Texte(EditTitre), CheckBoxMorale->isChecked())));
  });
  EditTitre = associesqt::Edit(this, "EditTitre", 10);
  LabelTitre = new QLabel(this);
  LabelTitre->setObjectName("LabelTitre");
  BtnTitre = associesqt::Bouton(this, "BtnTitre", "...");
  EditNom = associesqt::Edit(this, "EditNom", 26);
  EditPrenom = associesqt::Edit(this, "EditPrenom", 26);
  EditSiret = associesqt::Edit(this, "EditSiret", 14);
  EditNaissance = associesqt::Edit(this, "EditNaissance", 10);
  EditNumero = associesqt::Edit(this, "EditNumero", 4);
  EditNumero->setValidator(new QIntValidator(0, 9999, EditNumero));
  EditVoie = associesqt::Edit(this, "EditVoie", 26);
  EditComplement = associesqt::Edit(this, "EditComplement", 32);
  EditCodePostal = associesqt::Edit(this, "EditCodePostal", 5);
  EditBureau = associesqt::Edit(this, "EditBureau", 26);
  LabelPays = new QLabel(this);
  LabelPays->setObjectName("LabelPays");
  BtnPays = associesqt::Bouton(this, "BtnPays", "...");
  BtnAucunPays = associesqt::Bouton(this, "BtnAucunPays", "Aucun");
  connect(BtnTitre, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirTitre(); }); });
  connect(BtnPays, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirPays(); }); });
  // Only FPays and its label are emptied here. The row takes the change when ValiderTiers next
  // compares FPays with TJG_PAYS.
  connect(BtnAucunPays, &QPushButton::clicked, this, [this] {
    FPays.clear();
    LabelPays->clear();
  });

  // This call receives the addresses of the seven button pointers, so it has to come before the
  // loop below that places three of them in the layout.
  QHBoxLayout* navigation = associesqt::BoutonsFiche(
      this, {&BtnPremier, &BtnPrecedent, &BtnSuivant, &BtnDernier, &BitBtnAjouter, &BitBtnChercher, &BitBtnSupprimer},
      [this](TDBNavigator::TBouton B) { Deplacer(B); }, [this] { AjouterTiers(); }, [this] { ChercherTiers(); },
      [this] { SupprimerTiers(); });
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  // Enter closes the card as Escape does, through the closing checks.
  BitBtnFermer->setDefault(true);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });

  auto* identite = new QGroupBox(QString::fromUtf8("Identité"), this);
  auto* fIdentite = new QFormLayout(identite);
  auto* titre = new QHBoxLayout;
  titre->addWidget(EditTitre);
  titre->addWidget(BtnTitre);
  titre->addWidget(LabelTitre, 1);
  fIdentite->addRow("Titre", titre);
  LabelNom = new QLabel("Nom", identite);
  LabelNom->setObjectName("LabelNom");
  fIdentite->addRow(LabelNom, EditNom);
  LabelPrenom = new QLabel(QString::fromUtf8("Prénom"), identite);
  fIdentite->addRow(LabelPrenom, EditPrenom);
  LabelSiret = new QLabel("SIREN", identite);
  fIdentite->addRow(LabelSiret, EditSiret);
  LabelNaissance = new QLabel("Date de naissance", identite);
  fIdentite->addRow(LabelNaissance, EditNaissance);
  auto* adresse = new QGroupBox("Adresse", this);
  auto* fAdresse = new QFormLayout(adresse);
  associesqt::LignesAdresse(fAdresse, EditNumero, EditVoie, EditComplement, EditCodePostal,
                            "Bureau", EditBureau, "Pays  (ne pas renseigner si FRANCE)",
                            associesqt::RangeePays(LabelPays, BtnPays, BtnAucunPays));
  auto* boutons = new QVBoxLayout;
  boutons->addLayout(navigation);
  for (QPushButton* b : {BitBtnAjouter, BitBtnChercher, BitBtnSupprimer}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(CheckBoxMorale);
  gauche->addWidget(identite);
  gauche->addWidget(adresse);
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(gauche, 1);
  principal->addLayout(boutons);
  resize(640, 480);
  ApresCreation();
}

int TFormGestionTiersJG::AfficherFeuille() { return ExecuterModal(*this); }

// TiersJG equal to 0 means the first row. On an empty table a row is appended, so the card opens
// ready for typing instead of blank and inert.
void TFormGestionTiersJG::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionFenetre([this] {
    FTable->First();
    if (TiersJG != 0) FTable->Locate("TJG_CODE", {Variant(TiersJG)}, {});
    if (FTable->IsEmpty()) FTable->Append();
    AfficherTiers();
  });
}

// An appended row that is not stored yet counts as a record, even in a table with no stored rows.
// Without the state test, ValiderTiers would return early and the first third party would never be
// written.
bool TFormGestionTiersJG::Vide() const { return FTable->IsEmpty() && FTable->State() != dsInsert; }

// A legal person shows the SIREN row, a natural person the first name and birth date. Hiding a box
// does not empty it, and ValiderTiers still reads every box whatever the choice. The list type is
// spelled out because labels and edits have no common type to deduce.
void TFormGestionTiersJG::DisposerIdentite() {
  const bool morale = CheckBoxMorale->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{EditSiret, LabelSiret}) w->setVisible(morale);
  for (QWidget* w : std::initializer_list<QWidget*>{EditNaissance, LabelNaissance, EditPrenom, LabelPrenom}) w->setVisible(!morale);
  LabelNom->setText(morale ? "Raison Sociale" : "Nom");
}

// Fills the widgets from the current row, or empties them when Vide() holds, in which case no
// field is read. The check box must be set first, since the title label and DisposerIdentite both
// depend on it.
void TFormGestionTiersJG::AfficherTiers() {
  const bool vide = Vide();
  TKELTable& t = *FTable;
  const auto texte = [&](const char* Champ) { return vide ? QString() : QString::fromStdString(t.FieldByName(Champ).AsString()); };
  CheckBoxMorale->setChecked(!vide && !t.FieldByName("TJG_MORALE").IsNull() && t.FieldByName("TJG_MORALE").AsBoolean());
  EditTitre->setText(texte("TJG_TITRE"));
  LabelTitre->setText(QString::fromStdString(vide ? std::string() : LibelleTitreTiers(t.FieldByName("TJG_TITRE").AsString(), CheckBoxMorale->isChecked())));
  EditNom->setText(texte("TJG_RS"));
  EditPrenom->setText(texte("TJG_PRENOM"));
  EditSiret->setText(texte("TJG_SIRET"));
  // A null date and a date of 0 both show as an empty box, which ValiderTiers reads back as 0 and
  // stores as null.
  const bool naissance = !vide && !t.FieldByName("TJG_DATN").IsNull() && t.FieldByName("TJG_DATN").AsDateTime() != 0;
  EditNaissance->setText(naissance ? QString::fromStdString(DateToStr(t.FieldByName("TJG_DATN").AsDateTime())) : QString());
  const int32_t numero = vide || t.FieldByName("TJG_NUMV").IsNull() ? 0 : t.FieldByName("TJG_NUMV").AsInteger();
  EditNumero->setText(numero == 0 ? QString() : QString::number(numero));
  EditVoie->setText(texte("TJG_NATV"));
  EditComplement->setText(texte("TJG_CPLT"));
  EditCodePostal->setText(texte("TJG_CP"));
  EditBureau->setText(texte("TJG_BUR"));
  // FPays holds the country code while the label shows only its wording, so the code to store must
  // be taken from FPays and never from the label.
  FPays = vide ? std::string() : t.FieldByName("TJG_PAYS").AsString();
  LabelPays->setText(QString::fromStdString(Trim(FPays).empty() ? std::string() : LibellePaysEDI(FPays)));
  DisposerIdentite();
}

// Checks the boxes and stores the row only if something differs. It returns true when there is
// nothing to store and false after a warning; callers must then stay on the row, or the typed
// values would be lost.
bool TFormGestionTiersJG::ValiderTiers() {
  TKELTable& t = *FTable;
  if (!t.Active() || Vide()) return true;
  if (Trim(Texte(EditNom)).empty()) {
    KelMessageDlg::Afficher("Nom / Raison sociale non renseigné !", mtWarning, mbOKSeul);
    EditNom->setFocus();
    return false;
  }
  TDateTime naissance = 0;
  if (!Trim(Texte(EditNaissance)).empty() && !TryStrToDate(Trim(Texte(EditNaissance)), naissance)) {
    KelMessageDlg::Afficher("La date n'est pas valide !", mtWarning, mbOKSeul);
    EditNaissance->setFocus();
    return false;
  }
  // The same list serves the comparison and the writing, so a new text field needs one entry here.
  // The title is upper-cased before comparing: "m" typed over a stored "M" is no change.
  const std::vector<std::pair<const char*, std::string>> textes = {
      {"TJG_TITRE", AnsiUpperCase(Texte(EditTitre))}, {"TJG_RS", Texte(EditNom)},          {"TJG_PRENOM", Texte(EditPrenom)},
      {"TJG_SIRET", Texte(EditSiret)},                {"TJG_NATV", Texte(EditVoie)},        {"TJG_CPLT", Texte(EditComplement)},
      {"TJG_CP", Texte(EditCodePostal)},              {"TJG_BUR", Texte(EditBureau)},       {"TJG_PAYS", FPays}};
  const int32_t numero = Trim(Texte(EditNumero)).empty() ? 0 : std::stoi(Trim(Texte(EditNumero)));
  const bool morale = CheckBoxMorale->isChecked();
  // A row already in insert or edit state is written even if no box differs from it.
  bool change = t.State() == dsInsert || t.State() == dsEdit;
  for (const auto& [champ, valeur] : textes) change = change || t.FieldByName(champ).AsString() != valeur;
  // Null counts as 0 here, as false for TJG_MORALE and as 0 for the date. Opening and leaving a
  // row with null fields therefore does not rewrite it.
  change = change || (t.FieldByName("TJG_NUMV").IsNull() ? 0 : t.FieldByName("TJG_NUMV").AsInteger()) != numero;
  change = change || (!t.FieldByName("TJG_MORALE").IsNull() && t.FieldByName("TJG_MORALE").AsBoolean()) != morale;
  change = change || (t.FieldByName("TJG_DATN").IsNull() ? 0.0 : t.FieldByName("TJG_DATN").AsDateTime()) != naissance;
  if (!change) return true;
  ModeEdition(t);
  for (const auto& [champ, valeur] : textes) t.FieldByName(champ).SetAsString(valeur);
  t.FieldByName("TJG_NUMV").SetAsInteger(numero);
  t.FieldByName("TJG_MORALE").SetAsBoolean(morale);
  if (naissance == 0) t.FieldByName("TJG_DATN").Clear();
  else t.FieldByName("TJG_DATN").SetAsDateTime(naissance);
  Valider(t);
  return true;
}

// The current row is validated before the cursor moves, because the boxes are compared with the
// fields of the current row. The default branch serves nbLast.
void TFormGestionTiersJG::Deplacer(TDBNavigator::TBouton Bouton) {
  if (!ValiderTiers()) return;
  switch (Bouton) {
    case TDBNavigator::nbFirst: FTable->First(); break;
    case TDBNavigator::nbPrior: FTable->Prior(); break;
    case TDBNavigator::nbNext: FTable->Next(); break;
    default: FTable->Last(); break;
  }
  AfficherTiers();
}

// F7 goes back and F8 forward, one row at a time; with Shift they jump to the ends, so Shift+F8
// gives nbLast. Other keys go on to the base class.
void TFormGestionTiersJG::keyPressEvent(QKeyEvent* Event) {
  const bool maj = (Event->modifiers() & Qt::ShiftModifier) != 0;
  if (Event->key() == Qt::Key_F7 || Event->key() == Qt::Key_F8) {
    const bool suivant = Event->key() == Qt::Key_F8;
    ExecuterActionFenetre([&] {
      Deplacer(maj ? (suivant ? TDBNavigator::nbLast : TDBNavigator::nbFirst) : (suivant ? TDBNavigator::nbNext : TDBNavigator::nbPrior));
    });
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

// A second click while the new row still has no name stops at the name check, so blank rows do not
// pile up.
void TFormGestionTiersJG::AjouterTiers() {
  if (!ValiderTiers()) return;
  FTable->Append();
  AfficherTiers();
  EditNom->setFocus();
}

void TFormGestionTiersJG::ChercherTiers() {
  if (!ValiderTiers()) return;
  if (associesqt::ChercherFiche(FSource, "TJG_RS", {{"TJG_RS", "Nom / Raison sociale"}, {"TJG_PRENOM", "Prénom"}}))
    AfficherTiers();
}

// The boxes are not validated first, since the row is about to go. When no row is left the card
// closes, and ConfirmerFermeture then finds Vide() true, sets TiersJG to 0 and lets it close.
void TFormGestionTiersJG::SupprimerTiers() {
  TKELTable& t = *FTable;
  if (!associesqt::SupprimerFiche(t, Vide(), "TJG_CODE", [](int32_t Code) { SupprimerTiersJG(Code); })) return;
  if (t.IsEmpty()) {
    close();
    return;
  }
  AfficherTiers();
}

void TFormGestionTiersJG::ChoisirTitre() {
  associesqt::ChoisirTitreFiche(CheckBoxMorale->isChecked(), EditTitre, LabelTitre);
}

void TFormGestionTiersJG::ChoisirPays() {
  associesqt::ChoisirPaysFiche(FPays, LabelPays);
}

// Decides the closing and leaves the current code in TiersJG for the caller. An inactive table
// lets the card close with TiersJG untouched.
bool TFormGestionTiersJG::ConfirmerFermeture() {
  TKELTable& t = *FTable;
  if (!t.Active()) return true;
  // A row being inserted gives 0 for now; its code is read below, once ValiderTiers has stored it.
  TiersJG = Vide() || t.State() == dsInsert ? 0 : t.FieldByName("TJG_CODE").AsInteger();
  // A new third party still without a name is dropped.
  if (t.State() == dsInsert && Trim(Texte(EditNom)).empty()) {
    // This has to precede ValiderTiers, whose name check would refuse the closing. Only the name
    // counts: a new row with just an address filled in is dropped too, and TiersJG stays 0.
    t.Cancel();
    return true;
  }
  // Starting from false keeps the card open if the action ends without ValiderTiers returning a
  // result.
  bool valide = false;
  ExecuterActionFenetre([&] { valide = ValiderTiers(); });
  if (valide && !Vide()) TiersJG = t.FieldByName("TJG_CODE").AsInteger();
  return valide;
}

}  // namespace kel
