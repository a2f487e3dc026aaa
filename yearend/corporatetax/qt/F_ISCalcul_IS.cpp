// The corporate-tax window (see F_ISCalcul_IS.h).
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

#include "accounting/ValeursRevision.h"
#include "assets/yearend/OutilsCloture.h"
#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "reports/LiaisonExcel.h"
#include "ui/TAttente.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"
#include "yearend/corporatetax/qt/ApercuCreditsIS.h"
#include "yearend/corporatetax/qt/ApercuPageCerfaIS.h"
#include "yearend/corporatetax/qt/ApercuReleve2572IS.h"
#include "yearend/corporatetax/qt/E_EditionISCalcul_IS.h"
#include "yearend/corporatetax/qt/F_GestSocMembres.h"
#include "yearend/corporatetax/qt/F_ContribExcep.h"
#include "yearend/corporatetax/qt/F_ISGestionAcompte.h"
#include "yearend/corporatetax/qt/F_ISParamCompte.h"
#include "yearend/corporatetax/qt/F_ISRembCreditImpot.h"
#include "yearend/corporatetax/qt/F_ISTauxReduitCadre_II_et_III.h"
#include "yearend/corporatetax/tax/EcritureIS.h"
#include "yearend/corporatetax/tax/RecupAssociesIS.h"
#include "yearend/corporatetax/tax/Releve2572IS.h"

namespace kel {

namespace {

// Marks an amount that was never filled in, which is not the same as zero: a stored 0 is a real
// answer, a blank one is not. Test with VideCIS before comparing or adding, or go through ZeroCIS.
const Currency BlancCIS = MontantNonRenseigne;
bool VideCIS(Currency M) { return M == BlancCIS; }
// Reads a blank amount as zero, for comparisons with the ceiling or with zero where the blank
// marker itself would count as a figure.
Currency ZeroCIS(Currency M) { return VideCIS(M) ? Currency() : M; }

// Starts on the blank amount rather than on zero, so a figure not yet computed can be told from a
// nil one.
TLabelMonnaie* MontantCIS(QWidget* Parent, const char* Nom) {
  auto* l = new TLabelMonnaie(Parent);
  l->setObjectName(Nom);
  l->GestionVide = true;
  l->SetMontant(BlancCIS);
  return l;
}

// The edit shows whole euros while the row may hold cents, so what is shown can differ from what
// is stored. That is why the handlers of the edits stored on leaving ask MontantChange before they
// write.
TEditMonnaie* EditCIS(QWidget* Parent, const char* Nom) {
  auto* e = new TEditMonnaie(Parent);
  e->setObjectName(Nom);
  e->GestionVide = true;
  e->SetAffCentimes(false);
  e->SetMontant(BlancCIS);
  return e;
}

QLineEdit* TauxCIS(QWidget* Parent, const char* Nom) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  e->setMaxLength(12);
  e->setFixedWidth(70);
  return e;
}

QPushButton* BoutonCIS(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  return b;
}

// Turns the text of a rate into a number. A text ending in " 1/3" is not parsed but taken as 100 /
// 3, so "33 1/3" gives 33.333... and not a rounded 33.33. Other text is tried as it stands, then
// with its commas turned into points, so "15,5" is also tried as "15.5".
double LireTauxCIS(const QLineEdit& E) {
  std::string t = Trim(E.text().toStdString());
  if (t.size() >= 4 && t.substr(t.size() - 4) == " 1/3") return 100.0 / 3;
  double v = 0;
  if (TryStrToFloat(t, v)) return v;
  for (char& c : t)
    if (c == ',') c = '.';
  // Text that neither reading accepts gives 0, with no error raised.
  return TryStrToFloat(t, v) ? v : 0;
}

// Column N of a grouping of a computed table of DB_TEMP; EGestion "Regroupement \"%s\" non trouvé !" without it.
Currency RegroupementCIS(const std::string& Table, const std::string& Code) {
  // A missing table raises the same EGestion as a missing row, so callers handle both cases with
  // one catch.
  if (!KELBdd::ExisteTable("DB_TEMP", Table)) throw EGestion(Format("Regroupement \"%s\" non trouvé !", Code));
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_TEMP", "SELECT N FROM " + Table + " WHERE REG_CODE = :CODE", false);
  // The code travels as a parameter; the table name had to be joined into the text, since an SQL
  // parameter carries a value and not an identifier.
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  if (q->Eof()) throw EGestion(Format("Regroupement \"%s\" non trouvé !", Code));
  // A row that exists with a null N counts as zero, never as the blank amount, so callers may
  // compare the result with zero directly.
  return q->FieldByName("N").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("N").AsFloat());
}

// Computes Codes into table Table of DB_TEMP over the exercise up to the revision date (the form year the program
// was built for when the one chosen is no number).
void CalculerRegroupementsCIS(const std::string& Table, std::initializer_list<const char*> Codes) {
  // The table of an earlier run is dropped first, so that RegroupementCIS cannot read figures left
  // from another calculation under the same name.
  KELBdd::DetruireTableTemp(DataModuleBDDCommun().DatabaseTEMP(), Table);
  TGenerationES g;
  g.FNomTable = Table;
  for (const char* c : Codes) g.FListeRegroup.push_back(c);
  TPeriodes p{};
  // Only the first period is filled; the others stay value-initialised. Without a revision date
  // (0) the period runs to the end of the exercise.
  p[0] = {DebutExercice(), DateRevision() == 0 ? FinExercice() : DateRevision()};
  g.SetPeriodes(p);
  g.FMillesime = NumeroMillesimeCerfaIS();
  g.Executer();
}

// Holds the one opener shared by the functions below and by PaiementEDI. Being a local static, it
// is built at the first call, so registering an opener does not depend on the order in which
// globals are initialised.
TOuvrirPaiementEDIIS& OuvrirPaiementEDI() {
  static TOuvrirPaiementEDIIS ouvrir;
  return ouvrir;
}

}  // namespace

// Registering again replaces the previous opener; there is one for the whole program, not one per
// window.
void DefinirOuvrirPaiementEDIIS(TOuvrirPaiementEDIIS Ouvrir) { OuvrirPaiementEDI() = std::move(Ouvrir); }
// Does nothing while no opener is registered.
void OuvrirPaiementEDIIS(QWidget* Parent, const TPaiementEDIIS& Paiement) {
  if (OuvrirPaiementEDI()) OuvrirPaiementEDI()(Parent, Paiement);
}

