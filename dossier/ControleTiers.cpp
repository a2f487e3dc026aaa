// Checks of the dossier's third parties (see ControleTiers.h).
#include "dossier/ControleTiers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "ui/AffichageListeErreurs.h"

namespace kel {

namespace {

// Finds third parties that share an identifier or a name, and tells whether an entry line stands
// against its journal's usual side. ListerTiersNonUniques walks a table of criteria: a grouped
// query finds the shared values on the server, then TIERS, read into memory at the first hit,
// supplies the account codes to list. Query and in-memory filter of a criterion must select the
// same third parties, because the count from one bounds the listing from the other.
// ControlerSensCompteTiers stands apart and works on its arguments alone.
constexpr const char* BaseTiers = "DB_D_COMPTA";
constexpr const char* SirensFictifs[] = {"999999999", "888888888", "777777777", "666666666", "555555555",
                                         "444444444", "333333333", "222222222", "111111111", "000000000"};

// Gives the inside of a SQL IN list, each value quoted and separated by a comma: "999999999",
// "888888888" and so on. The parentheses are left to the query.
std::string ListeSirensFictifs() {
  std::string liste;
  for (const char* s : SirensFictifs) liste += std::string(liste.empty() ? "" : ", ") + "\"" + s + "\"";
  return liste;
}

bool EstSirenFictif(const std::string& Siren) {
  return std::any_of(std::begin(SirensFictifs), std::end(SirensFictifs), [&](const char* s) { return Siren == s; });
}

struct TTiers {
  std::string Siret, Cee, Rs, NomPrenom, Compte, Siren, Prenom;
};

// A third party's SIRET, its SIREN and NIC run together. A column left null counts as empty: a bare
// concatenation of a null is null, and the third party would fall out of the with- and without-SIRET checks.
const std::string SiretTiers = "CONCAT(COALESCE(TIER_SIREN, \"\"), COALESCE(TIER_NIC, \"\"))";

// One duplicate check. ColonneValeur names the column of Requete that holds the shared value and
// Champ the TTiers member compared with it, so both must come from the same SQL expression. Ligne
// receives the account code first, then the value.
struct TCritere {
  std::string Requete;
  const char* ColonneValeur;
  std::string TTiers::*Champ;
  const char* Entete;
  const char* Ligne;
  bool SautSirenFictif;
  // The third parties the grouped query counts: the lines are taken among them only, or a third party
  // outside the criterion that shares the value (a person under a company name, a French company under a
  // foreign VAT number) would be listed in place of a duplicate.
  bool (*Retenu)(const TTiers&);
};

// Text values are compared without regard to letter case, as the grouping of the server does.
bool Inferieur(const std::string& A, const std::string& B) { return AnsiUpperCase(A) < AnsiUpperCase(B); }

std::vector<TTiers> ChargerTiers() {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      BaseTiers, "SELECT " + SiretTiers + " AS SIRET, TIER_CEE, TIER_RS, CONCAT(TIER_RS, \" \", TIER_PRENOM) "
                 "AS NomPrenom, CPT_CODE, TIER_SIREN AS SIREN, TIER_PRENOM AS PRENOM FROM TIERS");
  std::vector<TTiers> tiers;
  for (requete->First(); !requete->Eof(); requete->Next()) {
    // The values fill TTiers by position. All its members are strings, so a swapped pair would
    // compile and quietly put the wrong value in each field.
    tiers.push_back({requete->FieldByName("SIRET").AsString(), requete->FieldByName("TIER_CEE").AsString(),
                     requete->FieldByName("TIER_RS").AsString(), requete->FieldByName("NomPrenom").AsString(),
                     requete->FieldByName("CPT_CODE").AsString(), requete->FieldByName("SIREN").AsString(),
                     requete->FieldByName("PRENOM").AsString()});
  }
  return tiers;
}

}  // namespace

