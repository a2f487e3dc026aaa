// The guard of the VAT-on-receipts and payments rows (see the header).
#include "vat/cashbasis/UtilsTVAEncais.h"

#include "data/KELBdd.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// The account is on the side of the letter: its trimmed code begins with it, or it is that side's advance account.
bool CoteCompte(const std::string& Compte, char Lettre) {
  // Trimming comes first so that leading spaces don't hide the letter, and the empty test guards
  // code[0].
  const std::string code = Trim(Compte);
  if (!code.empty() && code[0] == Lettre) return true;
  // Any letter other than C is tested as a supplier advance.
  return Lettre == 'C' ? EstCompteAcompteClient(code) : EstCompteAcompteFournisseur(code);
}

bool LignesAvecRepartition(const char* Table, int32_t LeCode, const std::vector<int32_t>& ListeLeCode) {
  std::string requete;
  // A positive LeCode wins and the list is then ignored.
  if (LeCode > 0) {
    requete = Format("SELECT LE_CODE FROM %s WHERE LE_CODE = %d", Table, LeCode);
  } else {
    // Leaving here avoids an empty IN (), which is not valid SQL.
    if (ListeLeCode.empty()) return false;
    std::string codes;
    // Codes 10 and 20 give "10,20".
    for (int32_t c : ListeLeCode) codes += (codes.empty() ? "" : ",") + std::to_string(c);
    requete = Format("SELECT LE_CODE FROM %s WHERE LE_CODE IN (%s)", Table, codes);
  }
  return KELBdd::CompterNbEnregRequete("DB_D_COMPTA", requete) > 0;
}

}  // namespace

bool ControlerModificationLigneTVAEncaissement(const std::string& AncienCompte, const std::string& NouveauCompte,
                                               int32_t LeCode, const std::vector<int32_t>& ListeLeCode, bool Modifier) {
  const char* table = nullptr;
  // Only leaving a side selects a table: "C1" to "F1" looks in the receipts splits, while "C1" to
  // "C2" leaves the pointer null.
  if (CoteCompte(AncienCompte, 'C') && !CoteCompte(NouveauCompte, 'C')) table = "LIGNE_TVA_ENCAISSEMENT";
  else if (CoteCompte(AncienCompte, 'F') && !CoteCompte(NouveauCompte, 'F')) table = "LIGNE_TVA_DECAISSEMENT";
  // The null test must stay first: it spares the query when no side is left and keeps a null name
  // out of Format.
  if (table == nullptr || !LignesAvecRepartition(table, LeCode, ListeLeCode)) return false;
  KelMessageDlg::Afficher(Format("Impossible de %s sans supprimer la TVA sur encaissement !",
                                 Modifier ? "modifier" : "transférer"),
                          mtWarning, mbOKSeul);
  return true;
}

}  // namespace kel
