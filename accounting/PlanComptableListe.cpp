// The chart-of-accounts window's computations (see the header).
#include "accounting/PlanComptableListe.h"

#include <cmath>
#include <memory>

#include "accounting/CopieWebTables.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

// Reads the dossier's chart, balances, notes and third parties through KELBdd queries and turns
// them into plain values that a list can filter, total and act on. ChargerComptesListe and
// ComptesNonSoldes supply the rows and the set that CompteListe tests one account at a time. The
// third party card is a pair of callbacks held in one shared static, and CompteGereTiers decides
// for both OuvrirTiersCompte and CreerTiersManquants which accounts may have one. Writes go to the
// dossier's own bases first, then to the web copy while it is connected.
bool DansFourchette(const std::string& Code, const std::string& Deb, const std::string& Fin) {
  return Deb <= Code && Code <= Fin;
}

// Puts the values into the statement text itself, so that one string can be run on the dossier
// base and also queued for the web copy.
std::string Avec(const std::string& Requete, const std::vector<std::pair<std::string, Variant>>& Valeurs) {
  TParams params;
  for (const auto& [nom, valeur] : Valeurs) params.CreateParam(ftUnknown, nom).SetValue(valeur);
  return TKELQuery::SubstituerParametres(Requete, params);
}

TFicheTiersCompte& FicheTiers() {
  static TFicheTiersCompte fiche;
  return fiche;
}

// rfind with position 0 can match only at the start, so this is a prefix test: "6040" passes
// through "604", "6050" does not.
bool CompteCharges(const std::string& Compte) {
  for (const char* r : {"61", "62", "604", "7069"})
    if (Compte.rfind(r, 0) == 0) return true;
  return false;
}

}  // namespace

bool DepensesRecettes() {
  TKELTable* p = DataModuleBDDCompta().TablePARAMETRE();
  // The order of the tests matters: the field is read only once the table is known to exist, to be
  // open and to have the column.
  return p != nullptr && p->Active() && p->FindField("PAR_DEPENSES_RECETTES") != nullptr &&
         p->FieldByName("PAR_DEPENSES_RECETTES").AsBoolean();
}

bool CompteDansFiltre(const std::string& Code, const TFiltreCompte& Filtre) {
  // A range left empty cannot match a real code, since no non-empty code is <= "". Unused slots of
  // the array therefore need no special case.
  for (const TFourchette& f : Filtre)
    if (DansFourchette(Code, f.Deb, f.Fin)) return true;
  return false;
}

bool CompteDansFiltre(const std::string& Code, const std::vector<std::string>& Filtre) {
  for (const std::string& item : Filtre) {
    // "401;409" gives the bounds 401 and 409. Without a ";" the whole item becomes the lower bound
    // and the upper one is empty, so it matches no non-empty code.
    const size_t p = item.find(';');
    if (DansFourchette(Code, item.substr(0, p), p == std::string::npos ? std::string() : item.substr(p + 1))) return true;
  }
  return false;
}

std::vector<TLigneCompte> ChargerComptesListe() {
  std::vector<TLigneCompte> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, CPT_CATEG, CPT_LIB, CPT_LETTRABLE, CPT_JNL_CENTR, CPT_REGROUP_EC, CPT_QTE, CPT_ACT, "
                     "CPT_MON, CPT_CPT_COL, CPT_INTERDIT_SAISIE FROM COMPTE WHERE CPT_COL = FALSE ORDER BY CPT_CODE");
  // The fields are looked up by name once; the references then give the values of whichever row
  // Next has reached.
  TField& code = q->FieldByName("CPT_CODE");
  TField& categ = q->FieldByName("CPT_CATEG");
  TField& lib = q->FieldByName("CPT_LIB");
  TField& lettrable = q->FieldByName("CPT_LETTRABLE");
  TField& centr = q->FieldByName("CPT_JNL_CENTR");
  TField& regroup = q->FieldByName("CPT_REGROUP_EC");
  TField& qte = q->FieldByName("CPT_QTE");
  TField& act = q->FieldByName("CPT_ACT");
  TField& mon = q->FieldByName("CPT_MON");
  TField& col = q->FieldByName("CPT_CPT_COL");
  TField& interdit = q->FieldByName("CPT_INTERDIT_SAISIE");
  for (; !q->Eof(); q->Next()) {
    TLigneCompte l;
    l.Code = code.AsString();
    l.Categ = categ.AsString();
    // A row without category is listed under the one its code gives, as the account edits read it.
    if (l.Categ.empty()) l.Categ = std::string(1, TypeCompte(l.Code));
    l.Lib = lib.AsString();
    l.LibMaj = AnsiUpperCase(l.Lib);
    l.Lettrable = lettrable.AsString();
    l.JnlCentr = centr.AsString();
    l.RegroupEC = regroup.AsString();
    l.Qte = qte.AsString();
    l.Act = act.AsString();
    l.Mon = mon.AsString();
    l.CptCol = col.AsString();
    l.InterditSaisie = interdit.AsBoolean();
    r.push_back(std::move(l));
  }
  return r;
}

