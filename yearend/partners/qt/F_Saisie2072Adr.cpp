// The 2072 address entry steps (see F_Saisie2072Adr.h).
#include "yearend/partners/qt/F_Saisie2072Adr.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

namespace {
// Two modal forms edit the stored values of one page, and two small steps open them for the page
// number read from their parameter. The base form builds its boxes from a list of descriptions,
// loads them from the page's cells and writes them back on validation. The derived forms supply
// the title, the frame or birth date and, for one of them, another chooser. Their constructors lay
// the form out; AfficherFeuille then sets the page number on which the cell codes depend.
constexpr const char* MasqueDateVide = "  /  /    ";
}  // namespace

// The list is kept by reference and the question as a bare pointer, so both must outlive the form.
// A box of length 0 gets room for 50 characters but is read-only, its text coming from a chooser.
// The edits and buttons made here get their place when the derived constructor calls Construire.
TFormSaisie2072AdrBase::TFormSaisie2072AdrBase(const std::vector<TBoiteSaisie2072>& Boites, const char* QuestionSupprimer, QWidget* Parent)
    : TFicheBDD(Parent), FBoites(Boites), FQuestionSupprimer(QuestionSupprimer) {
  for (const TBoiteSaisie2072& b : FBoites) {
    QLineEdit* e = associesqt::Edit(this, b.Nom, b.Longueur == 0 ? 50 : b.Longueur);
    e->setReadOnly(b.Longueur == 0);
    FEdits[b.Nom] = e;
  }
  BitBtnValider = associesqt::Bouton(this, "BitBtnValider", "&Valider");
  BitBtnSupprimer = associesqt::Bouton(this, "BitBtnSupprimer", "&Supprimer");
  BitBtnAnnuler = associesqt::Bouton(this, "BitBtnAnnuler", "&Annuler");
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Valider(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Supprimer(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
}

QLineEdit* TFormSaisie2072AdrBase::Boite(const std::string& Nom) const {
  const auto i = FEdits.find(Nom);
  return i == FEdits.end() ? nullptr : i->second;
}

// A new group starts when the group name changes from one box to the next, so boxes of one group
// must be neighbours in the list: A, A, B, A would give three frames, two of them captioned A.
// Called at the end of the derived constructor, once the widget passed in Autres exists.
void TFormSaisie2072AdrBase::Construire(QWidget* Autres, const char* Cadre) {
  auto* fenetre = new QVBoxLayout(this);
  QVBoxLayout* principal = fenetre;
  if (Cadre) {
    auto* cadre = new QGroupBox(QString::fromUtf8(Cadre), this);
    cadre->setObjectName("GroupeCadre");
    principal = new QVBoxLayout(cadre);
    fenetre->addWidget(cadre);
  }
  std::string groupe;
  QFormLayout* formulaire = nullptr;
  for (const TBoiteSaisie2072& b : FBoites) {
    if (b.Groupe != groupe || !formulaire) {
      groupe = b.Groupe;
      if (groupe.empty()) {
        formulaire = new QFormLayout;
        principal->addLayout(formulaire);
      } else {
        auto* g = new QGroupBox(QString::fromUtf8(b.Groupe), this);
        formulaire = new QFormLayout(g);
        principal->addWidget(g);
      }
    }
    QLineEdit* e = FEdits[b.Nom];
    // The countries and the title are chosen from their lists.
    if (b.Longueur == 0 || std::string(b.Nom) == "EditTitre") {
      e->setReadOnly(true);
      auto* ligne = new QHBoxLayout;
      ligne->addWidget(e, 1);
      QPushButton* choix = associesqt::Bouton(this, (std::string("Btn") + b.Nom).c_str(), "...");
      // b refers to the element of the list itself, so the pointer still holds when the button is
      // clicked, long after the loop.
      const TBoiteSaisie2072* boite = &b;
      connect(choix, &QPushButton::clicked, this, [this, boite] { ExecuterActionFenetre([this, boite] { Choisir(*boite); }); });
      ligne->addWidget(choix);
      formulaire->addRow(QString::fromUtf8(b.Libelle), ligne);
    } else {
      formulaire->addRow(QString::fromUtf8(b.Libelle), e);
    }
  }
  if (Autres) principal->addWidget(Autres);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  for (QPushButton* b : {BitBtnValider, BitBtnSupprimer, BitBtnAnnuler}) boutons->addWidget(b);
  fenetre->addLayout(boutons);
  ApresCreation();
}

void TFormSaisie2072AdrBase::Choisir(const TBoiteSaisie2072& Boite) {
  std::string code, libelle;
  if (associesqt::ChoisirPays(code, libelle)) FEdits[Boite.Nom]->setText(QString::fromStdString(libelle));
}

// The number comes first because the title and the cell codes are made from it; page 2 gives a
// title ending in 002. One existing cell, those of CodesSuite included, is enough to enable
// deletion. Charger runs after the loop so that a derived form can correct what the loop
// displayed.
int TFormSaisie2072AdrBase::AfficherFeuille(int32_t NumeroPage) {
  NumPage = NumeroPage;
  setWindowTitle(QString::fromStdString(Titre() + Format("%.3d", NumPage)));
  bool existe = false;
  for (const TBoiteSaisie2072& b : FBoites) {
    const TCelluleSaisie2072 c = LireCelluleSaisie2072(Code(b.Code));
    existe = existe || c.Existe;
    FEdits[b.Nom]->setText(QString::fromStdString(c.Texte));
    // An edit shortens a text beyond its maximum length: with room for 5, a cell holding ABCDEFG
    // shows ABCDE. The shown text is remembered so that Valider can recognise a box left as it
    // was.
    if (c.Existe && FEdits[b.Nom]->text().toStdString() != c.Texte) FTextesCoupes[b.Nom] = FEdits[b.Nom]->text();
    else FTextesCoupes.erase(b.Nom);
  }
  for (const std::string& c : CodesSuite()) existe = existe || LireCelluleSaisie2072(c).Existe;
  Charger();
  BitBtnSupprimer->setEnabled(existe);
  return ExecuterModal(*this);
}

void TFormSaisie2072AdrBase::Valider() {
  for (const TBoiteSaisie2072& b : FBoites) {
    const QString texte = FEdits[b.Nom]->text();
    const auto coupe = FTextesCoupes.find(b.Nom);
    // The box still shows the shortened text, and writing it would replace the longer stored text
    // by its beginning.
    if (coupe != FTextesCoupes.end() && coupe->second == texte) continue;
    EnregistrerTexteSaisie2072(Code(b.Code), texte.toStdString());
    FTextesCoupes.erase(b.Nom);
  }
  if (!ValiderSuite()) return;
  accept();
}

// Deletion covers the same codes as loading, those of the boxes and those of CodesSuite. An answer
// other than Yes changes nothing and leaves the form open.
void TFormSaisie2072AdrBase::Supprimer() {
  if (AfficherMessage(FQuestionSupprimer, mtConfirmation, mbYesNo) != mrYes) return;
  std::vector<std::string> codes;
  for (const TBoiteSaisie2072& b : FBoites) codes.push_back(Code(b.Code));
  for (const std::string& c : CodesSuite()) codes.push_back(c);
  SupprimerCellulesSaisie2072(codes);
  accept();
}

TFormSaisie2072AdrAN8::TFormSaisie2072AdrAN8(QWidget* Parent)
    : TFormSaisie2072AdrBase(BoitesAdressesPro2072, "Etes-vous sûr de vouloir supprimer les adresses professionnelles ?", Parent) {
  setObjectName("FormSaisie2072AdrAN8");
  Construire(nullptr, "Adresses professionnelles");
}

std::string TFormSaisie2072AdrAN8::Titre() const { return "Saisie professionnel n° "; }

TFormSaisie2072AdrAN5::TFormSaisie2072AdrAN5(QWidget* Parent)
    : TFormSaisie2072AdrBase(BoitesDetenteurUsufruit2072, "Etes-vous sûr de vouloir supprimer le détenteur de l'usufruit ?", Parent) {
  setObjectName("FormSaisie2072AdrAN5");
  auto* date = new QWidget(this);
  auto* l = new QFormLayout(date);
  MaskEditDateNaissance = new QLineEdit(date);
  MaskEditDateNaissance->setObjectName("MaskEditDateNaissance");
  MaskEditDateNaissance->setInputMask("99/99/9999;_");
  MaskEditDateNaissance->installEventFilter(this);
  l->addRow("Date de naissance", MaskEditDateNaissance);
  Construire(date);
}

std::string TFormSaisie2072AdrAN5::Titre() const { return "Détenteur de l'usufruit - Associé n° "; }

std::vector<std::string> TFormSaisie2072AdrAN5::CodesSuite() const { return {Code(CodeDateNaissanceUsufruit2072)}; }

void TFormSaisie2072AdrAN5::Charger() {
  // A SIREN stored longer than its box is shown on its first nine characters; validated, the box writes them.
  QLineEdit* siren = Boite("EditNumSiren");
  siren->setText(QString::fromStdString(utf8::Debut(siren->text().toStdString(), 9)));
  EcrireTexteCoupe("EditNumSiren");
  const TCelluleSaisie2072 d = LireCelluleSaisie2072(Code(CodeDateNaissanceUsufruit2072));
  // A date of 0 stands for no date and leaves the mask empty; ValiderSuite writes 0 back for an
  // empty box.
  MaskEditDateNaissance->setText(d.Existe && d.Valeur != 0 ? QString::fromStdString(KELFormater::Date(d.Valeur)) : QString());
}

// With nothing typed, the mask leaves its two separators, "//"; without the slashes the text is
// empty and is accepted. Another text must convert to a date, or the message appears and the focus
// returns to the box.
bool TFormSaisie2072AdrAN5::ControlerDateNaissance() {
  const std::string t = MaskEditDateNaissance->text().toStdString();
  TDateTime d = 0;
  if (Trim(StringReplace(t, "/", "", rfReplaceAll)).empty() || TryStrToDate(t, d)) return true;
  AfficherMessage("Date invalide !", mtWarning, mbOKSeul);
  MaskEditDateNaissance->setFocus();
  return false;
}

bool TFormSaisie2072AdrAN5::ValiderSuite() {
  if (!ControlerDateNaissance()) return false;
  TDateTime d = 0;
  if (!TryStrToDate(MaskEditDateNaissance->text().toStdString(), d)) d = 0;
  EnregistrerDateSaisie2072(Code(CodeDateNaissanceUsufruit2072), d);
  return true;
}

void TFormSaisie2072AdrAN5::Choisir(const TBoiteSaisie2072& Boite) {
  if (std::string(Boite.Nom) != "EditTitre") {
    TFormSaisie2072AdrBase::Choisir(Boite);
    return;
  }
  // The legal forms of the booklet base, their label headed "Titre".
  std::string code, libelle;
  // The parameter Boite hides the method of the same name, hence the this-> where the box is
  // filled. When no row is chosen the box keeps its text.
  if (associesqt::ChoisirLigne("DB_C_PLAQVR", "SELECT EDI_CODE, EDI_LIB FROM EDI_TFJ ORDER BY EDI_CODE", "EDI_CODE", code, &libelle, "Titre"))
    this->Boite("EditTitre")->setText(QString::fromStdString(libelle));
}

bool TFormSaisie2072AdrAN5::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == MaskEditDateNaissance && Evenement->type() == QEvent::FocusOut) ControlerDateNaissance();
  // The event goes on to the base whatever the check gave, so a refused date does not stop the box
  // from handling its own loss of focus.
  return TFormSaisie2072AdrBase::eventFilter(Objet, Evenement);
}

void TSaisie2072Adr::Executer() {
  // A parameter that is no page number ends the step before any form.
  const int32_t page = PageSaisie2072(Param);
  TFormSaisie2072AdrAN8 f;
  f.AfficherFeuille(page);
}

void TSaisie2072AdrAN5::Executer() {
  const int32_t page = PageSaisie2072(Param);
  TFormSaisie2072AdrAN5 f;
  f.AfficherFeuille(page);
}

// The quoted names are those a page's button gives in its command, so they must match it exactly.
// The tests let the function be called again without registering a step twice.
void EnregistrerSaisies2072Adr() {
  if (!TExecuter::EstEnregistree("TSaisie2072Adr")) TExecuter::Enregistrer<TSaisie2072Adr>("TSaisie2072Adr");
  if (!TExecuter::EstEnregistree("TSaisie2072AdrAN5")) TExecuter::Enregistrer<TSaisie2072AdrAN5>("TSaisie2072AdrAN5");
}

}  // namespace kel
