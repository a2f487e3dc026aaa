// The banks of a third party (see BanquesTiers.h).
#include "entries/windows/BanquesTiers.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/windows/OutilsInternes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCles.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"

namespace kel {

using fenetressaisie::Sql;

namespace {

// Both tests cover the ASCII ranges only, so an accented letter such as "é" is neither a digit nor
// a letter and the three character filters below refuse it.
bool Chiffre(char32_t C) { return C >= '0' && C <= '9'; }
bool Lettre(char32_t C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }

}  // namespace

std::string CleRIB(const std::string& Banque, const std::string& Guichet, const std::string& Compte, bool& Refusee) {
  Refusee = false;
  // An empty part is tested before the characters: a RIB still being typed gives an empty key
  // without Refusee, even when another part already holds a refused character.
  if (Banque.empty() || Guichet.empty() || Compte.empty()) return std::string();
  for (const std::string* p : {&Banque, &Guichet, &Compte})
    for (char c : *p)
      if (!Chiffre(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'Z')) {
        Refusee = true;
        return std::string();
      }
  try {
    return CalculerCleRIB(Banque, Guichet, Compte);
  } catch (const std::exception&) {
    // A failure of the calculation itself is reported like a refused character, so the caller has
    // a single case to handle and no exception to catch.
    Refusee = true;
    return std::string();
  }
}

bool RIBDepuisIBAN(const std::string& IBAN, bool Etrangere, std::string& Banque, std::string& Guichet, std::string& Compte) {
  // The lower bound of 25 is what the last substr needs: the account starts at index 14 and takes
  // 11 characters, so it ends exactly at the 25th. Every test comes before the first assignment,
  // which keeps the caller's parts intact on false.
  if (Etrangere || IBAN.size() < 25 || IBAN.size() > 27 || IBAN.compare(0, 2, "FR") != 0) return false;
  Banque = IBAN.substr(4, 5);
  Guichet = IBAN.substr(9, 5);
  Compte = IBAN.substr(14, 11);
  return true;
}

void CaractereDomiciliation(char32_t& C) {
  // Upper-casing goes first so that the changed letter is the one written back through the
  // reference: 'e' (101) becomes 101 - 97 + 65 = 69, 'E'.
  if (C >= 'a' && C <= 'z') C = C - 'a' + 'A';
  // Codes 8 and 13 are the Backspace and Enter keys: turned into 0 they would stop working in the
  // field.
  if (C == 8 || C == 13 || C == ' ' || C == '-' || Chiffre(C) || Lettre(C)) return;
  C = 0;
}

void CaractereIdentiteBancaire(char32_t& C) {
  // Letters keep the case typed, unlike in the branch name, and a blank is refused, so an IBAN
  // pasted or typed in groups of four loses its separators if each character passes here.
  if (C == 8 || Chiffre(C) || Lettre(C)) return;
  C = 0;
}

void CaractereLibelleBanque(char32_t& C) {
  if (C == 8 || C == 9 || C == 13 || C == ' ' || Chiffre(C) || Lettre(C)) return;
  if (std::u32string_view(U"'()+,-./:?").find(C) != std::u32string_view::npos) return;
  C = 0;
}

std::string GenererRUM(const std::string& Masque, const std::string& Compte, TDateTime Jour, std::string& Refus) {
  Refus.clear();
  std::string masque = Trim(Masque);
  // Tested on the mask before any replacement and before the query, so a refused mask costs no
  // database access.
  if (masque.find("[CODEDOSS]") != std::string::npos) {
    Refus = "Le masque paramétré est incompatible avec la génération demandée. \r\nMerci de bien vouloir le modifier !";
    return std::string();
  }
  masque = StringReplace(masque, "[CPT]", Trim(Compte), rfReplaceAll);
  // After both replacements the mask is the literal prefix of the reference: "[CPT]-[DATE]-" for
  // account C01 on 5 March 2024 gives "C01-20240305-". The day being part of it, such a mask
  // starts again at 001 each day.
  masque = StringReplace(masque, "[DATE]", FormatDateTime("yyyymmdd", Jour), rfReplaceAll);
  // The references of that form: the prefix selected by the store, the three digits after it checked by SuiteRUM
  // (a Jet digit wildcard is a plain character to our engines).
  std::vector<std::string> references;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA", "SELECT BQE_RUM FROM BANQUE WHERE BQE_RUM LIKE \"" + EchapperChaineLikeJet(masque) + "*\"");
       !q->Eof(); q->Next())
    references.push_back(q->FieldByName("BQE_RUM").AsString());
  // The query only narrows the list by prefix; the exact length and the three digits are tested by
  // SuiteRUM, which also sets the refusal message.
  return SuiteRUM(masque, references, Refus);
}