std::set<std::string> ComptesNonSoldes() {
  std::set<std::string> r;
  // The test is on the difference, not on the amounts: an account with 100 in debit and 100 in
  // credit is left out.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, (BAL_DEB_N - BAL_CRE_N) AS SOLDE FROM BALANCE WHERE ((BAL_DEB_N - BAL_CRE_N) <> 0)");
  for (; !q->Eof(); q->Next()) r.insert(q->FieldByName("CPT_CODE").AsString());
  return r;
}

bool CompteListe(const TLigneCompte& Ligne, const TFiltreListe& Filtre) {
  if (Filtre.QueTiers && !EstCompteTiers(Ligne.Code)) return false;
  // NonSoldes must be supplied along with EviterSoldes; without the set, no account passes.
  if (Filtre.EviterSoldes && (Filtre.NonSoldes == nullptr || Filtre.NonSoldes->count(Ligne.Code) == 0)) return false;
  // Only the exact value "N" marks an account as deactivated; an empty flag leaves it listed.
  if (!Filtre.Inactifs && Ligne.Act == "N") return false;
  if (!Filtre.Supplement) return true;
  // Liste takes precedence: when it is given, Tableau is not consulted. With neither, a picker
  // restriction rejects every account.
  const bool dans = Filtre.Liste != nullptr ? CompteDansFiltre(Ligne.Code, *Filtre.Liste)
                                            : Filtre.Tableau != nullptr && CompteDansFiltre(Ligne.Code, *Filtre.Tableau);
  if (!dans) return false;
  // The cycle narrows the ranges further and counts only under Supplement, because the function
  // has already returned otherwise. A cycle letter without Cycles rejects the account.
  return Filtre.Cycle == ' ' || (Filtre.Cycles != nullptr && Filtre.Cycles->CompteDansCycle(std::string(1, Filtre.Cycle), Ligne.Code));
}

void ChargerMarqueursNotes(std::set<std::string>& Suspens, std::set<std::string>& Notes) {
  Suspens.clear();
  Notes.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, NC_SUS, NC_NOTE, NC_REG FROM NOTES_COMPTE WHERE ((NC_EXE = 10) OR (NC_EXE = 0)) AND NC_TYP = 0 "
                     "ORDER BY CPT_CODE");
  for (; !q->Eof(); q->Next()) {
    if (Trim(q->FieldByName("NC_NOTE").AsString()).empty()) continue;
    const std::string code = q->FieldByName("CPT_CODE").AsString();
    // A row is pending while NC_SUS is set and NC_REG is not; with NC_REG set it counts as a plain
    // note. An account with several rows can end up in both sets.
    if (q->FieldByName("NC_SUS").AsBoolean() && !q->FieldByName("NC_REG").AsBoolean()) Suspens.insert(code);
    else Notes.insert(code);
  }
  // The calculated notes follow the same rule and add to the same sets, so an account found by
  // both queries appears once per set.
  q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, NCC_SUS, NCC_TXT, NCC_REG FROM NOTES_CAL_COMPTE WHERE ((NCC_EXE = 10) OR "
                                         "(NCC_EXE = 0)) ORDER BY CPT_CODE ");
  for (; !q->Eof(); q->Next()) {
    if (Trim(q->FieldByName("NCC_TXT").AsString()).empty()) continue;
    const std::string code = q->FieldByName("CPT_CODE").AsString();
    if (q->FieldByName("NCC_SUS").AsBoolean() && !q->FieldByName("NCC_REG").AsBoolean()) Suspens.insert(code);
    else Notes.insert(code);
  }
}

TFiltreCompte FiltreUneFourchette(const std::string& Debut, const std::string& Fin) {
  TFiltreCompte f{};
  f[0] = TFourchette{Debut, Fin};
  return f;
}

void TLstValBalCpt::Ajouter(const std::string& Compte, Currency DebN, Currency CreN, Currency DebNp1, Currency CreNp1) {
  // The position is taken before push_back, when the size equals the index of the item to come.
  // emplace leaves an existing key alone, so a repeated code is still appended to FListe but
  // Chercher keeps finding its first item.
  FIndex.emplace(Compte, static_cast<int>(FListe.size()));
  FListe.push_back(TEnregValBalCpt{Compte, DebN, CreN, DebNp1, CreNp1});
}