// Builds the widgets and connects them, but reads no figure of the dossier: that waits for
// Initialiser at the first show. The widgets get a Qt parent, which deletes them with the window.
TFormISCalcul_IS::TFormISCalcul_IS(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormISCalcul_IS");
  setWindowTitle(QString::fromUtf8("Calcul de l'impôt sur les sociétés"));
  auto* principal = new QVBoxLayout(this);
  auto* grille = new QGridLayout();
  principal->addLayout(grille);
  int ligne = 0;
  const auto texte = [this](const char* T) { return new QLabel(QString::fromUtf8(T), this); };
  // One line of the computation: its label, rate and its "%", base and amount (a cell may be left empty).
  const auto rangee = [&](QWidget* Libelle, QWidget* Taux, QWidget* Pourcent, QWidget* Base, QWidget* Montant) {
    // The row counter belongs to the constructor and is shared with the lines placed by hand
    // further down, so the order of the calls is the order on the screen.
    const int r = ligne++;
    int colonne = 0;
    for (QWidget* w : {Libelle, Taux, Pourcent, Base, Montant}) {
      if (w) grille->addWidget(w, r, colonne);
      // An empty cell still uses up its column, which keeps rates, bases and amounts aligned from
      // one line to the next.
      ++colonne;
    }
  };
  LabelResultatFiscal = MontantCIS(this, "LabelResultatFiscal");
  const auto pourcent = [this](const char* Nom) {
    auto* l = new QLabel("%", this);
    l->setObjectName(Nom);
    return l;
  };
  rangee(texte("Résultat fiscal"), nullptr, nullptr, nullptr, LabelResultatFiscal);
  rangee(nullptr, texte("Taux"), nullptr, texte("Base"), texte("Montant"));
  DBEditCALC_TAUX1 = TauxCIS(this, "DBEditCALC_TAUX1");
  EditMonnaieBase1 = EditCIS(this, "EditMonnaieBase1");
  EditMonnaieBase1->setMaxLength(15);
  LabelMontant1 = MontantCIS(this, "LabelMontant1");
  rangee(texte("Autre impôt à taux particulier"), DBEditCALC_TAUX1, pourcent("LabelPourcent1"), EditMonnaieBase1, LabelMontant1);
  BitBtnTaux2 = BoutonCIS(this, "BitBtnTaux2", "Taux réduit");
  // The group forms, shown in group mode (2058RG) or for a member on its 2058-A bis (2058ABis).
  XPBitBtnGestion2058RG = BoutonCIS(this, "XPBitBtnGestion2058RG", "2058RG");
  XPBitBtnGestion2058ABis = BoutonCIS(this, "XPBitBtnGestion2058ABis", "2058ABis");
  XPBitBtnGestion2058RG->setVisible(false);
  XPBitBtnGestion2058ABis->setVisible(false);
  // These two buttons sit on the line of the fiscal result, whose columns 1 and 2 were left empty;
  // a widget added there by rangee would overlap them.
  grille->addWidget(XPBitBtnGestion2058RG, 0, 1);
  grille->addWidget(XPBitBtnGestion2058ABis, 0, 2);
  connect(XPBitBtnGestion2058RG, &QPushButton::clicked, this, [this] { Gestion2058Groupe(true); });
  connect(XPBitBtnGestion2058ABis, &QPushButton::clicked, this, [this] { Gestion2058Groupe(false); });
  DBEditCALC_TAUX2 = TauxCIS(this, "DBEditCALC_TAUX2");
  LabelBase2 = MontantCIS(this, "LabelBase2");
  LabelMontant2 = MontantCIS(this, "LabelMontant2");
  rangee(BitBtnTaux2, DBEditCALC_TAUX2, pourcent("LabelPourcent2"), LabelBase2, LabelMontant2);
  LabelTaux3 = texte("Taux normal 33 1/3");
  DBEditCALC_TAUX3 = TauxCIS(this, "DBEditCALC_TAUX3");
  LabelBase3 = MontantCIS(this, "LabelBase3");
  LabelMontant3 = MontantCIS(this, "LabelMontant3");
  LabelPourcent3 = pourcent("LabelPourcent3");
  rangee(LabelTaux3, DBEditCALC_TAUX3, LabelPourcent3, LabelBase3, LabelMontant3);
  LabelTaux4 = texte("Taux normal 28");
  DBEditCALC_TAUX4 = TauxCIS(this, "DBEditCALC_TAUX4");
  LabelBase4 = MontantCIS(this, "LabelBase4");
  LabelMontant4 = MontantCIS(this, "LabelMontant4");
  LabelPourcent4 = pourcent("LabelPourcent4");
  rangee(LabelTaux4, DBEditCALC_TAUX4, LabelPourcent4, LabelBase4, LabelMontant4);
  DBEditCALC_TAUX_SPE = TauxCIS(this, "DBEditCALC_TAUX_SPE");
  EditMonnaieBaseSPE = EditCIS(this, "EditMonnaieBaseSPE");
  EditMonnaieBaseSPE->setMaxLength(15);
  LabelMontantSPE = MontantCIS(this, "LabelMontantSPE");
  rangee(texte("Plus-values à long terme"), DBEditCALC_TAUX_SPE, pourcent("LabelPourcentSPE"), EditMonnaieBaseSPE, LabelMontantSPE);
  LabelTotalISBrut = MontantCIS(this, "LabelTotalISBrut");
  rangee(texte("Total IS Brut"), nullptr, nullptr, nullptr, LabelTotalISBrut);
  CheckBoxCALC_TX31_2020_CA250M = new QCheckBox(QString::fromUtf8("CA >= 250 M€"), this);
  CheckBoxCALC_TX31_2020_CA250M->setObjectName("CheckBoxCALC_TX31_2020_CA250M");
  CheckBoxCALC_TX31_2020_CA250M->setToolTip(QString::fromUtf8(
      "Taux à 31%, sur la fraction du bénéfice excédant 500 000 €, pour les dossiers ayant un chiffre d'affaires égal ou "
      "supérieur à 250 millions d'euros, au titre de l'exercice ouvert en 2020."));
  CheckBoxCALC_TX27_2021_CA250M = new QCheckBox(QString::fromUtf8("CA >= 250 M€"), this);
  CheckBoxCALC_TX27_2021_CA250M->setObjectName("CheckBoxCALC_TX27_2021_CA250M");
  CheckBoxCALC_TX27_2021_CA250M->setToolTip(QString::fromUtf8(
      "Taux à 27,5%, pour les dossiers ayant un chiffre d'affaires égal ou supérieur à 250 millions d'euros, au titre de "
      "l'exercice ouvert en 2021."));
  // The two boxes share one grid row, so the counter moves on only with the second.
  // AfficherLignesBareme shows at most one of them, according to the scale.
  grille->addWidget(CheckBoxCALC_TX31_2020_CA250M, ligne, 0);
  grille->addWidget(CheckBoxCALC_TX27_2021_CA250M, ligne++, 1);
  LabelAttention = texte("ATTENTION");
  LabelAttention->setObjectName("LabelAttention");
  LabelTotalNegatif = texte("Le total IS brut est négatif");
  LabelTotalNegatif->setObjectName("LabelTotalNegatif");
  grille->addWidget(LabelAttention, ligne, 0);
  grille->addWidget(LabelTotalNegatif, ligne++, 1, 1, 4);

  auto* contribution = new QGroupBox(QString::fromUtf8("Contribution sociale "), this);
  auto* gc = new QGridLayout(contribution);
  LabelChiffreAffaires = MontantCIS(contribution, "LabelChiffreAffaires");
  LabelAssiette = MontantCIS(contribution, "LabelAssiette");
  EditMonnaieAbattement = EditCIS(contribution, "EditMonnaieAbattement");
  EditMonnaieAbattement->setMaxLength(12);
  LabelAssietteApres = MontantCIS(contribution, "LabelAssietteApres");
  DBEditCALC_TAUX = TauxCIS(contribution, "DBEditCALC_TAUX");
  LabelContribution = MontantCIS(contribution, "LabelContribution");
  DBCheckBoxCALC_EXO_CS = new QCheckBox(QString::fromUtf8("Exonération de la contribution sociale"), contribution);
  DBCheckBoxCALC_EXO_CS->setObjectName("DBCheckBoxCALC_EXO_CS");
  DBCheckBoxCALC_EXO_CS->setToolTip(QString::fromUtf8(
      "Exonération des sociétés dont le chiffre d'affaires est inférieur à 7 630 000 € et dont le capital, entièrement "
      "libéré, est détenu de manière continue pour 75 % au moins par des personnes physiques."));
  LabelAlerteExo = new QLabel(QString::fromUtf8("ATTENTION Le chiffre d'affaires est supérieur ou égal à 7 630 000€ et "
                                                "vous avez coché \"exonération de la contribution sociale\""),
                              contribution);
  LabelAlerteExo->setObjectName("LabelAlerteExo");
  LabelAlerteExo->setWordWrap(true);
  int l = 0;
  gc->addWidget(new QLabel(QString::fromUtf8("Chiffre d'affaires"), contribution), l, 0);
  gc->addWidget(LabelChiffreAffaires, l++, 1);
  gc->addWidget(new QLabel(QString::fromUtf8("Assiette"), contribution), l, 0);
  gc->addWidget(LabelAssiette, l++, 1);
  gc->addWidget(new QLabel(QString::fromUtf8("Abattement"), contribution), l, 0);
  gc->addWidget(EditMonnaieAbattement, l++, 1);
  gc->addWidget(new QLabel(QString::fromUtf8("Assiette après abattement"), contribution), l, 0);
  gc->addWidget(LabelAssietteApres, l++, 1);
  auto* tauxContribution = new QHBoxLayout();
  tauxContribution->addWidget(DBEditCALC_TAUX);
  tauxContribution->addWidget(new QLabel("%", contribution));
  gc->addLayout(tauxContribution, l, 0);
  gc->addWidget(LabelContribution, l++, 1);
  gc->addWidget(DBCheckBoxCALC_EXO_CS, l++, 0, 1, 2);
  gc->addWidget(LabelAlerteExo, l++, 0, 1, 2);
  principal->addWidget(contribution);

  BitBtnContribExcep = BoutonCIS(this, "BitBtnContribExcep", "Contrib. Excep.");
  principal->addWidget(BitBtnContribExcep);
  GroupBoxComparaison = new QGroupBox(QString::fromUtf8("Impôt sur les sociétés au"), this);
  GroupBoxComparaison->setObjectName("GroupBoxComparaison");
  auto* comp = new QHBoxLayout(GroupBoxComparaison);
  LabelRFComparaison = MontantCIS(GroupBoxComparaison, "LabelRFComparaison");
  LabelISBrutComparaison = MontantCIS(GroupBoxComparaison, "LabelISBrutComparaison");
  comp->addWidget(new QLabel(QString::fromUtf8("Résultat fiscal"), GroupBoxComparaison));
  comp->addWidget(LabelRFComparaison);
  comp->addWidget(new QLabel(QString::fromUtf8("IS Brut"), GroupBoxComparaison));
  comp->addWidget(LabelISBrutComparaison);
  principal->addWidget(GroupBoxComparaison);

  auto* bas = new QHBoxLayout();
  principal->addLayout(bas);
  BitBtnFermer = BoutonCIS(this, "BitBtnFermer", "&Fermer");
  BitBtnSupprEcr = BoutonCIS(this, "BitBtnSupprEcr", "&Suppr. Ecr...");
  BitBtnVisuEcr = BoutonCIS(this, "BitBtnVisuEcr", "&Visu. Ecr.");
  BitBtnVisuEcr->setToolTip(QString::fromUtf8("Visualiser l'écriture de régularisation de ce compte"));
  BitBtnEDI = BoutonCIS(this, "XPBitBtnGenerationEDI", "EDI-Paiement...");
  // The accounts of the entries.
  BitBtnParamCompte = BoutonCIS(this, "BitBtnParamCompte", "&Paramètres...");
  BitBtnEdition = new QToolButton(this);
  BitBtnEdition->setObjectName("BitBtnEdition");
  BitBtnEdition->setText("&Edition");
  BitBtnEdition->setPopupMode(QToolButton::InstantPopup);
  auto* editions = new QMenu(BitBtnEdition);
  MenuItemCalculIS1 = editions->addAction(QString::fromUtf8("Calcul IS"));
  editions->addSeparator();
  MenuItemRecapitulatifIS2572R = editions->addAction(QString::fromUtf8("Récapitulatif 2572 - Basé sur le dernier relevé de solde calculé"));
  MenuItemReleveSoldeIS = editions->addAction(QString::fromUtf8("Relevé solde IS 2572"));
  editions->addSeparator();
  MenuItemDemandeRemboursementCI2573 = editions->addAction(QString::fromUtf8("Demande de remboursement crédit d'impôt 2573"));
  editions->addSeparator();
  MenuItemAcompteIS = editions->addAction(QString::fromUtf8("Acompte IS 2571..."));
  BitBtnEdition->setMenu(editions);
  BitBtnEcriture = new QToolButton(this);
  BitBtnEcriture->setObjectName("BitBtnEcriture");
  BitBtnEcriture->setText("Ecriture");
  BitBtnEcriture->setPopupMode(QToolButton::InstantPopup);
  auto* ecritures = new QMenu(BitBtnEcriture);
  MenuItemCreerEcritures = ecritures->addAction(QString::fromUtf8("Créer les écritures..."));
  MenuItemRapprochement = ecritures->addAction(QString::fromUtf8("Rapprochement..."));
  BitBtnEcriture->setMenu(ecritures);
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnFermer, BitBtnSupprEcr, BitBtnVisuEcr, BitBtnEdition, BitBtnEcriture, BitBtnEDI, BitBtnParamCompte})
    bas->addWidget(w);
  // Worked out each time the menu opens, so the item follows the revision date in force at that
  // moment.
  connect(editions, &QMenu::aboutToShow, this, [this] { MenuItemReleveSoldeIS->setEnabled(ReleveSoldeISPossible()); });
  connect(MenuItemReleveSoldeIS, &QAction::triggered, this, [this] { ReleveSoldeIS2572(); });
  connect(MenuItemCalculIS1, &QAction::triggered, this, [this] { EditionCalculIS(); });
  connect(MenuItemDemandeRemboursementCI2573, &QAction::triggered, this, [this] {
    ExecuterActionFenetre([this] {
      TFormISRembCreditImpot demandes(this);
      ExecuterModal(demandes);
    });
  });
  connect(MenuItemRecapitulatifIS2572R, &QAction::triggered, this, [this] { RecapitulatifIS2572R(); });
  connect(BitBtnContribExcep, &QPushButton::clicked, this, [this] {
    TFormContribExcep contributions(this);
    contributions.FGestionGroupe = GestionGroupe;
    ExecuterModal(contributions);
  });
  // The result and the long-term base are stored first, because the instalment window works from
  // the stored row and not from this window's edits.
  connect(MenuItemAcompteIS, &QAction::triggered, this, [this] {
    Enregistrer();
    TFormISGestionAcompte acomptes(this);
    ExecuterModal(acomptes);
  });

  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BitBtnTaux2, &QPushButton::clicked, this, [this] { OuvrirTauxReduit(); });
  // Stores before making the entry; the reconciliation below goes straight to TraiterEcriture
  // without storing.
  connect(MenuItemCreerEcritures, &QAction::triggered, this, [this] {
    Enregistrer();
    TraiterEcriture(true);
  });
  connect(MenuItemRapprochement, &QAction::triggered, this, [this] { TraiterEcriture(false); });
  connect(BitBtnSupprEcr, &QPushButton::clicked, this, [this] { SupprimerEcriture(); });
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, [] { VisualiserEcritureORI(ChercherEcritureParReference(ReferenceEcritureIS, false)); });
  connect(BitBtnEDI, &QPushButton::clicked, this, [this] { PaiementEDI(); });
  connect(BitBtnParamCompte, &QPushButton::clicked, this, [this] {
    TFormISParamCompte comptes(this);
    ExecuterModal(comptes);
  });
  // Qt sends clicked for a user's action and not for setChecked, so filling the box from the row
  // does not write it back.
  connect(DBCheckBoxCALC_EXO_CS, &QCheckBox::clicked, this, [this](bool Coche) {
    EcrireColonnesIS(std::string("CALC_EXO_CS = ") + (Coche ? "1" : "0"));
    AlerteExoneration();
  });
  // The column must be written before Recalculer, which takes its data from the row.
  // AfficherLignesBareme gets false so that it keeps the box as just clicked instead of reading it
  // again, and the bases are split anew because the option changes which rows apply.
  const auto option = [this](QCheckBox* Case, const char* Colonne) {
    connect(Case, &QCheckBox::clicked, this, [this, Case, Colonne](bool Coche) {
      EcrireColonnesIS(std::string(Colonne) + " = " + (Coche ? "'1'" : "'0'"));
      (void)Case;
      AfficherLignesBareme(false);
      Recalculer(true);
    });
  };
  option(CheckBoxCALC_TX31_2020_CA250M, "CALC_TX31_2020_CA250M");
  option(CheckBoxCALC_TX27_2021_CA250M, "CALC_2021_CA250M");
  // Each rate edit with the column it is stored in. A new rate needs its entry here to be filtered
  // and stored, and a line in Recalculer to be shown.
  const std::pair<QLineEdit*, const char*> taux[] = {{DBEditCALC_TAUX1, "CALC_TAUX1"}, {DBEditCALC_TAUX2, "CALC_TAUX2"},
                                                     {DBEditCALC_TAUX3, "CALC_TAUX3"}, {DBEditCALC_TAUX4, "CALC_TAUX4"},
                                                     {DBEditCALC_TAUX_SPE, "CALC_TAUX_SPE"}, {DBEditCALC_TAUX, "CALC_TAUX"}};
  for (const auto& [e, colonne] : taux) {
    e->installEventFilter(this);
    // Rates 2 to 4 move the split of the result between rows 3 and 4.
    const bool bases = e == DBEditCALC_TAUX2 || e == DBEditCALC_TAUX3 || e == DBEditCALC_TAUX4;
    // Stores first, then recalculates: Recalculer rereads the rates from the row and rewrites the
    // edits, so a rate not yet stored would be lost from the screen.
    connect(e, &QLineEdit::editingFinished, this, [this, e, colonne, bases] {
      EnregistrerTaux(e, colonne);
      Recalculer(bases);
    });
  }
  EditMonnaieAbattement->installEventFilter(this);
  // An amount left by Enter is read as typed (the edit takes it in only when it loses the focus).
  connect(EditMonnaieAbattement, &QLineEdit::editingFinished, this, [this] {
    EditMonnaieAbattement->Valider();
    // An amount left as shown is not stored again: the edit shows whole euros of what the row may hold.
    if (EditMonnaieAbattement->MontantChange()) {
      EcrireColonnesIS("CALC_ABAT = " + LitteralMontantIS(EditMonnaieAbattement->Montant()));
      // Tells the edit that its amount is now the stored one, so that leaving it again without
      // typing writes nothing.
      EditMonnaieAbattement->MontantEnregistre();
    }
    // The allowance acts on the contribution alone, so the stored bases 3 and 4 are kept.
    Recalculer();
  });
  connect(EditMonnaieBase1, &QLineEdit::editingFinished, this, [this] {
    EditMonnaieBase1->Valider();
    if (EditMonnaieBase1->MontantChange()) {
      EcrireColonnesIS("CALC_BASE1 = " + LitteralMontantIS(EditMonnaieBase1->Montant()));
      EditMonnaieBase1->MontantEnregistre();
    }
    Recalculer();
  });
  // This base is not stored here. Donnees reads it from the edit itself, and
  // EnregistrerBasePlusValues puts it in the row when the window closes or before an action that
  // needs it there.
  connect(EditMonnaieBaseSPE, &QLineEdit::editingFinished, this, [this] {
    EditMonnaieBaseSPE->Valider();
    Recalculer();
  });
  // Closing stores only after an opening that went through to its end. A window never shown, or
  // one stopped by an error, holds no figures worth keeping.
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) {
    if (FInitialise && !FOuvertureInterrompue) EnregistrerFermeture();
  };
}

