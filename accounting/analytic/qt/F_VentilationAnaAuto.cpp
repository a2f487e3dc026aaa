// The automatic analytic distribution window (see F_VentilationAnaAuto.h).
#include "accounting/analytic/qt/F_VentilationAnaAuto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

#include "accounting/Analytique.h"
#include "accounting/analytic/qt/F_RechSectionAna.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"
#include "ui/qt/ElementsDialogue.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Collects an automatic distribution key and, per account type, a range or a list of accounts,
// then has their analytic splits rebuilt. AfficherFeuille resets the controls, preselects the
// given account and runs the window modally; showEvent then settles which panels are visible. The
// click handlers keep bounds, list and enabled state in step with the tick box and the mode. On
// OK, Selection turns the controls into a plain structure, which is checked and then processed
// inside a wait window. One index, 0 general, 1 customers, 2 suppliers, links all the arrays.
QString QVentil(const std::string& Texte) { return QString::fromStdString(Texte); }

// Suffixes of the control names, in the order of Types.
const char* const NomsTypes[] = {"Gen", "Cl", "Fou"};
// Values of CPT_CATEG in the order of Types. They are concatenated into the account query, so they
// must stay fixed literals.
const char* const Categories[] = {"G", "C", "F"};

// Decides whether the customers' and suppliers' panels are shown; read again at each show, so a
// changed parameter is taken into account.
bool Ana12345() { return TableContexte(TablesDossier().PARAMETRE).FieldByName("PAR_ANA12345").AsBoolean(); }

}  // namespace

TFormVentilationAnaAuto::TFormVentilationAnaAuto(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormVentilationAnaAuto");
  setWindowTitle("Ventilation analytique automatique");
  auto* principal = new QVBoxLayout(this);
  for (const char* ligne : {"ATTENTION SI UNE CLE DE REPARTITION EST", "DEFINIE POUR UN COMPTE, CETTE DERNIERE",
                            "EST UTILISEE EN PRIORITE POUR LA VENTILATION"})
    principal->addWidget(new QLabel(ligne, this));
  auto* cle = new QHBoxLayout;
  auto* labelCle = new QLabel("Clé de répartition à utiliser pour ventiler automatiquement", this);
  labelCle->setObjectName("LabelCleRepart");
  StaticTextCR_CODE = new QLabel(this);
  StaticTextCR_CODE->setObjectName("StaticTextCR_CODE");
  StaticTextCR_CODE->setFrameShape(QFrame::Panel);
  StaticTextCR_CODE->setMinimumWidth(120);
  BitBtnChoix = new QPushButton("...", this);
  BitBtnChoix->setObjectName("BitBtnChoix");
  cle->addWidget(labelCle);
  cle->addWidget(StaticTextCR_CODE);
  cle->addWidget(BitBtnChoix);
  principal->addLayout(cle);
  connect(BitBtnChoix, &QPushButton::clicked, this, [this] { ChoisirCle(); });

  // These three arrays follow the order of Types: a change of order in one has to be made in all,
  // and in the tests on i below.
  const char* const titres[] = {"Généraux", "Clients", "Fournisseurs"};
  const char* const memos[] = {"MemoCptGen", "MemoCptClients", "MemoCptFournisseurs"};
  const char* const edits[] = {"Generaux", "Client", "Fournisseur"};
  for (size_t i = 0; i < 3; ++i) {
    TType& t = Types[i];
    t.Panel = new QGroupBox(this);
    t.Panel->setObjectName(QString("Panel%1").arg(NomsTypes[i]));
    auto* grille = new QGridLayout(t.Panel);
    t.Coche = new QCheckBox(titres[i], t.Panel);
    t.Coche->setObjectName(i == 0 ? "CheckBoxGen" : i == 1 ? "CheckBoxClients" : "CheckBoxFour");
    // Both radio buttons have the type's panel as parent, which makes them exclusive within that
    // type and independent of the other two.
    t.Borne = new QRadioButton("Borne", t.Panel);
    t.Borne->setObjectName(QString("RadioButtonBorne%1").arg(NomsTypes[i]));
    t.Liste = new QRadioButton("Liste", t.Panel);
    t.Liste->setObjectName(QString("RadioButtonListe%1").arg(NomsTypes[i]));
    const TCategorieCompte categorie = i == 0 ? ccGeneraux : i == 1 ? ccClients : ccFournisseurs;
    t.Debut = new TEditRacine(t.Panel);
    t.Debut->setObjectName(QString("EditRacineCptDeb%1").arg(edits[i]));
    t.Fin = new TEditRacine(t.Panel);
    t.Fin->setObjectName(QString("EditRacineCptFin%1").arg(edits[i]));
    for (TEditRacine* e : {t.Debut, t.Fin}) e->SetCategorieComptes(Categorie(categorie));
    t.BoutonDebut = new QPushButton("...", t.Panel);
    t.BoutonDebut->setProperty("Tag", 1);
    t.BoutonFin = new QPushButton("...", t.Panel);
    t.BoutonFin->setProperty("Tag", 2);
    t.Memo = new QPlainTextEdit(t.Panel);
    t.Memo->setObjectName(memos[i]);
    t.Memo->setReadOnly(true);
    t.Memo->setMaximumHeight(60);
    grille->addWidget(t.Coche, 0, 0);
    grille->addWidget(new QLabel("Type de sélection  ", t.Panel), 0, 1);
    grille->addWidget(t.Borne, 0, 2);
    grille->addWidget(t.Liste, 0, 3);
    grille->addWidget(new QLabel("Compte début", t.Panel), 1, 0);
    grille->addWidget(t.Debut, 1, 1);
    grille->addWidget(t.BoutonDebut, 1, 2);
    grille->addWidget(new QLabel("Compte fin", t.Panel), 2, 0);
    grille->addWidget(t.Fin, 2, 1);
    grille->addWidget(t.BoutonFin, 2, 2);
    grille->addWidget(t.Memo, 3, 0, 1, 4);
    principal->addWidget(t.Panel);
    // The clicked signals answer the user alone: a setChecked from code does not emit them, which
    // is why AfficherFeuille calls CocheClick itself. The index is captured by value, as i is gone
    // when the slot runs.
    connect(t.Coche, &QCheckBox::clicked, this, [this, i] { CocheClick(i); });
    connect(t.Borne, &QRadioButton::clicked, this, [this, i] { BorneClick(i); });
    connect(t.Liste, &QRadioButton::clicked, this, [this, i] { ListeClick(i); });
    connect(t.BoutonDebut, &QPushButton::clicked, this, [this, i] { ChoisirCompte(i, true); });
    connect(t.BoutonFin, &QPushButton::clicked, this, [this, i] { ChoisirCompte(i, false); });
  }
  principal->addLayout(LigneOkAnnuler(this, BitBtnOK, BitBtnAnnuler, "A&nnuler", "BitBtnOK", "BitBtnAnnuler"));
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  adjustSize();
  FHauteurConcue = sizeHint().height();
}

