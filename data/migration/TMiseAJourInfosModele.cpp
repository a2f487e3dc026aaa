// The renaming of the statement codes in the model information (see TMiseAJourInfosModele.h).
#include "data/migration/TMiseAJourInfosModele.h"

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "foundation/KELListes.h"

namespace kel {

namespace {

// Rewrites the statement codes in the INFOS_MODELE page-selection lines from the table below,
// which other steps can read through TableEtatsCodes. ChangerCodeEtatInfosModele first reads the
// highest key and the lines into memory, then walks the table and writes the matches back in one
// transaction block. The order of the entries carries meaning: one with an empty old code belongs
// to the entry directly above it, so neither may be moved or sorted apart from the other. Several
// old codes may share a new one, as ASS_PASSIF and ASS_PASSIF_TECH both become OSBL_PASSIF_AFP.
const TEtatCode EtatsCodes[] = {
    {"AGB_ACT", "BA_ACT"},
    {"AGB_ACT_DET_FR", "BA_ACT_DET_FR"},
    {"AGB_ACT_DET_CPT_FR", "BA_ACT_DET_CPT_FR"},
    {"AGB_ACT_DET_CENT", "BA_ACT_DET_CENT"},
    {"AGB_ACT_DE", "BA_ACT_DET_CN"},
    {"AGB_RES", "BA_CR1"},
    {"", "BA_CR2"},
    {"AGB_CR_DET_FR", "BA_CR_DET_FR"},
    {"AGB_CR_DET_CPT_FR", "BA_CR_DET_CPT_FR"},
    {"AGB_CR_DET_CENT", "BA_CR_DET_CENT"},
    {"AGB_CR_DET", "BA_CR_DET_CN"},
    {"AGB_TSIG", "BA_TSIG"},
    {"AGB_TSIG_DET_FR", "BA_TSIG_DET_FR"},
    {"AGB_TSIG_DET_CPT_FR", "BA_TSIG_DET_CPT_FR"},
    {"AGB_TSIG_DET_CENT", "BA_TSIG_DET_CENT"},
    {"AGB_TSIG_DET", "BA_TSIG_DET_CN"},
    {"AGB_CC", "BA_CC"},
    {"AGB_ACTIF_IMMO", "BA_ACTIF_IMMO"},
    {"AGB_BIEN_V", "BA_BIEN_V"},
    {"AGR_PAR", "AGR_ANNEXE_610"},
    {"AGR_PAREC", "AGR_ANN_610"},
    {"AGR_PAREC_DET", "AGR_ANN_610_DET"},
    {"AGR_CAP", "AGR_ANNEXE_611"},
    {"AGR_CAPAY", "AGR_ANN_611"},
    {"AGR_CAPAY_DET", "AGR_ANN_611_DET"},
    {"AGR_CAR", "AGR_ANNEXE_613"},
    {"AGR_CCA", "AGR_ANNEXE_CCA"},
    {"AGR_CCAV", "AGR_ANN_CCA"},
    {"AGR_CCA_DET", "AGR_ANNEXE_CCA_DET"},
    {"AGR_PCA", "AGR_ANNEXE_PCA"},
    {"AGR_PCAV", "AGR_ANN_PCA"},
    {"AGR_PCA_DET", "AGR_ANNEXE_PCA_DET"},
    {"AGB_ACT_1AN", "BA_ACTIF_1AN"},
    {"AGB_ACTIF_DETAIL1_C", "BA_ACTIF_DETAIL1_C"},
    {"AGB_ACTIF_DETAIL1_CN", "BA_ACTIF_DETAIL1_CN"},
    {"AGB_RES_1AN", "BA_CR1_1AN"},
    {"", "BA_CR2_1AN"},
    {"AGB_RESULTAT_DETAIL1_C", "BA_RESULTAT_DETAIL1_C"},
    {"AGB_RESULTAT_DETAIL1_CN", "BA_RESULTAT_DETAIL1_CN"},
    {"AGB_TSIG_1AN", "BA_TSIG_1AN"},
    {"AGB_TSIG_DETAIL1_C", "BA_TSIG_DETAIL1_C"},
    {"AGB_TSIG_DETAIL1_CN", "BA_TSIG_DETAIL1_CN"},
    {"ASS_ACTIF", "OSBL_ACTIF"},
    {"ASS_ESMS_ACTIF", "OSBL_ACTIF"},
    {"ASS_ACTIF_TECH", "OSBL_ACTIF_CSNA"},
    {"ASS_ACTIF_DETAIL_F", "OSBL_ACTIF_DETAIL_F"},
    {"ASS_ACTIF_DETAIL_FN", "OSBL_ACTIF_DETAIL_FN"},
    {"ASS_ACTIF_DETAIL_CN", "OSBL_ACTIF_DETAIL_CN"},
    {"ASS_ACTIF_DETAIL_TECH_CN", "OSBL_ACTIF_DETAIL_CN"},
    {"ASS_ESMS_ACTIF_DETAIL_F", "OSBL_ACTIF_DETAIL_F"},
    {"ASS_ESMS_ACTIF_DETAIL_FN", "OSBL_ACTIF_DETAIL_FN"},
    {"ASS_ESMS_ACTIF_DETAIL_CN", "OSBL_ACTIF_DETAIL_CN"},
    {"ASS_ACTIF_1AN", "OSBL_ACTIF_1AN"},
    {"ASS_ACTIF_TECH_1AN", "OSBL_ACTIF_1AN"},
    {"ASS_ACTIF_DETAIL1_F", "OSBL_ACTIF_DETAIL1_F"},
    {"ASS_ACTIF_DETAIL1_CN", "OSBL_ACTIF_DETAIL1_CN"},
    {"ASS_ACTIF_DETAIL_TECH1_CN", "OSBL_ACTIF_DETAIL1_CN"},
    {"ASS_PASSIF", "OSBL_PASSIF_AFP"},
    {"ASS_PASSIF_TECH", "OSBL_PASSIF_AFP"},
    {"ASS_ESMS_PASSIF", "OSBL_PASSIF_ESMS"},
    {"ASS_FOND_PASSIF", "OSBL_PASSIF_FA"},
    {"ASS_FOND_PASSIF_TECH", "OSBL_PASSIF_FA"},
    {"ASS_PASSIF_DETAIL_F", "OSBL_PASSIF_DETAIL_F"},
    {"ASS_PASSIF_DETAIL_FN", "OSBL_PASSIF_DETAIL_FN"},
    {"ASS_PASSIF_DETAIL_CN", "OSBL_PASSIF_DETAIL_CN"},
    {"ASS_PASSIF_DETAIL_TECH_CN", "OSBL_PASSIF_DETAIL_CN"},
    {"ASS_ESMS_PASSIF_DETAIL_F", "OSBL_PASSIF_DETAIL_F"},
    {"ASS_ESMS_PASSIF_DETAIL_FN", "OSBL_PASSIF_DETAIL_FN"},
    {"ASS_ESMS_PASSIF_DETAIL_CN", "OSBL_PASSIF_DETAIL_CN"},
    {"ASS_PASSIF_1AN", "OSBL_PASSIF_1AN"},
    {"ASS_PASSIF_TECH_1AN", "OSBL_PASSIF_1AN"},
    {"ASS_FOND_PASSIF_1AN", "OSBL_PASSIF_FA_1AN"},
    {"ASS_FOND_PASSIF_TECH_1AN", "OSBL_PASSIF_FA_1AN"},
    {"ASS_PASSIF_DETAIL1_F", "OSBL_PASSIF_DETAIL1_F"},
    {"ASS_PASSIF_DETAIL1_CN", "OSBL_PASSIF_DETAIL1_CN"},
    {"ASS_PASSIF_DETAIL_TECH1_CN", "OSBL_PASSIF_DETAIL1_CN"},
    {"ASS_RESULTAT", "OSBL_RESULTAT1"},
    {"", "OSBL_RESULTAT2"},
    {"ASS_BIC_RESULTAT", "OSBL_RESULTAT1"},
    {"", "OSBL_RESULTAT2"},
    {"ASS_ESMS_RESULTAT", "OSBL_RESULTAT1"},
    {"ASS_ESMS_RESULTAT2", "OSBL_RESULTAT2"},
    {"ASS_RESULTAT_DETAIL_F", "OSBL_RESULTAT_DETAIL_F"},
    {"ASS_RESULTAT_DETAIL_FN", "OSBL_RESULTAT_DETAIL_FN"},
    {"ASS_RESULTAT_DETAIL_CN", "OSBL_RESULTAT_DETAIL_CN"},
    {"ASS_RESULTAT_DETAIL_F1", "OSBL_RESULTAT_DETAIL_F"},
    {"ASS_RESULT2_DETAIL_F", "OSBL_RESULTAT_DETAIL_F"},
    {"ASS_ESMS_RESULTAT_DETAIL_FN", "OSBL_RESULTAT_DETAIL_F"},
    {"ASS_ESMS_RESULTAT_DETAIL_F", "OSBL_RESULTAT_DETAIL_FN"},
    {"ASS_ESMS_RESULTAT_DETAIL_CN", "OSBL_RESULTAT_DETAIL_CN"},
    {"ASS_ESMS_RESULTAT_DETAIL_F1", "OSBL_RESULTAT_DETAIL_F"},
    {"ASS_RESULTAT_1AN", "OSBL_RESULT1_1AN"},
    {"", "OSBL_RESULT2_1AN"},
    {"ASS_BIC_RESULTAT_1AN", "OSBL_RESULT1_1AN"},
    {"", "OSBL_RESULT2_1AN"},
    {"ASS_RESULTAT_DETAIL1_F", "OSBL_RESULTAT_DETAIL1_F"},
    {"ASS_RESULTAT_DETAIL1_CN", "OSBL_RESULTAT_DETAIL1_CN"},
    {"ASS_IMMOBILISATIONS", "OSBL_IMMOBILISATIONS"},
    {"ASS_ESMS_IMMOBILISATIONS", "OSBL_IMMOBILISATIONS"},
    {"ASS_AMORTISSEMENTS", "OSBL_AMORTISSEMENTS"},
    {"ASS_ESMS_AMORTISSEMENTS", "OSBL_AMORTISSEMENTS"},
    {"ASS_PROVISIONS", "OSBL_PROVISIONS"},
    {"ASS_ESMS_PROVISIONS", "OSBL_PROVISIONS"},
    {"ASS_CREAN_DETTES", "OSBL_CREAN_DETTES"},
    {"ASS_ESMS_CREAN_DETTES", "OSBL_CREAN_DETTES"},
    {"ASS_FONDS_ASS", "OSBL_VARIATION_FP"},
    {"ASS_ESMS_FDS_ASS", "OSLB_VAR_FP_ESMS"},
    {"ASS_FONDS_DEDIES", "OSBL_VARIATION_FD"},
    {"ASS_FONDS_DEDIES_DET1", "OSBL_VFD_DET1"},
    {"ASS_FONDS_DEDIES_DET2", "OSBL_VFD_DET2"},
    {"ASS_FONDS_DEDIES_DET3", "OSBL_VFD_DET3"},
    {"ASS_ESMS_FONDS_DEDIES", "OSBL_VARIATION_FD"},
    {"ASS_ESMS_FONDS_DEDIES_DET1", "OSBL_VFD_DET1"},
    {"ASS_ESMS_FONDS_DEDIES_DET2", "OSBL_VFD_DET2"},
    {"ASS_ESMS_FONDS_DEDIES_DET3", "OSBL_VFD_DET3"},
    {"ASS_ESMS_CONTRIB", "OSBL_CVN"},
};

// One line as read before any write. ImCode finds the row again for the UPDATE, ModCode is copied
// to the line added for a split statement, and ImInfo stays the original text throughout the run.
struct TLigneInfosModele {
  int32_t ImCode;
  int32_t ModCode;
  std::string ImInfo;
};

// The text with the first occurrence of Ancien replaced by Nouveau (letter case counts).
std::string RemplacerPremier(const std::string& Texte, const std::string& Ancien, const std::string& Nouveau) {
  // With "SELECTION=AGB_ACT;1", AGB_ACT is found at position 10 and is 7 long, so the text is
  // rebuilt from its first 10 characters, BA_ACT and what starts at 17, giving
  // "SELECTION=BA_ACT;1". A text without the code comes back unchanged.
  const size_t position = Texte.find(Ancien);
  if (position == std::string::npos) return Texte;
  return Texte.substr(0, position) + Nouveau + Texte.substr(position + Ancien.size());
}

}  // namespace

// A view on the static array, not a copy: it stays valid for the whole program, and its size
// follows the array when entries are added.
std::span<const TEtatCode> TableEtatsCodes() { return EtatsCodes; }

// Works in two phases, reading then writing, and returns nothing: a database error reaches the
// caller as an exception after the block has been cancelled.
void TMiseAJourInfosModele::ChangerCodeEtatInfosModele(TKELDataBase& Base) {
  std::vector<TLigneInfosModele> lignes;
  // The key of the added lines: the accounting bases' structure does not number IM_CODE itself, and a line
  // without a key could never be written again.
  int32_t dernierCode = 0;
  {
    // MAX over an empty table gives one row holding NULL, hence the test: the counter then stays
    // at 0 and the first added line gets key 1. With a highest key of 57 the first added line gets
    // 58.
    std::unique_ptr<TKELQuery> maximum = KELBdd::CreerRequete(Base, "SELECT MAX(IM_CODE) AS DERNIER FROM INFOS_MODELE");
    if (!maximum->FieldByName("DERNIER").IsNull()) dernierCode = maximum->FieldByName("DERNIER").AsInteger();
  }
  {
    // The inner braces end the life of this query before the block opens, so no reader is left on
    // INFOS_MODELE while the same table is being updated and added to.
    std::unique_ptr<TKELQuery> lues = KELBdd::CreerRequete(
        Base, "SELECT IM_CODE, MOD_CODE, IM_INFO FROM INFOS_MODELE WHERE IM_INFO LIKE \"SELECTION=*\"");
    for (lues->First(); !lues->Eof(); lues->Next())
      lignes.push_back({lues->FieldByName("IM_CODE").AsInteger(), lues->FieldByName("MOD_CODE").AsInteger(),
                        lues->FieldByName("IM_INFO").AsString()});
  }
  const std::span<const TEtatCode> table = TableEtatsCodes();
  // One block for the whole table: without it, an error between the UPDATE and the INSERT of a
  // split statement would leave a model with the first new statement but not the second.
  Base.DebutBlocTransactionnel(false);
  try {
    // The loop counter is the public member, so the position can be read from outside. After an
    // exception it still points at the entry that failed; after a full run it equals the table's
    // size.
    for (ValeurTab = 0; ValeurTab < static_cast<int32_t>(table.size()); ++ValeurTab) {
      const TEtatCode& entree = table[static_cast<size_t>(ValeurTab)];
      const std::string ancien = entree.Ancien;
      // A continuation has no code of its own to look for, and searching for an empty one would
      // match any line holding a ";". Its new code has already been used through the entry above.
      if (ancien.empty()) continue;
      // Looks one entry ahead, testing the bound first so that the last entry doesn't read past
      // the table. For AGB_RES the next entry is {"", "BA_CR2"}, so suite points at it; for
      // AGB_ACT the next has an old code and suite is null. Only one continuation per entry is
      // seen: a second empty one in a row would be skipped without effect.
      const TEtatCode* suite =
          static_cast<size_t>(ValeurTab) + 1 < table.size() && *table[static_cast<size_t>(ValeurTab) + 1].Ancien == '\0'
              ? &table[static_cast<size_t>(ValeurTab) + 1]
              : nullptr;
      for (const TLigneInfosModele& ligne : lignes) {
        // The ";" closes the code: "AGB_ACT;" is not found in "SELECTION=AGB_ACT_DET_FR;", which a
        // search for AGB_ACT alone would also hit.
        if (ligne.ImInfo.find(ancien + ";") == std::string::npos) continue;
        // The texts come from the base: written as literals, never as statement text.
        KELBdd::ExecuterSQL(Base, Format("UPDATE INFOS_MODELE SET IM_INFO = %s WHERE IM_CODE = %d",
                                         EntreGuillemetsDoubles(RemplacerPremier(ligne.ImInfo, ancien, entree.Nouveau)),
                                         ligne.ImCode));
        // Starts from the original text, not the one just written, since the old code is what gets
        // replaced. A line "SELECTION=AGB_RES;" of model 4 becomes "SELECTION=BA_CR1;" under its
        // own key, and "SELECTION=BA_CR2;" is added for model 4 under the next key. The counter
        // rises before use, so each added line gets a new number.
        if (suite != nullptr)
          KELBdd::ExecuterSQL(Base, Format("INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES (%d, %d, %s)",
                                           ++dernierCode, ligne.ModCode,
                                           EntreGuillemetsDoubles(RemplacerPremier(ligne.ImInfo, ancien, suite->Nouveau))));
      }
    }
  } catch (...) {
    // Cancels the writes of all entries, not just the failing one, then passes the same exception
    // on, so the caller doesn't take the renaming as done.
    Base.AnnulerBlocTransactionnel();
    throw;
  }
  Base.FinBlocTransactionnel();
}

}  // namespace kel