// The child widgets are deleted by the base class, after the members of this class are gone. A
// signal sent by a direct child during that time, such as an edit losing the focus, would run a
// handler on destroyed members, so those connections are cut first.
TFormISCalcul_IS::~TFormISCalcul_IS() {
  for (QObject* o : children()) disconnect(o, nullptr, this, nullptr);
}

// Switches between the normal window and the step of an automatic generation. Set it before the
// first show: Initialiser reads FGenAuto to decide whether rate differences go into FORIGenRetour
// or into a question to the user.
void TFormISCalcul_IS::DefinirModeGeneration(bool Actif) {
  FGenAuto = Actif;
  BitBtnFermer->setText(Actif ? "Continuer" : "&Fermer");
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnEcriture, BitBtnEdition, BitBtnVisuEcr, BitBtnSupprEcr}) w->setVisible(!Actif);
  if (!Actif) ActualiserBoutons();
}

// Qt sends a show event each time the window reappears, but the opening must run once. The flag is
// set before Initialiser because that method opens dialogs, and a show event arriving while they
// run would otherwise start it again.
void TFormISCalcul_IS::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  if (FInitialise) return;
  FInitialise = true;
  try {
    Initialiser();
  } catch (const std::exception& E) {
    // An opening that stops (a grouping missing from a computed table) stores nothing on its way out: its result,
    // its base and its revision date would make the next opening skip the reduced-rate screen.
    FOuvertureInterrompue = true;
    KelMessageDlg::Afficher(E.what(), mtWarning, mbOKSeul);
    if (FGenAuto) {
      // Initialiser may already have created the return with its message on the rates; it is then
      // kept, and the error is added after it.
      if (!FORIGenRetour) FORIGenRetour = std::make_unique<TORIGenRetour>(true);
      FORIGenRetour->ListMsgGen->push_back(E.what());
    }
    FermerAvecResultat(mrCancel);
  }
}

