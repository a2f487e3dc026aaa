// The progress feed's run and its counters (see U_AvancementCompta.h); the tax filings are in
// U_AvancementDeclarations.cpp.
#include "platformlink/avancement/U_AvancementCompta.h"

#include <map>
#include <set>

#include "booklet/engine/U_Generation.h"
#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/avancement/U_AvancementOutils.h"
#include "ui/FormIntErreurs.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"

namespace kel {

using namespace avancement;

namespace {

// Collects the accounting progress figures of the open dossier and hands them to one QuibClient
// link, which saves them at the end of the run. Executer opens the waiting window, whose work is
// AlimenterTableau: it connects, selects the dossier, removes earlier values, calls the feeding
// steps in turn and then applies the result. The steps share that link and the journal
// KbmMemTableEDI, which lives just as long as they run. A step declares its families and codes
// before it adds values under them. The key figures come from a replaceable engine, supplied by
// the factory that InstallerAvancementCompta registers.
constexpr const char* PrefixeAttente = "Alimentation du tableau d'avancement : ";
// The period of the values that belong to no month, and the far bound when removing them.
constexpr const char* PeriodeSansMois = "189912";
// Periods are six digits, year then month, so their text order is also their date order: "189912"
// sorts before "202401", which sorts before "999912".
constexpr const char* PeriodeFin = "999912";

// One slot shared by DefinirFabriqueGenerationES and CreerGenerationES, hence the reference. Being
// a local static, it is built at the first call, so it can be filled from another file's
// initialisation without depending on the order of the globals. It starts empty.
TFabriqueGenerationES& FabriqueGenerationES() {
  static TFabriqueGenerationES fabrique;
  return fabrique;
}

// The engine while the booklet's is not there: no grouping computed.
class TGenerationESSansLigne : public IGenerationES {
public:
  // An empty list is a valid answer: AlimenterChiffresCles then finds nothing to copy and still
  // sends its figures, at 0. The arguments are ignored on purpose, hence the unnamed parameters.
  std::vector<TRegroupementES> Executer(const std::string&, const std::vector<std::string>&, const TPeriodes&,
                                        bool) override {
    return {};
  }
};

// A counter at the period of no month.
void Compteur(TAvancementQuibClient& Lien, const std::string& Code, Currency Valeur, TDateTime DatePrevue = 0) {
  // Everything but the code, the planned date and the amount goes out blank or zero. A DatePrevue
  // of 0 stands for no date; AlimenterRelevesNonTraites is the one caller that gives a date.
  Lien.AjouterValeur(Code, PeriodeSansMois, "", "", 0, DatePrevue, 0, "", 0, 0, "", Valeur);
}

// AjouterValeur takes its figure as a Currency, whether it is an amount or a count: 12 lines go
// out as the amount 12.
Currency Nombre(int64_t N) { return Currency::DepuisEntier(N); }

// 28 February of a leap year becomes 29 February.
TDateTime FinFevrierBissextile(TDateTime D) {
  // Needed because going back by whole months keeps the day number. 28/02/2025 less 12 months is
  // 28/02/2024, one day short of that month's end, and becomes 29/02/2024 here. 28/02/2023 stays
  // as it is, since 2023 has no 29 February. A corrected date has no time part left.
  if (Mois(D) == 2 && Jour(D) == 28 && IsLeapYear(Annee(D))) return EncodeDate(Annee(D), 2, 29);
  return D;
}

// The key figures computed by the booklet's grouping engine into the feed's result table; a grouping that fails is
// a report line and gives no row (its figure stays 0).
class TGenerationESPlaquette : public IGenerationES {
public:
  // Sets up a fresh engine for the call, runs it, then reads the computed balances back by
  // grouping code. The rows follow the order of the codes asked for, not the engine's own order.
  std::vector<TRegroupementES> Executer(const std::string& NomTable, const std::vector<std::string>& Regroupements,
                                        const TPeriodes& Periodes, bool IgnorerBalanceArchiveeSurN) override {
    // The engine is local, so no setting or error of an earlier call can reach this one. The table
    // name, the archive flag, the periods and the groupings must be in place before
    // generation.Executer, which works from them.
    TGenerationES generation(false);
    generation.FNomTable = NomTable;
    generation.CreationTableBalArc()->IgnorerBalanceArchiveeSurN = IgnorerBalanceArchiveeSurN;
    generation.SetPeriodes(Periodes);
    generation.FListeRegroup = Regroupements;
    generation.Executer();
    // An error is reported and the method goes on, so the groupings that did succeed are still
    // returned.
    for (const std::string& erreur : generation.FListeErreurs) KELLog::Signaler("Chiffres clés : " + erreur);
    std::vector<TRegroupementES> lignes;
    for (const std::string& code : Regroupements) {
      const int32_t i = generation.FRegroupCalc.IndexOf(code);
      // A negative index means that the engine computed nothing under this code; reading a balance
      // there would be out of range. In LireSolde, column 0 belongs to the first period of
      // Periodes and column 1 to the second, which become N and N1 of the row.
      if (i >= 0)
        lignes.push_back({code, generation.FRegroupCalc.LireSolde(i, 0), generation.FRegroupCalc.LireSolde(i, 1)});
    }
    return lignes;
  }
};

}  // namespace

// Replaces the factory for the engines created from now on. An empty factory is accepted and
// brings back the engine without lines.
void DefinirFabriqueGenerationES(TFabriqueGenerationES Fabrique) { FabriqueGenerationES() = std::move(Fabrique); }

// A free function, so that the class can stay private to this file and the function itself can
// serve as the factory in InstallerAvancementCompta.
std::unique_ptr<IGenerationES> CreerGenerationESPlaquette() { return std::make_unique<TGenerationESPlaquette>(); }

// Gives an engine in every case, which is why AlimenterChiffresCles calls it without a null test.
std::unique_ptr<IGenerationES> CreerGenerationES() {
  // Two cases lead to the fallback: no factory was set, or the factory itself returned null. The
  // factory is tested before it is called, as an empty one cannot be called.
  std::unique_ptr<IGenerationES> moteur = FabriqueGenerationES() ? FabriqueGenerationES()() : nullptr;
  if (!moteur) moteur = std::make_unique<TGenerationESSansLigne>();
  return moteur;
}

// ---- Object and run --------------------------------------------------------------------------------------------

TTraitementAvancementCompta::TTraitementAvancementCompta() {
  // Read once per object: a change of the option in the database after this point does not affect
  // the run. AlimenterChiffresCles uses it to choose the comparison period when the review date
  // lies past the exercise end.
  FCompExAnterieur = RecupererComparerExAnterieur();
  AttenteAvancement = std::make_unique<TAttente>();
  // The callback holds this, so the object must stay at its address while the window works. The
  // window is a member and goes away with the object. The callback's argument is unused because
  // the steps reach the window through the member.
  AttenteAvancement->SurTraitement = [this](TAttente*) { AlimenterTableau(); };
}

// Defined here, where TAttente is a complete type; the unique_ptr member needs that to delete it.
TTraitementAvancementCompta::~TTraitementAvancementCompta() = default;

// The option comes from the first row of AVANCEMENT. An empty table means false, and must be
// tested first because there is then no field to read.
bool TTraitementAvancementCompta::RecupererComparerExAnterieur() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT AVA_COMPARER_FIN_EX FROM AVANCEMENT");
  if (q->Eof()) return false;
  return Drapeau(q->FieldByName("AVA_COMPARER_FIN_EX"));
}

// Position and text are set before the window starts, so it opens on the connection stage. The
// feeding itself happens inside the last call, which reaches AlimenterTableau through
// SurTraitement.
void TTraitementAvancementCompta::Executer() {
  AttenteAvancement->SetValeurMax(19);
  AttenteAvancement->SetPosition(0);
  AttenteAvancement->SetTexte(std::string(PrefixeAttente) + "Connexion");
  AttenteAvancement->Executer();
}

