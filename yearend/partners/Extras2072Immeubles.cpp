#include "yearend/partners/Extras2072Immeubles.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

const char* const BaseExtrasImmeubles = "DB_D_COMPTA";

std::string TexteExtraImmeuble(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// The label of a code in a list, empty when the code is not there.
std::string LibelleListe(const char* Alias, const char* Table, const std::string& Code) {
  if (Trim(Code).empty()) return {};
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(Alias, std::string("SELECT EDI_LIB FROM ") + Table + " WHERE EDI_CODE = " + TexteExtraImmeuble(Code));
  return q->Eof() ? std::string() : q->FieldByName("EDI_LIB").AsString();
}

int32_t Entier(TKELQuery& q, const char* Champ) { return q.FieldByName(Champ).IsNull() ? 0 : q.FieldByName(Champ).AsInteger(); }

bool EstEntier(const std::string& Texte) {
  if (Texte.empty() || Texte.size() > 9) return false;
  for (const char c : Texte)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string CodeCelluleImmeuble(int32_t Index, const std::string& Suffixe) { return Format("72CA1°%.3d", Index) + Suffixe; }

std::string FormaterAdresse(int32_t Numero, const std::string& Voie) {
  return Numero == 0 ? Trim(Voie) : std::to_string(Numero) + " " + Trim(Voie);
}

std::map<int32_t, int32_t> IndexImmeublesExistants() {
  std::map<int32_t, int32_t> index;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseExtrasImmeubles, "SELECT EC_CODE, EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE " + TexteExtraImmeuble("72CA1°%IMMCOD") +
                               " ORDER BY EC_CODE");
  for (; !q->Eof(); q->Next()) {
    const std::string n = utf8::Milieu(q->FieldByName("EC_CODE").AsString(), 6, 3), cle = Trim(q->FieldByName("EC_LIB").AsString());
    if (EstEntier(n) && EstEntier(cle)) index[std::stoi(cle)] = std::stoi(n);
  }
  return index;
}

int32_t ReferenceComptableImmeuble(int32_t CodeImmeuble, int32_t Index, int32_t IndexAnterieur) {
  int32_t reference = 0;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseExtrasImmeubles, Format("SELECT IMM_REF_CPT FROM IMMEUBLE WHERE IMM_CODE = %d", CodeImmeuble));
    if (q->Eof()) return 0;
    reference = Entier(*q, "IMM_REF_CPT");
  }
  const int32_t avant = reference;
  if (reference == 0) reference = Index;
  if (IndexAnterieur >= 0 && IndexAnterieur != Index) reference = IndexAnterieur;
  if (reference != avant)
    KELBdd::ExecuterSQL(BaseExtrasImmeubles, Format("UPDATE IMMEUBLE SET IMM_REF_CPT = %d WHERE IMM_CODE = %d", reference, CodeImmeuble));
  return reference;
}

std::vector<TCelluleExtra> CellulesImmeuble2072(int32_t CodeImmeuble, int32_t Index) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseExtrasImmeubles, Format("SELECT * FROM IMMEUBLE WHERE IMM_CODE = %d", CodeImmeuble));
  if (q->Eof()) return {};
  const auto texte = [&q](const char* Champ) { return q->FieldByName(Champ).AsString(); };
  const auto cellule = [Index](const char* Suffixe, const std::string& Texte) {
    return TCelluleExtra{CodeCelluleImmeuble(Index, Suffixe), Texte, 0, false};
  };
  std::vector<TCelluleExtra> cellules;
  cellules.push_back(cellule("NUM", std::to_string(Index)));
  cellules.push_back(cellule("ADR", FormaterAdresse(Entier(*q, "IMM_NUMV"), texte("IMM_NATV"))));
  cellules.push_back(cellule("CPLT", texte("IMM_CPLT")));
  cellules.push_back(cellule("CP", texte("IMM_CP")));
  cellules.push_back(cellule("VIL", texte("IMM_BUR")));
  cellules.push_back(cellule("PAY", LibelleListe("DB_C_COMMUN", "EDI_PAYS", texte("IMM_PAYS"))));
  cellules.push_back(cellule("IMMANNEE", !q->FieldByName("IMM_ANNEE").IsNull() && q->FieldByName("IMM_ANNEE").AsBoolean() ? "X" : ""));
  cellules.push_back(TCelluleExtra{CodeCelluleImmeuble(Index, "NBLOC"), "", static_cast<double>(Entier(*q, "IMM_NBLOC")), true});
  cellules.push_back(cellule("DED", LibelleListe("DB_C_PLAQVR", "EDI_RF5", texte("IMM_DEDUCTION_SPE"))));
  cellules.push_back(cellule("NATA", LibelleListe("DB_C_PLAQVR", "EDI_RF2", texte("IMM_NATURE_A"))));
  cellules.push_back(cellule("NATB", LibelleListe("DB_C_PLAQVR", "EDI_RF3", texte("IMM_NATURE_B"))));
  cellules.push_back(cellule("DAM", LibelleListe("DB_C_PLAQVR", "EDI_RF4", texte("IMM_DEDUCTION_AMORT"))));
  cellules.push_back(cellule("IMMCOD", std::to_string(CodeImmeuble)));
  cellules.push_back(cellule("RANG", Format("%02d", Entier(*q, "IMM_REF_CPT"))));
  return cellules;
}

void SupprimerExtrasImmeuble(int32_t Index) {
  static const char* const Suffixes[] = {"NUM", "ADR",  "CPLT", "CP",   "VIL",  "PAY", "IMMANNEE", "NBLOC", "RANG", "BN",
                                         "RZ",  "BA",   "SZ",   "SI",   "CG",   "CASI", "CASS",   "CATS",  "CALD", "PERR",
                                         "RC",  "RR",   "BEN",  "RCZ",  "RRZ",  "BON", "URB",      "RUR",   "APP",  "IMM",
                                         "MAI", "PAR",  "BAT",  "NBA",  "SEC",  "MON", "ESP",      "NUE",   "AUT",  "PRE"};
  std::string codes;
  for (const char* s : Suffixes) codes += (codes.empty() ? "" : ", ") + TexteExtraImmeuble(CodeCelluleImmeuble(Index, s));
  TTransactionEcriture transaction(KELBdd::ObtenirBase(BaseExtrasImmeubles));
  KELBdd::ExecuterSQL(BaseExtrasImmeubles, "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE IN (" + codes + ")");
  KELBdd::ExecuterSQL(BaseExtrasImmeubles, "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE = '72CA1NBPAGE'");
  transaction.Valider();
}

}  // namespace kel
