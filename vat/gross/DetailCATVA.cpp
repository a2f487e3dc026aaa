// The lines behind the turnover and the deductible VAT of a return (see DetailCATVA.h).
#include "vat/gross/DetailCATVA.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "vat/common/LignesCerfaTVA.h"

namespace kel {

namespace {

// The value is read as a floating-point number, then converted to Currency; NULL gives zero.
Currency MontantDetail(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }

// With Entier, a total of 1234.56 is shown as 1235; otherwise its cents are kept. Only the label
// is affected.
std::string AvecTotal(const std::string& Libelle, Currency Total, bool Entier) {
  const Currency t = Entier ? Currency::DepuisEntier(KELFormater::Arrondi(Total.EnDouble())) : Total;
  return Libelle + "     " + KELFormater::Nombre(t, ktcMonnetaire);
}

}  // namespace

// A single pass over sorted rows opens a new group or account whenever its key changes. Totals are
// kept beside the result and written into the labels once all rows are read.
std::vector<TGroupeDetailCATVA> LireDetailCATVA(TTypeCAFournisseurs Type, bool APart, bool EviterAnterieures, int32_t Annee,
                                                int32_t Mois) {
  const bool ca = Type == TTypeCAFournisseurs::cfCA;
  // NULL and the empty string are treated alike, so each detail row falls on exactly one of the
  // two sides.
  std::string filtre = ca ? "(REF_HT IS NOT NULL) AND (REF_HT <> \"\")" : "((REF_HT IS NULL) OR (REF_HT = \"\"))";
  if (APart)
    filtre += ca ? " AND (TYPE_TVA = \"D\")" : " AND ((TYPE_TVA = \"D\") OR ((TYPE_TVA = \"E\") AND (TYPE_TVA_FOUR = \"D\")))";
  // For February 2024 the bounds are the 1st and the 29th; rows without a date drop out.
  if (EviterAnterieures)
    filtre += Format(" AND (DATE_ECR >= DATESERIAL(%d, %d, 1)) AND (DATE_ECR <= DATESERIAL(%d, %d, %d))", Annee, Mois, Annee,
                     Mois, DaysInAMonth(Annee, Mois));
  // The sort must begin with the grouping columns, because each row is compared only with the one
  // before it. Another order would split a box or an account into several groups.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      "SELECT REF_HT, REF_TVA, TVA_CODE, LE_CODE, DATE_ECR, PIECE, CPT_CODE, JNL_CODE, MONTANT, DETAIL_TVA FROM "
      "TMP_DETAIL_GEN_TVA WHERE " + filtre +
          (ca ? " ORDER BY REF_HT, CPT_CODE, DATE_ECR, PIECE, LE_CODE"
              : " ORDER BY TVA_CODE, REF_TVA, CPT_CODE, DATE_ECR, PIECE, LE_CODE"));
  std::vector<TGroupeDetailCATVA> groupes;
  std::vector<Currency> totauxGroupes, totauxComptes;
  std::string cleGroupe, cleCompte;
  for (q->First(); !q->Eof(); q->Next()) {
    std::string code = Trim(q->FieldByName("TVA_CODE").AsString());
    if (code.empty()) code = "NON_AFFECTE";
    const std::string boite = q->FieldByName(ca ? "REF_HT" : "REF_TVA").AsString();
    // The same box under two VAT codes forms two groups on the deductible side.
    const std::string groupe = ca ? boite : code + "|" + boite;
    const std::string compte = q->FieldByName("CPT_CODE").AsString();
    if (groupes.empty() || groupe != cleGroupe) {
      TGroupeDetailCATVA g;
      g.SansCodeTVA = !ca && code == "NON_AFFECTE";
      g.Libelle = ca ? LibelleLigneCerfa(1, boite)
                     : (g.SansCodeTVA ? std::string("code TVA absent") : code) + " - " + LibelleLigneCerfa(2, boite);
      groupes.push_back(std::move(g));
      totauxGroupes.push_back(Currency());
      cleGroupe = groupe;
      cleCompte.clear();
    }
    // The reference is taken after the possible push_back, which may move the elements of the
    // vector.
    TGroupeDetailCATVA& g = groupes.back();
    // The empty test makes a new group open its own account even when the account is the same as
    // in the previous group.
    if (g.Comptes.empty() || compte != cleCompte) {
      g.Comptes.push_back({compte + " - " + LibelleCompte(compte), {}});
      totauxComptes.push_back(Currency());
      cleCompte = compte;
    }
    TLigneDetailCATVA l;
    const TField& date = q->FieldByName("DATE_ECR");
    l.Date = date.IsNull() ? 0 : std::floor(date.AsDateTime());
    l.Piece = q->FieldByName("PIECE").AsString();
    l.Journal = q->FieldByName("JNL_CODE").AsString();
    l.Montant = MontantDetail(q->FieldByName("MONTANT"));
    l.TVA = MontantDetail(q->FieldByName("DETAIL_TVA"));
    // A missing line code becomes 0, which EcritureLigneDetailCATVA answers with 0 without a
    // query.
    l.LeCode = q->FieldByName("LE_CODE").IsNull() ? 0 : q->FieldByName("LE_CODE").AsInteger();
    // A box totals its bases (the deductible side its VAT); an account its bases.
    totauxGroupes.back() += ca ? l.Montant : l.TVA;
    totauxComptes.back() += l.Montant;
    g.Comptes.back().Lignes.push_back(std::move(l));
  }
  // This index runs on across the groups, since totauxComptes is one flat list in creation order:
  // with two accounts in the first group, the second group starts at index 2.
  size_t c = 0;
  for (size_t i = 0; i < groupes.size(); ++i) {
    // The box total is rounded once, after summing: two lines of 10.40 show 21, not 20.
    groupes[i].Libelle = AvecTotal(groupes[i].Libelle, totauxGroupes[i], true);
    for (TCompteDetailCATVA& compte : groupes[i].Comptes) {
      compte.Libelle = AvecTotal(compte.Libelle, totauxComptes[c++], false);
    }
  }
  return groupes;
}

int32_t EcritureLigneDetailCATVA(int32_t LeCode) {
  if (LeCode <= 0) return 0;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCompta().DatabaseD_COMPTA(), Format("SELECT ECR_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", LeCode));
  q->First();
  // Both a line that is not found and one without an entry code give 0.
  return q->Eof() || q->FieldByName("ECR_CODE").IsNull() ? 0 : q->FieldByName("ECR_CODE").AsInteger();
}

}  // namespace kel
