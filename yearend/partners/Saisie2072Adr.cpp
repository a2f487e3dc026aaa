/*
 * Reads and writes the 2072 address boxes as month 0 rows of EXTRA_COMPTABLE. A step's parameter
 * gives a page through PageSaisie2072, and CodeSaisie2072 combines that page with a box's model
 * code to name the row. The two save functions read the row first, then choose between inserting,
 * updating, deleting or doing nothing. Text lives in EC_LIB and dates in EC_V0.
 */
#include "yearend/partners/Saisie2072Adr.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

// The codes are models: "#" must go through CodeSaisie2072 before any read or write, otherwise the
// pages would not be told apart.
const std::vector<TBoiteSaisie2072> BoitesAdressesPro2072 = {
    {"EditNomCompt", " Comptable ", "Nom", "72CA81#COMPNOM", 20},
    {"EditVoieCompt", " Comptable ", "Voie", "72CA81#COMPVOI", 40},
    {"EditCPCompt", " Comptable ", "Code postal", "72CA81#COMPCP", 5},
    {"EditVilleCompt", " Comptable ", "Ville", "72CA81#COMPVIL", 20},
    {"EditPaysCompt", " Comptable ", "Pays", "72CA81#COMPPAY", 0},
    {"EditNomGerant", " Gérant ", "Nom", "72CA81#GERNOM", 20},
    {"EditVoieGerant", " Gérant ", "Voie", "72CA81#GERVOI", 40},
    {"EditCPGerant", " Gérant ", "Code postal", "72CA81#GERCP", 5},
    {"EditVilleGerant", " Gérant ", "Ville", "72CA81#GERVIL", 20},
    {"EditPaysGerant", " Gérant ", "Pays", "72CA81#GERPAY", 0},
    {"EditNomAdmin", " Administrateur ", "Nom", "72CA81#ADMNOM", 20},
    {"EditVoieAdmin", " Administrateur ", "Voie", "72CA81#ADMVOI", 40},
    {"EditCPAdmin", " Administrateur ", "Code postal", "72CA81#ADMCP", 5},
    {"EditVilleAdmin", " Administrateur ", "Ville", "72CA81#ADMVIL", 20},
    {"EditPaysAdmin", " Administrateur ", "Pays", "72CA81#ADMPAY", 0},
};
const std::vector<TBoiteSaisie2072> BoitesDetenteurUsufruit2072 = {
    {"EditTitre", "", "Titre", "72CA21#UFJ", 10},
    {"EditNomDetenteur", "", "Nom", "72CA21#UNOM", 30},
    {"EditPrenom", "", "Prénom", "72CA21#UPRE", 30},
    {"EditNumSiren", "", "N° Siren", "72CA21#USIR", 9},
    {"EditCPNaissance", "Naissance ", "Code postal", "72CA21#UNAICP", 5},
    {"EditVilleNaissance", "Naissance ", "Ville", "72CA21#UNAIVIL", 20},
    {"EditPaysNaissance", "Naissance ", "Pays", "72CA21#UNAIPAY", 0},
    {"EditVoieJanvier", " Adresse un 1er janvier", "Voie", "72CA21#UVOIE", 40},
    {"EditCPJanvier", " Adresse un 1er janvier", "Code postal", "72CA21#UCP", 5},
    {"EditVilleJanvier", " Adresse un 1er janvier", "Ville", "72CA21#UVIL", 20},
    {"EditPaysJanvier", " Adresse un 1er janvier", "Pays", "72CA21#UPAY", 0},
    {"EditVoieDecembre", " Adresse au 31 décembre ", "Voie", "72CA21#UVOIECH", 40},
    {"EditCPDecembre", " Adresse au 31 décembre ", "Code postal", "72CA21#UCPCH", 5},
    {"EditVilleDecembre", " Adresse au 31 décembre ", "Ville", "72CA21#UVILCH", 20},
    {"EditPaysDecembre", " Adresse au 31 décembre ", "Pays", "72CA21#UPAYCH", 0},
};
// Kept out of the table above because it is saved by EnregistrerDateSaisie2072 as a number, not as
// text with a maximum length.
const char* const CodeDateNaissanceUsufruit2072 = "72CA21#UNAIDT";

