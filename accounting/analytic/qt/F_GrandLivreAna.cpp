// The analytic ledger's selection window and print forms (see F_GrandLivreAna.h).
#include "accounting/analytic/qt/F_GrandLivreAna.h"

#include "dossier/MasqueDocument.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "accounting/Analytique.h"
#include "accounting/analytic/qt/FrameSelectionSectionAna.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MasqueDocument.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/KELInfosFenetre.h"
#include "ui/qt/SaisieDatesQt.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

namespace {

// Turns the window's dates, account groups, sections and lettering choice into a ledger selection,
// builds the work table from it and loads a print form. The controls hold the state: LireSelection
// reads them afresh at each step instead of keeping a selection in the window. Preview and print
// share Preparer, which checks, builds and launches, while PreparerSansAffichage builds without
// the selection checks. Initialiser has to run before any of these, as it sets the groups, their
// bounds and the period.
QString QG(const std::string& Texte) { return QString::fromStdString(Texte); }
// Same index as Groupes; each text is the CPT_CATEG value searched for by ChoisirCompte.
const char* const CategoriesGLA[] = {"C", "F", "G"};
// Bounds that a customer or supplier group takes when it is ticked. The empty third entries keep
// the index aligned; CocheClick returns before reading them.
const char* const DefautsDebut[] = {"C", "F", ""};
// The run of z makes an upper limit in text order: "C500" sorts before it, so the range takes in
// the codes that start with the letter.
const char* const DefautsFin[] = {"Czzzzzzzzzzzz", "Fzzzzzzzzzzzz", ""};

}  // namespace

TFormEditionGrandLivreAna::TFormEditionGrandLivreAna(bool ParSection, QWidget* Parent)
    : TFormEditionRapportAna(ParSection, ParSection ? "FormEditionGrandLivreAnaSection" : "FormEditionGrandLivreAna",
                             ParSection ? "Edition du grand-livre analytique par section"
                                        : "Edition du grand-livre analytique",
                             "CEGL", Parent) {}

