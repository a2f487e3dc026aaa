// The salary-tax calculation detail print (see TSDeclarationDetailCalcul.h).
#include "yearend/payrolltax/qt/TSDeclarationDetailCalcul.h"

#include <deque>
#include <exception>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "ui/TAttente.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"
#include "yearend/framework/qt/BandesEditionORI.h"

namespace kel {

namespace {

// Lays out the salary-tax detail report once, in the form's constructor, mostly as closures that
// are evaluated while it prints. LancerEdition computes the rows into FLignes; during a run
// OnNeedData advances FLigne, and the closures read the row at that index through Courante. The
// integration class drives the same form without a preview: Preparer computes the rows, Executer
// records the pages, and Liberer drops both.
constexpr double LargeurTSD = 190;

// The component names of the report, kept for its lifetime.
const char* NomTSD(const std::string& Nom) {
  // A deque does not move its elements when it grows at the end, so pointers returned earlier stay
  // valid. In a vector, a reallocation could move short strings and leave those pointers dangling.
  static std::deque<std::string> noms;
  noms.push_back(Nom);
  return noms.back().c_str();
}

// An amount of the grid, as a currency text.
std::string MontantTSD(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

struct TLigneGrilleTSD {
  const char* Ligne;
  const char* Lettre;
  const char* Designation;
  int Taux;  // the rate caption of the line (-1 none)
};

// The row order is part of the logic: the detail band picks the amount by index, rows 0 to 5 from
// Bases, 6 to 11 from Taxes, then the total, the percentage and the gross tax. A row moved here
// would print under another row's caption.
const TLigneGrilleTSD LignesGrilleTSD[15] = {
    {"01", "A", "Base taux normal", -1},
    {"02", "A1", "Base 1er taux majoré", -1},
    {"03", "A2", "Base 2e taux majoré", -1},
    {"03", "A3", "Base 3e taux majoré", -1},
    {"04", "B", "Base taux norm. (Guad, Mart, Réunion)", -1},
    {"05", "C", "Base taux normal (Guyane)", -1},
    {"06", "D0", "A   x", 0},
    {"07", "D1", "A1 x", 1},
    {"08", "D2", "A2 x", 2},
    {"08", "D3", "A3 x", 3},
    {"09", "E", "B   x", 4},
    {"10", "F", "C   x", 5},
    {"11", "G", "Ligne D0+D1+D2+D3+E+F", -1},
    {"12", "H", "Pourcentage d'imposition", -1},
    {"13", "I", "Total taxe brute", -1},
};

// Eleven names are enough, because the twelfth line of the monthly block is captioned "Total".
const char* const MoisTSD[11] = {"Janvier", "Février", "Mars",    "Avril",   "Mai",     "Juin",
                                 "Juillet", "Août",    "Septembre", "Octobre", "Novembre"};

}  // namespace

// FTaux gets its six entries here, so the caption closures can index 0 to 5 even when no rates
// were read.
TFormTSDetailCalcul::TFormTSDetailCalcul(QWidget* Parent) : TFicheBDDEdition(Parent), FTaux(6) {
  setObjectName("FormTSDetailCalcul");
  FctCode = "RTSA";
  EnteteAuto = false;
  GestionMilliard = true;
  FRapport.Name = "QuickRepDetailCalcul";
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    // The index moves before it is tested, which is why a run starts from -1. With two rows,
    // successive calls give 0, 1, then 2, which ends the report.
    ++FLigne;
    Encore = FLigne < static_cast<int>(FLignes.size());
  };
  FRapport.BeforePrint = [this](TQuickRep&) {
    // Rewinds the rows, so that the same report can be run again from its first period.
    FLigne = -1;
    // The year's rates in the captions of the tax lines.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_REVISION", Format("SELECT TS_PARAM_TAUX_NORMAL, TS_PARAM_TAUX_1, TS_PARAM_TAUX_2, TS_PARAM_TAUX_3, TS_PARAM_TAUX_SPEC_1, "
                                "TS_PARAM_TAUX_SPEC_2 FROM TS_PARAM WHERE TS_PARAM_ANNEE = %d",
                                ExerciceCivil));
    // Without a rates row for the year, FTaux keeps what it already held.
    if (q->Eof()) return;
    // This order must match the Taux numbers of LignesGrilleTSD: entry 4 goes to the caption of
    // line E and entry 5 to that of line F.
    const char* colonnes[6] = {"TS_PARAM_TAUX_NORMAL", "TS_PARAM_TAUX_1", "TS_PARAM_TAUX_2", "TS_PARAM_TAUX_3", "TS_PARAM_TAUX_SPEC_1",
                               "TS_PARAM_TAUX_SPEC_2"};
    // A null rate is shown as a formatted zero followed by the percent sign.
    for (int i = 0; i < 6; ++i)
      FTaux[i] = KELFormater::Nombre(q->FieldByName(colonnes[i]).IsNull() ? Currency() : ts::MontantTexte(q->FieldByName(colonnes[i]).AsString()),
                                     ktcMonnetaire) + " %";
  };
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  entete.Height = 32;
  qr::Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  TQRLabel& titre = qr::Libelle(entete, "QRLabelTitre", "Détail du calcul de la taxe", 0, 6, LargeurTSD, taCentre, 12, fsGras);
  titre.Height = 6;
  const std::pair<const char*, double> colonnes[] = {{"Ligne", 0},      {"Ligne", 9},      {"Désignation", 33}, {"Secteur 1", 90},
                                                     {"Secteur 2", 110}, {"Secteur 3", 130}, {"Secteur P.C.", 150}, {"Total", 170}};
  int n = 0;
  for (const auto& [texte, gauche] : colonnes) qr::Libelle(entete, NomTSD("QRLabelColonne" + std::to_string(n++)), texte, gauche, 25, 20, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelSalaires", "Salaires imp.", 90, 20, 100, taCentre, 8, fsGras);

  auto& bande = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  // The sum is 175. The last monthly line starts at 169 and is 5 high, so the content ends at 174,
  // inside the band. A line added to any block must be added here too.
  bande.Height = 8 + 15 * 5 + 12 + 4 * 5 + 12 * 5;
  // Each period's section begins with its year and name.
  qr::Expression(bande, "QRLabelAnnee", [this] { return Courante() ? "Année civile - " + std::to_string(Courante()->Annee) : std::string(); }, 0, 0, 90,
                 taGauche, fsGras);
  qr::Expression(bande, "QRLabelPeriode", [this] { return Courante() ? "Période - " + Courante()->PeriodeString : std::string(); }, 100, 0, 90,
                 taGauche, fsGras);
  // The side captions of the line groups, on the first line of each.
  const std::pair<int, const char*> groupes[] = {{0, "Metropole"}, {4, "DOM"}, {6, "Metropole"}, {10, "DOM"}, {12, "Totaux"}};
  // The caption sits level with the first grid line of its group: "DOM" with index 4 is placed at
  // 8 + 4 * 5 = 28, the height of line "04".
  for (const auto& [premiere, texte] : groupes)
    qr::Libelle(bande, NomTSD(Format("QRLabelGroupe%d", premiere)), texte, 18, 8 + premiere * 5, 15, taGauche, 7, fsGras);
  for (int i = 0; i < 15; ++i) {
    const TLigneGrilleTSD& g = LignesGrilleTSD[i];
    const double haut = 8 + i * 5;
    qr::Libelle(bande, NomTSD(Format("QRLabelLigne%d", i)), g.Ligne, 0, haut, 8);
    qr::Libelle(bande, NomTSD(Format("QRLabelLettre%d", i)), g.Lettre, 9, haut, 8);
    // Captions with a rate must be expressions, because FTaux is filled only when printing begins.
    // A fixed label would take its text now, while the rates are still empty.
    if (g.Taux < 0)
      qr::Libelle(bande, NomTSD(Format("QRLabelDesignation%d", i)), g.Designation, 33, haut, 56);
    else
      qr::Expression(bande, NomTSD(Format("QRLabelDesignation%d", i)),
                     [this, g] { return std::string(g.Designation) + " " + FTaux[static_cast<size_t>(g.Taux)]; }, 33, haut, 56);
    for (int s = 0; s < 5; ++s) {
      // The percentage line has no figure in the Total column, as percentages of separate sectors
      // do not add up.
      if (i == 13 && s == 4) continue;
      qr::Expression(bande, NomTSD(Format("QRLabelMontant%d_%d", i, s)),
                     [this, i, s]() -> std::string {
                       const TLigneDetailCalculTS* l = Courante();
                       if (!l) return std::string();
                       // For example, i = 8 and s = 1 is line D2 for sector 2: it prints
                       // Taxes[2][1] at 110 across and 48 down.
                       if (i < 6) return MontantTSD(l->Bases[i][s]);
                       if (i < 12) return MontantTSD(l->Taxes[i - 6][s]);
                       if (i == 12) return MontantTSD(l->TotauxTaxes[s]);
                       if (i == 13) return KELFormater::Nombre(l->Pourcentages[s], ktcNumerique);
                       return MontantTSD(l->TaxeBrute[s]);
                     },
                     90 + 20 * s, haut, 20, taDroite);
    }
  }
  const double cumul = 8 + 15 * 5 + 4;
  qr::Libelle(bande, "QRLabelCumul", "Cumul à partir du début de l'exercice jusqu'à la fin de la période sélectionnée ", 0, cumul, LargeurTSD, taGauche,
              8, fsGras);
  // Pointers to members let one loop print three different fields of the current row.
  const std::pair<const char*, Currency TLigneDetailCalculTS::*> cumuls[] = {
      {"Franchise", &TLigneDetailCalculTS::Franchise}, {"Décote", &TLigneDetailCalculTS::Decote}, {"Abattement", &TLigneDetailCalculTS::Abattement}};
  // The counter restarts because it now gives both the component names and the vertical offset:
  // 92, 97 and 102.
  n = 0;
  for (const auto& [texte, champ] : cumuls) {
    qr::Libelle(bande, NomTSD(Format("QRLabelCumul%d", n)), texte, 0, cumul + 5 * (n + 1), 40);
    qr::Expression(bande, NomTSD(Format("QRDBTextCumul%d", n)),
                   [this, champ = champ] { return Courante() ? MontantTSD(Courante()->*champ) : std::string(); }, 40, cumul + 5 * (n + 1), 30,
                   taDroite);
    ++n;
  }
  const double mois = cumul + 5 * 4 + 2;
  qr::Libelle(bande, "QRLabelTaxeNetteDue", "Taxe nette due", 0, mois, 70, taGauche, 8, fsGras);
  qr::Libelle(bande, "QRLabelTaxeNetteDeclaree", "Taxe nette déclarée", 100, mois, 70, taGauche, 8, fsGras);
  // The bound is inclusive: passes 0 to 10 print a month, and pass 11 prints CalcSomme and
  // ReportSomme instead of a monthly value.
  for (int m = 0; m <= 11; ++m) {
    const double haut = mois + 5 * (m + 1);
    const std::string libelle = m < 11 ? MoisTSD[m] : "Total";
    qr::Libelle(bande, NomTSD(Format("QRLabelCalcMois%d", m)), libelle, 0, haut, 40);
    qr::Libelle(bande, NomTSD(Format("QRLabelReportMois%d", m)), libelle, 100, haut, 40);
    qr::Expression(bande, NomTSD(Format("QRDBTextCalc%d", m)),
                   [this, m]() -> std::string {
                     const TLigneDetailCalculTS* l = Courante();
                     return l ? MontantTSD(m < 11 ? l->Calc[m] : l->CalcSomme) : std::string();
                   },
                   40, haut, 30, taDroite);
    // The declared months without cents.
    qr::Expression(bande, NomTSD(Format("QRDBTextReport%d", m)),
                   [this, m]() -> std::string {
                     const TLigneDetailCalculTS* l = Courante();
                     return l ? KELFormater::Nombre(m < 11 ? l->Report[m] : l->ReportSomme, ktcMonnetaireSansCts) : std::string();
                   },
                   140, haut, 30, taDroite);
  }
  AjouterPiedEditionORI(FRapport, "QRBandPiedPage", 90, LargeurTSD);
  DefinirQuickRep(FRapport);
}

