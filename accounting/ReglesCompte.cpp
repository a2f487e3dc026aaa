// The account window's rules without a window (see the header).
#include "accounting/ReglesCompte.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Answers, from an account code and a few settings, which defaults, tabs, columns and collective
// accounts apply to it, largely by testing the code against prefixes. Commence is the basic test:
// it takes the code first, and an empty prefix never matches. The functions keep no state between
// calls and need no set order. LibelleRacineReference and EstPoste also read reference tables, the
// latter handing the prefixes it read to EstPosteRacines.
bool Commence(const std::string& Code, const char* Racine) { return EstPrefixeDe(Racine, Code) && *Racine != '\0'; }

bool CommenceParUn(const std::string& Code, std::initializer_list<const char*> Racines) {
  for (const char* r : Racines)
    if (Commence(Code, r)) return true;
  return false;
}

// Up to the first blank.
std::string PremierMot(const std::string& Texte) { return Texte.substr(0, Texte.find(' ')); }

std::string Litteral(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

}  // namespace

std::string LettrableParDefaut(const std::string& Code) {
  // The prefixes 401 and 411 are tested as well, so that general accounts under them also get "O".
  return EstCompteTiers(Code) || CommenceParUn(Code, {"401", "411"}) ? "O" : "N";
}

std::string LibelleRacineReference(const std::string& Code) {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  TMemTable& racines = DossierSousNPC() ? commun.kbmMemTableRACINE_REFERENCE_NPC() : commun.kbmMemTableRACINE_REFERENCE();
  if (!racines.Active() || racines.IsEmpty()) return {};
  // The longest prefix is tried first so that the most specific label wins: 445710 is looked up
  // whole, then as 44571, 4457, 445 and 44. A single digit is never looked up.
  for (size_t n = 6; n >= 2; --n) {
    if (Code.size() < n) continue;
    const Variant libelle = racines.Lookup("RR_RAC", {Variant(Code.substr(0, n))}, "RR_LIB");
    // A lookup that yields no text is not an answer; the loop goes on with a shorter prefix.
    if (libelle.Est<std::string>()) return libelle.Lire<std::string>();
  }
  return {};
}

bool CollectifCompatible(const std::string& Compte, const std::string& Collectif) {
  const std::string racine = PremierMot(Collectif);
  if (racine.empty()) return true;
  // For 41 and 40 the account's type decides, not its prefix, so a third party code that does not
  // begin with those digits is still accepted.
  if (racine == "41") return TypeCompte(Compte) == 'C';
  if (racine == "40") return TypeCompte(Compte) == 'F';
  return EstPrefixeDe(racine, Compte);
}

bool CollectifPropose(const std::string& Compte, const std::string& Collectif) {
  // The bare roots are never offered; a collective account of these two families qualifies only
  // when a blank follows the root. This is stricter than CollectifCompatible, which also accepts
  // an empty collective account.
  if (Collectif == "40" || Collectif == "41") return false;
  const bool client = Collectif.rfind("41 ", 0) == 0, fournisseur = Collectif.rfind("40 ", 0) == 0;
  switch (TypeCompte(Compte)) {
    case 'C': return client;
    case 'F': return fournisseur;
    default: {
      const std::string racine = PremierMot(Collectif);
      return !client && !fournisseur && !racine.empty() && EstPrefixeDe(racine, Compte);
    }
  }
}

bool ColonneTVACompteBloquee(int Colonne, const std::string& Code, bool IntraComm, const TRacinesTVA& Racines) {
  const bool tiers = EstCompteTiers(Code);
  const bool ttc = DansListeCodes(Code, Racines.TTC);
  switch (Colonne) {
    case ctvaCode:
    case ctvaLibelle: return true;
    // This column and ctvaCodeTVA are exact opposites: for a given account one is open and the
    // other blocked.
    case ctvaCompteHT: return !tiers && !ttc;
    case ctvaCodeTVA: return tiers || ttc;
    case ctvaAutoliquidation:
    case ctvaTypeTVA: return ttc;
    case ctvaCA3:
    case ctvaCA12:
      // Tested first on purpose: a code under Racines.Franchise keeps its return boxes open even
      // when it is a third party or tax-inclusive account, which the next line would block.
      if (DansListeCodes(Code, Racines.Franchise)) return false;
      if (tiers || ttc) return true;
      // A deductible (class 6) account feeds the return boxes only when reverse charged or an investment.
      if (Commence(Code, "6")) return !IntraComm && !DansListeCodes(Code, Racines.Inv6);
      return false;
    default: throw EGestion("Colonne non gérée !");
  }
}

bool OngletTVAVisible(const std::string& Code, const std::string& RacinesTTC) {
  // An empty code is refused before the prefix lists are consulted.
  if (Code.empty()) return false;
  return EstCompteTiers(Code) || CommenceParUn(Code, {"6", "7"}) || EstCompteImmobilisation(Code) ||
         DansListeCodes(Code, RacinesTTC) || CommenceParUn(Code, {"4191", "4091"}) ||
         EstCompteRepartitionPeriodique(Code);
}

