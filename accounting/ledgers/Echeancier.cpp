// The due-date schedule's work table (see Echeancier.h).
#include "accounting/ledgers/Echeancier.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "reports/U_QuickRep.h"
#include "ui/StylesPolice.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Indexed by TModeDepaiement: the letter at place n stands for mode n, so 'V' at 1 is mpVirement
// and 'B' at 9 is mpCarteBancaire. Place 0 holds 'R', the letter for no mode. The order must
// follow the enumeration, because both conversions below and the SQL filter on payment modes rely
// on it.
const char LettresModes[] = "RVXTCPLEOB";

std::string LitEch(const std::string& V) { return KELValSQLJet::Instance().Texte(V); }
// The time of day is cut off so that a bound falls at midnight. The date ranges then take in the
// whole last day by comparing strictly with the day after it.
std::string DateEch(TDateTime D) { return KELValSQLJet::Instance().LaDate(std::floor(D)); }
// A stored letter that says something: neither empty nor "R".
bool LettreParlante(const std::string& L) {
  const std::string t = Trim(L);
  return !t.empty() && t != "R";
}
// The entry holds the year and month and the line holds the day, so the date is rebuilt in SQL as
// one integer that sorts like a date: year 2000, month 3, day 5 gives 20000305.
const char* const DateLigneEch = "(ECRITURE.ECR_ANNEE * 10000 + ECRITURE.ECR_MOIS * 100 + LIGNE_ECRITURE.LE_JOUR)";

// Default source of PortefeuilleCollaborateur. When the component is absent, does not connect or
// throws a std::exception, the set comes back empty, and with GestionCollabQuib on
// CreerTableTemporaire then keeps no account at all.
std::set<std::string> PortefeuilleQuibEch(int Type, const std::string& Code) {
  std::set<std::string> comptes;
  TStringList liste;
  try {
    std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(true);
    if (!connexion || !connexion->Connecter()) return comptes;
    connexion->RecupererListeDossierCollaborateurQuibClientSQL(Type, Code, CodeCabinetEnCours(), liste, true, "", nullptr);
  } catch (const std::exception&) {
    // A component that cannot serve the call is one that cannot be reached: no portfolio, no row.
    return comptes;
  }
  // Codes are trimmed because they are looked up with a trimmed CPT_CODE; a padded code would
  // never match.
  for (const std::string& c : liste) comptes.insert(Trim(c));
  return comptes;
}

}  // namespace

char LettreModePaiement(int Mode) { return Mode >= 1 && Mode <= 9 ? LettresModes[Mode] : 'R'; }

// The search starts at 1, so 'R' falls through to mpAucun together with the letters that name no
// mode.
TModeDepaiement ModePaiementDeLettre(char Lettre) {
  for (int m = 1; m <= 9; ++m)
    if (LettresModes[m] == Lettre) return static_cast<TModeDepaiement>(m);
  return mpAucun;
}

TBaseEditionEcheancier::TBaseEditionEcheancier() : PortefeuilleCollaborateur(PortefeuilleQuibEch) {}

// Used both for the index columns and for the ORDER BY of the reading, so the two stay the same.
// The grouping code comes first when Regroupement is on, and the account comes before the date for
// the column edition, because its group breaks need the rows of one group to be adjacent.
std::string TBaseEditionEcheancier::OrdreLecture() const {
  const bool tiers = TriTiers || EditCol;
  if (tiers) return Regroupement ? "CPT_REGROUP, CPT_CODE, ECH_DATE, DATE_ECR, NUM_LIG" : "CPT_CODE, ECH_DATE, DATE_ECR, NUM_LIG";
  return Regroupement ? "CPT_REGROUP, ECH_DATE, CPT_CODE, DATE_ECR, NUM_LIG" : "ECH_DATE, CPT_CODE, DATE_ECR, NUM_LIG";
}

