// The change of date and journal of stored entries (see the header).
#include "entries/forms/qt/F_ModifDteJnl.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ControlesDonnees.h"
#include "dossier/UtilitairesBanque.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/forms/ModifDteJnl.h"
#include "entries/forms/qt/OutilsFormesQt.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

// The type of a journal of the dossier, empty when it does not exist.
std::string TypeJournal(const std::string& Code, bool& Existe) {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_TYPE, JNL_LIB FROM JOURNAL WHERE JNL_CODE = :J", false);
  // The code can come straight from what the user typed, so it is bound as a parameter instead of
  // being formatted into the SQL.
  q->ParamByName("J").SetAsString(Code);
  q->Open();
  Existe = !q->IsEmpty();
  return Existe ? q->FieldByName("JNL_TYPE").AsString() : std::string();
}

}  // namespace

// Builds the controls and their links once and reads nothing from the dossier. The values come
// from Preparer, which AfficherFeuille runs before each display, so the entry codes have to be set
// before that call.
TFormModifDteJnl::TFormModifDteJnl(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormModifDteJnl");
  setWindowTitle(QString::fromUtf8("Modification/Copie de l'écriture"));
  auto* l = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  int r = 0;
  g->addWidget(new QLabel("Journal", this), r, 0);
  EditJournal = new QLineEdit(this);
  EditJournal->setMaxLength(4);
  EditJournal->setStyleSheet("background-color: #FFFFE1;");
  // textEdited fires for typing but not for setText, so the rewrite in capitals does not call
  // itself again. setText sends the cursor to the end, hence the saved position: without it, a
  // letter inserted mid-code would throw the cursor after the last character.
  connect(EditJournal, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int p = EditJournal->cursorPosition();
    EditJournal->setText(t.toUpper());
    EditJournal->setCursorPosition(p);
  });
  auto* journal = new QHBoxLayout;
  journal->addWidget(EditJournal);
  BitBtnChoixJournal = new QPushButton("...", this);
  BitBtnChoixJournal->setObjectName("BitBtnChoixJournal");
  BitBtnChoixJournal->setToolTip("Selectionner un journal");
  // Without focus on click, the button leaves the focus in EditJournal. Otherwise editingFinished
  // would run first and could warn about a half-typed code before the chooser opens.
  BitBtnChoixJournal->setFocusPolicy(Qt::NoFocus);
  connect(BitBtnChoixJournal, &QPushButton::clicked, this, [this] { ChoisirJournal(); });
  journal->addWidget(BitBtnChoixJournal);
  g->addLayout(journal, r, 1);
  StaticTextJournal = new QLabel(this);
  g->addWidget(StaticTextJournal, r++, 2);
  LabelDate = new QLabel("Jour/Mois/Année:", this);
  g->addWidget(LabelDate, r, 0);
  MaskEditDate = new QLineEdit(this);
  g->addWidget(MaskEditDate, r++, 1);
  // Adds one row whose field starts disabled; the matching check box linked further down enables
  // it. Edit is a reference to the member pointer, so the member is set here.
  const auto ligne = [&](const char* Titre, QLineEdit*& Edit, int Longueur) {
    g->addWidget(new QLabel(QString::fromUtf8(Titre), this), r, 0);
    Edit = new QLineEdit(this);
    Edit->setMaxLength(Longueur);
    Edit->setEnabled(false);
    g->addWidget(Edit, r++, 1, 1, 2);
  };
  ligne("Pièce :", EditPiece, 16);
  ligne("Facture :", EditFacture, 20);
  ligne("Libellé :", EditLibelle, 50);
  ComboBoxDevise = new QComboBox(this);
  ComboBoxDevise->setEditable(false);
  ComboBoxDevise->setEnabled(false);
  g->addWidget(ComboBoxDevise, r++, 1, 1, 2);
  l->addLayout(g);
  const auto case_ = [&](const char* Titre) {
    auto* c = new QCheckBox(QString::fromUtf8(Titre), this);
    l->addWidget(c);
    return c;
  };
  CheckBoxModifDate = case_("Modifier la date");
  CheckBoxModifDate->setChecked(true);
  CheckBoxModifDate->setToolTip(QString::fromUtf8("Décocher cette case pour ne modifier que le journal"));
  CheckBoxModifPiece = case_("Modifier le N° de la pièce");
  CheckBoxModifFacture = case_("Modifier le N° de facture");
  for (QCheckBox* c : {CheckBoxModifPiece, CheckBoxModifFacture})
    c->setToolTip(QString::fromUtf8("Disponible uniquement en mode pièce"));
  CheckBoxModifLibelle = case_("Modifier le libellé d'écriture ");
  CheckBoxModifDevise = case_("Modifier la devise");
  CheckBoxCopie = case_("Copie de l'écriture");
  CheckBoxInversion = case_("Inversion débit/crédit");
  // Each check box drives the enabled state of its own field. toggled fires only on a real change
  // of state, which is why Preparer also sets some enabled states directly.
  for (auto [c, e] : std::initializer_list<std::pair<QCheckBox*, QWidget*>>{
           {CheckBoxModifDate, MaskEditDate}, {CheckBoxModifPiece, EditPiece}, {CheckBoxModifFacture, EditFacture},
           {CheckBoxModifLibelle, EditLibelle}, {CheckBoxModifDevise, ComboBoxDevise}})
    connect(c, &QCheckBox::toggled, e, &QWidget::setEnabled);
  // An inversion exists only as an option of a copy, so unticking the copy also clears it and no
  // hidden choice remains.
  connect(CheckBoxCopie, &QCheckBox::toggled, this, [this](bool Coche) {
    CheckBoxInversion->setEnabled(Coche);
    if (!Coche) CheckBoxInversion->setChecked(false);
  });
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->hide();
  l->addWidget(ProgressBar);
  l->addLayout(LigneOkAnnuler(this, BitBtnOK, BitBtnAnnuler, "A&nnuler"));
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    // A refusal of the engine in the middle of a list leaves the entries done so far moved: the window closes with
    // OK all the same so that its caller reloads them.
    try {
      // A refused check returns false and keeps the window open on the field to correct; only a
      // completed run closes it here.
      if (Valider()) done(mrOk);
    } catch (const EGestion& E) {
      KelMessageDlg::Afficher(E.what(), mtError, mbOKSeul);
      done(mrOk);
    }
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(EditJournal, &QLineEdit::editingFinished, this, [this] {
    // An empty code is let through when the focus leaves the field, so the user can go on to
    // another control or cancel without a warning. Valider still refuses it through
    // ControlerJournal.
    if (!EditJournal->text().isEmpty()) ControlerJournal();
  });
  ApresCreation();
}