TFormTSDetailCalcul::~TFormTSDetailCalcul() = default;

// Gives null before the first row and after the last, which the closures turn into blank text. The
// pointer refers into FLignes and does not survive a new calculation.
const TLigneDetailCalculTS* TFormTSDetailCalcul::Courante() const {
  return FLigne >= 0 && FLigne < static_cast<int>(FLignes.size()) ? &FLignes[static_cast<size_t>(FLigne)] : nullptr;
}

// The public fields must be set before the call, since they are copied into the calculation's
// parameters at this point.
bool TFormTSDetailCalcul::LancerEdition(TDestinationImpression TypeLancement) {
  TDatamoduleTS donnees;
  TParametresDetailCalculTS p;
  p.ExerciceCivil = ExerciceCivil;
  p.Mois = Mois;
  p.PeriodeDebut = PeriodeDebut;
  p.RythmeDecl = RythmeDecl;
  p.AfficherMessagePcImp = AfficherMessagePcImp;
  p.AppelDA = AppelDA;
  // The periods are computed again under the wait window; a failure is raised again once it has closed.
  std::exception_ptr erreur;
  TAttente attente("AttenteCalcul");
  attente.SurTraitement = [&](TAttente*) {
    try {
      FLignes = CalculerDetailTS(donnees, p);
    } catch (...) {
      // When the calculation throws, the assignment is not reached and FLignes keeps its former
      // rows.
      erreur = std::current_exception();
    }
  };
  attente.Executer();
  if (erreur) std::rethrow_exception(erreur);
  FLigne = -1;
  // Any destination other than diNeant opens the preview.
  if (TypeLancement != diNeant) PrevisualiserModal();
  return !FLignes.empty();
}