std::string SuiteRUM(const std::string& Prefixe, const std::vector<std::string>& References, std::string& Refus) {
  Refus.clear();
  int plusGrand = 0;
  for (const std::string& rum : References) {
    // The length is tested first, which also makes sure that fin has the three characters read
    // below. With prefix "C01-", "C01-12" and "C01-0012" are passed over.
    if (rum.size() != Prefixe.size() + 3 || rum.compare(0, Prefixe.size(), Prefixe) != 0) continue;
    const std::string fin = rum.substr(Prefixe.size());
    // Testing the three digits keeps std::stoi from throwing on text such as "abc" and from
    // reading "1A2" as 1.
    if (!Chiffre(static_cast<unsigned char>(fin[0])) || !Chiffre(static_cast<unsigned char>(fin[1])) ||
        !Chiffre(static_cast<unsigned char>(fin[2])))
      continue;
    plusGrand = std::max(plusGrand, std::stoi(fin));
  }
  // The counter has three digits: a thousandth reference would be found by no later generation, which would
  // then give it again.
  if (plusGrand >= 999) {
    Refus = "Le nombre maximum de 999 mandats SEPA est atteint pour la référence \"" + Prefixe +
            "\" : modifiez le masque de génération des RUM !";
    return std::string();
  }
  // The highest number is continued and gaps are not filled: "C01-002" and "C01-007" give
  // "C01-008". The padding to three digits keeps the new reference in the form the next call
  // recognises.
  return Prefixe + Format("%.3d", plusGrand + 1);
}

std::string MasqueRUMDossier() { return Trim(TexteParametreDossier("PAR_MASQUE_RUM")); }

// The first failing check wins and names the field at fault; checks that need only the values
// typed come before the search for a duplicate label, which queries the database.
TRefusBanque ControlerBanque(const TBanqueSaisie& B, TTypeAccesTiers Tat, char TypeCpt) {
  if (Trim(B.Libelle).empty()) return {"Le champ Libellé de la Banque n'est pas renseigné !", TChampBanque::Libelle};
  if (Tat == tatCommun && B.Regl == "R")
    return {"Ce type de règlement n'est pas possible dans la gestion des Tiers Communs, veuillez le modifier !",
            TChampBanque::Regl};
  // Bank details are required for mode "V" or an account of type 'C', whatever the access.
  bool requis = B.Regl == "V" || TypeCpt == 'C';
  // The dossier's bank is consulted only when the answer still depends on it: mode "R", dossier
  // access and nothing requiring the details yet.
  if (!requis && B.Regl == "R" && Tat == tatDossier) requis = DataModuleBDDCompta().ModeReglBqDossier() == 'V';
  if (requis) {
    if (Trim(B.Domiciliation).empty())
      return {"Le champ Domiciliation de la Banque n'est pas renseigné !", TChampBanque::Domiciliation};
    const std::string e = Trim(B.Etab), g = Trim(B.Guichet), c = Trim(B.Cpt);
    const bool complet = e.size() == 5 && g.size() == 5 && c.size() == 11;
    // Either identity is enough: an IBAN skips the tests of the three parts, and complete parts of
    // 5, 5 and 11 characters replace the IBAN.
    if (Trim(B.IBAN).empty() && !complet) {
      // With one part missing the IBAN is asked for; with all three started, the message points to
      // the part left short. Thus "3000", "00821", "00012345678" reports Etab.
      if (e.empty() || g.empty() || c.empty()) return {"Le champ IBAN n'est pas renseigné !", TChampBanque::IBAN};
      if (e.size() < 5) return {"Le champ Etablissement n'est pas rempli totalement !", TChampBanque::Etab};
      if (g.size() < 5) return {"Le champ Guichet n'est pas rempli totalement !", TChampBanque::Guichet};
      return {"Le champ N° de Compte n'est pas rempli totalement !", TChampBanque::Cpt};
    }
  }
  const std::string table = TableBanquesTiers(Tat);
  // A new bank has no code to leave out of the count; an existing one must exclude its own row, or
  // saving it under an unchanged label would be refused as a duplicate.
  const std::string condition = B.BqeCode == 0
                                    ? Format("TIER_CODE = %d AND BQE_LIB = %s", B.TierCode, Sql().Texte(B.Libelle))
                                    : Format("TIER_CODE = %d AND BQE_CODE <> %d AND BQE_LIB = %s", B.TierCode, B.BqeCode,
                                             Sql().Texte(Trim(B.Libelle)));
  if (KELBdd::CompterNbEnregRequete(AliasTiers(Tat), "SELECT BQE_CODE FROM " + table + " WHERE " + condition) > 0)
    return {"Le libellé de la banque existe déjà, veuillez le modifier !", TChampBanque::Libelle};
  if (TypeCpt == 'C') {
    // Reference and signature date go together: both present or both absent pass, 0 standing for
    // no date.
    if (!Trim(B.RUM).empty() && B.DateRUM == 0)
      return {"La date de signature du mandat SEPA doit-être renseignée car vous avez indiqué un RUM !",
              TChampBanque::DateRUM};
    if (Trim(B.RUM).empty() && B.DateRUM != 0)
      return {"Le RUM du mandat SEPA doit-être renseignée car vous avez indiqué une date de signature !",
              TChampBanque::RUM};
  }
  // An accepted bank is an empty Message with the field Aucun.
  return {};
}

