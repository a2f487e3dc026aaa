// The free-field dialog (see the header).
#include "entries/windows/qt/F_SaisieChampsLibres.h"

#include <QKeyEvent>

#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/engine/IGenererEcriture.h"
#include "entries/forms/UtilsSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "entries/windows/qt/OutilsFenetresQt.h"
#include "ui/qt/EditMonnaie.h"

namespace kel {

// Builds and runs a modal form that edits the two free fields of one entry line held by an entry
// generator. Preparer copies the line, asks the entry settings which fields apply and whether each
// is a text or an amount, and lays the form out to match. Valider writes the managed fields into
// that copy and gives the whole line back to the generator. Only a weak reference to the generator
// is kept, so the caller must hold it alive until the dialog closes.
TFormSaisieChampsLibres::TFormSaisieChampsLibres(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormSaisieChampsLibres");
  setFixedWidth(330);
  // The text editor and the amount editor of a group share the same rectangle, so Preparer must
  // show exactly one of them for a managed field.
  const auto groupe = [this](const char* Titre, int Haut, QLabel*& Lib, QLineEdit*& Texte, TEditMonnaie*& Montant) {
    auto* g = new QGroupBox(Titre, this);
    g->setGeometry(8, Haut, 314, 50);
    Lib = new QLabel(g);
    Lib->setGeometry(8, 20, 120, 20);
    Texte = new QLineEdit(g);
    Texte->setMaxLength(20);
    Texte->setGeometry(136, 18, 170, 22);
    Montant = new TEditMonnaie(g);
    Montant->setMaxLength(12);
    Montant->setGeometry(136, 18, 170, 22);
    Texte->installEventFilter(this);
    Montant->installEventFilter(this);
    return g;
  };
  GroupBox1 = groupe("Champ libre 1", 8, Label1, Edit1, EditMonnaie1);
  GroupBox2 = groupe("Champ libre 2", 63, Label2, Edit2, EditMonnaie2);
  Edit1->setObjectName("Edit1");
  Edit2->setObjectName("Edit2");
  EditMonnaie1->setObjectName("EditMonnaie1");
  EditMonnaie2->setObjectName("EditMonnaie2");
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnValider = new QPushButton("&Valider (+)", this);
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BitBtnValider, &QPushButton::clicked, this, [this] {
    Valider();
    done(mrOk);
  });
  ApresCreation();
}

namespace {
// The decimal point or comma as the program's separator.
std::string ExtraireChiffres(std::string Texte) {
  // Both signs are mapped to the current separator, so with a comma as separator "12.5" and "12,5"
  // both read as "12,5".
  const char separateur = FormatSettings().DecimalSeparator;
  for (char& c : Texte)
    if (c == '.' || c == ',') c = separateur;
  return Texte;
}
}  // namespace