int TLstValBalCpt::Chercher(const std::string& Compte) const {
  const auto it = FIndex.find(Compte);
  // Test for -1 before passing the result to Lire, whose at() throws on it.
  return it == FIndex.end() ? -1 : it->second;
}

void TLstValBalCpt::Effacer() {
  // Both containers must be emptied together, since FIndex holds positions in FListe.
  FListe.clear();
  FIndex.clear();
}

void TLstValBalCpt::Charger(const std::function<void(int Position, int Total)>& Avancer) {
  Effacer();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1 FROM BALANCE ORDER BY CPT_CODE");
  // The row count is requested only when a progress callback will use it.
  const int total = Avancer ? q->RecordCount() : 0;
  for (int i = 0; !q->Eof(); q->Next(), ++i) {
    Ajouter(q->FieldByName("CPT_CODE").AsString(), q->FieldByName("BAL_DEB_N").AsCurrency(),
            q->FieldByName("BAL_CRE_N").AsCurrency(), q->FieldByName("BAL_DEB_NP1").AsCurrency(),
            q->FieldByName("BAL_CRE_NP1").AsCurrency());
    if (Avancer) Avancer(i + 1, total);
  }
}

bool VariationSolde(Currency Nouveau, Currency Ancien, double& Variation) {
  // Variation is left untouched here, so the caller must look at the answer before using it.
  if (Ancien == Currency()) return false;
  const double ancien = Ancien.EnDouble();
  // From 100 to 150 gives 50. From -200 to -100 gives 100 / -200 * 100 = -50: the sign follows the
  // divisor, even though the balance rose.
  Variation = (Nouveau.EnDouble() - ancien) / ancien * 100.0;
  if (Variation > 999999.0) Variation = 999999.99;
  return true;
}

void TTotauxSoldes::Ajouter(int Ligne, Currency Debit, Currency Credit) {
  // at() throws for a row outside 0 to 3.
  std::array<Currency, 5>& l = Lignes.at(static_cast<size_t>(Ligne));
  l[0] = l[0] + Debit;
  l[1] = l[1] + Credit;
  const Currency solde = Debit - Credit;
  // Credit balances are stored as positive amounts. Debit 100 and credit 130 give solde -30, so
  // l[3] grows by 30; a second account with debit 50 and no credit then puts 50 in l[2], and l[4]
  // becomes 20. The two balances are summed per account, not derived from the cumulative columns.
  if (solde < Currency()) l[3] = l[3] - solde;
  else l[2] = l[2] + solde;
  l[4] = l[2] - l[3];
}

bool CompteGereTiers(const std::string& Compte, bool ControleCharges) {
  // These codes are settled without a query, which keeps the test cheap when CreerTiersManquants
  // calls it for each account.
  if (EstCompteTiers(Compte) || Compte.rfind("416", 0) == 0) return true;
  if (!ControleCharges || !CompteCharges(Compte)) return false;
  const std::string requete = Avec("SELECT CPT_DAS2 FROM COMPTE WHERE CPT_CODE = :C", {{"C", Variant(Compte)}});
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", requete);
  // An expense account absent from COMPTE has no card, whatever TIERS holds.
  if (q->Eof()) return false;
  // With DepensesRecettes the flag alone decides; otherwise the account needs a third party
  // already stored in the dossier base.
  if (DepensesRecettes()) return q->FieldByName("CPT_DAS2").AsBoolean();
  return PremierTiersCompte(Compte, true) > 0;
}

int32_t PremierTiersCompte(const std::string& Compte, bool Dossier) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Dossier ? "DB_D_COMPTA" : "DB_C_COMPTA",
      Avec("SELECT MIN(TIER_CODE) AS MIN_TIERS FROM TIERS WHERE CPT_CODE = :C", {{"C", Variant(Compte)}}));
  // MIN over no matching row still returns one row, holding NULL, so the null test is what gives 0
  // for an account without third party.
  return q->Eof() || q->FieldByName("MIN_TIERS").IsNull() ? 0 : q->FieldByName("MIN_TIERS").AsInteger();
}

void DefinirFicheTiersCompte(TFicheTiersCompte Fiche) { FicheTiers() = std::move(Fiche); }

// Both callbacks are required, as OuvrirTiersCompte may call either one.
bool FicheTiersCompteInstallee() { return FicheTiers().SurNumero && FicheTiers().EnCreation; }