void TFormModifDteJnl::SetEcrCode(int32_t Valeur) {
  // The single code and the list exclude each other: each setter resets the other source. An
  // FEcrCode of -1 means that the list is in use.
  FLstEcrCode.clear();
  FEcrCode = Valeur;
}

void TFormModifDteJnl::SetLstEcrCode(const std::vector<int32_t>& Valeur) {
  FLstEcrCode = Valeur;
  FEcrCode = -1;
}

std::vector<int32_t> TFormModifDteJnl::Codes() const {
  // With FEcrCode at 42 the result is {42}; with -1 it is the list as given, which may be empty.
  return FEcrCode != -1 ? std::vector<int32_t>{FEcrCode} : FLstEcrCode;
}

// Switches the date field between day/month/year, for a single entry on a journal of type "P", and
// month/year in the other cases. FModeJour keeps the result, and the loading of the entry, the
// date check and the engine's parameters all follow it.
void TFormModifDteJnl::ModeDate(const std::string& TypeJournal) {
  // Read before the mask changes, because Qt refits the content to the new mask. Going from day to
  // month mode, "15/03/2024" gives its last seven characters, "03/2024"; a text shorter than seven
  // characters gives an empty field.
  const std::string avant = MaskEditDate->text().toStdString();
  FModeJour = TypeJournal == "P" && !PlusieursEcritures();
  if (FModeJour) {
    LabelDate->setText(QString::fromUtf8("Jour/Mois/Année"));
    MaskEditDate->setInputMask("99/99/9999;_");
  } else {
    LabelDate->setText(QString::fromUtf8("Mois/Année"));
    MaskEditDate->setInputMask("99/9999;_");
    // The month and year of the text before kept.
    MaskEditDate->setText(QString::fromStdString(avant.size() >= 7 ? avant.substr(avant.size() - 7) : std::string()));
  }
  CheckBoxModifPiece->setEnabled(FModeJour);
  CheckBoxModifLibelle->setEnabled(FModeJour);
  // The invoice number needs day mode and also a journal that carries invoice numbers, so this
  // depends on the code already being in EditJournal when ModeDate is called.
  CheckBoxModifFacture->setEnabled(FModeJour && JournalAvecNumFacture(EditJournal->text().toStdString()));
  for (QCheckBox* c : {CheckBoxModifPiece, CheckBoxModifFacture, CheckBoxModifLibelle}) c->setChecked(false);
}

