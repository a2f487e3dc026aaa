// Account roots and dossier options of VAT on receipts and payments (see the header).
#include "vat/ComptesTVA.h"

#include <initializer_list>

#include "data/KELBdd.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"

namespace kel {

namespace {

// True as soon as one root is a prefix of the account: with the roots 604, 61 and 62, "6226"
// passes through "62", while "607" matches none and is refused.
bool CommenceParUne(const std::string& Compte, std::initializer_list<const char*> Racines) {
  for (const char* racine : Racines)
    if (EstPrefixeDe(racine, Compte)) return true;
  return false;
}

// The letter is tested against the start of the account code, with "*" as the Jet wildcard, not
// against a category column; "C" therefore takes codes such as "CDUPONT".
bool ExisteTiersTVAEncaissement(const char* Categorie) {
  return KELBdd::ExisteClause("DB_D_COMPTA", "COMPTE",
                              std::string("WHERE (CPT_CODE LIKE \"") + Categorie +
                                  "*\") AND (CPT_ACT = \"O\") AND (CPT_TYPE_TVA = \"E\")");
}

// Reads the PARAMETRE table at each call and keeps no copy, so a changed option is seen by the
// next call.
bool OptionDossier(const char* Champ) {
  return TableContexte(TablesDossier().PARAMETRE).FieldByName(Champ).AsBoolean();
}

}  // namespace

bool EstCompteAcompteClient(const std::string& Compte) { return CommenceParUne(Compte, {"4191"}); }
bool EstCompteAcompteFournisseur(const std::string& Compte) { return CommenceParUne(Compte, {"4091"}); }
bool EstCompteAchatPrestations(const std::string& Compte) { return CommenceParUne(Compte, {"604", "61", "62"}); }

bool ExisteClientTVAEncaissement() { return ExisteTiersTVAEncaissement("C"); }
bool ExisteFournisseurTVAEncaissement() { return ExisteTiersTVAEncaissement("F"); }

bool SaisieDecaissementsFournisseurs() { return OptionDossier("PAR_SAISIE_ENC_FOURN"); }

// An empty or unknown regime falls through to ttvaCA3; ttvaNull is never returned.
TTypeTVA TypeTVADossier() {
  const std::string regime = Trim(RegimeDossier());
  if (regime == "ST") return TTypeTVA::ttvaCA12;
  if (regime == "AST" || regime == "ADT") return TTypeTVA::ttvaCA12A;
  return TTypeTVA::ttvaCA3;
}

}  // namespace kel