// Called at the head of a step, so the window names the work in progress and not the work done.
// The trace is written first: if the step then throws, its name is already in the log.
void TTraitementAvancementCompta::Etape(const std::string& Trace, const std::string& Texte) {
  KELLog::Ecrire(Trace);
  AttenteAvancement->SetPosition(AttenteAvancement->Position() + 1);
  AttenteAvancement->SetTexte(PrefixeAttente + Texte);
}

void TTraitementAvancementCompta::AlimenterTableau() {
  // A code made of blanks counts as no code. The method then leaves before any link is created and
  // without a trace line, as the figures could not be attached to a dossier.
  const std::string adrCode = Trim(DataModuleBDDCommun().EnregDossier().ADR_CODE);
  if (adrCode.empty()) return;
  KELLog::Ecrire("Alimentation du tableau d'avancement");
  // The result can be null; the run then sends nothing and goes straight to its closing trace
  // line.
  std::unique_ptr<TAvancementQuibClient> lien = CreerDialogueQuibClient<TAvancementQuibClient>(false);
  if (lien) {
    // Whatever ends the run, the link is freed with its trace line; the anomalies met are shown first.
    try {
      KELLog::Ecrire(Format("Avancement : Connexion à la base \"%s\" avec le collaborateur \"%s\"",
                            ParametresConnexionQuib().Base, CodeCollaborateur()));
      // A refused connection or an unknown dossier code is a false result, not an exception: the
      // message is shown and control falls through to the normal release of the link. The dossier
      // can be selected only once the connection is open.
      if (!lien->Connecter()) {
        lien->AfficherErreurAvance("Tableau d'avancement : impossible de se connecter à QuibClient !");
      } else {
        KELLog::Ecrire(Format("Avancement : Connexion au dossier \"%s\"", adrCode));
        if (!lien->DefinirCodeDossier(adrCode)) {
          lien->AfficherErreurAvance("Tableau d'avancement : aucun dossier correspondant sous QuibClient !");
        } else {
          // The journal must exist before ChargerEnvoisEDI and the steps that follow. The normal
          // path and the handler both reset it, so it does not outlive the run.
          KbmMemTableEDI = std::make_unique<TJournalEnvoisEDI>();
          try {
            ChargerEnvoisEDI();
            TAvancementQuibClient& l = *lien;
            // Must come before the feeding steps: it removes values under the same codes that they
            // fill, so a later call would wipe what they have just added.
            InitialiserDonnees(l);
            AlimenterEcritures(l);
            AlimenterSuiviKELFact(l);
            AlimenterTVA(l);
            AlimenterLiasses(l);
            AlimenterTVS(l);
            AlimenterCET(l);
            AlimenterIS(l);
            AlimenterTaxeSalaires(l);
            AlimenterDAS2(l);
            AlimenterTGAP(l);
            AlimenterTVVI(l);
            AlimenterTIC(l);
            AlimenterDividendes(l);
            AlimenterCompteursComptes(l);
            AlimenterEcrituresValidees(l);
            AlimenterRelevesNonTraites(l);
            AlimenterQuestions(l);
            AlimenterChiffresCles(l);
            AlimenterDatesCloture(l);
            AlimenterCompteursRevision(l);
            KELLog::Ecrire("Avancement : Enregistrement des données alimentées");
            AttenteAvancement->SetPosition(AttenteAvancement->Position() + 1);
            AttenteAvancement->SetTexte(std::string(PrefixeAttente) + "Enregistrement");
            // Called once, after the last step. If a step throws, this line is skipped and the
            // figures gathered so far are not applied; a false result is shown as a message and
            // the run still ends normally.
            if (!lien->Applique())
              lien->AfficherErreurAvance("Tableau d'avancement : impossible de mettre à jour le tableau d'avancement");
          } catch (...) {
            // The list belongs to the link, which the outer handler frees, so it has to be shown
            // before the exception goes on. The bare throw passes on the original exception.
            if (!lien->ListErreur().empty()) AfficherAnomalies(lien->ListErreur());
            KbmMemTableEDI.reset();
            throw;
          }
          if (!lien->ListErreur().empty()) AfficherAnomalies(lien->ListErreur());
          KbmMemTableEDI.reset();
        }
      }
    } catch (...) {
      // The same two lines as on the normal path, repeated because the rethrow skips those. The
      // link is freed before the trace line, so the log states the end of the dialogue once it has
      // really ended.
      lien.reset();
      KELLog::Ecrire("Fin de dialogue avec QuibClient");
      throw;
    }
    lien.reset();
    KELLog::Ecrire("Fin de dialogue avec QuibClient");
  }
  KELLog::Ecrire("Avancement : Fin de l'alimentation du tableau d'avancement");
}

void TTraitementAvancementCompta::AfficherAnomalies(const TStringList& Lignes) {
  static const std::string titre = "Anomalies rencontrées lors de la mise à jour du tableau d'avancement";
  // The window object is filled in both cases; when there is no operator it is never displayed and
  // merely holds the lines to report.
  TFormIntErreurs erreurs;
  erreurs.Caption = titre;
  for (const std::string& l : Lignes) erreurs.Liste().Ajouter(l);
  // The modal window shows the whole list and ends the method. Without an operator it would wait
  // for someone to close it, hence the other path.
  if (KELModal::OperateurPresent()) {
    erreurs.AfficherModal();
    return;
  }
  // Nobody to read a window: the title and each line become report lines.
  KelMessageDlg::Afficher(titre, mtWarning, mbOKSeul);
  for (const std::string& l : erreurs.Liste().Lignes()) KelMessageDlg::Afficher(l, mtWarning, mbOKSeul);
}

// ---- Initialisation ----------------------------------------------------------------------------------------------