TIQRTSDetailCalcul::TIQRTSDetailCalcul(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
TIQRTSDetailCalcul::~TIQRTSDetailCalcul() = default;

void TIQRTSDetailCalcul::Preparer() {
  FEdition = std::make_unique<TFormTSDetailCalcul>();
  int a = 0, m = 0, j = 0;
  DecodeDate(DateRevision(), a, m, j);
  int32_t rythme = 0;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TS_PARAM_RYTHME_DECL FROM TS_PARAM");
    // A missing row or a null value leaves 0, which is read below as the monthly rhythm; 1 is
    // quarterly and 2 is annual.
    if (!q->Eof() && !q->FieldByName("TS_PARAM_RYTHME_DECL").IsNull()) TryStrToInt(Trim(q->FieldByName("TS_PARAM_RYTHME_DECL").AsString()), rythme);
  }
  FEdition->ExerciceCivil = a;
  FEdition->Mois = m;
  FEdition->RythmeDecl = rythme == 2 ? rdAnnuelle : rythme == 1 ? rdTrimestrielle : rdMensuelle;
  FEdition->PeriodeDebut = 1;
  FEdition->AfficherMessagePcImp = false;
  // Must be set before the launch, which copies it into the parameters. Resetting it afterwards
  // does not change the rows already computed.
  FEdition->AppelDA = true;
  FLignes = FEdition->LancerEdition(diNeant);
  FEdition->AppelDA = false;
}

void TIQRTSDetailCalcul::Executer() {
  // Clearing first makes the page count 0 when Preparer found no rows or was not called.
  FPages.clear();
  if (!FLignes || !FEdition) return;
  FPages = PagesQuickRep(FEdition->QuickRepDetailCalcul());
}

void TIQRTSDetailCalcul::Liberer() {
  // The pages are shared, so one still held by a caller outlives this release.
  FPages.clear();
  FLignes = false;
  FEdition.reset();
}

// Pages are numbered from 1. Number 0 wraps to a huge index, so it throws like a number past the
// last page.
std::shared_ptr<const IPageEnregistree> TIQRTSDetailCalcul::PageEdition(int Numero) const { return FPages.at(static_cast<size_t>(Numero - 1)); }

void EnregistrerEditionsTSDeclaration() {
  EnregistrerClasseIntegrationQR("TIQRTSDetailCalcul", [] { return std::make_unique<TIQRTSDetailCalcul>(); });
}

}  // namespace kel