TFormGrandLivreAna::TFormGrandLivreAna(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormGrandLivreAna");
  setWindowTitle("Grand-livre analytique");
  auto* principal = new QVBoxLayout(this);
  const char* const coches[] = {"CheckBoxClients", "CheckBoxFournisseurs", "CheckBoxGénéraux"};
  CreerGroupesComptesAna(this, *principal, Groupes, "Compte début", "Compte fin", coches);
  for (size_t i = 0; i < 3; ++i) {
    TGroupe& g = Groupes[i];
    g.BoutonDebut->setProperty("Tag", 1);
    g.BoutonFin->setProperty("Tag", 2);
    // The list cannot be typed in; ChoisirCompte fills it, and CocheClick does not enable it with
    // the other fields.
    g.Memo->setEnabled(false);
    // toggled also answers setChecked, so ticking by code runs CocheClick. It is connected before
    // the box is ticked below for that reason, but it stays silent when the state does not change.
    connect(g.Coche, &QCheckBox::toggled, this, [this, i] { CocheClick(i); });
    connect(g.Borne, &QRadioButton::clicked, this, [this, i] { ModeClick(i); });
    connect(g.Liste, &QRadioButton::clicked, this, [this, i] { ModeClick(i); });
    connect(g.BoutonDebut, &QPushButton::clicked, this, [this, i] { ChoisirCompte(i, true); });
    connect(g.BoutonFin, &QPushButton::clicked, this, [this, i] { ChoisirCompte(i, false); });
    g.Coche->setChecked(true);
  }
  auto* periode = new QHBoxLayout;
  EditDateDebut = new QLineEdit(this);
  EditDateDebut->setObjectName("EditDateDebut");
  EditDateFin = new QLineEdit(this);
  EditDateFin->setObjectName("EditDateFin");
  for (QLineEdit* e : {EditDateDebut, EditDateFin}) e->setInputMask("99/99/9999;_");
  ComboExercice = new QComboBox(this);
  ComboExercice->setObjectName("ComboExercice");
  periode->addWidget(new QLabel("Date début", this));
  periode->addWidget(EditDateDebut);
  periode->addWidget(new QLabel("Date fin", this));
  periode->addWidget(EditDateFin);
  periode->addWidget(new QLabel("Exercice", this));
  periode->addWidget(ComboExercice);
  principal->addLayout(periode);
  // activated is not sent when code selects an item, so Initialiser calls ExerciceChange at its
  // end.
  connect(ComboExercice, &QComboBox::activated, this, [this] { ExerciceChange(); });
  auto* sections = new QGroupBox("Section analytique", this);
  auto* ls = new QVBoxLayout(sections);
  FrameSection = new TFrameSelectionSectionAna(sections);
  ls->addWidget(FrameSection);
  principal->addWidget(sections);
  GroupeLettrage = new QGroupBox("Avec les écritures lettrées", this);
  auto* ll = new QVBoxLayout(GroupeLettrage);
  RadioLettrage = new QButtonGroup(this);
  const char* const choix[] = {"Non sauf > à la période", "Oui", "Non", "Non sauf lettrage partiel"};
  for (int k = 0; k < 4; ++k) {
    auto* b = new QRadioButton(choix[k], GroupeLettrage);
    // The button's id is its place in the list, and LireSelection casts it to
    // TLettrageGrandLivreAna. The order of the texts must therefore follow the values of that
    // type.
    RadioLettrage->addButton(b, k);
    ll->addWidget(b);
  }
  // One choice is checked from the start and the group is exclusive, so checkedId does not return
  // -1.
  RadioLettrage->button(lgaNon)->setChecked(true);
  principal->addWidget(GroupeLettrage);
  CheckBoxParSection = new QCheckBox("Edition par section", this);
  CheckBoxParSection->setObjectName("CheckBoxParSection");
  CheckBoxSoldeProgressif = new QCheckBox("Afficher solde progressif", this);
  principal->addWidget(CheckBoxParSection);
  principal->addWidget(CheckBoxSoldeProgressif);
  const TBoutonsEditionAna boutons = BoutonsEditionAna(*this, *principal, "BitBtnApercu");
  BitBtnApercu = boutons.Apercu, BoutonImprimer = boutons.Imprimer, BitBtnFermer = boutons.Fermer;
  BitBtnApercu->setDefault(true);
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { BitBtnApercuClick(); });
  // The print button prepares through the same method as the preview; a null result means that the
  // run was refused or failed.
  ImprimerEditionPreparee(*BoutonImprimer, [this] { return Preparer(); });
}

TFormGrandLivreAna::~TFormGrandLivreAna() = default;

// The unique_ptr owns the form, made without a Qt parent, so the reference lasts as long as the
// window. Each order keeps its own form from one run to the next.
TFormEditionGrandLivreAna& TFormGrandLivreAna::Edition(bool ParSection) {
  std::unique_ptr<TFormEditionGrandLivreAna>& f = ParSection ? FParSection : FParCompte;
  if (!f) f = std::make_unique<TFormEditionGrandLivreAna>(ParSection);
  return *f;
}

// Shows the window, on a single account when Compte is given. The account waits in FCptCode until
// the show event runs Initialiser, which ticks its group and uses it for both bounds.
int TFormGrandLivreAna::AfficherFeuille(TDateTime DateDebut, TDateTime DateFin, const std::string& Compte) {
  Edition(true);
  Edition(false);
  EditDateDebut->setText(QG(DateToStr(DateDebut != 0 ? DateDebut : DebutExercice())));
  EditDateFin->setText(QG(DateToStr(DateFin != 0 ? DateFin : FinExercice())));
  FCptCode = Compte;
  if (!Compte.empty()) {
    const char c = CategorieCompte(Compte);
    // Initialiser puts any category other than C or F in the general group, so an unknown one has
    // to be stopped here, before the window opens.
    if (c != 'C' && c != 'F' && c != 'G') throw EGestion("Catégorie non gérée !");
  }
  return ExecuterModal(*this);
}