void OuvrirTiersCompte(const std::string& Compte, const std::string& Libelle, int32_t NumTiers, bool ControleCharges,
                       bool Dossier) {
  if (!FicheTiersCompteInstallee()) return;
  // Working on a copy keeps the callbacks alive during the call even if one of them registers
  // another card.
  const TFicheTiersCompte fiche = FicheTiers();
  if (!CompteGereTiers(Compte, ControleCharges)) {
    fiche.SurNumero(0, Dossier);
    return;
  }
  // Only -1 starts the search. A NumTiers of 0 is taken as "no third party" and goes on to the
  // creation rules below.
  if (NumTiers == -1) NumTiers = PremierTiersCompte(Compte, Dossier);
  if (NumTiers > 0) {
    fiche.SurNumero(NumTiers, Dossier);
    return;
  }
  // At firm level only codes beginning with "F" may lead to a creation; in the dossier the prefix
  // does not matter.
  if (!Dossier && Compte.rfind('F', 0) != 0) {
    fiche.SurNumero(0, Dossier);
    return;
  }
  if (KelMessageDlg::Afficher(Format("Voulez-vous créer un tiers pour le compte \"%s\" ?", Compte), mtConfirmation, mbYesNo) == mrYes)
    fiche.EnCreation(Compte, Libelle, Dossier);
}

std::map<std::string, int32_t> PremiersTiersComptes() {
  std::map<std::string, int32_t> r;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MIN(TIER_CODE) AS MIN_TIERS, CPT_CODE FROM TIERS GROUP BY CPT_CODE");
  // One grouped query stands in for a PremierTiersCompte query per account. Accounts without third
  // party are absent from the map.
  for (; !q->Eof(); q->Next()) r[q->FieldByName("CPT_CODE").AsString()] = q->FieldByName("MIN_TIERS").AsInteger();
  return r;
}

std::string RaisonSocialeTiers(const std::string& Libelle) { return utf8::Debut(Libelle, 30); }

int CreerTiersManquants(const std::function<void(int Position, int Total)>& Avancer) {
  std::vector<std::pair<std::string, std::string>> comptes;
  {
    // The accounts are copied out first, and the enclosing block releases the query before the
    // inserts begin.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CATEG <> 'G' ORDER BY CPT_CODE");
    for (; !q->Eof(); q->Next()) comptes.emplace_back(q->FieldByName("CPT_CODE").AsString(), q->FieldByName("CPT_LIB").AsString());
  }
  const std::map<std::string, int32_t> premiers = PremiersTiersComptes();
  const bool web = DossierWebConnecte(false);
  std::vector<std::string> requetesWeb;
  int crees = 0;
  for (size_t i = 0; i < comptes.size(); ++i) {
    const auto& [code, libelle] = comptes[i];
    if (Avancer) Avancer(static_cast<int>(i + 1), static_cast<int>(comptes.size()));
    const auto it = premiers.find(code);
    // Passing false leaves out the expense accounts, so a 61 or 604 account gets no third party
    // here. A stored number below 1 counts as none.
    if (!CompteGereTiers(code, false) || (it != premiers.end() && it->second >= 1)) continue;
    const std::string insertion = Avec("INSERT INTO TIERS (CPT_CODE, TIER_RS) VALUES (:C, :R)",
                                       {{"C", Variant(code)}, {"R", Variant(RaisonSocialeTiers(libelle))}});
    KELBdd::ExecuterSQL("DB_D_COMPTA", insertion);
    if (web) requetesWeb.push_back(insertion);
    ++crees;
  }
  // The web statements run together after the loop, when the dossier inserts are already done.
  if (web) ExecuterEnBloc(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), requetesWeb);
  return crees;
}

bool CompteSupprimable(const std::string& Compte) { return !CompteUtiliseEnEcritures(Compte); }

bool CompteADAS2(const std::string& Compte, int32_t& Tiers) {
  // Tiers is set even when the answer is false, to 0 if the account has no third party;
  // SupprimerCompte accepts that value.
  Tiers = PremierTiersCompte(Compte, true);
  if (Tiers <= 0) return false;
  return KELBdd::CompterNbEnregRequete(
             "DB_D_REVISION", Avec("SELECT TIER_CODE FROM DAS2 WHERE TIER_CODE = :T", {{"T", Variant(int64_t{Tiers})}})) > 0;
}

void SupprimerCompte(const std::string& Compte, int32_t Tiers) {
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  // FindKey places the table on the row that SupprimerEnreg then deletes. If the account is not
  // found nothing is deleted there, but the steps below still run.
  if (comptes.FindKey({Variant(Compte)}, true)) KELBdd::SupprimerEnreg(comptes);
  if (Tiers > 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", Avec("DELETE FROM DAS2 WHERE TIER_CODE = :T", {{"T", Variant(int64_t{Tiers})}}));
  if (DossierWebConnecte(false))
    ExecuterEnBloc(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(),
                   {Avec("DELETE FROM TIERS WHERE CPT_CODE = :C", {{"C", Variant(Compte)}}),
                    Avec("DELETE FROM COMPTE WHERE CPT_CODE = :C", {{"C", Variant(Compte)}})});
}

}  // namespace kel