// Loads the entry into the controls and returns false when the window must not open, after a
// warning for a date already closed. Throws EGestion when the entry's journal no longer exists.
// With no codes, or an entry not found, the fields are not loaded and the result is true.
bool TFormModifDteJnl::Preparer() {
  FDeviseDefaut = -1;
  ComboBoxDevise->clear();
  // Cleared before the visibility is decided: in a dossier without multiple currencies the box is
  // hidden, and a tick left from an earlier use would otherwise still count in Valider.
  CheckBoxModifDevise->setChecked(false);
  const bool devises = MultiDevise();
  if (devises) {
    TStringList liste;
    RemplirListeDevises(liste);
    for (const std::string& d : liste) ComboBoxDevise->addItem(QString::fromStdString(d));
  }
  ComboBoxDevise->setVisible(devises);
  CheckBoxModifDevise->setVisible(devises);
  CheckBoxCopie->setVisible(!FAppelDepuisSaisieOCR);
  CheckBoxInversion->setVisible(!FAppelDepuisSaisieOCR);
  bool fermer = false;
  const std::vector<int32_t> codes = Codes();
  if (!codes.empty()) {
    // For a list, the first entry alone supplies the journal, month, year and currency shown.
    auto e = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE, ECR_MON, ECR_ANNEE, ECR_MOIS FROM ECRITURE WHERE "
                                                 "ECR_CODE = :C",
                                  false);
    e->ParamByName("C").SetAsInteger(codes.front());
    e->Open();
    if (!e->IsEmpty()) {
      const std::string journal = e->FieldByName("JNL_CODE").AsString();
      const int32_t annee = e->FieldByName("ECR_ANNEE").AsInteger(), mois = e->FieldByName("ECR_MOIS").AsInteger();
      if (DataModuleBDDCommun().ModeAccesClient() && JournalInterditAccesEntreprise(journal, true)) fermer = true;
      if (devises) {
        const std::string mon = e->FieldByName("ECR_MON").AsString();
        for (int i = 0; i < ComboBoxDevise->count(); ++i) {
          const std::string texte = ComboBoxDevise->itemText(i).toStdString();
          // The items start with the currency code, followed by a dash: "E - Euro" is compared as
          // "E". An item without a dash is compared whole. When nothing matches, FDeviseDefaut
          // stays at -1 and the combo shows no selection.
          if (Trim(texte.substr(0, texte.find('-'))) == mon) FDeviseDefaut = i;
        }
        ComboBoxDevise->setCurrentIndex(FDeviseDefaut);
      }
      bool existe = false;
      const std::string type = TypeJournal(journal, existe);
      if (!existe) throw EGestion(Format("Code journal \"%s\" non trouvé !", journal));
      EditJournal->setText(QString::fromStdString(journal));
      // Has to come after the journal code is in its field and before the lines are read, since
      // the resulting FModeJour picks the query and the date format below.
      ModeDate(type);
      int32_t jour = 0;
      if (FModeJour) {
        // In day mode the first line in LE_ORDRE order gives the day, the document and the invoice
        // number. An entry without lines gives day 0 and empty texts.
        auto l = KELBdd::CreerRequete(
            "DB_D_COMPTA",
            Format("SELECT LE_JOUR, LE_PIECE, LE_FACTURE FROM LIGNE_ECRITURE WHERE (ECR_CODE = %d) ORDER BY LE_ORDRE",
                   codes.front()),
            false);
        l->Open();
        jour = l->IsEmpty() ? 0 : l->FieldByName("LE_JOUR").AsInteger();
        MaskEditDate->setText(QString::fromStdString(Format("%.2d/%.2d/%.4d", jour, mois, annee)));
        EditPiece->setText(QString::fromStdString(l->IsEmpty() ? "" : l->FieldByName("LE_PIECE").AsString()));
        EditFacture->setText(QString::fromStdString(l->IsEmpty() ? "" : l->FieldByName("LE_FACTURE").AsString()));
      } else {
        // In month mode the earliest day of the lines is read just for the comparison with the
        // final edition date; the field shows month and year alone.
        auto l = KELBdd::CreerRequete(
            "DB_D_COMPTA", Format("SELECT MIN(LE_JOUR) AS JOUR FROM LIGNE_ECRITURE WHERE (ECR_CODE = %d)", codes.front()),
            false);
        l->Open();
        jour = l->IsEmpty() ? 0 : l->FieldByName("JOUR").AsInteger();
        MaskEditDate->setText(QString::fromStdString(Format("%.2d/%.4d", mois, annee)));
        EditPiece->clear();
        EditFacture->clear();
      }
      EditLibelle->setText(QString::fromStdString(FLibelleEcriture));
      CheckBoxModifLibelle->setChecked(false);
      // Called for its effect of showing the journal's label; it keeps the date just filled in
      // because the mode does not change. Its result is ignored, fermer alone deciding whether the
      // window opens.
      ControlerJournal();
      TDateTime date = 0;
      // Day 0, from an entry without lines, is raised to 1 so that a date can be built.
      TryEncodeDate(annee, mois, std::max(jour, 1), date);
      // A date of 0 means that there is no final edition. The limit itself is closed: with an
      // edition at 31/03/2024, an entry of 31/03/2024 is refused and one of 01/04/2024 is
      // accepted.
      if (!fermer && DateEditionDefinitive() != 0 && date <= DateEditionDefinitive()) {
        Avertir("La date de l'écriture ne peut être inférieure à la date d'édition définitive !");
        fermer = true;
      }
    }
  }
  CheckBoxModifDate->setChecked(true);
  // Hidden for a single entry, where the box stays ticked and the date is therefore part of the
  // change.
  CheckBoxModifDate->setVisible(PlusieursEcritures());
  // Set explicitly, as ticking a box that is already ticked emits no signal. The same holds for
  // the inversion box below, which would stay enabled on a first display.
  MaskEditDate->setEnabled(true);
  CheckBoxCopie->setChecked(false);
  CheckBoxInversion->setChecked(false);
  CheckBoxInversion->setEnabled(false);
  return !fermer;
}