// Each show event restores the opening state, so choices made before a hide are not kept.
void TFormGrandLivreAna::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  Initialiser();
}

// Sets one of two opening states: a single group limited to the given account, or the default
// groups and ranges according to the dossier's parameters.
void TFormGrandLivreAna::Initialiser() {
  // The fourth lettering choice only while partial lettering is allowed.
  RadioLettrage->button(lgaNonSaufPartiel)->setVisible(LettragePartielAutorise());
  // A hidden button can still be the checked one, and LireSelection would read it, so the choice
  // falls back to lgaNon.
  if (!LettragePartielAutorise() && RadioLettrage->checkedId() == lgaNonSaufPartiel)
    RadioLettrage->button(lgaNon)->setChecked(true);
  const TListeDatesRevision dates = ListeDatesRevision();
  RemplirComboDatesRevision(ComboExercice, dates.Elements, dates.Selection);
  CheckBoxParSection->setChecked(true);
  CheckBoxSoldeProgressif->setChecked(true);
  if (!FCptCode.empty()) {
    const char c = CategorieCompte(FCptCode);
    const size_t groupe = c == 'C' ? 0 : c == 'F' ? 1 : 2;
    // All groups are cleared before one is ticked. CocheClick is also called directly because a
    // box that was already unticked sends no toggled signal.
    for (TGroupe& g : Groupes) {
      g.Coche->setEnabled(true);
      g.Coche->setChecked(false);
      // The distance from the start of the array gives the group's index, 1 for the second.
      CocheClick(&g - Groupes.data());
    }
    Groupes[groupe].Coche->setChecked(true);
    // The account goes in after the tick, whose handler writes the default bounds. For F12, group
    // 1 first receives "F" and its z limit, then F12 on both sides.
    Groupes[groupe].Debut->setText(QG(FCptCode));
    Groupes[groupe].Fin->setText(QG(FCptCode));
    // Used once: the next show without an account opens on the default groups.
    FCptCode.clear();
  } else {
    TMemTable& p = TableContexte(TablesDossier().PARAMETRE);
    const bool ana6 = p.FieldByName("PAR_ANA6").AsBoolean(), ana7 = p.FieldByName("PAR_ANA7").AsBoolean(),
               ana12345 = p.FieldByName("PAR_ANA12345").AsBoolean();
    // Third-party groups are refused in one case only: PAR_ANA6 and PAR_ANA7 set without
    // PAR_ANA12345. With PAR_ANA7 alone, tiers is true.
    const bool tiers = !(ana6 && ana7 && !ana12345);
    for (size_t i = 0; i < 2; ++i) {
      Groupes[i].Coche->setEnabled(tiers);
      Groupes[i].Coche->setChecked(tiers);
      Groupes[i].Panel->setVisible(ana6 || ana7);
    }
    TFourchettes f;
    FourchettesAnaParDefaut(f);
    // The ranges are written after the boxes are set, because CocheClick has just put its own
    // defaults in the first two groups.
    for (size_t i = 0; i < 3; ++i) {
      Groupes[i].Debut->setText(QG(f[i].Deb));
      Groupes[i].Fin->setText(QG(f[i].Fin));
    }
  }
  // Restored after the default tick above, which would otherwise replace the saved choice.
  KELInfosFenetre::RestaurerValeurControle("DB_D_COMPTA", CheckBoxParSection);
  FrameSection->Charger();
  ExerciceChange();
}

