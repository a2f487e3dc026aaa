// The management tools' rules (see OutilsGestion.h).
#include "accounting/ledgers/OutilsGestion.h"

#include "foundation/Conversions.h"

namespace kel {

namespace {

// A layout name "2025 / other" by the variant; one name serves both.
struct TVreOG {
  const char* Npc;
  const char* Autre;
  std::string Nom(bool Variante) const { return Variante ? Npc : Autre; }
};
struct TEtatOG {
  // The statement code is the same for both variants; only the layout changes.
  const char* Etat;
  TVreOG Vre;
};

enum TFamilleOG { foAGR, foASS, foBNC, foAutre };
// The match is exact and case-sensitive; an unknown or empty code becomes foAutre and takes the
// BIC documents.
TFamilleOG FamilleOG(const std::string& Code) {
  return Code == "AGR" ? foAGR : Code == "ASS" ? foASS : Code == "BNC" ? foBNC : foAutre;
}

// The order of the entries is the order of the documents. A family without its own line falls to
// the last return of its case: "ASS" uses the BIC layouts for the balances and key figures, "BNC"
// for the key figures and balance sheet.
std::vector<TEtatOG> EtatsOG(TAppelOG Appel, TFamilleOG F) {
  switch (Appel) {
    case OGTsig:
      if (F == foAGR) return {{"BA_TSIG", {"BAGR_TSIG", "BA_TSIG"}}};
      if (F == foBNC) return {{"BNC_TSIG", {"BNC_TSIG", "BNC_TSIG"}}};
      return {{"BIC_TSIG_MIXTE", {"BICX_TSIG_MIXTE", "BIC_TSIG_MIXTE"}}};
    case OGChiffreCle:
      if (F == foAGR) return {{"BA_CC", {"BAGR_CHIFFRES_CLES", "BA_CHIFFRES_CLES"}}};
      return {{"BIC_CHIFFRES_CLE", {"BICX_CHIFFRE_CLES", "BIC_CHIFFRE_CLES"}}};
    case OGActifPassif:
      if (F == foAGR) return {{"BA_ACT", {"BAGR_Actif", "BA_Actif"}}, {"AGB_PAS", {"BAGR_Passif", "AGB_Passif"}}};
      if (F == foASS) return {{"OBSL_ACT", {"OSBL_Actif", "OSBL_Actif"}}, {"OSBL_PAS", {"OSBL_Passif", "OSBL_Passif"}}};
      return {{"BIC_ACT", {"BICX_Actif", "BIC_Actif"}}, {"BIC_PAS", {"BICX_Passif", "BIC_Passif"}}};
    case OGCompteResultat:
      if (F == foAGR) return {{"BA_CR1", {"BAGR_Resultat1", "BA_Resultat1"}}, {"BA_CR2", {"BAGR_Resultat2", "BA_Resultat2"}}};
      if (F == foASS)
        return {{"OSBL_RESULTAT1", {"OSBL_RESULTAT1", "OSBL_RESULTAT1"}}, {"OSBL_RESULTAT2", {"OSBL_RESULTAT2", "OSBL_RESULTAT2"}}};
      if (F == foBNC) return {{"BNC_EXPLOITATION", {"BNC_SITUATION_EXPLOITATION", "BNC_SITUATION_EXPLOITATION"}}};
      return {{"BIC_CR1", {"BICX_Resultat1", "BIC_Resultat1"}}, {"BIC_CR2", {"BICX_Resultat2", "BIC_Resultat2"}}};
  }
  return {};
}

// The detail documents: the layout of each detail level, then the detail statements, by tool and family.
struct TDetailOG {
  // Index 0 serves detail 1 and index 1 serves detail 2; the statements in Etats[i] share the
  // single layout Vre[i].
  const char* Vre[2];
  std::vector<const char*> Etats[2];
};
TDetailOG DetailsOG(TAppelOG Appel, TFamilleOG F) {
  switch (Appel) {
    case OGTsig:
      if (F == foAGR) return {{"Detail_2ans_Francs_Pro", "Detail_2ans_Comptes_Francs_Pro"}, {{"BA_TSIG_DET_FR"}, {"BA_TSIG_DET_CPT_FR"}}};
      if (F == foBNC) return {{"Detail_2ans_Francs_Pro", "Detail_2ans_Comptes_Francs"}, {{"BNC_TSIG_DETAIL"}, {"BNC_TSIG_DETAIL_FN"}}};
      return {{"Detail_2ans_Francs", "Detail_2ans_Comptes_Centimes_Pro"}, {{"BIC_TSIG_DETAIL_MIXTE"}, {"BIC_TSIG_DETAIL_MIXTE_CN"}}};
    case OGChiffreCle:
      // Leaves both layouts null, which is harmless only because the statement lists are empty
      // too: the loop in DocumentsOutilsGestion then makes no document from them.
      return {};
    case OGActifPassif:
      if (F == foAGR)
        return {{"Detail_2ans_Francs", "Detail_2ans_Comptes_Francs"},
                {{"BA_ACT_DET_FR", "AGB_PAS_DET_FR"}, {"BA_ACT_DET_CPT_FR", "AGB_PAS_DET_CPT_FR"}}};
      if (F == foASS)
        return {{"Detail_2ans_Francs", "Detail_2ans_Comptes_Francs"},
                {{"OSBL_ACTIF_DETAIL_F", "OSBL_PASSIF_DETAIL_F"}, {"OSBL_ACTIF_DETAIL_FN", "OSBL_PASSIF_DETAIL_FN"}}};
      return {{"Detail_2ans_Francs", "Detail_2ans_Comptes_Francs"},
              {{"BIC_ACTIF_DETAIL_F", "BIC_PASSIF_DETAIL_FR"}, {"BIC_ACTIF_DETAIL_FN", "BIC_PASSIF_DETAIL_FN"}}};
    case OGCompteResultat:
      if (F == foASS)
        return {{"Detail_2ans_Francs_Pro", "Detail_2ans_Comptes_Francs_Pro"}, {{"OSBL_RESULTAT_DETAIL_F"}, {"OSBL_RESULTAT_DETAIL_FN"}}};
      if (F == foAGR)
        return {{"Detail_2ans_Francs_Pro", "Detail_2ans_Comptes_Francs_Pro"}, {{"BA_CR_DET_FR"}, {"BA_CR_DET_CPT_FR"}}};
      return {{"Detail_2ans_Francs_Pro", "Detail_2ans_Comptes_Francs_Pro"}, {{"BIC_RESULTAT_DETAIL_F"}, {"BIC_RESULTAT_DETAIL_FN"}}};
  }
  return {};
}

// Depends on the year: 28/02 ends the month in 2023 but not in 2024.
bool FinDeMoisOG(int a, int m, int j) { return j == DaysInAMonth(a, m); }

}  // namespace

// The rows are indexed by the enum, so they must follow the order of TAppelOG. A value past the
// last tool gets the first row, and the static table keeps the returned reference valid.
const TOutilOG& OutilGestion(TAppelOG Appel) {
  static const TOutilOG outils[4] = {{"COG2", "", "T.S.I.G"},
                                     {"COG1", "", "Chiffres clés"},
                                     {"CREV", "Bilan du %s au %s", "Bilan"},
                                     {"CREV", "Compte de résultat du %s au %s", "Compte de résultat"}};
  return outils[Appel <= OGCompteResultat ? Appel : OGTsig];
}

// A Detail other than 1 or 2 adds nothing to the statements. OGActifPassif for "AGR" with the
// variant and detail 2 gives BAGR_Actif and BAGR_Passif, then Detail_2ans_Comptes_Francs twice,
// with BA_ACT_DET_CPT_FR and AGB_PAS_DET_CPT_FR.
std::vector<TDocumentOG> DocumentsOutilsGestion(TAppelOG Appel, const std::string& CodeFamille, bool Variante2025, int Detail) {
  const TFamilleOG f = FamilleOG(CodeFamille);
  std::vector<TDocumentOG> documents;
  for (const TEtatOG& e : EtatsOG(Appel, f)) documents.push_back({e.Vre.Nom(Variante2025), e.Etat, false});
  if (Detail == 1 || Detail == 2) {
    const TDetailOG d = DetailsOG(Appel, f);
    for (const char* etat : d.Etats[Detail - 1]) documents.push_back({d.Vre[Detail - 1], etat, true});
  }
  return documents;
}

// Takes the dossier's dates once, so that PeriodeComparaisonOG works from its arguments alone.
// N[i] is the exercise N-i.
TCalendrierOG CalendrierOutilsGestion() {
  TCalendrierOG c;
  c.NPlus1 = {DebutExerciceNPlus(1), FinExerciceNPlus(1)};
  for (int32_t i = 0; i < 10; ++i) c.N[static_cast<size_t>(i)] = {DebutExerciceNMoins(i), FinExerciceNMoins(i)};
  c.RevisionApresN = DateRevision() > FinExercice();
  return c;
}

TDateTime AnneesAvant(TDateTime D, int32_t n) {
  if (D == 0) return 0;
  int a, m, j;
  DecodeDate(D, a, m, j);
  const int annee = a - n;
  // A month's end stays a month's end in both directions: one year before 29/02/2024 is
  // 28/02/2023, and one year before 28/02/2025 is 29/02/2024.
  return EncodeDate(annee, m, FinDeMoisOG(a, m, j) || j > DaysInAMonth(annee, m) ? DaysInAMonth(annee, m) : j);
}

// The start is first D moved back Decalage years, then replaced by the real start of the compared
// exercise when D itself opens an exercise, since exercises can differ in length. With N starting
// 01/01/2025 and N-1 running 01/07/2023 to 31/12/2024, k = 2 and Decalage = 1 give 01/07/2023 to
// 31/12/2024; a D of 01/04/2025 would keep 01/04/2024 as start.
TPeriode PeriodeComparaisonOG(const TCalendrierOG& C, TDateTime D, TDateTime F, int32_t k, bool W, int32_t Decalage) {
  // An index outside N-0 to N-9 gives an empty period instead of reading past the array.
  const auto exercice = [&C](int32_t i) { return i >= 0 && i < 10 ? C.N[static_cast<size_t>(i)] : TPeriode{}; };
  const int32_t d = Decalage;
  TPeriode p{AnneesAvant(D, d), 0};
  if (W) {
    // With W the end is the same calendar day in the earlier year, not the end of an exercise.
    p.Fin = AnneesAvant(F, d);
    // Counted from N+1, one year back is N, hence index d - 1; counted from N, one year back is
    // N-1, hence index d.
    if (C.RevisionApresN && D == C.NPlus1.Deb)
      p.Deb = exercice(d - 1).Deb;
    else if (D == exercice(0).Deb)
      p.Deb = exercice(d).Deb;
  } else if (k == 0) {
    // A revision date after the end of N places the chosen period in N+1, so the comparison ends
    // with N for d = 1; otherwise it ends with N-1.
    if (C.RevisionApresN) {
      p.Fin = exercice(d - 1).Fin;
      if (D == C.NPlus1.Deb) p.Deb = exercice(d - 1).Deb;
    } else {
      p.Fin = exercice(d).Fin;
      if (D == exercice(0).Deb) p.Deb = exercice(d).Deb;
    }
  } else {
    // The exercise Decalage years before the chosen one: N-(k-1) for the first comparison, N-k for the second.
    const int32_t i = k + d - 2;
    p.Fin = exercice(i).Fin;
    // N+1 lies outside the array, so k = 1 is tested apart; from k = 2 the chosen exercise is at k
    // - 2. For k = 3 and d = 2, D is checked against N-1 and the result comes from index 3, N-3.
    if ((k == 1 && D == C.NPlus1.Deb) || (k > 1 && D == exercice(k - 2).Deb)) p.Deb = exercice(i).Deb;
  }
  // Without an end there is no period, so the start computed from D is dropped as well.
  if (p.Fin == 0) p.Deb = 0;
  return p;
}

// A factor of 1 leaves amounts unchanged, and it is also the answer when the month count is zero
// or negative, which avoids the division. For 12 months asked and 18 counted the factor is 12 /
// 18, about 0.67; the cast keeps the integer division from giving 0.
double FacteurProrataOG(bool Proratiser, int32_t NbMois, const TPeriode& P, int32_t Indice, int32_t NbPeriodes) {
  if (!Proratiser || Indice < 0 || Indice >= NbPeriodes || P.Fin == 0) return 1;
  const int32_t mois = NbMoisEntre(P.Fin, P.Deb);
  return mois > 0 ? static_cast<double>(NbMois) / mois : 1;
}

}  // namespace kel