int TFormModifDteJnl::AfficherFeuille() {
  // A refused preparation looks like a cancel to the caller, and the window is never shown.
  if (!Preparer()) return mrCancel;
  return ExecuterModal(*this);
}

void TFormModifDteJnl::ChoisirJournal() {
  std::string code;
  if (!formesqt::ChoisirJournalDossier(code, false, "Sélection", Trim(EditJournal->text().toStdString()))) return;
  EditJournal->setText(QString::fromStdString(Trim(code)));
  // setText does not emit editingFinished, so the chosen code has to be checked here for the label
  // and the date mode to follow.
  ControlerJournal();
}

// Checks the typed journal and, when it is accepted, shows its label and applies its date mode. A
// refusal warns, returns the focus to the field and leaves the label and mode as they were.
bool TFormModifDteJnl::ControlerJournal() {
  const std::string code = Trim(EditJournal->text().toStdString());
  const auto refus = [this](const char* Message) {
    Avertir(Message);
    EditJournal->setFocus();
    return false;
  };
  if (code.empty()) return refus("Journal non renseigné !");
  bool existe = false;
  const std::string type = TypeJournal(code, existe);
  if (!existe) return refus("Journal inexistant !");
  if (DataModuleBDDCommun().ModeAccesClient() && JournalInterditAccesEntreprise(code, false))
    return refus("Vous ne pouvez pas transférer l'écriture sur ce journal car celui-ci n'a pas été publié !");
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_LIB FROM JOURNAL WHERE JNL_CODE = :J", false);
  q->ParamByName("J").SetAsString(code);
  q->Open();
  StaticTextJournal->setText(QString::fromStdString(q->FieldByName("JNL_LIB").AsString()));
  // Mode and text are saved before ModeDate, which rewrites the date field: in month mode an
  // incomplete "3/2024" has six characters and would be emptied. When the mode does change, the
  // saved text no longer fits the mask and is not put back.
  const bool jour = FModeJour;
  const std::string date = MaskEditDate->text().toStdString();
  ModeDate(type);
  // The same mode keeps its date as typed.
  if (jour == FModeJour) MaskEditDate->setText(QString::fromStdString(date));
  return true;
}