void TFormSaisieChampsLibres::Preparer(const std::shared_ptr<IGenererEcriture>& GenererEcriture, int32_t NumLigne) {
  FNumLigne = NumLigne;
  FGenererEcriture = GenererEcriture;
  // The line is copied before the table below is built, because its Valeur pointers look into this
  // copy.
  FLigneEnCours = GenererEcriture->LLignes(NumLigne);
  setWindowTitle(QString::fromStdString("Compte : " + FLigneEnCours.CPT_CODE));
  TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE_SAISIE();
  const std::string journal = GenererEcriture->GetEcriture().JNL_CODE;
  // The table holds pointers to members, so one loop sets up both fields and writes the flags that
  // Valider reads later.
  struct TChamp {
    bool* Gestion;
    bool* Montant;
    QGroupBox* Groupe;
    QLabel* Libelle;
    QLineEdit* Texte;
    TEditMonnaie* EditMontant;
    const std::string* Valeur;
  };
  TChamp champs[] = {{&FGestionChamp1, &FMontant1, GroupBox1, Label1, Edit1, EditMonnaie1, &FLigneEnCours.LE_CHAMP_LIBRE1},
                     {&FGestionChamp2, &FMontant2, GroupBox2, Label2, Edit2, EditMonnaie2, &FLigneEnCours.LE_CHAMP_LIBRE2}};
  for (int i = 0; i < 2; ++i) {
    TChamp& c = champs[i];
    const std::string prefixe = "PS_CHAMP_LIBRE" + std::to_string(i + 1);
    *c.Gestion = UtilsSaisie::GestionChampsLibre(journal, FLigneEnCours.CPT_CODE, i + 1);
    c.Groupe->setVisible(*c.Gestion);
    // The amount flag of an unmanaged field keeps its earlier value. This has no effect, as
    // Valider tests the managed flag first.
    if (!*c.Gestion) continue;
    c.Libelle->setText(QString::fromStdString(parametres.FieldByName(prefixe + "_NOM").AsString()));
    *c.Montant = Trim(parametres.FieldByName(prefixe + "_NATURE").AsString()) != "T";
    c.Texte->setVisible(!*c.Montant);
    c.EditMontant->setVisible(*c.Montant);
    if (!*c.Montant) {
      c.Texte->setText(QString::fromStdString(*c.Valeur));
    } else {
      // A number stored (an integer, or the amount this dialog wrote, its blanks aside) is taken back; any other
      // text shows 0.
      std::string texte;
      // The text is walked as UTF-8 bytes: "1 234,50" becomes "1234,50" whether the blank is a
      // plain space or one of the two no-break forms.
      for (size_t p = 0; p < c.Valeur->size(); ++p) {
        const unsigned char o = static_cast<unsigned char>((*c.Valeur)[p]);
        // No-break and narrow no-break spaces, which the amount's thousands may be written with.
        if (o == 0xC2 && p + 1 < c.Valeur->size() && static_cast<unsigned char>((*c.Valeur)[p + 1]) == 0xA0) { ++p; continue; }
        if (o == 0xE2 && p + 2 < c.Valeur->size() && static_cast<unsigned char>((*c.Valeur)[p + 1]) == 0x80 &&
            static_cast<unsigned char>((*c.Valeur)[p + 2]) == 0xAF) { p += 2; continue; }
        if (o == ' ') continue;
        texte += static_cast<char>(o);
      }
      Currency montant;
      // The character test runs before the conversion, so a stored "12 kg" fails on its letters
      // and the amount shows 0 instead of 12.
      const bool lu = !texte.empty() && texte.find_first_not_of("-0123456789,.") == std::string::npos &&
                      TryStrToCurr(ExtraireChiffres(texte), montant);
      const TField& dec = parametres.FieldByName(prefixe + "_NB_DEC");
      // A null setting means two decimals, 0 hides the cents and 4 switches the editor to four
      // decimals.
      const int decimales = dec.IsNull() ? 2 : dec.AsInteger();
      c.EditMontant->SetAffCentimes(decimales != 0);
      c.EditMontant->QuatreDecimales = decimales == 4;
      c.EditMontant->SetMontant(lu ? montant : Currency());
    }
  }
  const bool deux = FGestionChamp1 && FGestionChamp2;
  // When only the second field is managed, its box moves up to the first one's place (top 8
  // instead of 63) and the form shrinks to 127.
  GroupBox2->move(8, deux || !FGestionChamp2 ? 63 : 8);
  setFixedHeight(deux ? 185 : 127);
  // The buttons are placed from height(), so the fixed height has to be set first.
  BitBtnAnnuler->setGeometry(150, height() - 35, 80, 26);
  BitBtnValider->setGeometry(236, height() - 35, 86, 26);
}

int TFormSaisieChampsLibres::AfficherFeuille(const std::shared_ptr<IGenererEcriture>& GenererEcriture, int32_t NumLigne) {
  Preparer(GenererEcriture, NumLigne);
  return ExecuterModal(*this);
}

void TFormSaisieChampsLibres::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  // Focus goes to the first editor that is shown and whose group is shown too, as the constructor
  // cannot know which fields will apply.
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, EditMonnaie1, Edit2, EditMonnaie2})
    if (w->isVisibleTo(this) && w->parentWidget()->isVisibleTo(this)) {
      w->setFocus();
      break;
    }
}

void TFormSaisieChampsLibres::Valider() {
  // An amount is validated in its editor before its text is read. The displayed text is what gets
  // stored, thousands blanks included, which is why Preparer strips them.
  const auto valeur = [](bool Montant, QLineEdit* Texte, TEditMonnaie* EditMontant) {
    if (!Montant) return Texte->text().toStdString();
    EditMontant->Valider();
    return EditMontant->text().toStdString();
  };
  if (FGestionChamp1) FLigneEnCours.LE_CHAMP_LIBRE1 = valeur(FMontant1, Edit1, EditMonnaie1);
  if (FGestionChamp2) FLigneEnCours.LE_CHAMP_LIBRE2 = valeur(FMontant2, Edit2, EditMonnaie2);
  // If the generator no longer exists, the lock fails and nothing is written.
  if (std::shared_ptr<IGenererEcriture> g = FGenererEcriture.lock()) g->ModifierEnregLigne(FNumLigne, FLigneEnCours);
}

bool TFormSaisieChampsLibres::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // An empty result means the key is not the validating plus and the tests go on. Otherwise true
    // swallows the key and false leaves it to the base class.
    if (const std::optional<bool> plus = fenetresqt::TouchePlusValider(Objet, *k, *BitBtnValider))
      return *plus || TFicheMacro::eventFilter(Objet, Event);
    // Enter acts as Tab here and is swallowed, so that it does not reach the dialog's default
    // button.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return TFicheMacro::eventFilter(Objet, Event);
}

}  // namespace kel