// Keeps what was still open at the end of the range: lines without a letter, partly lettered ones
// if LettragePartiel asks for them, and lines lettered from the day after DateFin onwards, which
// were still unpaid on DateFin. The text starts with AND, so it must follow an existing WHERE
// condition.
std::string TBaseEditionEcheancier::ConditionsCommunes() const {
  const TDateTime fin = std::floor(StrToDate(DateFin));
  std::string sql = " AND ((LIGNE_ECRITURE.LE_LET IS NULL) OR (LIGNE_ECRITURE.LE_LET = \"\")";
  if (LettragePartiel) sql += " OR (LIGNE_ECRITURE.LE_LET_PARTIEL = TRUE)";
  sql += " OR (LIGNE_ECRITURE.LE_DATE_LET >= " + DateEch(fin + 1) + "))";
  if (Regroupement) sql += " AND (COMPTE.CPT_REGROUP_EC >= " + LitEch(DebutRegr) + ") AND (COMPTE.CPT_REGROUP_EC <= " + LitEch(FinRegr) + ")";
  return sql;
}

// Each returned condition gives one query per pass, and together they cover the accounts wanted.
// Without a range and without a list the result is empty, so no query runs and the table stays
// empty.
std::vector<std::string> TBaseEditionEcheancier::ConditionsComptes() const {
  std::vector<std::string> conditions;
  // A range takes precedence: ListeComptes is not looked at as soon as DebutCpt is filled.
  if (!DebutCpt.empty()) {
    conditions.push_back(" AND (LIGNE_ECRITURE.CPT_CODE >= " + LitEch(DebutCpt) + ") AND (LIGNE_ECRITURE.CPT_CODE <= " + LitEch(FinCpt) + ")");
    return conditions;
  }
  // The list is cut into blocks to bound the length of each OR chain: 120 accounts give three
  // conditions of 50, 50 and 20. The codes must be distinct across blocks, or the same line would
  // be read twice and meet the primary key of TMP_ECHEANCE.
  for (size_t i = 0; i < ListeComptes.size(); i += TailleBlocComptes) {
    std::string bloc;
    for (size_t k = i; k < std::min(ListeComptes.size(), i + TailleBlocComptes); ++k)
      bloc += (bloc.empty() ? "" : " OR ") + std::string("(LIGNE_ECRITURE.CPT_CODE = ") + LitEch(ListeComptes[k]) + ")";
    conditions.push_back(" AND (" + bloc + ")");
  }
  return conditions;
}

// Fills the account-to-letter map that ModeReglementTiers consults, from a source that depends on
// the side: the supplier's bank, the firm's dossiers, or the customer's own record. It must run
// before the two passes of CreerTableTemporaire.
void TBaseEditionEcheancier::ChargerModesReglementTiers() {
  FReglTiers.clear();
  // A null Colonne means that the query tells only which accounts to mark 'R', with no letter to
  // read. Accounts that do not begin with the side's letter are left out.
  auto lire = [this](const std::string& Base, const std::string& Sql, char Lettre, const char* Colonne) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Sql);
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string compte = Trim(ledgers::Champ(*q, "CPT_CODE"));
      if (compte.empty() || compte[0] != Lettre) continue;
      // emplace keeps the first value met for an account, so the ORDER BY on TIER_CODE decides
      // between several third parties sharing one account: the lowest code wins.
      FReglTiers.emplace(compte, Colonne == nullptr ? std::string("R") : Trim(ledgers::Champ(*q, Colonne)));
    }
  };
  if (!EchClient) {
    lire("DB_D_COMPTA",
         "SELECT TIERS.CPT_CODE AS CPT_CODE, BANQUE.BQE_REGL AS BQE_REGL FROM TIERS INNER JOIN BANQUE ON TIERS.BQE_CODE = "
         "BANQUE.BQE_CODE WHERE TIERS.BQE_CODE <> 0 ORDER BY TIERS.TIER_CODE",
         'F', "BQE_REGL");
  } else if (BooleenParametreDossier("PAR_REL_DOSSIER")) {
    // The firm's client dossiers stand for the customers: an account several of them share says nothing.
    lire("DB_C_COMMUN",
         "SELECT CPT_CODE, COUNT(*) AS NB FROM DOSSIER WHERE CAB_CODE = " + LitEch(CodeCabinetEnCours()) +
             " GROUP BY CPT_CODE HAVING COUNT(*) > 1",
         'C', nullptr);
    lire("DB_C_COMMUN", "SELECT CPT_CODE, MIN(TIER_REGL) AS TIER_REGL FROM DOSSIER GROUP BY CPT_CODE HAVING COUNT(*) = 1", 'C',
         "TIER_REGL");
  } else {
    lire("DB_D_COMPTA", "SELECT CPT_CODE, TIER_REGL FROM TIERS ORDER BY TIER_CODE", 'C', "TIER_REGL");
  }
}