void TTraitementAvancementCompta::InitialiserDonnees(TAvancementQuibClient& Lien) {
  // Removes what earlier runs stored under the codes fed afterwards. The steps add values just for
  // the months or groups they find, so a month whose entries have since been deleted would
  // otherwise keep its old figure.
  Etape("Avancement : Initialisation des données", "Initialisation");
  Lien.AjouterFamille("DOS_MAJ_AV", "Date du dernier avancement", 99, 2);
  Lien.AjouterCode("DOS_MAJ_AV", "DOS_MAJ_AV", "Date du dernier avancement", "Date du dernier avancement", false,
                   false);
  // A TDateTime counts days, with the time as its fraction. The cast through an integer cuts the
  // time: 45321.75, a day at 18:00, becomes 45321, the same day at midnight.
  const TDateTime aujourdhui = static_cast<double>(static_cast<int64_t>(Now()));
  Lien.AjouterValeur("DOS_MAJ_AV", PeriodeSansMois, "", "", 0, aujourdhui, aujourdhui, "", 0, 0, "", Currency());

  // The monthly values are removed over the months of the current exercise. For an exercise from
  // 01/04/2024 to 31/03/2025 the bounds are "202404" and "202503"; values of months outside them
  // are left in place.
  const std::string debut = PeriodeAAAAMM(DebutExercice());
  const std::string fin = PeriodeAAAAMM(FinExercice());
  // The texts on the right are codes used as keys, not display labels. They must match the codes
  // given to AjouterValeur letter for letter, as "NbKELFact" does in AlimenterSuiviKELFact; a
  // changed accent or space would leave the old values in place.
  static const std::vector<std::pair<const char*, std::vector<const char*>>> familles = {
      {"CE_EDI-TVA",
       {"TVA (3310-CA3)", "TVA (3514 Acompte)", "TVA (3525-bis Acompte)", "TVA (3517-S)", "TVA (3517-B)"}},
      {"CE_EDI-LIA",
       {"Liasse fiscale(2065)", "Liasse fiscale(2031)", "Liasse fiscale(2143)", "Liasse fiscale(2139)",
        "Liasse fiscale(2036)", "Liasse fiscale(2036/2031)", "Liasse fiscale(2035)", "Liasse fiscale(2072-C)",
        "Liasse fiscale(2072-S)", "Tableaux OG"}},
      {"CE_EDI-TVS", {"TVS(2855)"}},
      {"CE_EDI-CET",
       {"1329AC - 1er acompte", "1329AC - 2nd acompte", "1329DEF", "1330CVAE", "1447/1447M", "1327/1327S",
        "1332/1332S"}},
      {"CE_EDI-IS",
       {"2571 - 1er acompte", "2571 - 2ème acompte", "2571 - 3ème acompte", "2571 - 4ème acompte", "2572"}},
      {"CE_EDI-TS", {"2501 - Mensuel", "2501 - Trimestriel", "2502 - Annuel"}},
      {"CE_EDI-D2", {"DAS2"}},
      {"CE_EDI_TGA", {"TGAP(2020) - acompte", "TGAPD(2020)"}},
      {"CE_EDI_TVV", {"TVVI(2746)"}},
      {"CE_EDI-DIV", {"DIV(2561)", "DIV(2777)"}},
      {"CE_KELFACT", {"NbKELFact"}},
      {"CE_ECR", {"NBECR"}},
      {"CE_ECR_BANQUE", {"NBECRBQE"}},
      {"CE_ECR_ROBOT", {"NBECRROBOT"}},
      {"CE_ECR_IMP", {"NBECRIMP"}},
      {"CE_ECR_JAFO", {"NBECRJAFO"}},
      {"CE_ECR_QUIB", {"NBECRQUIB"}},
      {"CE_ECR_IPRAXOVA", {"NBECRIPRAXOVA"}},
      {"CE_ECR_VAL", {"NB_ECR_VALID"}},
      {"CE_NBE", {"NBECR_ECR"}},
      {"CE_NBE_BANQUE", {"NBECRBQE_ECR"}},
      {"CE_NBE_ROBOT", {"NBECRROBOT_ECR"}},
      {"CE_NBE_IMP", {"NBECRIMP_ECR"}},
      {"CE_NBE_JAFO", {"NBECRJAFO_ECR"}},
      {"CE_NBE_QUIB", {"NBECRQUIB_ECR"}},
      {"CE_NBE_IPRAXOVA", {"NBECRIPRAXOVA_ECR"}}};
  for (const auto& [famille, codes] : familles)
    for (const char* code : codes) Lien.SupprimerValeurs(famille, code, debut, fin);

  // Removed by code alone, with no period: most of these figures are stored at the period of no
  // month, which the exercise bounds above would miss.
  for (const char* code : {"NB_COMPTE_SUSP", "NB_COMPTE_REV", "NB_COMPTE_SUP", "NB_CYCLE_NON_REV", "NB_CYCLE_NON_SUP",
                           "NB_CYCLE_VAL", "NB_CYCLE_SUV", "NB_COMPTE_ATT", "NB_LIGNE_ATT", "SOLDE_COMPTE_8",
                           "SOLDE_COMPTE_46", "SOLDE_COMPTE_47", "NB_BQE_TRAIT", "NB_GRQS_TRAIT", "CLE_CA"})
    Lien.SupprimerValeur(code);
  // AlimenterCAMensuel also sends the months of the year before, so the bounds of the exercise
  // would not cover its values. The widest range is used instead.
  Lien.SupprimerValeurs("CE_CLE_CAM", "CLE_CAM", PeriodeSansMois, PeriodeFin);
  // These figures are stored at the month of the review date and again one year earlier. That
  // month moves from run to run, so it cannot serve to find the old values.
  for (const char* code : {"CLE_MB", "CLE_MG", "CLE_VA", "CLE_EB", "CLE_RN", "CLE_AUTO", "CLE_F_ROUL"})
    Lien.SupprimerValeur(code);
  // AlimenterDatesCloture goes back over as many as nine earlier exercises and stores each date at
  // its own month, hence the full range for both codes.
  Lien.SupprimerValeurs("CE_CLOTURE", "DATE_CLOTURE", PeriodeSansMois, PeriodeFin);
  Lien.SupprimerValeurs("CE_DEBUT", "DATE_DEB_EX", PeriodeSansMois, PeriodeFin);
}

// ---- Entries -----------------------------------------------------------------------------------------------------