TSelectionVentilation TFormVentilationAnaAuto::Selection() const {
  TSelectionVentilation s;
  s.Cle = Trim(StaticTextCR_CODE->text().toStdString());
  for (size_t i = 0; i < 3; ++i) {
    const TType& t = Types[i];
    // A ticked type whose panel is hidden does not count. isVisibleTo asks about the panel
    // relative to this window, so the answer holds even while the window itself is not shown.
    // Bounds and list are both copied; the second member tells which of them applies.
    s.Types[i] = {t.Coche->isChecked() && t.Panel->isVisibleTo(this), t.Liste->isChecked(),
                  Trim(t.Debut->text().toStdString()), Trim(t.Fin->text().toStdString()),
                  t.Memo->toPlainText().toStdString()};
  }
  return s;
}

// Brings a type's controls in line with its tick box. The bounds are always rewritten, so a caller
// that wants its own bounds must set them afterwards.
void TFormVentilationAnaAuto::CocheClick(size_t Type) {
  TType& t = Types[Type];
  const bool coche = t.Coche->isChecked();
  if (coche) {
    if (Type == 0) {
      TFourchettes f;
      FourchettesAnaParDefaut(f);
      t.Debut->setText(QVentil(f[2].Deb));
      t.Fin->setText(QVentil(f[2].Fin));
    } else {
      // The bounds span the codes that begin with the type's letter: "C00012" sorts after "C" and
      // before "Czzzzzzzzzzzz", a lower-case z coming after digits and capitals.
      t.Debut->setText(Type == 1 ? "C" : "F");
      t.Fin->setText(Type == 1 ? "Czzzzzzzzzzzz" : "Fzzzzzzzzzzzz");
    }
    // In list mode the accounts are in the memo, so the default bounds just written are taken away
    // again.
    if (t.Liste->isChecked()) {
      t.Debut->clear();
      t.Fin->clear();
    }
  } else {
    t.Debut->clear();
    t.Fin->clear();
  }
  // The memo is not in this set: BorneClick and ListeClick handle it by showing or hiding it.
  for (QWidget* w : std::initializer_list<QWidget*>{t.Borne, t.Liste, t.Debut, t.Fin, t.BoutonDebut, t.BoutonFin})
    w->setEnabled(coche);
}

// Going back to bounds drops the list, then relies on CocheClick to restore the default bounds
// that ListeClick had cleared.
void TFormVentilationAnaAuto::BorneClick(size_t Type) {
  TType& t = Types[Type];
  t.Memo->clear();
  t.Memo->hide();
  CocheClick(Type);
}

// The memo's content is kept, so clicking "Liste" again while it is already selected does not lose
// the accounts chosen.
void TFormVentilationAnaAuto::ListeClick(size_t Type) {
  TType& t = Types[Type];
  t.Memo->show();
  t.Debut->clear();
  t.Fin->clear();
}