// Puts the group back to bounds mode and makes its fields follow the box. Customers and suppliers
// also lose what was typed: unticking empties the bounds, ticking writes the defaults.
void TFormGrandLivreAna::CocheClick(size_t Groupe) {
  TGroupe& g = Groupes[Groupe];
  const bool coche = g.Coche->isChecked();
  g.Borne->setChecked(true);
  // Checking the radio button from code sends no clicked signal, so the display is switched by a
  // direct call.
  ModeClick(Groupe);
  // The group's captions ("Type de sélection", the bounds' names) follow the box with its fields.
  for (QLabel* l : g.Panel->findChildren<QLabel*>()) l->setEnabled(coche);
  for (QWidget* w : std::initializer_list<QWidget*>{g.Borne, g.Liste, g.Debut, g.Fin, g.BoutonDebut, g.BoutonFin})
    w->setEnabled(coche);
  // The general group keeps its bounds when unticked and ticked again; they are only disabled in
  // between.
  if (Groupe == 2) return;
  g.Debut->setText(coche ? DefautsDebut[Groupe] : "");
  g.Fin->setText(coche ? DefautsFin[Groupe] : "");
  // A third-party group ticked again is typed from its start.
  if (coche) g.Debut->setFocus();
}

// Shows either the bounds or the list, leaving the text of both as it is. BoutonFin stays visible
// in both modes since it is the way into the account picker, and the captions must exist in the
// panel under these names.
void TFormGrandLivreAna::ModeClick(size_t Groupe) {
  TGroupe& g = Groupes[Groupe];
  const bool liste = g.Liste->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{g.Debut, g.Fin, g.BoutonDebut, g.Panel->findChild<QLabel*>("LabelDebut"),
                                                    g.Panel->findChild<QLabel*>("LabelFin")})
    w->setVisible(!liste);
  g.Memo->setVisible(liste);
}

// In list mode the picker starts from the accounts already listed, and a false return leaves them
// unchanged. In bounds mode the choice covers the whole category, whatever the other bound holds.
void TFormGrandLivreAna::ChoisirCompte(size_t Groupe, bool Debut) {
  TGroupe& g = Groupes[Groupe];
  if (g.Liste->isChecked()) {
    TSelectionCompte selection;
    selection.TypeCompte = Groupe == 0 ? tscClients : Groupe == 1 ? tscFournisseurs : tscGeneraux;
    if (selection.Executer(g.Memo->toPlainText().toStdString())) g.Memo->setPlainText(QG(selection.ListeMemo));
    return;
  }
  // The category comes from the fixed table above, so no typed text enters this query.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", std::string("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CATEG = '") + CategoriesGLA[Groupe] +
                         "' AND CPT_ANA = 'O' ORDER BY CPT_CODE");
  ChoisirCodeDansEdit(*q, Debut ? *g.Debut : *g.Fin, "Sélection", "N° compte", ecNormal, 0, {{"CPT_LIB", "Libellé"}});
}

void TFormGrandLivreAna::ExerciceChange() { PeriodeExerciceAna(ComboExercice->currentIndex(), *EditDateDebut, *EditDateFin); }

// Copies the controls into s. On an unreadable date it shows the message and returns false with
// the rest of s not filled in, so the caller must then drop it.
bool TFormGrandLivreAna::LireSelection(TSelectionGrandLivreAna& s) {
  if (!TryStrToDate(Trim(EditDateDebut->text().toStdString()), s.Debut) ||
      !TryStrToDate(Trim(EditDateFin->text().toStdString()), s.Fin)) {
    AfficherMessage("Date incorrecte !", mtWarning, mbOKSeul);
    return false;
  }
  for (size_t i = 0; i < 3; ++i) s.Groupes[i] = LireGroupeComptesAna(Groupes[i], this);
  s.N1 = FrameSection->AnaN1(), s.N2 = FrameSection->AnaN2(), s.N3 = FrameSection->AnaN3();
  // The id of the checked button is the value of the lettering type, as set in the constructor.
  s.Lettrage = static_cast<TLettrageGrandLivreAna>(RadioLettrage->checkedId());
  s.ParSection = CheckBoxParSection->isChecked();
  s.SoldeProgressif = CheckBoxSoldeProgressif->isChecked();
  return true;
}