void TTraitementAvancementCompta::AlimenterEcritures(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation des écritures", "Nombre d'écritures");
  struct TFamilleEcr {
    const char *Famille, *LibFamille, *Code, *Description, *Libelle;
  };
  // The families go in pairs: CE_ECR and its variants count entry lines, CE_NBE and its variants
  // count entries, whose codes end in _ECR. The codes must stay equal to those of the table of
  // origins and of the totals further down.
  static const TFamilleEcr familles[] = {
      {"CE_ECR", "Nombre de lignes d'écritures", "NBECR", "Nombre de lignes d'écritures par journaux",
       "Nb. de lignes d'écritures par journaux"},
      {"CE_NBE", "Nombre d'écritures", "NBECR_ECR", "Nombre d'écritures par journaux", "Nb. d'écritures par journaux"},
      {"CE_ECR_BANQUE", "Nb lignes écritures / relevé bancaire", "NBECRBQE",
       "Nombre de lignes d'écritures par releve bancaire", "Nb. lignes écritures / relevé bancaire"},
      {"CE_ECR_ROBOT", "Nb. lignes écritures depuis le Robot", "NBECRROBOT",
       "Nombre de lignes d'écritures importée depuis le Robot", "Nb. lignes écritures venant du Robot"},
      {"CE_ECR_IMP", "Nb. lignes écritures des imports", "NBECRIMP", "Nombre de lignes d'écritures importée",
       "Nb. lignes écritures des imports"},
      {"CE_ECR_JAFO", "Nb. lignes écritures des imports depuis JAFO", "NBECRJAFO",
       "Nombre de lignes d'écritures importée depuis JAFO", "Nb. lignes écritures imports JAFO"},
      {"CE_ECR_QUIB", "Nb. lignes écritures des imports depuis QUIB", "NBECRQUIB",
       "Nombre de lignes d'écritures importée depuis QUIB", "Nb. lignes écritures imports QUIB"},
      {"CE_ECR_IPRAXOVA", "Nb. lignes écritures des imports depuis IPraxova", "NBECRIPRAXOVA",
       "Nombre de lignes d'écritures importée depuis IPraxova", "Nb. lignes écritures imports IPraxova"},
      {"CE_ECR_KELFACT", "Nb. lignes écritures depuis KELFAct", "NBECRKELFACT",
       "Nombre de lignes d'écritures depuis KELFAct", "Nb. lignes écritures KELFAct"},
      {"CE_NBE_BANQUE", "Nb.écritures / relevé bancaire", "NBECRBQE_ECR", "Nombre d'écritures par releve bancaire",
       "Nb.écritures / relevé bancaire"},
      {"CE_NBE_ROBOT", "Nb. écritures depuis le Robot", "NBECRROBOT_ECR", "Nombre d'écritures importée depuis le Robot",
       "Nb. écritures venant du Robot"},
      {"CE_NBE_IMP", "Nb. écritures des imports", "NBECRIMP_ECR", "Nombre d'écritures importée",
       "Nb. écritures des imports"},
      {"CE_NBE_JAFO", "Nb. écritures des imports depuis JAFO", "NBECRJAFO_ECR",
       "Nombre d'écritures importée depuis JAFO", "Nb. écritures imports JAFO"},
      {"CE_NBE_QUIB", "Nb. écritures des imports depuis QUIB", "NBECRQUIB_ECR",
       "Nombre d'écritures importée depuis QUIB", "Nb. écritures imports QUIB"},
      {"CE_NBE_IPRAXOVA", "Nb. écritures des imports depuis IPraxova", "NBECRIPRAXOVA_ECR",
       "Nombre d'écritures importée depuis IPraxova", "Nb. écritures imports IPraxova"},
      {"CE_NBE_KELFACT", "Nb. écritures depuis KELFAct", "NBECRKELFACT_ECR", "Nombre d'écritures depuis KELFAct",
       "Nb. écritures KELFAct"}};
  for (const TFamilleEcr& f : familles) {
    Lien.AjouterFamille(f.Famille, f.LibFamille, 10, 1);
    // AjouterCode takes the short label before the description, the reverse of the order of the
    // table's columns.
    Lien.AjouterCode(f.Famille, f.Code, f.Libelle, f.Description, false, true);
  }

  // Entries and lines are counted in separate subqueries and joined afterwards: in a single join
  // an entry of three lines would count three times. The inner join leaves out a group whose
  // entries have no line at all. The loop below depends on the ORDER BY, because it closes a total
  // as soon as the journal or the month changes.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT L.NB_LIGNE, E.NB_ECR, E.JNL_CODE, E.ECR_ANNEE, E.ECR_MOIS, E.ECR_STATUT FROM ( SELECT JNL_CODE, "
      "ECR_ANNEE, ECR_MOIS, ECR_STATUT, COUNT(*) AS NB_ECR         FROM ECRITURE GROUP BY JNL_CODE, ECR_ANNEE, "
      "ECR_MOIS, ECR_STATUT     ) AS E INNER JOIN ( SELECT ECRITURE.JNL_CODE, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, "
      "ECRITURE.ECR_STATUT,             COUNT(LIGNE_ECRITURE.LE_CODE) AS NB_LIGNE         FROM ECRITURE INNER JOIN "
      "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE         GROUP BY ECRITURE.JNL_CODE, "
      "ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, ECRITURE.ECR_STATUT     ) AS L ON E.JNL_CODE = L.JNL_CODE AND "
      "E.ECR_ANNEE = L.ECR_ANNEE AND E.ECR_MOIS = L.ECR_MOIS AND E.ECR_STATUT = L.ECR_STATUT ORDER BY E.JNL_CODE, "
      "E.ECR_ANNEE, E.ECR_MOIS, E.ECR_STATUT");
  // The origin of an entry status: its line code and its entry code.
  static const std::map<int32_t, std::pair<const char*, const char*>> origines = {
      {1, {"NBECRIMP", "NBECRIMP_ECR"}},           {2, {"NBECRJAFO", "NBECRJAFO_ECR"}},
      {3, {"NBECRBQE", "NBECRBQE_ECR"}},           {4, {"NBECRQUIB", "NBECRQUIB_ECR"}},
      {5, {"NBECRIPRAXOVA", "NBECRIPRAXOVA_ECR"}}, {6, {"NBECRKELFACT", "NBECRKELFACT_ECR"}},
      {7, {"NBECRROBOT", "NBECRROBOT_ECR"}}};
  // Running totals of one journal and month over its statuses.
  int64_t totalLignes = 0, totalEcritures = 0;
  while (!q->Eof()) {
    const int64_t nbLigne = q->FieldByName("NB_LIGNE").AsLargeInt();
    const int64_t nbEcr = q->FieldByName("NB_ECR").AsLargeInt();
    const std::string journal = q->FieldByName("JNL_CODE").AsString();
    const int32_t annee = q->FieldByName("ECR_ANNEE").AsInteger();
    const int32_t mois = q->FieldByName("ECR_MOIS").AsInteger();
    const std::string periode = FormaterAAAAMM(annee, mois);
    // A status that is not in the table of origins gets no value of its own, but its counts still
    // enter the totals.
    const auto origine = origines.find(q->FieldByName("ECR_STATUT").AsInteger());
    if (origine != origines.end()) {
      Lien.AjouterValeur(origine->second.first, periode, "", journal, 0, 0, 0, "", 0, 0, "", Nombre(nbLigne));
      Lien.AjouterValeur(origine->second.second, periode, "", journal, 0, 0, 0, "", 0, 0, "", Nombre(nbEcr));
    }
    totalLignes += nbLigne;
    totalEcritures += nbEcr;
    // The current row has been copied into locals before this call, as the test below compares the
    // next row with it.
    q->Next();
    // Eof is tested first, so no field is read past the last row. Example for journal VE in March
    // 2024: status 0 with 10 lines in 4 entries, then status 3 with 6 lines in 3 entries. Status 3
    // sends NBECRBQE 6 and NBECRBQE_ECR 3; the end of the group sends NBECR 16 and NBECR_ECR 7.
    const bool finGroupe = q->Eof() || q->FieldByName("JNL_CODE").AsString() != journal ||
                           q->FieldByName("ECR_ANNEE").AsInteger() != annee ||
                           q->FieldByName("ECR_MOIS").AsInteger() != mois;
    if (finGroupe) {
      Lien.AjouterValeur("NBECR", periode, "", journal, 0, 0, 0, "", 0, 0, "", Nombre(totalLignes));
      Lien.AjouterValeur("NBECR_ECR", periode, "", journal, 0, 0, 0, "", 0, 0, "", Nombre(totalEcritures));
      // Without this reset the next journal or month would start from the counts of this one.
      totalLignes = 0;
      totalEcritures = 0;
    }
  }
}

void TTraitementAvancementCompta::AlimenterSuiviKELFact(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation du suivi KEL-Fact", "Suivi KEL-Fact");
  Lien.AjouterFamille("CE_KELFACT", "Suivi KEL-Fact", 10, 1);
  Lien.AjouterCode("CE_KELFACT", "NbKELFact", "Nb. de factures KEL-Fact", "Nombre de factures KEL-Fact", false, true);
  // Status 6 is the one that AlimenterEcritures attributes to NBECRKELFACT. Here its entries are
  // split by ECR_VERIF, where that step counts them by journal.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT COUNT(ECR_CODE) AS NB_FACT, ECR_VERIF, ECR_ANNEE, ECR_MOIS FROM ECRITURE WHERE "
                            "(ECR_STATUT = %d) GROUP BY ECR_VERIF, ECR_ANNEE, ECR_MOIS ORDER BY ECR_ANNEE, ECR_MOIS, "
                            "ECR_VERIF DESC",
                            6));
  // Verified and not verified invoices per month, in the months' order.
  std::map<std::pair<int32_t, int32_t>, std::pair<int64_t, int64_t>> parMois;
  for (; !q->Eof(); q->Next()) {
    // The first access to a month creates its pair at 0 and 0, so a month with just one of the two
    // kinds still has both counts. The map sorts by year, then by month.
    auto& compte = parMois[{q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger()}];
    const int64_t n = q->FieldByName("NB_FACT").AsLargeInt();
    // Whatever is not "O", an empty field included, counts as not verified.
    if (q->FieldByName("ECR_VERIF").AsString() == "O")
      compte.first += n;
    else
      compte.second += n;
  }
  for (const auto& [mois, compte] : parMois) {
    const std::string periode = FormaterAAAAMM(mois.first, mois.second);
    // Both counts go out under the same code and month and are told apart by their text. A count
    // of 0 is not sent.
    if (compte.first != 0)
      Lien.AjouterValeur("NbKELFact", periode, "", "Vérifiées", 0, 0, 0, "", 0, 0, "", Nombre(compte.first));
    if (compte.second != 0)
      Lien.AjouterValeur("NbKELFact", periode, "", "Non vérif.", 0, 0, 0, "", 0, 0, "", Nombre(compte.second));
  }
}