// Last resort of the letter search. An account absent from the map gives 'R' directly, without
// going through the dossier bank's letter.
char TBaseEditionEcheancier::ModeReglementTiers(const std::string& Compte) const {
  const auto it = FReglTiers.find(Compte);
  // A third party whose letter is empty is as good as none.
  if (it == FReglTiers.end() || it->second.empty()) return 'R';
  const char l = it->second[0];
  // Only a stored 'R' on an account beginning with 'F' is replaced by the bank's letter, which is
  // itself 'R' when the dossier has no bank or the bank has no letter.
  if (l == 'R' && !Compte.empty() && Compte[0] == 'F') return FBanqueDossier;
  return l;
}

// The first telling letter wins, from the most precise level to the most general. With "R" on the
// due date and "T" on the line the result is 'T'; with "R" on both, the third party decides.
char TBaseEditionEcheancier::ModeReglementEcheance(const std::string& EchRegl, const std::string& LeRegl, const std::string& Compte) const {
  if (LettreParlante(EchRegl)) return Trim(EchRegl)[0];
  if (LettreParlante(LeRegl)) return Trim(LeRegl)[0];
  return ModeReglementTiers(Compte);
}

// The final word on the mode, applied to the effective letter. A letter naming no mode is tested
// against bit 0, so such rows stay only if mpAucun is in ModesDePaiement.
bool TBaseEditionEcheancier::ModeRetenu(char Lettre) const {
  return !ModePaiement || (ModesDePaiement & ModeDansEnsemble(ModePaiementDeLettre(Lettre))) != 0;
}

// A first sieve that shortens the reading of due dates. It may let through too many rows but must
// not lose one whose effective letter is wanted, since ModeRetenu can reject a row later but
// cannot bring one back.
std::string TBaseEditionEcheancier::FiltreModesPaiement() const {
  std::string lettres;
  for (int m = 0; m <= 9; ++m)
    if (ModesDePaiement & ModeDansEnsemble(static_cast<TModeDepaiement>(m))) lettres += LettreModePaiement(m);
  // With an empty set of modes nothing is filtered here; ModeRetenu then refuses each row.
  if (lettres.empty()) return "";
  // An empty or "R" letter on the due date says nothing yet: the line or the third party may still
  // supply a wanted mode, so these rows have to come through.
  std::string sql = " AND ((ECHEANCE.ECH_REGL IS NULL) OR (ECHEANCE.ECH_REGL = \"\") OR (ECHEANCE.ECH_REGL = \"R\") OR "
                    "(LIGNE_ECRITURE.LE_REGL = \"R\")";
  for (char l : lettres) {
    const std::string t = LitEch(std::string(1, l));
    sql += " OR (ECHEANCE.ECH_REGL = " + t + ") OR (LIGNE_ECRITURE.LE_REGL = " + t + ")";
  }
  return sql + ")";
}

bool TBaseEditionEcheancier::ChargerSousAttente(const char* NomAttente, bool Regroup) {
  TAttente attente(NomAttente);
  attente.SetTitre("Chargement des échéances...");
  attente.SetTexte("Traitement en cours...");
  int lignes = 0;
  // The build runs as the wait window's work and leaves its row count in the local variable, which
  // is read once Executer returns.
  attente.SurTraitement = [this, Regroup, &lignes](TAttente*) { lignes = CreerTableTemporaire(Regroup); };
  attente.Executer();
  return lignes > 0;
}

// Entry 0 of the default ranges serves the customers and entry 1 the suppliers. ListeComptes is
// left as it is, since a filled DebutCpt makes it irrelevant.
void TBaseEditionEcheancier::CriteresParDefaut(bool Clients) {
  TFourchettes defaut;
  FourchettesParDefaut(defaut);
  DebutCpt = defaut[Clients ? 0 : 1].Deb, FinCpt = defaut[Clients ? 0 : 1].Fin;
  DateDeb = DateToStr(DebutExercice()), DateFin = DateToStr(FinExercice());
  EchClient = Clients;
}