// Returning true swallows the key, and handing over to the base class lets it reach the edit. Only
// widgets on which the constructor installed the filter pass here: the six rates and the
// allowance, not the two base edits.
bool TFormISCalcul_IS::eventFilter(QObject* Objet, QEvent* Event) {
  // The rates and the allowance take digits, one comma (a point typed becomes a comma) and backspace only.
  if (Event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(Objet) != nullptr) {
    auto* k = static_cast<QKeyEvent*>(Event);
    const QString t = k->text();
    if (t.isEmpty() || !t[0].isPrint()) return TKELForm::eventFilter(Objet, Event);  // backspace, return, moves
    // The comma typed is put in as the point is: an amount edit without cents would drop it and make 1500,50
    // read 150050.
    if (t == "." || t == ",") {
      // The character is put in by hand and the key swallowed, so the edit's own key handling
      // never sees it.
      static_cast<QLineEdit*>(Objet)->insert(",");
      return true;
    }
    if (t == "," || (t.size() == 1 && t[0].isDigit())) return TKELForm::eventFilter(Objet, Event);
    // Any other printable character is dropped, including the minus sign, the space and the slash.
    return true;
  }
  return TKELForm::eventFilter(Objet, Event);
}

// Fits rows 3 and 4 to the scale in BaremeISEnCours, which must be set before the call. Despite
// its name, Stocker writes nothing: it has the two option boxes read from the row, as needed at
// opening; with false they stay as the user left them.
void TFormISCalcul_IS::AfficherLignesBareme(bool Stocker) {
  using B = TBaremeCalculIS;
  const B b = BaremeISEnCours;
  // The test relies on the order of the enumeration, tbc2018 and what precedes it sharing one
  // label. From 2022 on the text falls to "Taux normal 31", which is not seen because row 3 is
  // then hidden.
  LabelTaux3->setText(QString::fromUtf8(b <= B::tbc2018 ? "Taux normal 33 1/3" : b == B::tbc2021 ? "Taux normal 27,5" : "Taux normal 31"));
  LabelTaux4->setText(QString::fromUtf8(b == B::tbc2021 ? "Taux normal 26,5" : b == B::tbcAPartir2022 ? "Taux normal 25" : "Taux normal 28"));
  // The 2016 scale shows row 3 alone, the scale from 2022 row 4 alone, and those between show
  // both.
  const bool ligne3 = b != B::tbcAPartir2022, ligne4 = b != B::tbc2016;
  for (QWidget* w : std::initializer_list<QWidget*>{LabelTaux3, DBEditCALC_TAUX3, LabelPourcent3, LabelBase3, LabelMontant3}) w->setVisible(ligne3);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelTaux4, DBEditCALC_TAUX4, LabelPourcent4, LabelBase4, LabelMontant4}) w->setVisible(ligne4);
  CheckBoxCALC_TX31_2020_CA250M->setVisible(b == B::tbc2020);
  CheckBoxCALC_TX27_2021_CA250M->setVisible(b == B::tbc2021);
  if (Stocker) {
    // The blockers last to the end of this block, so setting the boxes from the row triggers no
    // handler.
    const QSignalBlocker b1(CheckBoxCALC_TX31_2020_CA250M), b2(CheckBoxCALC_TX27_2021_CA250M);
    CheckBoxCALC_TX31_2020_CA250M->setChecked(LireOptionIS("CALC_TX31_2020_CA250M"));
    CheckBoxCALC_TX27_2021_CA250M->setChecked(LireOptionIS("CALC_2021_CA250M"));
  }
  bool actif3 = true, actif4 = true;
  // In 2020 the box adds row 3 to row 4, as the higher rate bears only on a fraction of the
  // profit. In 2021 the rows exclude each other: box ticked, row 3 is active and row 4 greyed; box
  // clear, the reverse.
  if (b == B::tbc2020) actif3 = CheckBoxCALC_TX31_2020_CA250M->isChecked();
  if (b == B::tbc2021) {
    actif3 = CheckBoxCALC_TX27_2021_CA250M->isChecked();
    actif4 = !actif3;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{DBEditCALC_TAUX3, LabelBase3, LabelMontant3}) w->setEnabled(actif3);
  for (QWidget* w : std::initializer_list<QWidget*>{DBEditCALC_TAUX4, LabelBase4, LabelMontant4}) w->setEnabled(actif4);
}