// Gathers the choices into a TModifDteJnl, stopping at the first refusal, then runs the engine.
// The locks are checked first, before any message about the fields; false means that the engine
// was not started.
bool TFormModifDteJnl::Valider() {
  TModifDteJnl d;
  d.Codes = Codes();
  // Tells the engine that a list was given, even one holding a single code.
  d.ListeDonnee = FEcrCode == -1;
  d.Copie = CheckBoxCopie->isChecked();
  d.Inversion = d.Copie && CheckBoxInversion->isChecked();
  d.AppelDepuisSaisieOCR = FAppelDepuisSaisieOCR;
  if (d.Codes.empty()) return false;
  if (!ControlerVerrousModifDteJnl(d)) return false;
  if (!ControlerJournal()) return false;
  d.Journal = Trim(EditJournal->text().toStdString());
  const std::string texte = Trim(MaskEditDate->text().toStdString());
  const auto refusDate = [this](const char* Message) {
    Avertir(Message);
    MaskEditDate->setFocus();
    return false;
  };
  // Qt drops the blanks of a masked field from text(), so an empty month/year field reads as its
  // separator alone.
  if (texte == "/") return refusDate("Date non renseignée !");
  // Month mode borrows the first day to get a full date: "03/2024" becomes "01/03/2024". That day
  // serves the parsing only, as Jour is then passed as 0.
  const std::string complet = FModeJour ? texte : "01/" + texte;
  TDateTime date = 0;
  int a = 0, m = 0, j = 0;
  // The length test catches partly filled masks before the conversion: "1/03/2024" has nine
  // characters and is refused.
  if (complet.size() != 10 || !TryStrToDate(complet, date)) return refusDate("Date incorrecte !");
  DecodeDate(date, a, m, j);
  d.ModifierDate = CheckBoxModifDate->isChecked();
  d.Annee = a;
  d.Mois = m;
  d.Jour = FModeJour ? j : 0;
  d.ModifierPiece = CheckBoxModifPiece->isChecked();
  d.ModifierFacture = CheckBoxModifFacture->isChecked();
  d.ModifierLibelle = CheckBoxModifLibelle->isChecked();
  // A ticked box with no currency selected, index -1, asks for no currency change.
  d.ModifierDevise = CheckBoxModifDevise->isChecked() && ComboBoxDevise->currentIndex() >= 0;
  d.Piece = EditPiece->text().toStdString();
  d.Facture = EditFacture->text().toStdString();
  d.Libelle = EditLibelle->text().toStdString();
  if (d.ModifierDevise) d.Devise = Trim(ComboBoxDevise->currentText().toStdString().substr(0, 1));
  if (!ControlerDateModifDteJnl(d)) return false;
  ProgressBar->setRange(0, static_cast<int>(d.Codes.size()));
  ProgressBar->setValue(0);
  ProgressBar->show();
  // The destructor hides the bar on every way out, including an EGestion thrown by the engine,
  // which the OK button's handler catches.
  struct TCacher {
    QProgressBar* Barre;
    ~TCacher() { Barre->hide(); }
  } cacher{ProgressBar};
  ExecuterModifDteJnl(d, [this] { ProgressBar->setValue(ProgressBar->value() + 1); });
  return true;
}

void TFormModifDteJnl::closeEvent(QCloseEvent* Event) {
  // Both values are inputs of Preparer that belong to one use of the window; after a close event,
  // a caller that reuses the form has to set them again.
  FAppelDepuisSaisieOCR = false;
  FLibelleEcriture.clear();
  TFicheBDD::closeEvent(Event);
}

}  // namespace kel