std::vector<std::string> RacinesComptesHT(const std::string& Code, bool CompteTTC) {
  if (CompteTTC) return {"6", "7", "20", "21", "4886", "4887"};
  if (TypeCompte(Code) == 'C') return {"7", "4887"};
  // Every type other than 'C' gets the purchase side, not just suppliers.
  return {"6", "20", "21", "4886"};
}

std::string ConditionComptesHT(const std::vector<std::string>& Racines) {
  std::string racines;
  // {"7", "4887"} gives two LIKE tests joined by OR, each matching the codes that begin with the
  // root. Racines must not be empty, since the parentheses would then hold no condition.
  for (const std::string& r : Racines)
    racines += (racines.empty() ? "" : " OR ") + std::string("CPT_CODE LIKE ") + Litteral(r + "%");
  return "(CPT_COL = FALSE) AND (" + racines + ")";
}

std::string IndicationMultiHT(int n) {
  const std::string base = "Multi hors-taxe pour la saisie comptable";
  if (n <= 0) return base + " (aucun compte)";
  if (n == 1) return base + " (1 compte)";
  return base + " (" + std::to_string(n) + " comptes)";
}

bool DetailRANVisible(const std::string& Code, bool Lettrable) {
  // Third party codes beginning with "F" or "C" are excluded along with classes 6 and 7, even when
  // letterable.
  return Lettrable && !Code.empty() && !CommenceParUn(Code, {"6", "7", "F", "C"});
}

bool PlanEcheanceVisible(const std::string& Code, const TContexteCompte& Contexte) {
  return Contexte.GestionEcheances && (EstCompteTiers(Code) || CommenceParUn(Code, {"401", "411"}));
}

bool CaseDAS2Visible(const std::string& Code, const TContexteCompte& Contexte) {
  return Contexte.DepensesRecettes && CommenceParUn(Code, {"61", "62", "604", "7069"});
}

bool CompteStock(const std::string& Code, const std::string& PlanReference) {
  if (CommenceParUn(Code, {"31", "32", "33", "34", "35", "36", "37", "38"})) return true;
  // Prefix 30 counts as stock only under the reference chart "AGR"; 31 to 38 count under any
  // chart.
  return Commence(Code, "30") && PlanReference == "AGR";
}

bool OngletQuantiteVisible(const std::string& Code, const TContexteCompte& Contexte) {
  // The first character must be a digit from 1 to 9, which leaves out codes beginning with a
  // letter or with 0.
  return Contexte.GestionQuantites && !Code.empty() && Code[0] >= '1' && Code[0] <= '9';
}

bool OngletRelanceVisible(const std::string& Code, const TContexteCompte& Contexte) {
  return !Code.empty() && Contexte.Relances && TypeCompte(Code) == 'C';
}

bool OngletImmoVisible(const std::string& Code, const TContexteCompte& Contexte) {
  return Contexte.ImmoAuto && DansListeCodes(Code, "20;21;22;23;24;25;26;27");
}

bool BudgetVisible(const std::string& Code, bool Droit, bool GestionBudget) {
  return Droit && GestionBudget && CommenceParUn(Code, {"6", "7"});
}

bool EstPosteRacines(const std::string& Code, const std::vector<std::string>& RacinesCategories) {
  // Each string is taken by copy because its separators are rewritten in place; ";" and "," are
  // thus equivalent.
  for (std::string racines : RacinesCategories) {
    for (char& c : racines)
      if (c == ';') c = ',';
    size_t debut = 0;
    while (debut <= racines.size()) {
      // min turns "no further comma" into the end of the string, so the last piece is read too and
      // the next start, size + 1, ends the loop. "60, 61;62" yields 60, 61 and 62; Trim removes
      // the blank, and empty pieces are skipped below.
      const size_t fin = std::min(racines.find(',', debut), racines.size());
      const std::string racine = Trim(racines.substr(debut, fin - debut));
      if (!racine.empty() && racine.size() <= Code.size() && Code.compare(0, racine.size(), racine) == 0) return true;
      debut = fin + 1;
    }
  }
  return false;
}

bool EstPoste(const std::string& Code) {
  // Only the categories of the dossier's own reference chart are read. With none, the answer is
  // false.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT CAT_RACINES FROM CATEGORIE WHERE PR_CODE = " + Litteral(PlanReferenceDossier()));
  std::vector<std::string> racines;
  for (; !q->Eof(); q->Next()) racines.push_back(q->FieldByName("CAT_RACINES").AsString());
  return EstPosteRacines(Code, racines);
}

bool ChampLibreConcerne(const std::string& TypesComptes, const std::string& Code) {
  // Each letter is an independent alternative, so "CP" covers both charge and product accounts.
  // Other letters are ignored, and an empty string concerns no account.
  for (char t : TypesComptes) {
    if (t == 'C' && EstCompteCharge(Code)) return true;
    if (t == 'P' && EstCompteProduit(Code)) return true;
    if (t == 'B' && EstCompteBilan(Code)) return true;
  }
  return false;
}

int PositionNiveauRelance(int Niveau) {
  if (Niveau <= 1) return 0;
  // Levels 1 to 10 map to positions 0 to 9: level 5 gives 4, and level 12 is held at 9.
  return std::min(Niveau, 10) - 1;
}

}  // namespace kel