// The order matters throughout. The row must exist before anything is read or written, the group's
// result must replace FMontantXN before the bases are set, and the rates and bases must be stored
// before Recalculer reads them. An exception that leaves here is handled by showEvent, which
// closes the window.
void TFormISCalcul_IS::Initialiser() {
  CreerLigneCalculImpot();
  CodeEtatRecupIS() = TEtatAssocie::eaNull;
  XPBitBtnGestion2058ABis->setVisible(false);
  XPBitBtnGestion2058RG->setVisible(false);
  BaremeISEnCours = BaremeCalculISDossier();
  AfficherLignesBareme(true);
  LabelResultatFiscal->SetMontant(FMontantXN);
  setWindowTitle(QString::fromStdString("Calcul de l'impôt sur les sociétés " + MillesimeCerfaIS() + " au " + DateToStr(DateRevision())));
  MenuItemReleveSoldeIS->setVisible(true);
  MenuItemAcompteIS->setVisible(true);
  // A blank base becomes 0 before it is read as the candidate. The default to the ceiling further
  // down thus serves the group's base, which is not filled in this way.
  if (VideCIS(LireMontantIS("CALC_BASE2"))) EcrireColonnesIS("CALC_BASE2 = 0");
  Currency candidat = LireMontantIS("CALC_BASE2");

  // Last year's figures at the same month.
  const TDateTime rev = DateRevision(), fin = FinExercice();
  // With a revision date past the end of the exercise, the figures are looked up at offset 0
  // instead of 1. The times of day are dropped, so a revision on the last day itself does not
  // count as later.
  const bool apres = std::floor(rev) > std::floor(fin);
  // The month that ends the exercise goes under 0, the others under their own number, as
  // EnregistrerFermeture stores them. For an exercise ending in December, a revision in June reads
  // month 6 and one in December reads month 0.
  const int32_t moisRev = KELDateHeure::Mois(rev) == KELDateHeure::Mois(fin) ? 0 : KELDateHeure::Mois(rev);
  const Currency rf = LireValeurExtraComptable("ORIISRF", apres ? 0 : 1, moisRev);
  const Currency brut = LireValeurExtraComptable("ORIISBRUT", apres ? 0 : 1, moisRev);
  // The comparison needs both figures: one blank or nil hides the whole box.
  if (VideCIS(rf) || VideCIS(brut) || rf == Currency() || brut == Currency()) {
    GroupBoxComparaison->setVisible(false);
  } else {
    int a = 0, m = 0, j = 0;
    DecodeDate(rev, a, m, j);
    // The day is the last of the month in the earlier year, not the revision's own day, which may
    // not exist there. A revision on 29/02/2024 gives the title 28/02/2023.
    const TDateTime dernier = EncodeDate(a - 1, m, KELDateHeure::NbJoursMois(m, a - 1));
    int a2 = 0, m2 = 0, j2 = 0;
    DecodeDate(dernier, a2, m2, j2);
    GroupBoxComparaison->setTitle(QString::fromStdString(Format("Impôt sur les sociétés au %2.2d/%2.2d/%d", j2, m2, a2)));
    GroupBoxComparaison->setVisible(true);
    LabelRFComparaison->SetMontant(rf);
    LabelISBrutComparaison->SetMontant(brut);
  }

  // A group parent computes on the group's result, or on its own without balance statement nor instalments.
  GestionGroupe = false;
  if (EstMereIntegree()) {
    // Asked at each opening of a parent company. A yes under client access is answered by a
    // warning and leaves the computation on the company's own result.
    const int r = KelMessageDlg::Afficher("ATTENTION, vous êtes en société mère.\r\nVoulez-vous utiliser le résultat fiscal du groupe ?",
                                          mtWarning, mbYesNo);
    if (r == mrYes && DataModuleBDDCommun().ModeAccesClient())
      KelMessageDlg::Afficher("Impossible de récupérer le résultat fiscal du groupe sur " + NomApplication() + ".", mtWarning, mbOKSeul);
    else if (r == mrYes)
      GestionGroupe = true;
    if (GestionGroupe) {
      try {
        TFormGestSocMembres membres(this);
        membres.AfficherFeuille(CodeDossierEnCours(), FinExercice(), MillesimeEtats("2058RG-1"), false);
      } catch (const std::exception&) {
        // The member companies' list is a help: the computation goes on without it.
      }
      XPBitBtnGestion2058RG->setVisible(true);
      // In group mode the candidate comes from the group's own column, so the base of the company
      // alone is not carried over.
      candidat = LireMontantIS("CALC_BASE2_GROUPE");
      ChargerResultatGroupe();
    } else {
      MenuItemReleveSoldeIS->setVisible(false);
      MenuItemAcompteIS->setVisible(false);
    }
  }

  // A member computing on its 2058-A bis.
  if (EstFilialeGroupe() && LireOptionIS("CALC_RF2058ABIS")) {
    // Comes after the group choice and replaces FMontantXN before anything is computed from it.
    XPBitBtnGestion2058ABis->setVisible(true);
    ChargerResultat2058ABis();
  }

  // The rates against the firm's.
  std::string ecarts;
  // Done before the first Recalculer, so rates updated here are those used and shown. In automatic
  // generation nothing is asked and the rates stay as they are; the return only carries the
  // message.
  if (ControlerTauxIS(ecarts)) {
    if (FGenAuto) {
      FORIGenRetour = std::make_unique<TORIGenRetour>(true);
      FORIGenRetour->ListMsgGen->push_back("Les taux indiqués sur ce dossier sont différents du paramétrage commun.");
      FORIGenRetour->ListMsgGen->push_back("Rendez-vous sur l'DAZ de la gestion IS pour les paramétrer.");
    } else if (KelMessageDlg::Afficher(ecarts + "\nVoulez-vous les mettre à jour ?", mtConfirmation,
                                       Boutons({mbOK, mbNo})) == mrOk) {
      MettreAJourTauxIS();
    }
  }

  MontantPlafReduit = PlafondTauxReduitDossier();
  // Applies to a group base never stored: the candidate is then the full ceiling.
  if (VideCIS(candidat)) candidat = MontantPlafReduit;

  // Long-term gains: a group parent's as it last closed (on the group's result the group's own base stands until one
  // was stored); any other dossier's from its add-back screen, or what was typed under another regime.
  if (EstMereIntegree()) {
    const Currency mere = LireMontantIS("CALC_MT_PLUS_VALUES_MERE");
    // ChargerResultatGroupe has already put the group's gains in the edit; they are overwritten
    // only when a base was stored at an earlier closing.
    if (!GestionGroupe || !VideCIS(mere)) EditMonnaieBaseSPE->SetMontant(mere);
  } else {
    Currency spe = LireMontantIS("CALC_BASE_SPE");
    // A base of zero and a blank one are treated alike here: both fall back to what was typed,
    // except under regime "RN".
    if (ZeroCIS(spe) == Currency() && RegimeFiscalDossier() != "RN") spe = LireMontantIS("CALC_BASE_LONG_TERM_SAISIE");
    EditMonnaieBaseSPE->SetMontant(spe);
  }

  // Row 1 from the 10 % base of the reduced-rate screen.
  try {
    const Currency dix = LireValeurExtraComptable(CodeStatRegroupement("65C12"), 0, -1);
    if (!VideCIS(dix)) EcrireColonnesIS("CALC_BASE1 = " + LitteralMontantIS(dix) + ", CALC_TAUX1 = 10");
  } catch (const EGestion&) {
    // No grouping 65C12 in the booklet: row 1 keeps what it had.
  }
  // Read after the update above, so the edit shows the 10 % base just stored when there was one.
  EditMonnaieBase1->SetMontant(LireMontantIS("CALC_BASE1"));

  if (LireOptionIS("CALC_TAUX_REDUIT_15")) {
    // The candidate goes to the column of the mode in use, the same one Donnees will read for row
    // 2.
    EcrireColonnesIS((GestionGroupe ? "CALC_BASE2_GROUPE = " : "CALC_BASE2 = ") + LitteralMontantIS(candidat));
    BitBtnTaux2->setEnabled(true);
  } else {
    // Without the 15 % option no base may remain on row 2, or it would still be taxed in the
    // total. The row is written only when it holds something other than zero.
    if (ZeroCIS(LireMontantIS("CALC_BASE2")) != Currency()) EcrireColonnesIS("CALC_BASE2 = 0");
    if (GestionGroupe && ZeroCIS(LireMontantIS("CALC_BASE2_GROUPE")) != Currency()) EcrireColonnesIS("CALC_BASE2_GROUPE = 0");
    // The screen is built without being shown, just to set its own amounts to zero, so they agree
    // with the cleared base.
    TFormISTauxReduitCadre_II_et_III taux(this);
    taux.GestionGroupe = GestionGroupe;
    taux.ForcerMontantsZero();
    BitBtnTaux2->setEnabled(false);
  }
  EditMonnaieAbattement->SetMontant(LireMontantIS("CALC_ABAT"));
  {
    const QSignalBlocker bloc(DBCheckBoxCALC_EXO_CS);
    DBCheckBoxCALC_EXO_CS->setChecked(LireOptionIS("CALC_EXO_CS"));
  }
  // In group mode the turnover was already set by ChargerResultatGroupe. Otherwise the table must
  // have been computed before the window opens; without it this raises EGestion and the opening
  // stops.
  if (!GestionGroupe) FChiffreAffaires = RegroupementCIS(TableTMP_REGROUP_IS, "CA");
  LabelChiffreAffaires->SetMontant(FChiffreAffaires);
  // Must come before the tests below, which look at the bases in FResultat.
  Recalculer(true);
  ActualiserBoutons();
  AlerteExoneration();

  // The reduced-rate screen at once when the result moved or a base went negative.
  const Currency dernier = LireMontantIS("CALC_DERN_RESULTAT_FISC");
  const bool negatif = FResultat.Base3 < Currency() || FResultat.Base4 < Currency() || ZeroCIS(LireMontantIS("CALC_BASE2")) < Currency();
  // A moved result matters only if it is under the ceiling now or was before. With a ceiling of 40
  // 000, going from 30 000 to 60 000 opens the screen here, while going from 50 000 to 60 000 does
  // not and falls to the next test.
  if ((negatif || dernier != FMontantXN) && BitBtnTaux2->isEnabled() && (MontantPlafReduit > FMontantXN || ZeroCIS(dernier) < MontantPlafReduit)) {
    OuvrirTauxReduit();
  } else if (LireOptionIS("CALC_TAUX_REDUIT_15")) {
    // Even when the first test fails, the screen opens for a profit with nothing on row 2, or when
    // the revision date is not the one stored at the last closing.
    const Currency b2 = LireMontantIS("CALC_BASE2");
    if (((ZeroCIS(b2) == Currency()) && !VideCIS(FMontantXN) && FMontantXN > Currency()) ||
        LireDateIS("CALC_DATE_REV") != std::floor(DateRevision()))
      OuvrirTauxReduit();
  }
  // Compared as text, which ranks four-digit years in the same order as numbers.
  BitBtnContribExcep->setVisible(MillesimeCerfaIS() >= "2025");
}