// The order is computed again at reading time, so TriTiers, EditCol and Regroupement should keep
// the values they had at the build if the index is to match.
std::unique_ptr<TKELQuery> TBaseEditionEcheancier::LireTableTravail() const {
  return KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), Format("SELECT * FROM %s ORDER BY %s", TableTravail, OrdreLecture()));
}

std::string TBaseEditionEcheancier::TitreEcheancier() const {
  return std::string(EchClient ? "Edition échéancier clients" : "Edition échéancier fournisseurs") +
         (GestionCollabQuib ? " - (" + LibelleCollab + ")" : std::string());
}

// The title becomes a file name, in which a "/" would be taken as a folder separator.
std::string TBaseEditionEcheancier::EcrireCSV(TQRExportCSV& Csv, std::string Titre) {
  for (char& ch : Titre)
    if (ch == '/') ch = '_';
  if (!Csv.EcrireFichier(Titre)) return std::string();
  return TQRExportCSV::CheminFichier(Titre);
}

TBaseEditionEcheancier::TEnteteEcheancier TBaseEditionEcheancier::AjouterEntete(TQRCustomBand& Bande) {
  TEnteteEcheancier e{};
  e.Titre = &ledgers::Label(Bande, "QRLabelTitre", 0, 5, 190, "", taCentre, 14);
  e.Titre->Font.Style = fsGras, e.Titre->Height = 6;
  e.Dossier = &ledgers::Label(Bande, "QRLabelNomDossier", 0, 0, 120);
  e.Monnaie = &ledgers::Label(Bande, "QRLabelMonnaieDos", 140, 12, 50, "", taDroite);
  e.Dates = &ledgers::Label(Bande, "QRLabelDateDos", 60, 12, 70, "", taCentre);
  return e;
}

void TBaseEditionEcheancier::RemplirEntete(const TEnteteEcheancier& Entete) const {
  Entete.Titre->Caption = TitreEcheancier();
  Entete.Dossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
  // The currency is named only when DossierNonExprimeEnEuro is false; otherwise the label is left
  // blank.
  Entete.Monnaie->Caption = DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier());
  Entete.Dates->Caption = "Du " + DateDeb + " au " + DateFin;
}