// ---- Review counters ---------------------------------------------------------------------------------------------

void TTraitementAvancementCompta::AlimenterCompteursComptes(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation des compteurs de compte", "Nombre de compte");
  struct TFamilleCpt {
    const char *Famille, *LibFamille, *Code, *Description, *Libelle;
  };
  // The codes are the ones given to Compteur below, so a renamed code has to change in both
  // places. As in AlimenterEcritures, the description comes before the short label here and after
  // it in AjouterCode.
  static const TFamilleCpt familles[] = {
      {"CE_PTS_SUS", "Nombre Compte en suspens", "NB_COMPTE_SUSP", "Nombre Compte avec point en suspens",
       "Nb. Compte point en suspens"},
      {"CE_CPT_REV", "Nombre Compte révisé", "NB_COMPTE_REV", "Nombre Compte révisé", "Nb. Compte révisé"},
      {"CE_CPT_SUP", "Nombre Compte supervisé", "NB_COMPTE_SUP", "Nombre Compte supervisé", "Nb. Compte supervisé"},
      {"CE_CYC_REV", "Nombre Cycle révisé", "NB_CYCLE_VAL", "Nombre Cycle révisé", "Nb. Cycle révisé"},
      {"CE_CYC_SUP", "Nombre Cycle supervisé", "NB_CYCLE_SUV", "Nombre Cycle supervisé", "Nb. Cycle supervisé"},
      {"CE_CPT_ATT", "Nombre Compte attente", "NB_COMPTE_ATT", "Nombre Compte attente", "Nb. Compte attente"},
      {"CE_LGN_ATT", "Nombre Ligne compte attente", "NB_LIGNE_ATT", "Nombre Lignes Compte attente",
       "Nb. Lignes de Compte attente"},
      {"CE_SDE_46", "Solde Compte attente 46", "SOLDE_COMPTE_46", "Solde Compte attente 46", "Sde. Compte attente 46"},
      {"CE_SDE_47", "Solde Compte attente 47", "SOLDE_COMPTE_47", "Solde Compte attente 47", "Sde. Compte attente 47"},
      {"CE_SDE_8", "Solde Compte attente 8", "SOLDE_COMPTE_8", "Solde Compte attente 8", "Sde. Compte attente 8"},
      {"CE_CPT_TOT", "Nombre Compte total", "NB_COMPTE_TOT", "Nombre Compte total", "Nb. Compte"}};
  for (const TFamilleCpt& f : familles) {
    Lien.AjouterFamille(f.Famille, f.LibFamille, 99, 1);
    Lien.AjouterCode(f.Famille, f.Code, f.Libelle, f.Description, false, false);
  }
  const char* D = "DB_D_COMPTA";

  // 1. Accounts with a point in suspense, in either set of notes.
  std::set<std::string> suspens;
  // DISTINCT removes repeats within one table, the set removes them across the two. Accounts
  // 401000 and 411000 in the first and 401000 again in the second give 2, not 3.
  for (const char* sql :
       {"SELECT DISTINCT CPT_CODE FROM NOTES_COMPTE WHERE (NC_SUS <> 0) AND (NC_REG = 0) AND (NC_TYP = 0) AND "
        "((NC_EXE = 0) OR (NC_EXE = 10))",
        "SELECT DISTINCT CPT_CODE FROM NOTES_CAL_COMPTE WHERE (NCC_SUS <> 0) AND (NCC_REG = 0) AND ((NCC_EXE = 0) OR "
        "(NCC_EXE = 10))"})
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(D, sql); !q->Eof(); q->Next())
      suspens.insert(q->FieldByName("CPT_CODE").AsString());
  Compteur(Lien, "NB_COMPTE_SUSP", Nombre(static_cast<int64_t>(suspens.size())));

  // 2., 3. Accounts reviewed and supervised, summed over the cycles.
  auto somme = [&](const std::string& sql) {
    // Adds up the per-cycle counts. No row gives 0, and accounts without a cycle are included,
    // since GROUP BY puts them in a group of their own.
    int64_t total = 0;
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(D, sql); !q->Eof(); q->Next())
      total += q->FieldByName("NB_COMPTE").AsLargeInt();
    return total;
  };
  Compteur(Lien, "NB_COMPTE_REV",
           Nombre(somme("SELECT Count(CPT_CODE) AS NB_COMPTE, CYC_CODE FROM BALANCE WHERE BALANCE.BAL_REV = \"O\" "
                        "GROUP BY CYC_CODE")));
  Compteur(Lien, "NB_COMPTE_SUP",
           Nombre(somme("SELECT Count(CPT_CODE) AS NB_COMPTE, CYC_CODE FROM BALANCE WHERE (COL_CODE_SUP <> NULL) AND "
                        "(COL_CODE_SUP <> \"\") GROUP BY CYC_CODE")));

  // 4. Cycles: a supervisor makes a cycle supervised, otherwise a reviewer makes it reviewed.
  int64_t revises = 0, supervises = 0;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           D,
           "SELECT CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV FROM CYCLE_VAL_SURV WHERE (CYC_CODE_SURV <> NULL AND "
           "CYC_CODE_SURV <> \"\") OR (CYC_CODE_VAL <> NULL AND CYC_CODE_VAL <> \"\")");
       !q->Eof(); q->Next()) {
    // The row coded "*" is left out of both counts.
    if (q->FieldByName("CYC_CODE").AsString() == "*") continue;
    // The supervisor is tested first, so the two counts do not overlap: a cycle with both a
    // reviewer and a supervisor adds 1 to NB_CYCLE_SUV and nothing to NB_CYCLE_VAL.
    if (!q->FieldByName("CYC_CODE_SURV").AsString().empty())
      ++supervises;
    else if (!q->FieldByName("CYC_CODE_VAL").AsString().empty())
      ++revises;
  }
  Compteur(Lien, "NB_CYCLE_VAL", Nombre(revises));
  Compteur(Lien, "NB_CYCLE_SUV", Nombre(supervises));

  // 5. Waiting accounts with a balance at the exercise end.
  const TDateTime fin = FinExercice();
  // The year and month are in the entry and the day in its line, so the limit is compared part by
  // part. With an end of 31/03/2025, December 2024 passes on the year, February 2025 on the month,
  // and March 2025 on the day up to the 31st. There is no lower bound: earlier exercises count
  // too. The text starts with AND and must follow a WHERE condition.
  const std::string c = Format(
      "AND (ECRITURE.ECR_ANNEE < %d   OR (ECRITURE.ECR_ANNEE = %d AND ECRITURE.ECR_MOIS < %d)   OR "
      "(ECRITURE.ECR_ANNEE = %d AND ECRITURE.ECR_MOIS = %d       AND LIGNE_ECRITURE.LE_JOUR <= %d)) ",
      Annee(fin), Annee(fin), Mois(fin), Annee(fin), Mois(fin), Jour(fin));
  // HAVING drops the accounts whose debits and credits cancel out, so the row count below is the
  // number of accounts still open.
  std::unique_ptr<TKELQuery> attente = KELBdd::CreerRequete(
      D,
      "SELECT CPT_CODE, SUM([LE_DEB_PIV]-[LE_CRE_PIV]) AS SOLDE  FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON "
      "LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE  WHERE ((CPT_CODE LIKE \"47*\") OR (CPT_CODE LIKE \"46*\") OR "
      "(CPT_CODE LIKE \"8*\")) " +
          c + " GROUP BY CPT_CODE " + " HAVING SUM([LE_DEB_PIV]-[LE_CRE_PIV]) <> 0");
  int64_t nbAttente = 0;
  Currency solde46, solde47, solde8;
  for (; !attente->Eof(); attente->Next()) {
    ++nbAttente;
    const std::string compte = attente->FieldByName("CPT_CODE").AsString();
    const Currency solde = attente->FieldByName("SOLDE").AsCurrency();
    // rfind with position 0 tests the start of the text alone. The three prefixes exclude one
    // another, so a balance enters a single total. Balances are debit less credit: a debit of 500
    // against a credit of 800 gives -300.
    if (compte.rfind("46", 0) == 0) solde46 += solde;
    if (compte.rfind("47", 0) == 0) solde47 += solde;
    if (compte.rfind("8", 0) == 0) solde8 += solde;
  }
  Compteur(Lien, "NB_COMPTE_ATT", Nombre(nbAttente));
  Compteur(Lien, "SOLDE_COMPTE_47", solde47);
  Compteur(Lien, "SOLDE_COMPTE_46", solde46);
  Compteur(Lien, "SOLDE_COMPTE_8", solde8);

  // 6. Their lines.
  std::unique_ptr<TKELQuery> lignes = KELBdd::CreerRequete(
      D,
      "SELECT CPT_CODE, LE_CODE  FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = "
      "ECRITURE.ECR_CODE  WHERE ((CPT_CODE LIKE \"46*\") OR (CPT_CODE LIKE \"47*\") OR (CPT_CODE LIKE \"8*\")) " +
          c + " GROUP BY CPT_CODE, LE_CODE");
  // The same accounts and date limit as above, but without the HAVING: the lines of an account
  // whose balance is 0 are counted here, although that account is not in NB_COMPTE_ATT.
  int64_t nbLignes = 0;
  for (; !lignes->Eof(); lignes->Next()) ++nbLignes;
  Compteur(Lien, "NB_LIGNE_ATT", Nombre(nbLignes));

  // 7. Every account of the balance.
  Compteur(Lien, "NB_COMPTE_TOT",
           Nombre(EntierRequete(D, "SELECT Count(CPT_CODE) AS NB_COMPTE FROM BALANCE", "NB_COMPTE")));
}