// Replaces the company's own figures with those of the group: result, long-term gains and
// turnover. It does not recalculate; the caller does so afterwards.
void TFormISCalcul_IS::ChargerResultatGroupe() {
  CalculerRegroupementsCIS("TMP_IS_MERE", {"BIC_2058RG_RESFIS", "BIC_2058RG_HV", "C58RGHU"});
  // All three figures are read before any member changes, so a missing grouping raises EGestion
  // and leaves the window's previous figures whole.
  const Currency resultat = RegroupementCIS("TMP_IS_MERE", "BIC_2058RG_RESFIS");
  const Currency plusValues = RegroupementCIS("TMP_IS_MERE", "C58RGHU");
  const Currency ca = RegroupementCIS("TMP_IS_MERE", "BIC_2058RG_HV");
  // A loss is taken as zero: -12 000 gives 0, and 12 000 stays as it is.
  FMontantXN = resultat > Currency() ? resultat : Currency();
  // Amounts prepared for the previous result no longer fit; once they are dropped,
  // OuvrirTauxReduit starts again from the new one.
  FMontantsTauxReduit.reset();
  LabelResultatFiscal->SetMontant(FMontantXN);
  EditMonnaieBaseSPE->SetMontant(plusValues);
  FChiffreAffaires = ca;
}

// Counterpart of ChargerResultatGroupe for a member company. It replaces the result alone; the
// turnover and the long-term base stay those of the dossier.
void TFormISCalcul_IS::ChargerResultat2058ABis() {
  CalculerRegroupementsCIS("TMP_IS_FILLE", {"C58AB_RF"});
  const Currency resultat = RegroupementCIS("TMP_IS_FILLE", "C58AB_RF");
  FMontantXN = resultat > Currency() ? resultat : Currency();
  FMontantsTauxReduit.reset();
  LabelResultatFiscal->SetMontant(FMontantXN);
}

// Built at the first use and then kept for the life of the window.
TApercuPageCerfaIS& TFormISCalcul_IS::ApercuGroupe() {
  if (!FApercuGroupe) FApercuGroupe = std::make_unique<TApercuPageCerfaIS>(false);
  return *FApercuGroupe;
}

// Shows the group form, then computes its figures again, since the result may have changed. Either
// way out ends in Recalculer(true), directly or through OuvrirTauxReduit.
void TFormISCalcul_IS::Gestion2058Groupe(bool RG) {
  try {
    const Currency ancien = FMontantXN;
    ApercuGroupe().PrevisualiserEtats({{RG ? "2058RG-1.vre" : "2058AB-1.vre", "Régime fiscal des groupes de sociétés"}}, true);
    if (RG)
      ChargerResultatGroupe();
    else
      ChargerResultat2058ABis();
    const bool change = FMontantXN != ancien;
    // The reduced-rate screen concerns a changed result that is, or was, under the ceiling. From
    // 80 000 to 90 000 with a ceiling of 40 000, recalculating is enough.
    if (BitBtnTaux2->isEnabled() && change && (ZeroCIS(ancien) < MontantPlafReduit || ZeroCIS(FMontantXN) < MontantPlafReduit))
      OuvrirTauxReduit();
    else
      Recalculer(true);
  } catch (const EGestion& E) {
    KelMessageDlg::Afficher(E.what(), mtWarning, mbOKSeul);
  }
}

// Gathers the input of the computation. Most of it comes from the stored row, so an edit must be
// stored before this is called; the long-term base is the exception and is taken from the screen.
TDonneesIS TFormISCalcul_IS::Donnees() const {
  TDonneesIS d = LireDonneesIS(FMontantXN, FChiffreAffaires);
  if (GestionGroupe) d.Base2 = LireMontantIS("CALC_BASE2_GROUPE");
  d.BaseLongTerme = EditMonnaieBaseSPE->Montant();
  return d;
}

// Computes everything again and refreshes the amounts and rates shown. Pass true when the result,
// base 2, a rate from 2 to 4 or a scale option has changed; the new bases 3 and 4 are then stored
// as well. It does not refresh EditMonnaieBase1 or the other amount edits.
void TFormISCalcul_IS::Recalculer(bool Bases) {
  TDonneesIS d = Donnees();
  // Bases 3 and 4 are split anew only where a change moves them; elsewhere the stored ones are shown and used,
  // as the print reads them.
  if (!Bases) {
    d.Base3 = LireMontantIS("CALC_BASE3");
    d.Base4 = LireMontantIS("CALC_BASE4");
  }
  FResultat = CalculerIS(d, BaremeISEnCours);
  if (Bases) EnregistrerBasesIS(FResultat);
  // Each rate's text as shown is kept with its edit: a rate typed back as shown is no change to store.
  const auto afficherTaux = [](QLineEdit* E, const std::string& Texte) {
    // In Qt, setText also clears the edit's modified flag, so a rate rewritten here does not pass
    // for one typed by the user.
    E->setText(QString::fromStdString(Texte));
    E->setProperty("TexteAffiche", E->text());
  };
  afficherTaux(DBEditCALC_TAUX1, AfficherTauxIS(d.Taux1));
  afficherTaux(DBEditCALC_TAUX2, AfficherTauxIS(d.Taux2));
  afficherTaux(DBEditCALC_TAUX3, AfficherTauxIS(d.Taux3));
  afficherTaux(DBEditCALC_TAUX4, AfficherTauxIS(d.Taux4));
  afficherTaux(DBEditCALC_TAUX_SPE, AfficherTauxIS(d.TauxLongTerme));
  afficherTaux(DBEditCALC_TAUX, AfficherTauxIS(d.TauxContribution));
  LabelMontant1->SetMontant(FResultat.Montant1);
  LabelBase2->SetMontant(d.Base2);
  LabelMontant2->SetMontant(FResultat.Montant2);
  LabelBase3->SetMontant(FResultat.Base3);
  LabelMontant3->SetMontant(FResultat.Montant3);
  LabelBase4->SetMontant(FResultat.Base4);
  LabelMontant4->SetMontant(FResultat.Montant4);
  LabelMontantSPE->SetMontant(FResultat.MontantLongTerme);
  LabelTotalISBrut->SetMontant(FResultat.Total);
  // The gross tax serves twice: as the total of the computation and as the base of the social
  // contribution before the allowance.
  LabelAssiette->SetMontant(FResultat.Total);
  LabelAssietteApres->SetMontant(FResultat.BaseApresAbattement);
  LabelContribution->SetMontant(FResultat.Contribution);
  LabelAttention->setVisible(FResultat.TotalNegatif);
  LabelTotalNegatif->setVisible(FResultat.TotalNegatif);
  // No entry can be started from a negative total; the menu comes back as soon as a calculation
  // gives zero or more.
  BitBtnEcriture->setEnabled(!FResultat.TotalNegatif);
}