// Works on its own copy of the selection. An empty message accepts it; confirmation only changes
// the look of the message, and the selection is refused in both cases.
bool TFormGrandLivreAna::VerifierSelection() {
  TSelectionGrandLivreAna s;
  if (!LireSelection(s)) return false;
  bool confirmation = false;
  const std::string message = VerifierSelectionGrandLivreAna(s, confirmation);
  if (message.empty()) return true;
  AfficherMessage(message, confirmation ? mtConfirmation : mtWarning, mbOKSeul);
  return false;
}

// Returns the number of rows built, and also 0 when a date cannot be read. An exception from the
// build goes through to the caller: Preparer catches it, PreparerSansAffichage does not.
int TFormGrandLivreAna::AttenteCreerTableTempSurTraitement() {
  TSelectionGrandLivreAna s;
  if (!LireSelection(s)) return 0;
  int lignes = 0;
  TAttente attente("AttenteCreerTableTemp");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Traitement en cours...");
  // lignes is written through a reference during Executer, so it has its value only once that call
  // has returned.
  attente.SurTraitement = [&](TAttente* Sender) { lignes = ConstruireGrandLivreAna(s, Sender); };
  attente.Executer();
  return lignes;
}

// Leads from the controls to a loaded print form, which the caller then previews or prints. Null
// means that the run stopped, so callers have nothing more to do.
TFormEditionGrandLivreAna* TFormGrandLivreAna::Preparer() {
  TSelectionGrandLivreAna s;
  // The tests stop at the first refusal, so one message is shown at a time. The selection is read
  // again because VerifierSelection keeps its copy to itself.
  if (!FrameSection->ControleSaisies() || !VerifierSelection() || !LireSelection(s)) return nullptr;
  // Saved after the checks, so a refused selection does not change the choice restored at the next
  // show.
  KELInfosFenetre::SauverValeurControle("DB_D_COMPTA", CheckBoxParSection);
  try {
    if (AttenteCreerTableTempSurTraitement() == 0) {
      AfficherMessage("Aucune donnée à éditer !", mtWarning, mbOKSeul);
      return nullptr;
    }
  } catch (const std::exception&) {
    return nullptr;  // told by the wait window
  }
  TFormEditionGrandLivreAna& edition = Edition(s.ParSection);
  // The period names the document filed from the print.
  edition.MasqueDocument().AjouterCodeValeur("DATE_DEB", EditDateDebut->text().toStdString());
  edition.MasqueDocument().AjouterCodeValeur("DATE_FIN", EditDateFin->text().toStdString());
  // diNeant loads the report without opening a preview. Both dates are given to the document mask
  // before this launch.
  edition.LancerEdition(s, diNeant);
  return &edition;
}

// Dates, boxes and sections are set after Initialiser, which would overwrite them with the list's
// period and the saved choice. There is no section check and no VerifierSelection here.
bool TFormGrandLivreAna::PreparerSansAffichage(bool ParSection) {
  Initialiser();
  EditDateDebut->setText(QG(DateToStr(DebutExercice())));
  EditDateFin->setText(QG(DateToStr(FinExercice())));
  CheckBoxSoldeProgressif->setChecked(true);
  CheckBoxParSection->setChecked(ParSection);
  FrameSection->EffacerSelection();
  TSelectionGrandLivreAna s;
  if (!LireSelection(s)) return false;
  // The row count is not used; the answer comes from the launch of the print form below.
  AttenteCreerTableTempSurTraitement();
  return Edition(ParSection).LancerEdition(s, diNeant);
}


void TFormGrandLivreAna::BitBtnApercuClick() {
  TSelectionGrandLivreAna s;
  if (!LireSelection(s)) return;
  // Checked before Preparer, so that a period going too far is refused without building the table.
  if (FinAuDelaDeNPlus3(s.Fin)) {
    AfficherMessage("La date de fin ne peut pas excéder N+3 !", mtWarning, mbOKSeul);
    return;
  }
  if (TFormEditionGrandLivreAna* edition = Preparer()) edition->Previsualiser();
}

}  // namespace kel