void TTraitementAvancementCompta::AlimenterEcrituresValidees(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation des compteurs d'écriture validé", "Nombre d'écriture validé");
  Lien.AjouterFamille("CE_ECR_VAL", "Nombre écriture validée", 99, 1);
  Lien.AjouterCode("CE_ECR_VAL", "NB_ECR_VALID", "Nb. ecriture valide", "Nombre d'écriture validée", false, false);
  const TDateTime fin = FinExercice();
  // The date limit follows the same three cases as in AlimenterCompteursComptes. In the last month
  // the day is known by the lines only, and an entry counts once if at least one line is in range:
  // with an end of 15/06/2025, an entry with lines on the 10th and the 20th adds 1. DISTINCT
  // ensures this in the joined form, IN in the other. The arguments follow the placeholders one by
  // one.
  const int32_t a = Annee(fin), m = Mois(fin), j = Jour(fin);
  // A server (MySQL, or the remote service's) counts with its join; the file stores (Jet, SQLite) with the
  // Jet statement.
  const std::string sql =
      MoteurServeurMySQL("DB_D_COMPTA")
          ? Format(
                "SELECT COUNT(DISTINCT ECRITURE.ECR_CODE) AS ECR_VALIDE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
                "LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE WHERE ECR_DATE_VAL <> 0 AND (   ECRITURE.ECR_ANNEE < "
                "%d   OR (ECRITURE.ECR_ANNEE = %d AND ECRITURE.ECR_MOIS < %d)   OR (ECRITURE.ECR_ANNEE = %d AND "
                "ECRITURE.ECR_MOIS = %d AND LIGNE_ECRITURE.LE_JOUR <= %d))",
                a, a, m, a, m, j)
          : Format(
                "SELECT COUNT(ECR_CODE) AS ECR_VALIDE FROM ECRITURE WHERE ECR_DATE_VAL <> 0  AND (    ECR_ANNEE < "
                "%d    OR (ECR_ANNEE = %d AND ECR_MOIS < %d)    OR (ECR_ANNEE = %d AND ECR_MOIS = %d AND ECR_CODE "
                "IN (       SELECT ECR_CODE FROM LIGNE_ECRITURE WHERE LE_JOUR <= %d)))",
                a, a, m, a, m, j);
  // Both forms name their result ECR_VALIDE, so a single read serves them.
  Compteur(Lien, "NB_ECR_VALID", Nombre(EntierRequete("DB_D_COMPTA", sql, "ECR_VALIDE")));
}

void TTraitementAvancementCompta::AlimenterRelevesNonTraites(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation des compteurs de relevé bancaire non traité",
        "Nombre de relevé bancaire non traité");
  Lien.AjouterFamille("CE_BQE_TRAIT", "Nombre relevé bancaire non traité", 99, 1);
  Lien.AjouterCode("CE_BQE_TRAIT", "NB_BQE_TRAIT", "Nb. relevé bancaire non traité",
                   "Nombre de relevé bancaire non traité", false, false);
  Lien.AjouterFamille("CE_LGN_BQE", "Nombre de ligne non affectée", 99, 1);
  Lien.AjouterCode("CE_LGN_BQE", "NB_LGN_BQE", "Nb. ligne relevé bancaire non traité",
                   "Nombre de ligne de relevé bancaire non traité", false, false);
  // The statements are in DB_C_COMPTA, filtered by dossier, and their lines in DB_D_COMPTA. The
  // two cannot be joined in one request, so the codes found here are carried over to the second as
  // a list.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA",
      "SELECT KEL_CODE, MIN(KEL_PERF) AS DATE_FIN_RELEVE FROM KEL_BANQUE WHERE (DOS_CODE = :DOS_CODE) AND "
      "(KEL_TRANSFERT = 0) GROUP BY KEL_CODE ORDER BY MIN(KEL_PERF)",
      false);
  // The request was created without being opened (the false above), because the parameter must
  // have its value before Open.
  q->ParamByName("DOS_CODE").SetAsString(CodeDossierEnCours());
  q->Open();
  int64_t nbReleves = 0;
  // Stays 0, meaning no date, when there is no statement waiting. Otherwise the first row gives
  // the earliest date, thanks to the ORDER BY.
  TDateTime premier = 0;
  std::string codes;
  for (; !q->Eof(); q->Next()) {
    // A computed column: the store may give its date as a text.
    if (nbReleves == 0) premier = DateChamp(q->FieldByName("DATE_FIN_RELEVE"));
    // Counted before the code is examined: a statement with an empty or non-numeric code is still
    // in NB_BQE_TRAIT, and just its lines are missing from NB_LGN_BQE.
    ++nbReleves;
    const std::string code = q->FieldByName("KEL_CODE").AsString();
    if (code.empty()) continue;
    // The statement codes are numbers: anything else could not be one and stays out of the statement.
    int64_t n = 0;
    if (!TryStrToInt64(code, n)) continue;
    // The list is rebuilt from the parsed number, not from the text read: codes "0042" and "57"
    // give "42,57". The comma is placed before each code but the first.
    codes += (codes.empty() ? "" : ",") + std::to_string(n);
  }
  Compteur(Lien, "NB_BQE_TRAIT", Nombre(nbReleves), premier);
  int64_t nbLignes = 0;
  // An empty list would make "IN ()", which is not valid SQL. The count then stays 0 and is sent
  // all the same, so the figure does not go missing.
  if (!codes.empty())
    nbLignes = EntierRequete("DB_D_COMPTA",
                             "SELECT COUNT(*) AS NB_LIGNE_BQUE_NON_TRAIT FROM KEL_BANQUE_LIGNE WHERE ((KEL_LI_CPT IS "
                             "NULL) OR (KEL_LI_CPT = \"\")) AND (KEL_CODE IN (" +
                                 codes + "))",
                             "NB_LIGNE_BQUE_NON_TRAIT");
  Compteur(Lien, "NB_LGN_BQE", Nombre(nbLignes));
}