void TFormISCalcul_IS::EnregistrerTaux(QLineEdit* E, const char* Colonne) {
  // Leaving a rate the user did not type in (the window closed, the focus moved on) keeps the row as stored.
  if (!E->isModified()) return;
  // Cleared at once, so that a second editingFinished for the same input, Enter and then the loss
  // of focus for example, does not write again.
  E->setModified(false);
  if (E->text() == E->property("TexteAffiche").toString()) return;
  double t = LireTauxCIS(*E);
  if (std::string(Colonne) == "CALC_TAUX3") t = TauxSaisiIS(t);
  EcrireColonnesIS(std::string(Colonne) + " = " + KELValSQLJet::Instance().Reel(t));
}

// Warns when the exemption is ticked although the turnover reaches the threshold; a turnover
// exactly on it counts. An unknown turnover gives no warning. Call it again when the box or the
// turnover changes, as Recalculer does not.
void TFormISCalcul_IS::AlerteExoneration() {
  LabelAlerteExo->setVisible(DBCheckBoxCALC_EXO_CS->isChecked() && !VideCIS(FChiffreAffaires) &&
                             FChiffreAffaires >= Currency::DepuisEntier(SeuilExonerationContributionIS));
}

// Opens the reduced-rate screen, takes over its 10 % line if it returned one, and recalculates
// whatever way it was closed, since base 2 may have changed in the row.
void TFormISCalcul_IS::OuvrirTauxReduit() {
  TFormISTauxReduitCadre_II_et_III taux(this);
  taux.GestionGroupe = GestionGroupe;
  // Without prepared amounts the screen starts from the result alone: a result of 30 000 gives 30
  // 000, 0 and 30 000. A blank result starts from zero.
  const TMontantsTauxReduit m =
      FMontantsTauxReduit.value_or(TMontantsTauxReduit{ZeroCIS(FMontantXN), Currency(), ZeroCIS(FMontantXN)});
  taux.MontantA = m.MontantA;
  taux.MontantC = m.MontantC;
  taux.MontantBeneficeApresImput = m.MontantBeneficeApresImput;
  taux.Taux10Initial = DBEditCALC_TAUX1->text().toStdString();
  ExecuterModal(taux);
  // A reference into the local window, valid only while that window is in scope.
  const TRetourTauxReduit& r = taux.Retour;
  // Row 1 changes only when the screen gave a 10 % line or took back the 10 % rate it had given.
  if (r.Base10) {
    // LireTauxCIS reads an edit, so the returned text is put in a temporary one; it is thus
    // understood exactly as a typed rate would be.
    EcrireColonnesIS("CALC_TAUX1 = " + KELValSQLJet::Instance().Reel(LireTauxCIS(QLineEdit(QString::fromStdString(r.Taux10)))) +
                     ", CALC_BASE1 = " + LitteralMontantIS(*r.Base10));
    DBEditCALC_TAUX1->setText(QString::fromStdString(r.Taux10));
    // Has to be set by hand: Recalculer rereads rate 1 from the row but leaves this edit alone.
    EditMonnaieBase1->SetMontant(*r.Base10);
  }
  Recalculer(true);
}

// Aligns the buttons with what is stored. Call it after each action that may create or delete the
// entry, or change the balance statement.
void TFormISCalcul_IS::ActualiserBoutons() {
  const bool ecriture = ExisteEcritureIS();
  BitBtnVisuEcr->setEnabled(ecriture);
  BitBtnSupprEcr->setEnabled(ecriture);
  // Electronic payment needs an amount to pay recorded by the balance statement, and is not
  // offered under client access.
  const bool edi = CleExisteIS_BDX("MT_TOT_A_PAYER") && !DataModuleBDDCommun().ModeAccesClient();
  BitBtnEDI->setVisible(edi);
  BitBtnEDI->setEnabled(edi);
}

// True when the entry can be made. It judges the last FResultat, so a calculation must have taken
// place; the reason for a refusal stays in FMessageVerification for the caller.
bool TFormISCalcul_IS::VerificationPourGenerationAutomatique() {
  FMessageVerification = RefusEcritureIS(FResultat.Total, FResultat.Contribution, PasEcritureIS);
  return FMessageVerification.empty();
}

// Makes the tax entry from the last calculation. In automatic generation the outcome goes into
// FORIGenRetour without preview. Otherwise the entry is prepared, then previewed when Ecriture is
// true or reconciled when it is false.
void TFormISCalcul_IS::TraiterEcriture(bool Ecriture) {
  // The entry is made under the wait window; its preview or reconciliation follows it.
  const auto sousAttente = [](const std::function<void()>& Traitement) {
    TAttente attente("AttenteEcritureIS");
    attente.SetTitre("Patientez");
    attente.SetTexte("Traitement en cours...");
    // Holding the work by reference is enough, since both the wait window and the reference end
    // with this function.
    attente.SurTraitement = [&Traitement](TAttente*) { Traitement(); };
    try {
      attente.Executer();
    } catch (const EAbort&) {
      // The failure was shown by the wait window; nothing was made.
    }
  };
  if (FGenAuto) {
    sousAttente([this] {
      FORIGenRetour = GenererEcritureISAuto(FResultat.Total, FResultat.Contribution, DBCheckBoxCALC_EXO_CS->isChecked(), true);
    });
  } else {
    TGenererEcritureAssistant gen;
    std::string refus;
    // Stays false if the work is aborted. With refus still empty nothing more is displayed, as the
    // wait window has already shown the failure.
    bool prepare = false;
    sousAttente([&] { prepare = PreparerEcritureIS(gen, FResultat.Total, FResultat.Contribution, DBCheckBoxCALC_EXO_CS->isChecked(), refus); });
    if (!prepare) {
      if (!refus.empty()) KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    } else if (Ecriture) {
      gen.Previsualiser();
    } else {
      gen.Rapprocher(nroEcriture, TCodeORI{});  // no assistant code named: the default one
    }
  }
  ActualiserBoutons();
}

// Each step guards the next: no question without an entry, no deletion without a yes, and no
// success message unless the deletion reports that it was done.
void TFormISCalcul_IS::SupprimerEcriture() {
  if (!ExisteEcritureIS()) {
    KelMessageDlg::Afficher("Il n'y a aucune écriture à supprimer !", mtWarning, mbOKSeul);
  } else if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer cette écriture ?", mtConfirmation, mbYesNo) == mrYes &&
             SupprimerGenerationAssistant(coGestionIS)) {
    KelMessageDlg::Afficher("L'écriture a été supprimée !", mtInformation, mbOKSeul);
  }
  ActualiserBoutons();
}

// Checks first, then reads the amount and dates recorded by the balance statement and hands them
// to the registered opener. A refusal or a missing amount stops with a message before the opener
// is called.
void TFormISCalcul_IS::PaiementEDI() {
  // The year of the statement is derived from today's date, not from the revision date.
  const int32_t annee = AnneeReleve2572(Now());
  const std::string refus = RefusPaiementEDI2572(DataModuleBDDCommun().EnregDossier().DOS_SIREN, annee);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  TPaiementEDIIS p;
  try {
    p.APayer = MontantAPayer2572();
  } catch (const EGestion& E) {
    KelMessageDlg::Afficher(E.what(), mtWarning, mbOKSeul);
    return;
  }
  p.DateGen = LireTexteIS_BDX("DATE_RENVOIT");
  p.DateDeb = LireTexteIS_BDX("DATE_DEB");
  p.DateFin = LireTexteIS_BDX("DATE_FIN");
  p.Millesime = annee;
  if (OuvrirPaiementEDI()) OuvrirPaiementEDI()(this, p);
}

TApercuCreditsIS& TFormISCalcul_IS::ApercuCredits() {
  if (!FApercuCredits) {
    FApercuCredits = std::make_unique<TApercuCreditsIS>();
    // The preview can create or delete entries on its own, so it calls back to keep this window's
    // buttons right. The window owns the preview, which therefore does not outlive it.
    FApercuCredits->SurEcritures = [this] { ActualiserBoutons(); };
  }
  return *FApercuCredits;
}

TApercuReleve2572IS& TFormISCalcul_IS::ApercuReleve() {
  if (!FApercuReleve) FApercuReleve = std::make_unique<TApercuReleve2572IS>();
  return *FApercuReleve;
}

