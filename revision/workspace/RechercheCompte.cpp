// The quick account search (see the header).
#include "revision/workspace/RechercheCompte.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELListes.h"
#include "revision/workspace/SQLEspace.h"

namespace kel {

using espace::AliasDossier;

// Searches accounts by a typed text that may hold a code part, a marker and a label part.
// PosiCarIntitule gives the marker's place counted from 1, or 0 without one, so the same number is
// the offset of the label part. Rechercher runs the statement of RequeteRechercheLibelle and fills
// the result lists, then Afficher chooses the result that Compteur describes.
bool LibelleCorrespond(const std::string& Texte, const std::string& Libelle) {
  const size_t p = static_cast<size_t>(PosiCarIntitule(Texte));
  const std::string partie = AnsiUpperCase(Texte.substr(std::min(p, Texte.size())));
  return AnsiUpperCase(Libelle).find(partie) != std::string::npos;
}

bool LigneRepondTexte(const std::string& Texte, const std::string& Code, const std::string& Libelle) {
  const std::string t = Trim(Texte);
  if (t.empty()) return true;
  const size_t p = static_cast<size_t>(PosiCarIntitule(t));
  if (p == 0) return Code.rfind(t, 0) == 0;
  if (p == 1) return LibelleCorrespond(t, Libelle);
  // "60+loyer" has its marker at 3, so the code part is "60"; an account 606100 answers whatever
  // its label, and so does any account whose label contains LOYER.
  return Code.rfind(t.substr(0, p - 1), 0) == 0 || LibelleCorrespond(t, Libelle);
}

namespace {

std::string ClauseTriRecherche(const TTriBalance& Tri) {
  const bool desc = Tri.Ordre == totDecroissant;
  // A sort on several fields, separated by ";", is treated like a sort on the code. The category
  // leads in all cases.
  if (Tri.Champ.find(';') != std::string::npos || Tri.Champ == "CPT_CODE")
    return desc ? "ORDER BY BALANCE.CPT_CATEG DESC, BALANCE.CPT_CODE DESC" : "ORDER BY BALANCE.CPT_CATEG, BALANCE.CPT_CODE ";
  std::string cle = Tri.Champ;
  // The search selects no BAL_SOLDE_ column, so the balance is spelled out: BAL_SOLDE_N_REV
  // becomes (BAL_DEB_N_REV - BAL_CRE_N_REV).
  for (const char* s : {"N", "N_REV", "NP1", "NP1_REV"})
    if (Tri.Champ == std::string("BAL_SOLDE_") + s) cle = Format("(BAL_DEB_%s - BAL_CRE_%s)", s, s);
  return desc ? Format("ORDER BY BALANCE.CPT_CATEG DESC, %s DESC, BALANCE.CPT_CODE DESC", cle)
              : Format("ORDER BY BALANCE.CPT_CATEG, %s, BALANCE.CPT_CODE", cle);
}

}  // namespace

std::string RequeteRechercheLibelle(const std::string& Texte, const std::string& FiltreBalance, const TTriBalance& Tri) {
  std::string t = Texte;
  // With a leading "*" turned into "+", one search for "+" splits both forms: "*loyer" gives an
  // empty code and "loyer".
  if (!t.empty() && t[0] == '*') t[0] = '+';
  const size_t p = t.find('+');
  const std::string code = p == std::string::npos ? std::string() : t.substr(0, p);
  const std::string libelle = p == std::string::npos ? t : t.substr(p + 1);
  const std::string condition =
      code.empty() ? Format("(CPT_LIB LIKE \"*%s*\")", EchapperChaineLikeJet(libelle))
                   : Format("((BALANCE.CPT_CODE LIKE \"%s*\") AND (CPT_LIB LIKE \"*%s*\"))", EchapperChaineLikeJet(code),
                            EchapperChaineLikeJet(libelle));
  const std::string where =
      Trim(FiltreBalance).empty() ? "WHERE " + condition : "WHERE " + FiltreBalance + " AND " + condition;
  return Format("SELECT BALANCE.CPT_CODE, COMPTE.CPT_LIB FROM COMPTE RIGHT JOIN BALANCE ON COMPTE.CPT_CODE = BALANCE.CPT_CODE %s %s",
                where, ClauseTriRecherche(Tri));
}

void TRechercheCompte::Effacer() {
  RechLibEnCours.clear();
  LstCptTrouve.clear();
  LstRechercheGlobal.clear();
  FIdxRecherche = -2;
}

bool TRechercheCompte::Rechercher(const std::string& Texte, const std::string& FiltreBalance, const TTriBalance& Tri) {
  // Cleared before the marker is checked, so a refused search leaves no earlier results behind.
  LstCptTrouve.clear();
  LstRechercheGlobal.clear();
  FIdxRecherche = -2;
  const size_t p = static_cast<size_t>(PosiCarIntitule(Texte));
  if (p == 0 || p == Texte.size()) return false;
  RechLibEnCours = Texte.substr(p);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, RequeteRechercheLibelle(Texte, FiltreBalance, Tri));
  if (SurDebutProgression) SurDebutProgression(q->RecordCount());
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("CPT_CODE").AsString();
    TField* l = q->FindField("CPT_LIB");
    const std::string libelle = l == nullptr || l->IsNull() ? std::string() : l->AsString();
    LstRechercheGlobal.push_back(code + ";" + libelle);
    // Every row read goes to the global list, but only those passing the same label test as the
    // line check count as found.
    if (LibelleCorrespond(Texte, libelle)) LstCptTrouve.push_back(code);
    if (SurProgression) SurProgression();
  }
  return !LstCptTrouve.empty();
}

std::string TRechercheCompte::Afficher(int32_t Index) {
  // -2 means no result shown. Other values are clamped: with three results, -1 shows the first and
  // 7 the third.
  if (Index != -2 && !LstCptTrouve.empty()) {
    if (Index < 0) Index = 0;
    if (Index >= static_cast<int32_t>(LstCptTrouve.size())) Index = static_cast<int32_t>(LstCptTrouve.size()) - 1;
  } else {
    Index = -2;
  }
  FIdxRecherche = Index;
  return Index >= 0 ? LstCptTrouve[static_cast<size_t>(Index)] : std::string();
}

std::string TRechercheCompte::Compteur() const {
  // The index counts from 0 and the text from 1, so index 0 of three results reads "1/3".
  if (FIdxRecherche < 0) return std::string();
  return Format("%d/%d", FIdxRecherche + 1, static_cast<int32_t>(LstCptTrouve.size()));
}

}  // namespace kel