void TTraitementAvancementCompta::AlimenterQuestions(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation des compteurs des questions", "Nombre de relevé des questions");
  Lien.AjouterFamille("CE_GRQS_TR", "Nombre question traité", 99, 1);
  Lien.AjouterCode("CE_GRQS_TR", "NB_GRQS_TRAIT", "Nb. question traité", "Nombre de question traité", false, false);
  Lien.AjouterFamille("CE_GRQS_TO", "Nombre question", 99, 1);
  Lien.AjouterCode("CE_GRQS_TO", "NB_GRQS_TOT", "Nb. question total", "Nombre de question total", false, false);
  // Whole calendar years are compared, not dates: an exercise from 01/07/2024 to 30/06/2025 takes
  // the generations of the full years 2024 and 2025.
  const int32_t debut = Annee(DebutExercice()), fin = Annee(FinExercice());
  Compteur(Lien, "NB_GRQS_TRAIT",
           Nombre(EntierRequete("DB_D_REVISION",
                                Format("SELECT COUNT(*) AS NB_GRQS_NON_TRAIT FROM GUIDE_REVISION GR INNER JOIN "
                                       "GENERATION G ON G.GEN_CODE = GR.GEN_CODE WHERE YEAR(G.GEN_DATE) BETWEEN %d "
                                       "AND %d AND GR_VISA <> \"R\"",
                                       debut, fin),
                                "NB_GRQS_NON_TRAIT")));
  // The same selection as above without the condition on GR_VISA, so that both counts bear on the
  // same generations.
  Compteur(Lien, "NB_GRQS_TOT",
           Nombre(EntierRequete("DB_D_REVISION",
                                Format("SELECT COUNT(*) AS NB_GRQS FROM GUIDE_REVISION GR INNER JOIN GENERATION G ON "
                                       "G.GEN_CODE = GR.GEN_CODE WHERE YEAR(G.GEN_DATE) BETWEEN %d AND %d",
                                       debut, fin),
                                "NB_GRQS")));
}

// ---- Key figures -------------------------------------------------------------------------------------------------

void TTraitementAvancementCompta::AlimenterCAMensuel(TAvancementQuibClient& Lien, TDateTime Debut, TDateTime Fin,
                                                     bool Archive) {
  // The live and archive tables have the same layout with other prefixes: ECR_ANNEE and LE_DEB_ORG
  // become HE_ANNEE and HLE_DEB_ORG. One statement therefore serves both, with the prefixes filled
  // in.
  const char* e = Archive ? "HE" : "ECR";
  const char* l = Archive ? "HLE" : "LE";
  const char* te = Archive ? "HISTO_ECRITURE" : "ECRITURE";
  const char* tl = Archive ? "HISTO_LIGNE_ECRITURE" : "LIGNE_ECRITURE";
  // The arguments follow the %s and %d marks strictly in order, so adding or moving a column in
  // the text means moving its argument too. Both bounds are included in BETWEEN.
  const std::string sql = Format(
      "SELECT %s_ANNEE AS ANNEE, %s_MOIS AS MOIS, SUM(%s_DEB_ORG) AS DEB, SUM(%s_CRE_ORG) AS CRE FROM (%s AS E INNER "
      "JOIN %s AS L ON E.%s_CODE = L.%s_CODE) WHERE LEFT(CPT_CODE, 2) = \"70\" AND (DATESERIAL(%s_ANNEE, %s_MOIS, "
      "%s_JOUR) BETWEEN DATESERIAL(%d, %d, %d) AND DATESERIAL(%d, %d, %d)) GROUP BY E.%s_ANNEE, E.%s_MOIS",
      e, e, l, l, te, tl, e, e, e, e, l, Annee(Debut), Mois(Debut), Jour(Debut), Annee(Fin), Mois(Fin), Jour(Fin), e,
      e);
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql); !q->Eof(); q->Next()) {
    // Credit less debit, since sales accounts normally carry a credit balance: 12,000 credited and
    // 500 debited give 11,500. A month without a movement on these accounts has no row and gets no
    // value.
    const Currency montant = q->FieldByName("CRE").AsCurrency() - q->FieldByName("DEB").AsCurrency();
    Lien.AjouterValeur("CLE_CAM",
                       FormaterAAAAMM(q->FieldByName("ANNEE").AsInteger(), q->FieldByName("MOIS").AsInteger()), "", "",
                       0, 0, 0, "", 0, 0, "", montant);
  }
}