void TFormVentilationAnaAuto::ChoisirCompte(size_t Type, bool Debut) {
  TType& t = Types[Type];
  // In list mode both buttons open the same selection and Debut plays no part. It starts from the
  // memo's current accounts, and since the memo is read-only this is how the user changes them.
  if (t.Liste->isChecked()) {
    TSelectionCompte selection;
    selection.TypeCompte = Type == 0 ? tscGeneraux : Type == 1 ? tscClients : tscFournisseurs;
    if (selection.Executer(t.Memo->toPlainText().toStdString())) t.Memo->setPlainText(QVentil(selection.ListeMemo));
    return;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", std::string("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CATEG = '") + Categories[Type] +
                         "' ORDER BY CPT_CODE");
  QLineEdit* edit = Debut ? t.Debut : t.Fin;
  // The customers' and suppliers' search starts from the bound already there; the general one from nothing.
  const std::string depart = Type != 0 ? edit->text().toStdString() : std::string();
  // The chosen account is read from the query's current row. A cancelled choice, or a category
  // without accounts, leaves the bound as it was.
  if (!ChoisirEnregListe(*q, {.NomChamp = "N° compte", .Champ = "CPT_CODE", .CptSelect = depart, .Titres = {{"CPT_CODE", "N° compte"}, {"CPT_LIB", "Libellé"}}}) ||
      q->IsEmpty())
    return;
  edit->setText(QVentil(q->FieldByName("CPT_CODE").AsString()));
}

void TFormVentilationAnaAuto::ChoisirCle() {
  std::string code;
  bool automatique = false;
  // When the choice is cancelled the key already displayed stays.
  if (ChoisirCleRepartition(true, "Sélection d'une clé de répartition automatique", code, automatique))
    StaticTextCR_CODE->setText(QVentil(code));
}

void TFormVentilationAnaAuto::AfficherFeuille(const std::string& CodeCpt) {
  if (DossierWebConnecte(true)) {
    AfficherMessage("Impossible de modifier l'analytique sur un dossier publié sur i-Praxova !", mtWarning,
                    mbOKSeul);
    return;
  }
  // The same window can be shown several times, so everything left from the previous use is wiped
  // before the new account is applied.
  for (TType& t : Types) {
    t.Memo->clear();
    t.Memo->hide();
    t.Debut->clear();
    t.Fin->clear();
    t.Borne->setChecked(true);
    t.Coche->setChecked(false);
  }
  StaticTextCR_CODE->clear();
  FCompteGeneralDonne = false;
  size_t type = 0;
  if (!CodeCpt.empty()) {
    StaticTextCR_CODE->setText(QVentil(CleRepartitionAutoCompte(CodeCpt)));
    // The first character gives the type: "C0012" is a customer (1), "F0012" a supplier (2), and
    // anything else, such as "601000", a general account (0).
    type = CodeCpt[0] == 'C' ? 1 : CodeCpt[0] == 'F' ? 2 : 0;
  }
  Types[type].Coche->setChecked(true);
  // Called for the three types because setChecked emitted no clicked: the ticked type gets its
  // default bounds, the others are emptied and greyed. It must come before the account is written,
  // as it would overwrite it.
  for (size_t i = 0; i < 3; ++i) CocheClick(i);
  if (!CodeCpt.empty()) {
    // The same code in both bounds limits the range to that one account.
    Types[type].Debut->setText(QVentil(CodeCpt));
    Types[type].Fin->setText(QVentil(CodeCpt));
    // Tells showEvent to leave the general bounds alone, since it would otherwise replace this
    // account by the default range.
    FCompteGeneralDonne = type == 0;
  }
  ExecuterModal(*this);
}

// Runs inside ExecuterModal, so after AfficherFeuille has prepared the controls.
void TFormVentilationAnaAuto::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  const bool tiers = Ana12345();
  // The general panel, index 0, is never hidden.
  for (size_t i = 1; i < 3; ++i) Types[i].Panel->setVisible(tiers);
  adjustSize();
  // Puts the default general bounds back, unless they hold the account AfficherFeuille was given.
  if (!FCompteGeneralDonne && Types[0].Coche->isChecked()) CocheClick(0);
}

void TFormVentilationAnaAuto::BitBtnOKClick() {
  // Read once, so the check and the processing work on the same values. Declared before the wait
  // window, it outlives the callback that refers to it.
  const TSelectionVentilation selection = Selection();
  const std::vector<std::string> refus = ControlerSelectionVentilation(selection);
  // All the refusals are shown one after the other before the window is given back for correction.
  for (const std::string& message : refus) AfficherMessage(message, mtWarning, mbOKSeul);
  if (!refus.empty()) return;
  TAttente attente("AttenteVentilerAnalytique");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Ventilation en cours...");
  // Has to be in place before Executer, which runs it; the wait window is passed on to the
  // processing.
  attente.SurTraitement = [&selection](TAttente* Sender) { VentilerAnalytique(selection, Sender); };
  try {
    attente.Executer();
  } catch (const std::exception&) {
    // The wait window told the failure; every split is as it was.
  }
  // Also reached after a failure, as the catch above falls through.
  done(mrOk);
}

}  // namespace kel