std::string LibererBanqueSupprimee(TTypeAccesTiers Tat, int32_t TierCode, int32_t BqeCode,
                                   const std::function<void()>& SupprimerLigne) {
  TKELDataBase& base = KELBdd::ObtenirBase(AliasTiers(Tat));
  const std::string tiers =
      Format("UPDATE TIERS SET BQE_CODE = 0 WHERE ((TIER_CODE = %d) AND (BQE_CODE = %d))", TierCode, BqeCode);
  // Outside dossier access only the bank's row and the third party's default bank are touched, and
  // the result is an empty account.
  if (Tat != tatDossier) {
    TTransactionEcriture bloc(base);
    if (SupprimerLigne) SupprimerLigne();
    KELBdd::ExecuterSQL(AliasTiers(Tat), tiers);
    bloc.Valider();
    return std::string();
  }
  std::string compte;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT TIER_CODE, CPT_CODE FROM TIERS WHERE (TIER_CODE = %d)", TierCode));
    // The account is read before the write block because entry lines are tied to the third party
    // by CPT_CODE, not by TIER_CODE. It stays empty when the third party is not found.
    if (!q->Eof()) compte = q->FieldByName("CPT_CODE").AsString();
  }
  // Built once and run unchanged on the dossier and on the web copy, so both free the same lines.
  const std::string lignes = Format("UPDATE LIGNE_ECRITURE SET LE_BQE_TIERS = 0, LE_REGL = \"R\" WHERE (CPT_CODE = %s) AND "
                                    "(LE_VAL_ECR = 0) AND (LE_BQE_TIERS = %d)",
                                    Sql().Texte(compte), BqeCode);
  // Due dates are matched to the account through their entry line. The update of the lines leaves
  // CPT_CODE alone, so running it first does not change what this subquery finds.
  const std::string echeances = Format(
      "UPDATE ECHEANCE SET ECH_BQE_TIERS = 0, ECH_REGL = \"R\" WHERE (ECH_VAL_ECR = 0) AND (ECH_BQE_TIERS = %d) AND "
      "(LE_CODE IN (SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = %s))",
      BqeCode, Sql().Texte(compte));
  // The dossier's block stays open while the web copy is written: the dossier commits only what the copy took.
  TTransactionEcriture bloc(base);
  if (SupprimerLigne) SupprimerLigne();
  KELBdd::ExecuterSQL(AliasTiers(Tat), tiers);
  KELBdd::ExecuterSQL(base, lignes);
  KELBdd::ExecuterSQL(base, echeances);
  if (DossierWebConnecte(false)) {
    TKELDataBase& web = DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA();
    TTransactionEcriture blocWeb(web);
    KELBdd::ExecuterSQL(web, Format("DELETE FROM BANQUE WHERE BQE_CODE = %d", BqeCode));
    KELBdd::ExecuterSQL(web, Format("UPDATE TIERS SET BQE_CODE = 0 WHERE (CPT_CODE = %s) AND (BQE_CODE = %d)",
                                    Sql().Texte(compte), BqeCode));
    KELBdd::ExecuterSQL(web, lignes);
    KELBdd::ExecuterSQL(web, echeances);
    // The web block is committed before the dossier's: an exception raised up to here leaves the
    // function without reaching bloc.Valider().
    blocWeb.Valider();
  }
  bloc.Valider();
  return compte;
}

}  // namespace kel