TListeErreurs ListerTiersNonUniques() {
  const std::string fictifs = ListeSirensFictifs();
  // Only third parties with a placeholder SIREN are grouped here, and the criterion's filter
  // repeats that with EstSirenFictif. A bare "FR" prefix is not a number and is left out.
  const std::string sqlCee =
      "SELECT TIER_CEE, COUNT(TIER_CEE) as NB FROM TIERS WHERE TIER_CEE IS NOT NULL AND TIER_CEE <> \"\" AND "
      "TIER_CEE <> \"FR\" AND TIER_CEE <> \"FR \" AND TIER_SIREN IN (" + fictifs + ") GROUP BY TIER_CEE "
      "HAVING COUNT(TIER_CEE) > 1";
  // The order of the entries is the order of the headings. Both name checks require an empty
  // SIRET; the first name then decides between them, an empty one going to the company check and a
  // filled one to the person check.
  const TCritere criteres[] = {
      {"SELECT TIER_SIREN, " + SiretTiers + " as SIRET, COUNT(" + SiretTiers + ") as NB FROM TIERS WHERE " + SiretTiers +
           " <> \"\" GROUP BY " + SiretTiers + ", TIER_SIREN HAVING COUNT(" + SiretTiers + ") > 1",
       "SIRET", &TTiers::Siret, "Liste des Tiers avec un numéro de siret en doublon :", "   - Tiers %s avec le SIRET %s",
       true, [](const TTiers&) { return true; }},
      {sqlCee, "TIER_CEE", &TTiers::Cee,
       "Liste des Tiers avec un numéro de CEE Intracommunautaire en doublon :",
       "   - Tiers %s avec le numéro de CEE Intracommunautaire %s", false,
       [](const TTiers& T) { return EstSirenFictif(T.Siren); }},
      {"SELECT TIER_RS, COUNT(TIER_RS) as NB FROM TIERS WHERE TIER_RS <> \"\" AND " + SiretTiers + " = \"\" "
       "AND (TIER_PRENOM IS NULL OR TIER_PRENOM = \"\") GROUP BY TIER_RS HAVING COUNT(TIER_RS) > 1",
       "TIER_RS", &TTiers::Rs, "Liste des Tiers morale avec une raison sociale en doublon :",
       "   - Tiers %s avec la raison sociale %s", false,
       [](const TTiers& T) { return T.Siret.empty() && T.Prenom.empty(); }},
      {"SELECT CONCAT(TIER_RS, \" \", TIER_PRENOM) as NomPrenom, COUNT(CONCAT(TIER_RS, TIER_PRENOM)) as NB FROM TIERS "
       "WHERE " + SiretTiers + " = \"\" AND CONCAT(TIER_RS, TIER_PRENOM) <> \"\" AND TIER_PRENOM IS NOT NULL "
       "AND TIER_PRENOM <> \"\" GROUP BY CONCAT(TIER_RS, \" \", TIER_PRENOM) "
       "HAVING COUNT(CONCAT(TIER_RS, TIER_PRENOM)) > 1",
       "NomPrenom", &TTiers::NomPrenom, "Liste des Tiers physique avec un nom et prénom en doublon :",
       "   - Tiers %s avec le nom et prenom %s", false,
       [](const TTiers& T) { return T.Siret.empty() && !T.Prenom.empty(); }},
  };

  TListeErreurs liste;
  std::vector<TTiers> tiers;
  bool charges = false;
  for (const TCritere& c : criteres) {
    std::unique_ptr<TKELQuery> groupes = KELBdd::CreerRequete(BaseTiers, c.Requete);
    groupes->First();
    if (groupes->Eof()) continue;
    // The table is loaded at most once, and not at all when no criterion finds a group. The index
    // below keeps pointers into this vector, so it must not grow or be reassigned while they are
    // in use.
    if (!charges) {
      tiers = ChargerTiers();
      charges = true;
    }
    // The third parties ordered on the criterion, ties in their reading order.
    std::vector<const TTiers*> index;
    for (const TTiers& t : tiers)
      if (c.Retenu(t)) index.push_back(&t);
    // The binary search further down depends on this order: both must use Inferieur on the same
    // member.
    std::stable_sort(index.begin(), index.end(),
                     [&](const TTiers* a, const TTiers* b) { return Inferieur(a->*c.Champ, b->*c.Champ); });
    liste.Ajouter("");
    liste.Ajouter(c.Entete);
    for (; !groupes->Eof(); groupes->Next()) {
      // The flag is tested first because TIER_SIREN is a column of the SIRET query only; the other
      // queries do not select it.
      if (c.SautSirenFictif && EstSirenFictif(groupes->FieldByName("TIER_SIREN").AsString())) continue;
      const std::string valeur = groupes->FieldByName(c.ColonneValeur).AsString();
      const int32_t nombre = groupes->FieldByName("NB").AsInteger();
      auto it = std::lower_bound(index.begin(), index.end(), valeur,
                                 [&](const TTiers* t, const std::string& v) { return Inferieur(t->*c.Champ, v); });
      // The search stops at the first entry not below the value. If the value is below that entry,
      // none equals it and the group gives no line.
      if (it == index.end() || Inferieur(valeur, (*it)->*c.Champ)) continue;
      // Equal values are neighbours in the index: with NB = 3 and a first match at position 5,
      // entries 5, 6 and 7 are listed.
      for (int32_t i = 0; i < nombre && it != index.end(); ++i, ++it)
        liste.Ajouter(Format(c.Ligne, (*it)->Compte, valeur));
    }
  }
  return liste;
}

void ControlerTiersUniques() {
  const TListeErreurs liste = ListerTiersNonUniques();
  if (!liste.EstVide()) AfficherListeErreurs(TitreTiersNonUniques, liste);
}

// A supplier line in purchases with credit 0 and debit 120 gives true; with credit 120 it gives
// false. The "40" and "41" prefixes count in treasury only, and a nature other than 1, 2 or 3
// gives false.
bool ControlerSensCompteTiers(const std::string& CodeCompte, int32_t NatureJournal, Currency Credit, Currency Debit) {
  const char categorie = CategorieCompte(CodeCompte);
  const bool fournisseur = categorie == 'F';
  const bool client = categorie == 'C';
  const Currency zero;
  return (fournisseur && Credit == zero && NatureJournal == 1) || (client && Debit == zero && NatureJournal == 2) ||
         ((fournisseur || CodeCompte.rfind("40", 0) == 0) && Debit == zero && NatureJournal == 3) ||
         ((client || CodeCompte.rfind("41", 0) == 0) && Credit == zero && NatureJournal == 3);
}

}  // namespace kel