void TTraitementAvancementCompta::AlimenterChiffresCles(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation des compteurs de chiffre clé", "Génération des chiffres clé");
  static const std::pair<const char*, const char*> familles[] = {
      {"CE_CLE_CA", "CLE_CA"},   {"CE_CLE_MB", "CLE_MB"},     {"CE_CLE_MG", "CLE_MG"},
      {"CE_CLE_VA", "CLE_VA"},   {"CE_CLE_EB", "CLE_EB"},     {"CE_CLE_RN", "CLE_RN"},
      {"CE_CLE_AU", "CLE_AUTO"}, {"CE_CLE_FR", "CLE_F_ROUL"}, {"CE_CLE_CAM", "CLE_CAM"}};
  static const char* libelles[] = {"Chiffre d'affaire",
                                   "Marge brute",
                                   "Marge globale",
                                   "Valeur ajoutée",
                                   "Excédent brut",
                                   "Résultat net",
                                   "Capacité d'autofinancement",
                                   "Besoin en fond de roulement",
                                   "Chiffre d'affaire au mois"};
  // The two arrays are read by the same index, and the loop is bounded by the first: a new family
  // needs its label at the same position.
  for (size_t i = 0; i < std::size(familles); ++i) {
    Lien.AjouterFamille(familles[i].first, libelles[i], 99, 1);
    Lien.AjouterCode(familles[i].first, familles[i].second, libelles[i], libelles[i], false, false);
  }

  const TDateTime debut = DebutExercice(), fin = FinExercice();
  TDateTime r = DateRevision();
  // Start of the exercise that holds the review date: the current one, or the next one when the
  // review date is past the current end. It bounds the monthly turnover sent further down.
  TDateTime s = r > fin ? DebutExerciceNPlus(1) : debut;
  const bool agricole = DataModuleBDDCommun().EnregDossier().PR_CODE == "AGR";
  // The agricultural list has no grouping for the two margins and uses other codes for several
  // figures. The loop over the engine's rows maps both sets of codes onto the same fields, so a
  // code added here needs its branch there.
  const std::vector<std::string> regroupements =
      agricole ? std::vector<std::string>{"CA", "VAL_AJOU", "EBE2", "RESULTAT", "AGB_CAF_FIN", "AGB_FIN_BFR"}
               : std::vector<std::string>{"CA",     "MARGE_BRUTE_PROD", "MARGES",  "VAL_AJOUTEE",
                                          "E.B.E.", "RESULTAT",         "CAF_FIN", "FINANC_BFR"};
  // Drops a result table left by an earlier run before the engine works under that name.
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_AVANCEMENT");
  TPeriodes periodes{};
  if (r > fin) {
    // Period 0 is the current one and period 1 its comparison. Take an exercise of calendar year
    // 2024 and a review date of 31/03/2025: period 0 runs from 01/01/2025 to 31/03/2025. Period 1
    // runs from 01/01/2023 to 31/03/2023 with FCompExAnterieur, else from 01/01/2024 to
    // 31/03/2024.
    periodes[0] = {DebutExerciceNPlus(1), r};
    periodes[1] =
        FCompExAnterieur ? TPeriode{DebutExerciceNMoins(1), IncMonth(r, -24)} : TPeriode{debut, IncMonth(r, -12)};
  } else {
    // With a review date of 30/09/2024 in the exercise 2024, period 0 runs from 01/01/2024 to
    // 30/09/2024 and period 1 from 01/01/2023 to 30/09/2023. FCompExAnterieur plays no part here.
    periodes[0] = {debut, r};
    periodes[1] = {DebutExerciceNMoins(1), IncMonth(r, -12)};
  }
  // Placed after the choice so that it applies to whichever comparison end was taken.
  periodes[1].Fin = FinFevrierBissextile(periodes[1].Fin);
  std::unique_ptr<IGenerationES> moteur = CreerGenerationES();
  struct TChiffres {
    Currency CA, MB, MG, VA, EB, RN, AUTO, F_ROUL;
  } n, n1;
  // A grouping the engine did not give leaves its figure at 0.
  for (const TRegroupementES& g : moteur->Executer("TMP_AVANCEMENT", regroupements, periodes, true)) {
    // A pointer to member: the field is chosen once from the code, then written in both n and n1,
    // so the two years cannot be mapped differently.
    Currency TChiffres::*champ = nullptr;
    if (g.Code == "CA")
      champ = &TChiffres::CA;
    else if (g.Code == "MARGE_BRUTE_PROD")
      champ = &TChiffres::MB;
    else if (g.Code == "MARGES")
      champ = &TChiffres::MG;
    else if (g.Code == "VAL_AJOUTEE" || g.Code == "VAL_AJOU")
      champ = &TChiffres::VA;
    else if (g.Code == "E.B.E." || g.Code == "EBE2")
      champ = &TChiffres::EB;
    else if (g.Code == "RESULTAT")
      champ = &TChiffres::RN;
    else if (g.Code == "CAF_FIN" || g.Code == "AGB_CAF_FIN")
      champ = &TChiffres::AUTO;
    else if (g.Code == "FINANC_BFR" || g.Code == "AGB_FIN_BFR")
      champ = &TChiffres::F_ROUL;
    // A code with no field of its own is passed over rather than written to a wrong figure.
    if (champ == nullptr) continue;
    n.*champ = g.N;
    n1.*champ = g.N1;
  }
  // Sends one year's figures. R gives the month they are stored at, S and R bound the monthly
  // turnover, and Archive selects the tables it is read from.
  auto envoyer = [&](const TChiffres& c, TDateTime R, TDateTime S, bool Archive) {
    const std::string periode = PeriodeAAAAMM(R);
    auto valeur = [&](const char* code, Currency montant) {
      Lien.AjouterValeur(code, periode, "", "", 0, 0, 0, "", 0, 0, "", montant);
    };
    valeur("CLE_CA", c.CA);
    AlimenterCAMensuel(Lien, S, R, Archive);
    // An agricultural dossier gets no CLE_MB value at all, whereas CLE_MG below is sent for it
    // with an amount of 0.
    if (!agricole) valeur("CLE_MB", c.MB);
    valeur("CLE_VA", c.VA);
    valeur("CLE_EB", c.EB);
    valeur("CLE_RN", c.RN);
    valeur("CLE_AUTO", c.AUTO);
    valeur("CLE_F_ROUL", c.F_ROUL);
    valeur("CLE_MG", agricole ? Currency() : c.MG);
  };
  // The current year must go out before r and s are moved, because the same two variables are
  // reused for the year before.
  envoyer(n, r, s, false);
  r = EcheancesAvancement::AnneePrecedente(r);
  s = EcheancesAvancement::AnneePrecedente(s);
  // The comparison figures come from the engine's second column, and their monthly turnover from
  // the archived entries.
  envoyer(n1, r, s, true);
}

// ---- Exercise dates and cycles -------------------------------------------------------------------------------------

void TTraitementAvancementCompta::AlimenterDatesCloture(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation des dates de clôture", "Dates de clôture");
  Lien.AjouterFamille("CE_CLOTURE", "Dates de clôture", 99, 2);
  Lien.AjouterCode("CE_CLOTURE", "DATE_CLOTURE", "Dates de clôture", "Dates de clôture", false, false);
  Lien.AjouterFamille("CE_DEBUT", "Dates de début", 99, 2);
  Lien.AjouterCode("CE_DEBUT", "DATE_DEB_EX", "Dates de début", "Dates de début", false, false);
  // The number nb is the rank of the exercise: 0 for the current one, 1 to 9 for the earlier ones.
  // The date goes out whole, and the value is stored at the month of that date.
  auto envoyer = [&](const char* code, TDateTime d, int32_t nb) {
    Lien.AjouterValeur(code, PeriodeAAAAMM(d), "", "", nb, d, 0, "", 0, 0, "", Currency());
  };
  envoyer("DATE_CLOTURE", FinExercice(), 0);
  envoyer("DATE_DEB_EX", DebutExercice(), 0);
  TKELTable* parametre = DataModuleBDDCompta().TablePARAMETRE();
  auto lire = [&](const std::string& champ) -> TDateTime {
    // FindField gives null for a column that is not there, where FieldByName would raise an error.
    // A missing column and an empty one both read as 0, which the loop takes as its end.
    TField* f = parametre->FindField(champ);
    if (f == nullptr || f->IsNull()) return 0;
    return f->AsDateTime();
  };
  // Stops at the first gap, so dates recorded after an empty rank are not sent. The end is sent
  // before the start is read: if rank 3 has an end but no start, its closing date goes out alone
  // and the loop ends there.
  for (int32_t i = 1; i <= 9; ++i) {
    const TDateTime finI = lire("PAR_FIN_EX" + std::to_string(i));
    if (finI == 0) break;
    envoyer("DATE_CLOTURE", finI, i);
    const TDateTime debutI = lire("PAR_DEB_EX" + std::to_string(i));
    if (debutI == 0) break;
    envoyer("DATE_DEB_EX", debutI, i);
  }
}

void TTraitementAvancementCompta::AlimenterCompteursRevision(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation des compteurs de la révision", "Nombre de cycle");
  Lien.AjouterFamille("CE_REV_CYC", "Nombre de cycle", 99, 1);
  Lien.AjouterCode("CE_REV_CYC", "NB_REV_CYC", "Nb. de cycle", "Nombre de cycle", false, false);
  // Counts the whole CYCLE table of DB_C_COMPTA, with no condition on the dossier.
  Compteur(Lien, "NB_REV_CYC",
           Nombre(EntierRequete("DB_C_COMPTA", "SELECT COUNT(*) AS NB_CYCLE FROM CYCLE", "NB_CYCLE")));
}

// ---- Start at dossier close ----------------------------------------------------------------------------------------

void MettreAJourTableauAvancement() {
  // Nothing is fed when CommunsRepliques is true; the test comes before the object is built, as
  // its constructor already queries the database.
  if (CommunsRepliques()) return;
  // The object lives for this one run, and its waiting window is released with it on return, also
  // when an exception passes through.
  TTraitementAvancementCompta traitement;
  traitement.Executer();
}

// Tells whether a run is wanted; it does not start one. The follow-up must be active and no macro
// may be running.
bool AvancementAAlimenter() { return SuiviAvancementActif() && !KELMacro::MacroEnCours(); }

void InstallerAvancementCompta() {
  // Works on a copy of the current services, changes its two entries and puts the whole back.
  // Starting from an empty record would lose the services already registered by others.
  TServicesCompta services = ServicesComptaEnCours();
  services.AvancementAlimente = AvancementAAlimenter;
  services.MettreAJourAvancement = MettreAJourTableauAvancement;
  DefinirServicesCompta(std::move(services));
  // From here on CreerGenerationES gives the booklet's engine; before this call the key figures
  // would be sent at 0.
  DefinirFabriqueGenerationES(CreerGenerationESPlaquette);
}

}  // namespace kel
