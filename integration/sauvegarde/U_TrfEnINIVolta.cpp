// The web-created entries as IN entry lines (see U_TrfEnINIVolta.h).
#include "integration/sauvegarde/U_TrfEnINIVolta.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/Fields.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"

namespace kel {

namespace trfivolta {

TStringList JournauxPiece(const std::string& Alias) {
  TStringList r;
  // The copy's tables bear the structure file's upper-case names, which a server on Linux tells apart.
  auto q = KELBdd::CreerRequete(Alias, "select jnl_code from JOURNAL where jnl_type = 'P'");
  for (; !q->Eof(); q->Next()) r.push_back(q->Fields()[0]->AsString());
  return r;
}

std::string DeuxChiffres(const std::string& Texte) {
  int64_t n = 0;
  return TryStrToInt64(Trim(Texte), n) ? Format("%-02.02d", static_cast<int>(n)) : std::string("00");
}

// Characters Debut (from 1) and the next one of a text, as a two-digit number.
std::string Partie(const std::string& Texte, size_t Debut) { return DeuxChiffres(utf8::Milieu(Texte, Debut - 1, 2)); }

}  // namespace trfivolta

TTrfEnInIVolta::TTrfEnInIVolta(const std::string& AliasWeb)
    : TTrfEnIn(trfivolta::JournauxPiece(AliasWeb)), FAliasWeb(AliasWeb) {}

bool TTrfEnInIVolta::Traitement() {
  // The columns are named: the join's "*" would give ECR_CODE and LE_CODE twice, which a dataset refuses.
  auto q = KELBdd::CreerRequete(FAliasWeb,
                                "SELECT E.ECR_ANNEE, E.ECR_MOIS, E.JNL_CODE, LE.LE_JOUR, LE.LE_PIECE, LE.LE_LIB, "
                                "LE.CPT_CODE, LE.LE_DEB_PIV, LE.LE_CRE_PIV, LE.LE_LET, LE.LE_QTE, ECH.ECH_DATE "
                                "FROM LIGNE_ECRITURE LE JOIN ECRITURE E ON LE.ECR_CODE = E.ECR_CODE LEFT JOIN "
                                "ECHEANCE ECH ON LE.LE_CODE = ECH.LE_CODE WHERE (E.ECR_CODE_MDB = 0) OR "
                                "(E.ECR_CODE_MDB IS NULL) ORDER BY E.ECR_CODE, LE.LE_CODE");
  for (; !q->Eof(); q->Next()) {
    auto e = std::make_unique<TListeVarIN2>();
    const auto texte = [&](const char* Champ) { return q->FieldByName(Champ).AsString(); };
    e->FINT_DAT = trfivolta::Partie(texte("ECR_ANNEE"), 3) + trfivolta::DeuxChiffres(texte("ECR_MOIS")) +
                  trfivolta::DeuxChiffres(texte("LE_JOUR"));
    e->FINT_PIE3 = texte("LE_PIECE");
    e->FINT_LIB = texte("LE_LIB");
    e->FINT_CPT = texte("CPT_CODE");
    const Currency debit = q->FieldByName("LE_DEB_PIV").AsCurrency();
    const Currency credit = q->FieldByName("LE_CRE_PIV").AsCurrency();
    if (debit != Currency()) {
      e->FINT_DC = debit > Currency() ? "0" : "2";
      e->FINT_MT = CurrToStr(debit > Currency() ? debit : -debit);
    } else {
      e->FINT_DC = credit >= Currency() ? "1" : "3";
      e->FINT_MT = CurrToStr(credit >= Currency() ? credit : -credit);
    }
    // The due date's text is "dd/mm/yyyy": year, month and day from its characters 9-10, 4-5 and 1-2.
    const std::string echeance = q->FieldByName("ECH_DATE").IsNull() ? std::string() : texte("ECH_DATE");
    if (!Trim(echeance).empty())
      e->FINT_ECH = trfivolta::Partie(echeance, 9) + trfivolta::Partie(echeance, 4) + trfivolta::Partie(echeance, 1);
    e->FINT_LET = texte("LE_LET");
    e->FINT_JAL = texte("JNL_CODE");
    e->FINT_QTE = texte("LE_QTE");
    ListeEnreg2.push_back(std::move(e));
  }
  return true;
}

bool ExporterEcrituresIVolta(const std::string& AliasWeb, const std::string& NomFichier) {
  if (KELBdd::CompterNbEnregRequete(AliasWeb, "SELECT ECR_CODE_MDB FROM ECRITURE WHERE (ECR_CODE_MDB = 0) OR "
                                              "(ECR_CODE_MDB IS NULL)") == 0)
    return false;
  TTrfEnInIVolta transfert(AliasWeb);
  transfert.NomFichier = NomFichier;
  transfert.Executer();
  // A line the file cannot hold stays on the web copy only: the user is told which, the backup goes on.
  if (!transfert.Erreurs.empty()) {
    std::string detail;
    for (const std::string& e : transfert.Erreurs) detail += "\r\n" + e;
    KelMessageDlg::Afficher("Des lignes d'écritures saisies sur le web n'ont pas pu être mises dans la sauvegarde :" +
                                detail,
                            mtWarning, mbOKSeul);
  }
  return true;
}

}  // namespace kel
