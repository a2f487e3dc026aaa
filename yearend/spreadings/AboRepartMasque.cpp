// The rules of the entry template of a due date (see AboRepartMasque.h).
#include "yearend/spreadings/AboRepartMasque.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "yearend/spreadings/AboRepartInternes.h"

namespace kel {

using namespace abo_repart;

namespace {

// Case matters and only the first character counts, so a full code and the single letter kept by
// the template window give the same answer. An empty code, or one with another first letter, is
// neither customer nor supplier, and the callers must have a branch for that third case.
bool Client(const std::string& CptTiers) { return Trim(CptTiers).starts_with("C"); }
bool Fournisseur(const std::string& CptTiers) { return Trim(CptTiers).starts_with("F"); }

}  // namespace

std::string TMasqueAboRepart::NomCompte(int32_t Colonne, int32_t Type, const std::string& CptTiers) {
  if (Type == tarRepartition) return Colonne == 1 ? "crédit" : "débit";
  return Client(CptTiers) ? "produit" : "charge";
}

std::string TMasqueAboRepart::TitreColonne(int32_t Colonne, int32_t Type, const std::string& CptTiers) {
  switch (Colonne) {
    case 0:
      if (Type == tarRepartition) return "Compte débit";
      return Fournisseur(CptTiers) ? "Compte de charge" : "Compte de produit";
    case 1: return "Compte crédit";
    case 2: return "Code TVA";
    default: return "Montant";
  }
}

bool TMasqueAboRepart::ColonneVisible(int32_t Colonne, int32_t Type) {
  // Columns 0 and 3 are shown for both kinds, so they fall through to true.
  if (Colonne == 1) return Type == tarRepartition;
  if (Colonne == 2) return Type == tarAbonnement;
  return true;
}

std::string TMasqueAboRepart::Aide(int32_t Type) {
  if (Type == tarRepartition)
    return "Schéma des écritures possibles pour les répartitions :\r\nRépartition achat :   Débit   6xxxxx    Crédit "
           "4886xxxxxx\r\nRépartition vente :   Débit   4887xxxxxx   Crédit 7xxxxxx";
  return "Schéma des écritures possibles pour les abonnements :\r\nSi le compte tiers est un fournisseur renseigner un compte "
         "de  charge 6xxxxxxxxx\r\nSi le compte tiers est un client renseigner un compte de produit 7xxxxxxxxxx";
}

// The checks run from cheapest to dearest and the first failure decides the result: blank, then
// the leading digits, then the row in COMPTE. A code with wrong digits therefore never reaches the
// database.
TVerifCompteAbo TMasqueAboRepart::VerifierCompte(int32_t Colonne, int32_t Type, const std::string& CptTiers,
                                                 const std::string& Compte, std::string& Message) {
  // Cleared first because vcaOk and vcaInexistant return without setting a text; a message left
  // from an earlier check would otherwise be shown.
  Message.clear();
  const std::string nom = NomCompte(Colonne, Type, CptTiers);
  const std::string c = Trim(Compte);
  if (c.empty()) {
    Message = "Le compte de " + nom + " n'est pas renseigné !";
    return vcaVide;
  }
  bool accepte = false;
  // For a spreading, "4886100" passes in either column thanks to "48", while "401000" fails in
  // both. For a subscription the third party is not considered: "706000" passes for a supplier
  // too, and ControlerCoherence raises that as a question at closing.
  if (Type == tarRepartition)
    accepte = Colonne == 1 ? c.starts_with("7") || c.starts_with("48") : c.starts_with("6") || c.starts_with("48");
  else
    accepte = c.starts_with("6") || c.starts_with("7");
  if (!accepte) {
    Message = "Le type de compte de " + nom + " est incorrect !";
    return vcaTypeIncorrect;
  }
  std::unique_ptr<TKELQuery> q = Requete(Compta, "SELECT CPT_INTERDIT_SAISIE FROM COMPTE WHERE CPT_CODE = :CODE");
  q->ParamByName("CODE").SetAsString(c);
  q->Open();
  // A missing account is no error here: the window reacts to this value by opening the account
  // window.
  if (q->Eof()) return vcaInexistant;
  if (q->FieldByName("CPT_INTERDIT_SAISIE").AsBoolean()) {
    Message = "La saisie est interdite sur ce compte !";
    return vcaInterdit;
  }
  return vcaOk;
}


// TVA_DATE_VALIDITE is the last day of validity, and NULL or a date before 1900 means no limit.
// For a due date of 15/03/2024, a code valid until 31/03/2024 is kept and one valid until
// 29/02/2024 is dropped. DISTINCT gives a code once when several of its rows qualify.
std::vector<std::string> TMasqueAboRepart::CodesTVAValides(TDateTime DateEcheance) {
  std::unique_ptr<TKELQuery> q = Requete(
      Compta, "SELECT DISTINCT TVA_CODE FROM TVA WHERE TVA_DATE_VALIDITE >= :DATE OR TVA_DATE_VALIDITE IS NULL OR "
              "TVA_DATE_VALIDITE < :ZERO ORDER BY TVA_CODE");
  // The time is cut off so that a code whose validity ends at midnight of the due date itself
  // still matches.
  q->ParamByName("DATE").SetAsDateTime(std::floor(DateEcheance));
  q->ParamByName("ZERO").SetAsDateTime(EncodeDate(1900, 1, 1));
  q->Open();
  std::vector<std::string> r;
  for (; !q->Eof(); q->Next()) r.push_back(q->FieldByName("TVA_CODE").AsString());
  return r;
}

// Looks the code up in the list offered by the chooser, so the check and the choice follow the
// same date rule. The comparison is exact, case included; an empty code is refused without a
// query.
bool TMasqueAboRepart::VerifierTVA(const std::string& CodeTva, TDateTime DateEcheance) {
  const std::string c = Trim(CodeTva);
  if (c.empty()) return false;
  for (const std::string& v : CodesTVAValides(DateEcheance))
    if (v == c) return true;
  return false;
}

std::string TMasqueAboRepart::CodeTVAParDefaut(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = Requete(Compta, "SELECT TVA_CODE FROM COMPTE WHERE CPT_CODE = :CODE");
  q->ParamByName("CODE").SetAsString(Trim(Compte));
  q->Open();
  // A missing account and an account with a blank TVA_CODE both end as an empty string here, which
  // the next line turns into the fallback code.
  const std::string code = q->Eof() ? std::string() : Trim(q->FieldByName("TVA_CODE").AsString());
  return code.empty() ? "NON_AFFECTE" : code;
}

bool TMasqueAboRepart::BornesChoixCompte(int32_t Colonne, int32_t Type, const std::string& CptTiers, std::string& Debut,
                                         std::string& Fin) {
  // Fills both bounds and returns true, so each case below is a single return. When no case
  // applies the function returns false with Debut and Fin untouched.
  const auto bornes = [&](const char* D, const char* F) {
    Debut = D;
    Fin = F;
    return true;
  };
  const bool fournisseur = Fournisseur(CptTiers);
  if (Colonne == 0) {
    // The bounds are compared as text, so the short lower bound works for codes of different
    // lengths: "4887100" sorts after "4887" and before "4887999999999".
    if (Type == tarRepartition && Client(CptTiers)) return bornes("4887", "4887999999999");
    // Reached by a spreading whose third party is not a customer, unknown ones included, and by a
    // supplier's subscription.
    if (Type == tarRepartition || fournisseur) return bornes("6000000000000", "6999999999999");
    return bornes("7000000000000", "7999999999999");
  }
  // A spreading whose third party is neither supplier nor customer gets no range for the credit
  // column and falls to the final false.
  if (Colonne == 1 && Type == tarRepartition) {
    if (fournisseur) return bornes("4886", "4886999999999");
    if (Client(CptTiers)) return bornes("7000000000000", "7999999999999");
  }
  return false;
}

TLigneMasqueAbo TMasqueAboRepart::NouvelleLigne(int32_t ArdCode, int32_t Type, const std::string& Cpt488X) {
  TLigneMasqueAbo l;
  l.ArdCode = ArdCode;
  if (Type != tarRepartition) return l;
  // "4886100" goes to the credit column and "4887100" to the debit column. An empty Cpt488X also
  // takes the debit branch, which leaves that column empty.
  if (Trim(Cpt488X).starts_with("4886")) l.CptCre = Trim(Cpt488X);
  else l.CptDeb = Trim(Cpt488X);
  return l;
}

bool TMasqueAboRepart::PreremplirLigne(TLigneMasqueAbo& Ligne, int32_t Type, const std::string& CptCode,
                                       Currency MontantEcheance) {
  const std::string tiers = Trim(CptCode);
  if (tiers.empty()) return false;
  std::unique_ptr<TKELQuery> q = Requete(Compta, "SELECT CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = :CODE");
  q->ParamByName("CODE").SetAsString(tiers);
  q->Open();
  // Both early exits come before the first write to Ligne, which is what keeps the line intact on
  // failure. The filled line exists in memory only; the caller has to store it.
  if (q->Eof()) return false;
  const std::string reference = Trim(q->FieldByName("CPT_COMPTE_REF").AsString());
  if (reference.empty()) return false;
  // A customer's spreading credits its product account and keeps the 4887 account in debit.
  if (Type == tarRepartition && Client(tiers)) Ligne.CptCre = reference;
  else Ligne.CptDeb = reference;
  // The first line takes the whole amount, so a template with that line alone leaves nothing to
  // allocate.
  Ligne.Montant = MontantEcheance;
  return true;
}

bool TMasqueAboRepart::MasqueNouveau(const std::vector<TLigneMasqueAbo>& Lignes) {
  // The credit account is not looked at, so a line holding just the 4886 account placed by
  // NouvelleLigne still counts as blank.
  return Lignes.empty() || (Lignes.size() == 1 && Trim(Lignes[0].CptDeb).empty() && Trim(Lignes[0].CodeTva).empty() &&
                            Lignes[0].Montant == Currency());
}

Currency TMasqueAboRepart::InitSolde(int32_t ArdCode) {
  TEcheanceAbo e;
  // A due date that cannot be read gives 0, which callers see as nothing left to allocate.
  if (!TAboRepart::LireEcheance(ArdCode, e)) return Currency();
  // The total is found from the due-date code alone, so an edited line must be stored before this
  // is called. With 1200.00 due and lines of 700.00 and 300.00 the result is 200.00; lines above
  // the due amount make it negative.
  return e.Montant - TAboRepart::CalculerTotal(ArdCode);
}

std::string TMasqueAboRepart::ControlerCoherence(int32_t Type, const std::string& CptTiers,
                                                 const std::vector<TLigneMasqueAbo>& Lignes) {
  // When both are false no test below can match, so an unknown third party never raises a
  // question.
  const bool fournisseur = Fournisseur(CptTiers), client = Client(CptTiers);
  for (const TLigneMasqueAbo& l : Lignes) {
    const std::string deb = Trim(l.CptDeb), cre = Trim(l.CptCre);
    if (Type == tarRepartition) {
      if (fournisseur && !cre.starts_with("4886"))
        return "Vous avez saisi une répartition sans compte 4886*. Vous ne pourrez pas générer les écritures "
               "d'inventaire.\r\nVoulez vous valider le paramétrage ?";
      if (client && !deb.starts_with("4887"))
        return "Vous avez saisi une répartition sans compte 4887*. Vous ne pourrez pas générer les écritures "
               "d'inventaire.\r\nVoulez vous valider le paramétrage ?";
    } else {
      if (fournisseur && !deb.starts_with("6"))
        return "Vous avez saisi un compte 7xxxxxxxxxx alors que le compte tiers est un fournisseur.\r\nVoulez vous valider "
               "le paramétrage ?";
      if (client && !deb.starts_with("7"))
        return "Vous avez saisi un compte 6xxxxxxxxxx alors que le compte tiers est un client.\r\nVoulez vous valider le "
               "paramétrage ?";
    }
  }
  return "";
}

TApplicationMasque TMasqueAboRepart::ApplicationSuivantes(int32_t Type, bool Nouveau, bool Modification) {
  // Tested first so that an unchanged template is not copied, even for a spreading or a new one.
  if (!Modification) return tamNon;
  if (Type == tarRepartition || Nouveau) return tamOui;
  return tamDemander;
}

}  // namespace kel