// The statement is allowed at the end of the exercise, or at 31 December within a long one. For
// 01/10/2023 to 31/12/2024, a revision at 31/12/2023 is accepted; if the exercise ended on
// 30/09/2024 it would not be, since it must reach 31 December of the year after it began.
bool TFormISCalcul_IS::ReleveSoldeISPossible() const {
  const TDateTime rev = std::floor(DateRevision()), fin = std::floor(FinExercice());
  if (rev == fin) return true;
  int a = 0, m = 0, j = 0, ad = 0, md = 0, jd = 0;
  DecodeDate(rev, a, m, j);
  DecodeDate(DebutExercice(), ad, md, jd);
  return rev != 0 && m == 12 && j == 31 && rev <= fin && fin >= EncodeDate(ad + 1, 12, 31);
}

// Stores first, so the statement and the row rest on the same figures. The buttons are refreshed
// afterwards because the payment button depends on the amount recorded for the statement.
void TFormISCalcul_IS::ReleveSoldeIS2572() {
  ExecuterActionFenetre([this] {
    Enregistrer();
    ApercuReleve().Calculer(Donnees(), FResultat, BaremeISEnCours);
  });
  ActualiserBoutons();
}

// The form has both a Qt parent and an owning pointer. The pointer releases it first, when the
// members are destroyed, and it then leaves its parent's list, so it is deleted once.
TFormEditionISCalcul_IS& TFormISCalcul_IS::FormEditionCalculIS() {
  if (!FEditionCalcul) FEditionCalcul = std::make_unique<TFormEditionISCalcul_IS>(this);
  return *FEditionCalcul;
}

void TFormISCalcul_IS::EditionCalculIS() {
  ExecuterActionFenetre([this] {
    Enregistrer();
    TFormEditionISCalcul_IS& e = FormEditionCalculIS();
    // The group comes first: a parent on the group's result gets the group print whatever its
    // regime. Regime "RN" selects the 2058-A version, any other the 2033-B one.
    e.FTypeEditionCalculIS = GestionGroupe                    ? TEtatCalculIS::eicsMere
                             : RegimeFiscalDossier() == "RN" ? TEtatCalculIS::ecis2058A
                                                              : TEtatCalculIS::eics2033B;
    e.Options.BasesRenseignees = true;
    // Bases are passed from the screen, blank ones as zero, so the print agrees with what the user
    // sees.
    e.Options.BasePlusValues = ZeroCIS(EditMonnaieBaseSPE->Montant());
    e.Options.BaseAutreImpot = ZeroCIS(EditMonnaieBase1->Montant());
    // In Qt, isVisible is true only while the window itself is shown too; printing from a hidden
    // window would give false here.
    e.Options.Utilisation2058ABis = XPBitBtnGestion2058ABis->isVisible();
    e.LancerEditionISCalcul_IS(diPrevu);
  });
}

// Nothing is stored or recalculated first, because none of this window's figures are passed on.
void TFormISCalcul_IS::RecapitulatifIS2572R() {
  ExecuterActionFenetre([this] { ApercuReleve().Recapitulatif(); });
}

// These methods share one preview window, and the code passed decides which form opens, not the
// method's name: CreditImpotFamille2079FA passes cr2069FA.
void TFormISCalcul_IS::CreditImpotDirigeant2079FCE() { ApercuCredits().OuvrirCredit(TCreditIS::cr2079FCE); }
void TFormISCalcul_IS::CreditImpotFamille2079FA() { ApercuCredits().OuvrirCredit(TCreditIS::cr2069FA); }
void TFormISCalcul_IS::CreditImpotRecherche2069A() { ApercuCredits().OuvrirCredit(TCreditIS::cr2069A); }
void TFormISCalcul_IS::CreditImpotRecherche2069AAnnexes() { ApercuCredits().OuvrirCredit(TCreditIS::cr2069AAnnexes); }
void TFormISCalcul_IS::CreditImpotMetierART2079ART() { ApercuCredits().OuvrirCredit(TCreditIS::cr2079ART); }
void TFormISCalcul_IS::CreditImpotInvCorse2069D() { ApercuCredits().OuvrirCredit(TCreditIS::cr2069D); }
void TFormISCalcul_IS::ReductionImpotMecenat2069M() { ApercuCredits().OuvrirCredit(TCreditIS::cr2069M); }
void TFormISCalcul_IS::CreditImpotCompetEmploi2079CICE() { ApercuCredits().OuvrirCredit(TCreditIS::cr2079CICE); }
void TFormISCalcul_IS::CreditImpotValeurMobiliere2066() { ApercuCredits().OuvrirCredit(TCreditIS::cr2066); }
void TFormISCalcul_IS::ReportArriereDeficits2039SD() { ApercuCredits().OuvrirCredit(TCreditIS::cr2039SD); }
void TFormISCalcul_IS::ReductionCreditImpot2069RCI() { ApercuCredits().Ouvrir2069RCI(); }

// Runs when the window closes. Beyond the row, it leaves base 4 in the extra-accounting values,
// and the result and gross tax by month, which Initialiser shows as a comparison the year after.
void TFormISCalcul_IS::EnregistrerFermeture() {
  Enregistrer();
  const TDateTime rev = std::floor(DateRevision()), debut = std::floor(DebutExercice()), fin = std::floor(FinExercice());
  try {
    // Stored under a separate code in group mode, so the company's own figure is not overwritten.
    // A missing grouping only gives a warning, and the monthly values are still written.
    EcrireValeurExtraComptable(GestionGroupe ? "M65T28" : "65T28", false, FResultat.Base4);
  } catch (const EGestion& E) {
    KelMessageDlg::Afficher(E.what(), mtWarning, mbOKSeul);
  }
  // Outside the exercise no month is recorded. A missing revision date (0) is before the start and
  // is skipped as well.
  if (rev >= debut && rev <= fin) {
    int a = 0, m = 0, j = 0, af = 0, mf = 0, jf = 0;
    DecodeDate(rev, a, m, j);
    DecodeDate(fin, af, mf, jf);
    // Month 0 stands for the close of the exercise and needs both year and month to match. In an
    // exercise from 01/10/2023 to 31/12/2024, December 2023 is stored as 12 and December 2024 as
    // 0.
    const int32_t mois = (a == af && m == mf) ? 0 : m;
    EcrireValeurExtraComptableMois("ORIISRF", 0, VideCIS(FMontantXN), mois, FMontantXN);
    EcrireValeurExtraComptableMois("ORIISBRUT", 0, VideCIS(FResultat.Total), mois, FResultat.Total);
  }
}

// Stores the long-term base from the screen in the column that Initialiser will read back for this
// kind of dossier. A blank edit leaves the stored value alone.
void TFormISCalcul_IS::EnregistrerBasePlusValues() {
  const Currency spe = EditMonnaieBaseSPE->Montant();
  if (VideCIS(spe)) return;
  // Rounded to whole euros, as the edit shows it: 1 500,40 is stored as 1 500. The comparisons
  // below use the rounded amount, so an unchanged base causes no write.
  const Currency arrondie = Currency::DepuisEntier(KELFormater::Arrondi(spe));
  // A group parent keeps its base apart: the instalments and the print of the computation read it there.
  if (EstMereIntegree()) {
    if (LireMontantIS("CALC_MT_PLUS_VALUES_MERE") != arrondie)
      EcrireColonnesIS("CALC_MT_PLUS_VALUES_MERE = " + LitteralMontantIS(arrondie));
  } else if (ZeroCIS(LireMontantIS("CALC_BASE_SPE")) == Currency() && RegimeFiscalDossier() != "RN" &&
             LireMontantIS("CALC_BASE_LONG_TERM_SAISIE") != arrondie) {
    // Kept only where it will be read again: when the add-back screen gave no base and the regime
    // is not "RN". In the other cases that screen's figure prevails at the next opening.
    EcrireColonnesIS("CALC_BASE_LONG_TERM_SAISIE = " + LitteralMontantIS(arrondie));
  }
}

// Brings the row up to date before closing or before an action that reads it. The result and
// revision date written here are what the next opening compares with its own to decide whether the
// reduced-rate screen must open.
void TFormISCalcul_IS::Enregistrer() {
  EnregistrerBasePlusValues();
  // One difference is enough to write both columns, so the result and the date always belong to
  // the same state. A missing revision date is stored as NULL.
  if (LireMontantIS("CALC_DERN_RESULTAT_FISC") != FMontantXN || LireDateIS("CALC_DATE_REV") != std::floor(DateRevision()))
    EcrireColonnesIS("CALC_DERN_RESULTAT_FISC = " + LitteralMontantIS(FMontantXN) +
                     ", CALC_DATE_REV = " + (DateRevision() == 0 ? std::string("NULL") : KELValSQLJet::Instance().LaDate(std::floor(DateRevision()))));
}

}  // namespace kel
