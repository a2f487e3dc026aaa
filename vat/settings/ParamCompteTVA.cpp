// The VAT accounts settings (see ParamCompteTVA.h).
#include "vat/settings/ParamCompteTVA.h"

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "foundation/Conversions.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Reads and writes the VAT account roots and the transfer journal held in PARAM_TVA. Root lists go
// through the dossier and firm value helpers, with line breaks converted on the way in and out,
// while the journal is read and written by direct SQL on the dossier's base alone.
constexpr const char* TableParamTVA = "PARAM_TVA";

std::string AffichageRacines(std::string Texte) {
  Texte = Trim(SupprimerNulsFinaux(Texte));
  std::string r;
  for (size_t i = 0; i < Texte.size(); ++i) {
    // Stored breaks are "\r\n"; dropping the "\r" leaves the "\n" that EcrireRacinesParamTVA turns
    // back into a pair.
    if (Texte[i] == '\r') continue;
    r += Texte[i];
  }
  return r;
}

}  // namespace

const std::vector<TParamCompteTVA>& ComptesParamTVA() {
  static const std::vector<TParamCompteTVA> comptes = {
      {"TP_CPT_A_PAYER", "Compte de TVA à décaisser"},
      {"TP_CPT_A_REPORTER", "Compte de TVA à reporter"},
      {"TP_CPT_DEMANDE_REMB", "Demande de remboursement"},
      {"TP_CPT_ANT_DED", "Compte de TVA antérieurement déduite"},
      {"TP_CPT_TAXES_ASSIMILES", "Taxes assimilés"},
      {"TP_CPT_AJOUTER", "Sommes à ajouter"},
      {"TP_CPT_IMPUTER", "Sommes à imputer"},
      {"TP_CPT_ACOMPTES", "Acomptes"}};
  return comptes;
}

std::string LireRacinesParamTVA(const std::string& Colonne) {
  return AffichageRacines(LireValeurDossierTexte(TableParamTVA, Colonne));
}

std::string LireRacinesCabinetParamTVA(const std::string& Colonne) {
  return AffichageRacines(LireValeurCabinetTexte(TableParamTVA, Colonne));
}

void EcrireRacinesParamTVA(const std::string& Colonne, const std::string& Texte) {
  std::string valeur;
  for (char c : Texte) {
    // A "\r" already in the text is dropped before each "\n" gets its own, so "445\n446" and
    // "445\r\n446" both give "445\r\n446" and breaks do not double.
    if (c == '\r') continue;
    if (c == '\n') valeur += '\r';
    valeur += c;
  }
  EcrireValeurDossierTexte(TableParamTVA, Colonne, valeur);
}

void FiltrerToucheRacine(char32_t& Key) {
  if (Key >= U'a' && Key <= U'z') Key = Key - U'a' + U'A';
  const bool admis = Key == 8 || Key == 13 || Key == U'\n' || Key == U'.' || (Key >= U'0' && Key <= U'9');
  if (!admis) Key = 0;
}

std::string RequeteJournauxTransfertTVA() {
  return "SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE JNL_NATURE = 4 ORDER BY JNL_CODE";
}

std::string LireJournalTransfertTVA() {
  const TEnregistrementLu lu = KELBdd::LireEnregistrement("DB_D_REVISION", "SELECT JNL_CODE FROM PARAM_TVA");
  // A missing row and a NULL column both come back as an empty journal.
  return lu.Trouve && !lu.Valeurs.empty() && !lu.Valeurs[0].EstNull() ? KELVariant::ConvertirEnChaine(lu.Valeurs[0])
                                                                       : std::string();
}

void EcrireJournalTransfertTVA(const std::string& Journal) {
  const std::string valeur = KELValSQLJet::Instance().Texte(Journal);
  // The empty clause asks whether the table has a row at all. The UPDATE has no WHERE either, so
  // it sets the journal on every row, and the INSERT fills JNL_CODE alone.
  if (KELBdd::ExisteClause("DB_D_REVISION", TableParamTVA, ""))
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PARAM_TVA SET JNL_CODE = " + valeur);
  else
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PARAM_TVA (JNL_CODE) VALUES (" + valeur + ")");
}

}  // namespace kel