// Rebuilds the table in two passes that share the account conditions, the payment letter search
// and the insertion. Due dates come first, then lines that have none. Regroupement is set before
// anything else because OrdreLecture and ConditionsCommunes depend on it.
int TBaseEditionEcheancier::CreerTableTemporaire(bool Regroup) {
  Regroupement = Regroup;
  const TDateTime deb = std::floor(StrToDate(DateDeb)), fin = std::floor(StrToDate(DateFin));
  // Reset at each build, so that a letter read for suppliers does not survive into a later build
  // for another side or dossier.
  FBanqueDossier = 'R';
  if (!EchClient) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT BANQUE.BQE_REGL AS BQE_REGL FROM DOSSIER INNER JOIN BANQUE ON DOSSIER.BQE_CODE = BANQUE.BQE_CODE WHERE "
                       "(DOSSIER.CAB_CODE = " + LitEch(CodeCabinetEnCours()) + ") AND (DOSSIER.DOS_CODE = " +
                           LitEch(CodeDossierEnCours()) + ") AND (DOSSIER.BQE_CODE <> 0)");
    const std::string l = q->IsEmpty() ? std::string() : Trim(ledgers::Champ(*q, "BQE_REGL"));
    if (!l.empty()) FBanqueDossier = l[0];
  }
  ChargerModesReglementTiers();
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(temp, TableTravail);
  KELBdd::ExecuterSQL(temp,
                      "CREATE TABLE TMP_ECHEANCE (CODE_LIG TEXT(1), NUM_LIG DOUBLE, ECH_DATE DATETIME, DATE_ECR DATETIME, CPT_CODE TEXT(13), "
                      "CPT_LIB TEXT(50), CPT_REGROUP TEXT(20), LE_LIB TEXT(50), LE_PIECE TEXT(16), ECH_MONTANT DOUBLE, ECH_REGL TEXT(1))");
  // NUM_LIG is an ECH_CODE in "E" rows and a LE_CODE in "R" rows. The two numberings may overlap,
  // so CODE_LIG has to be part of the key.
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_ECHEANCE (CODE_LIG, NUM_LIG) WITH PRIMARY");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX SecondaryKey ON TMP_ECHEANCE (" + OrdreLecture() + ")");
  DataModuleBDDCommun().RafraichirDBTemp();
  std::set<std::string> portefeuille;
  if (GestionCollabQuib && PortefeuilleCollaborateur) portefeuille = PortefeuilleCollaborateur(TypeCollab, CodeCollab);
  // The portfolio does not come from the database being queried, so this choice is made row by row
  // in code rather than in the SQL.
  auto retenu = [&](const std::string& Compte) { return !GestionCollabQuib || portefeuille.count(Compte) > 0; };
  const char monnaie = MonnaieDossier();
  // Shared by both passes. A date equal to 0 means no date and is written as NULL rather than as
  // the zero day of the calendar.
  auto inserer = [&temp](const char* Code, double Num, TDateTime Ech, TDateTime Ecr, TKELQuery& q, Currency Montant, char Regl) {
    KELBdd::ExecuterSQL(temp, Format("INSERT INTO TMP_ECHEANCE (CODE_LIG, NUM_LIG, ECH_DATE, DATE_ECR, CPT_CODE, CPT_LIB, CPT_REGROUP, "
                                     "LE_LIB, LE_PIECE, ECH_MONTANT, ECH_REGL) VALUES (\"%s\", %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)",
                                     Code, KELValSQL::Double(Num), Ech == 0 ? std::string("NULL") : DateEch(Ech),
                                     Ecr == 0 ? std::string("NULL") : DateEch(Ecr), LitEch(Trim(ledgers::Champ(q, "CPT_CODE"))),
                                     LitEch(ledgers::Champ(q, "CPT_LIB")), LitEch(ledgers::Champ(q, "CPT_REGROUP_EC")), LitEch(ledgers::Champ(q, "LE_LIB")),
                                     LitEch(ledgers::Champ(q, "LE_PIECE")), KELValSQL::Monnaie(Montant), LitEch(std::string(1, Regl))));
  };
  const std::string communes = ConditionsCommunes();
  const std::vector<std::string> comptes = ConditionsComptes();
  const std::string colonnes =
      "LIGNE_ECRITURE.LE_CODE AS LE_CODE, ECRITURE.ECR_CODE AS ECR_CODE, ECRITURE.ECR_MON AS ECR_MON, ECRITURE.ECR_ANNEE AS ECR_ANNEE, "
      "ECRITURE.ECR_MOIS AS ECR_MOIS, COMPTE.CPT_REGROUP_EC AS CPT_REGROUP_EC, LIGNE_ECRITURE.LE_LET AS LE_LET, LIGNE_ECRITURE.LE_JOUR AS "
      "LE_JOUR, LIGNE_ECRITURE.LE_PIECE AS LE_PIECE, LIGNE_ECRITURE.CPT_CODE AS CPT_CODE, LIGNE_ECRITURE.LE_LIB AS LE_LIB, "
      "LIGNE_ECRITURE.LE_TAUX AS LE_TAUX, COMPTE.CPT_LIB AS CPT_LIB, LIGNE_ECRITURE.LE_REGL AS LE_REGL, LIGNE_ECRITURE.LE_ANC AS LE_ANC, "
      "LIGNE_ECRITURE.LE_DEB_PIV AS LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV AS LE_CRE_PIV";
  const std::string lignes =
      "(LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) INNER JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = "
      "COMPTE.CPT_CODE";
  TTransactionEcriture bloc(temp);
  // Pass 1: the due dates in the range.
  for (const std::string& c : comptes) {
    const std::string sql = "SELECT " + colonnes +
                            ", ECHEANCE.ECH_CODE AS ECH_CODE, ECHEANCE.ECH_DATE AS ECH_DATE, ECHEANCE.ECH_MONTANT AS ECH_MONTANT, "
                            "ECHEANCE.ECH_REGL AS ECH_REGL FROM (" + lignes +
                            ") INNER JOIN ECHEANCE ON LIGNE_ECRITURE.LE_CODE = ECHEANCE.LE_CODE WHERE (ECHEANCE.ECH_DATE >= " + DateEch(deb) +
                            ") AND (ECHEANCE.ECH_DATE < " + DateEch(fin + 1) + ")" + communes + c +
                            (ModePaiement ? FiltreModesPaiement() : std::string()) +
                            " ORDER BY ECHEANCE.ECH_DATE, LIGNE_ECRITURE.CPT_CODE, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR";
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string compte = Trim(ledgers::Champ(*q, "CPT_CODE"));
      if (!retenu(compte)) continue;
      const char regl = ModeReglementEcheance(ledgers::Champ(*q, "ECH_REGL"), ledgers::Champ(*q, "LE_REGL"), compte);
      if (!ModeRetenu(regl)) continue;
      const TDateTime date = ledgers::DateChamp(*q, "ECH_DATE");
      Currency montant = ledgers::Montant(*q, "ECH_MONTANT");
      const std::string mon = ledgers::Champ(*q, "ECR_MON");
      // A due date's amount is in the currency of its entry and is converted with the line's rate
      // when that differs from the dossier's. An empty ECR_MON counts as the dossier's own
      // currency.
      if (!mon.empty() && mon[0] != monnaie) montant = ConvertirDevise(monnaie, mon[0], ledgers::Reel(*q, "LE_TAUX"), montant, date);
      inserer("E", ledgers::Reel(*q, "ECH_CODE"), date, ledgers::DateEcriture(*q), *q, montant, regl);
    }
  }
  // Pass 2: the lines without any due date, due on their LE_ANC or their entry date.
  std::set<int64_t> avecEcheances;
  // Takes in due dates of any day, not just those of the range: a line whose due dates all fall
  // outside it must not come back in the second pass as a line without any.
  if (!comptes.empty()) {
    std::unique_ptr<TKELQuery> e = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DISTINCT LE_CODE FROM ECHEANCE");
    for (e->First(); !e->Eof(); e->Next()) avecEcheances.insert(static_cast<int64_t>(ledgers::Reel(*e, "LE_CODE")));
  }
  const std::string dates = Format("(((%s >= %d) AND (%s <= %d)) OR ((LIGNE_ECRITURE.LE_ANC >= %s) AND (LIGNE_ECRITURE.LE_ANC < %s)))",
                                   DateLigneEch, ledgers::DateEntiere(deb), DateLigneEch, ledgers::DateEntiere(fin), DateEch(deb),
                                   DateEch(fin + 1));
  for (const std::string& c : comptes) {
    const std::string sql = "SELECT " + colonnes +
                            " FROM ((LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) INNER JOIN JOURNAL ON "
                            "ECRITURE.JNL_CODE = JOURNAL.JNL_CODE) INNER JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE WHERE " +
                            dates + communes + c + " ORDER BY LIGNE_ECRITURE.CPT_CODE, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR";
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
    for (q->First(); !q->Eof(); q->Next()) {
      const TDateTime anc = ledgers::DateChamp(*q, "LE_ANC");
      // The SQL also accepts a line by its entry date alone. When LE_ANC is filled it prevails, so
      // a line entered within the range but due outside it is dropped here.
      if (anc != 0 && (anc < deb || anc > fin)) continue;
      const std::string compte = Trim(ledgers::Champ(*q, "CPT_CODE"));
      if (!retenu(compte)) continue;
      const char regl = ModeReglementEcheance("", ledgers::Champ(*q, "LE_REGL"), compte);
      const double code = ledgers::Reel(*q, "LE_CODE");
      if (avecEcheances.count(static_cast<int64_t>(code))) continue;
      if (!ModeRetenu(regl)) continue;
      const Currency d = ledgers::Montant(*q, "LE_DEB_PIV"), cr = ledgers::Montant(*q, "LE_CRE_PIV");
      const TDateTime ecr = ledgers::DateEcriture(*q);
      // The sign follows the side. For a customer, a debit of 100 gives 100 and a credit of 30
      // gives -30; for a supplier the signs are reversed. These are the pivot amounts, so no
      // conversion is made.
      inserer("R", code, anc != 0 ? anc : ecr, ecr, *q, EchClient ? d - cr : cr - d, regl);
    }
  }
  // Both passes are validated as one block, before the count that tells the caller whether there
  // is anything to print.
  bloc.Valider();
  std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(temp, "SELECT COUNT(*) AS NB FROM TMP_ECHEANCE");
  return n->IsEmpty() ? 0 : n->FieldByName("NB").AsInteger();
}

}  // namespace kel