namespace {

std::string TexteSaisie2072(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }
// Shared by the read, the updates and the deletes so that they all target the same row. The
// leading blank separates it from the table name or value it is appended to.
std::string LigneSaisie2072(const std::string& Code) { return " WHERE EC_CODE = " + TexteSaisie2072(Code) + " AND EC_MOIS = 0"; }

}  // namespace

int32_t PageSaisie2072(const std::string& Param) { return StrToInt(Trim(StringReplace(Param, "°", "", rfReplaceAll))); }

// For page 3, "72CA81#COMPNOM" gives "72CA81°003COMPNOM". The zero padding matters because the
// code is matched as exact text.
std::string CodeSaisie2072(const std::string& Modele, int32_t Page) {
  return StringReplace(Modele, "#", "°" + Format("%.3d", Page), rfReplaceAll);
}

// Existe tells a missing row from one with an empty text and no value, which the save functions
// need to choose between INSERT and UPDATE. A null EC_V0 reads as 0.
TCelluleSaisie2072 LireCelluleSaisie2072(const std::string& Code) {
  TCelluleSaisie2072 c;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT EC_LIB, EC_V0 FROM EXTRA_COMPTABLE" + LigneSaisie2072(Code));
  if (q->Eof()) return c;
  c.Existe = true;
  c.Texte = q->FieldByName("EC_LIB").AsString();
  c.Valeur = q->FieldByName("EC_V0").IsNull() ? 0 : q->FieldByName("EC_V0").AsFloat();
  return c;
}

void EnregistrerTexteSaisie2072(const std::string& Code, const std::string& Texte) {
  const std::string t = Trim(Texte);
  const TCelluleSaisie2072 c = LireCelluleSaisie2072(Code);
  if (c.Existe) {
    // Only the new text is trimmed, so a stored text with surrounding blanks counts as changed and
    // is rewritten. EC_V0 is left as it was.
    if (c.Texte != t) KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE EXTRA_COMPTABLE SET EC_LIB = " + TexteSaisie2072(t) + LigneSaisie2072(Code));
  } else if (!t.empty()) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES (" + TexteSaisie2072(Code) + ", 0, " +
                                           TexteSaisie2072(t) + ")");
  }
}

void EnregistrerDateSaisie2072(const std::string& Code, TDateTime Date) {
  const TCelluleSaisie2072 c = LireCelluleSaisie2072(Code);
  // The time of day is dropped here and in the comparison below: a stored 36526 and an entered
  // 36526.75 are the same day, so nothing is written.
  const std::string valeur = KELValSQLJet::Instance().Reel(static_cast<long double>(static_cast<int64_t>(Date)));
  if (c.Existe) {
    if (Date == 0)
      KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM EXTRA_COMPTABLE" + LigneSaisie2072(Code));
    else if (static_cast<int64_t>(c.Valeur) != static_cast<int64_t>(Date))
      KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE EXTRA_COMPTABLE SET EC_V0 = " + valeur + ", EC_LIB = ''" + LigneSaisie2072(Code));
  } else if (Date != 0) {
    // Reached only for a real date without a row; an empty date without a row writes nothing.
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES (" + TexteSaisie2072(Code) +
                                           ", 0, '', " + valeur + ")");
  }
}

// The deletes share one transaction, confirmed by Valider only after the last of them. A code
// without a row deletes nothing and does not stop the others.
void SupprimerCellulesSaisie2072(const std::vector<std::string>& Codes) {
  TTransactionEcriture bloc(KELBdd::ObtenirBase("DB_D_COMPTA"));
  for (const std::string& c : Codes) KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM EXTRA_COMPTABLE" + LigneSaisie2072(c));
  bloc.Valider();
}

}  // namespace kel
