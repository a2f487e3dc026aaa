// The two one-time rewrites of the firm's payroll commons that the parameter update runs for commons
// brought from an older parameter version: the pension institutions' own funds, and the new identity of
// the URSSAF collecting offices. Both can run again on their own result without changing it.
#include <map>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELLog.h"
#include "yearend/payroll/MajPaie.h"

namespace kel {

namespace {

// Values put into the SQL of these rewrites go through here to become text literals, while the
// rubric numbers are formatted with %d instead.
std::string TxtMig(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
void ExecuterMig(const std::string& Sql) { KELBdd::ExecuterSQL("DB_C_PAIE", Sql); }

// "'a', 'b'" of a list of codes.
std::string ListeMig(std::initializer_list<const char*> Codes) {
  // The separator is added only once something precedes it, so {"A020", "C067"} gives 'A020',
  // 'C067' with no stray comma. An empty list would leave "IN ()", so callers pass at least one
  // code.
  std::string liste;
  for (const char* c : Codes) liste += (liste.empty() ? "" : ", ") + TxtMig(c);
  return liste;
}

// The fund lines of the institutions Institutions, in funds that also hold a line of one of Temoins, move to
// the fund Cible (a rubric Cible already has is not copied again); their rows leave their fund.
void DeplacerLignesCaisse(std::initializer_list<const char*> Institutions, std::initializer_list<const char*> Temoins,
                          const std::string& Cible) {
  struct TLigne {
    std::string Fonds;
    int32_t Rubrique;
  };
  // The rows to move are gathered before anything is written, so the moves cannot change what the
  // query and its subquery on the same table still have to return. The order also settles
  // duplicates: when two funds hold the same rubric, the row of the lower TB_CODE is the one Cible
  // receives.
  std::vector<TLigne> lignes;
  for (auto q = KELBdd::CreerRequete(
           "DB_C_PAIE", "SELECT TB_CODE, RUB_CODE FROM LIGNE_CAISSE WHERE PODC_CODE_INST IN (" + ListeMig(Institutions) +
                            ") AND TB_CODE IN (SELECT TB_CODE FROM LIGNE_CAISSE WHERE PODC_CODE_INST IN (" +
                            ListeMig(Temoins) + ")) ORDER BY TB_CODE, RUB_CODE");
       !q->Eof(); q->Next())
    lignes.push_back({q->FieldByName("TB_CODE").AsString(), q->FieldByName("RUB_CODE").AsInteger()});
  // This list serves as both target and source columns of the INSERT, which keeps them aligned;
  // TB_CODE is left out because it is the one value that changes. A column missing here would not
  // be carried to the new fund.
  static const char* const colonnes =
      "RUB_CODE, PODC_SAL_DEB, PODC_SAL_CRE, PODC_CHG_DEB, PODC_CHG_CRE, PODC_EXCLURE, PODC_NAT_ASS, PODC_CODE_ORG, "
      "PODC_CODE_INST, LD_CODE, PODC_CODE_SPEC, PODC_CODE_QUAL";
  for (const TLigne& l : lignes) {
    // A row already in Cible must be skipped: the check below would find it there, nothing would
    // be inserted, and the DELETE would then remove it.
    if (l.Fonds == Cible) continue;
    if (KELBdd::CreerRequete("DB_C_PAIE", Format("SELECT RUB_CODE FROM LIGNE_CAISSE WHERE TB_CODE = %s AND RUB_CODE = %d",
                                                 TxtMig(Cible), l.Rubrique))
            ->Eof())
      ExecuterMig(Format("INSERT INTO LIGNE_CAISSE (TB_CODE, %s) SELECT %s, %s FROM LIGNE_CAISSE WHERE TB_CODE = %s AND "
                         "RUB_CODE = %d",
                         colonnes, TxtMig(Cible), colonnes, TxtMig(l.Fonds), l.Rubrique));
    // Runs whether or not the INSERT did, so a rubric Cible already had still leaves its former
    // fund and Cible keeps its own settings for it.
    ExecuterMig(Format("DELETE FROM LIGNE_CAISSE WHERE TB_CODE = %s AND RUB_CODE = %d", TxtMig(l.Fonds), l.Rubrique));
  }
}

// The code of the first statement numbered Numero; empty when none.
std::string PremierBordereau(const std::string& Numero) {
  // The sort makes the choice repeatable when several statements share the number: the lowest
  // BDX_CODE is taken.
  auto q = KELBdd::CreerRequete("DB_C_PAIE", "SELECT BDX_CODE FROM BORDEREAUX WHERE BDX_NUM_AGR = " + TxtMig(Numero) +
                                                 " ORDER BY BDX_CODE");
  return q->Eof() ? std::string() : q->FieldByName("BDX_CODE").AsString();
}

}  // namespace

void CopierBordereau(const std::string& Code, const std::string& NumAgr, const std::string& TbCode,
                     const std::string& Lib, const std::string& Modele) {
  // The model is looked up before Code is tested, so a missing model ends the copy without a
  // report line even when Code exists.
  auto modele = KELBdd::CreerRequete("DB_C_PAIE", "SELECT * FROM BORDEREAUX WHERE BDX_CODE = " + TxtMig(Modele));
  if (modele->Eof()) return;
  if (!KELBdd::CreerRequete("DB_C_PAIE", "SELECT BDX_CODE FROM BORDEREAUX WHERE BDX_CODE = " + TxtMig(Trim(Code)))->Eof()) {
    KELLog::Signaler(Format("Le bordereau \"%s\" existe déjà dans le  C_Paie", Modele));
    return;
  }
  // Columns that take a new value, keyed by upper-case name, with the value already written as an
  // SQL literal. Every other column is copied from the model.
  const std::map<std::string, std::string> donnes = {{"BDX_CODE", TxtMig(Trim(Code))},
                                                      {"BDX_NUM_AGR", TxtMig(Trim(NumAgr))},
                                                      {"TB_CODE", TxtMig(Trim(TbCode))},
                                                      {"BDX_LIB", TxtMig(Trim(Lib))}};
  std::string noms, valeurs;
  // The column list comes from the model's own result set, so a column added to BORDEREAUX is
  // copied without a change here. For columns BDX_CODE and BDX_TYPE the statement reads INSERT
  // INTO BORDEREAUX (BDX_CODE, BDX_TYPE) SELECT 'MORNAY_RT', BDX_TYPE, where a literal replaces
  // the column and a bare name copies it.
  for (int i = 0; i < modele->FieldCount(); ++i) {
    const std::string nom = UpperCase(modele->Fields()[i]->FieldName());
    noms += (noms.empty() ? "" : ", ") + nom;
    const auto donne = donnes.find(nom);
    valeurs += (valeurs.empty() ? "" : ", ") + (donne != donnes.end() ? donne->second : nom);
  }
  // The names are already held in strings, so the query can be released before its table is
  // written.
  modele.reset();
  ExecuterMig("INSERT INTO BORDEREAUX (" + noms + ") SELECT " + valeurs + " FROM BORDEREAUX WHERE BDX_CODE = " +
              TxtMig(Modele));
}

void MigrerInstitutionsPrevoyance() {
  // Must come before the statements are rebuilt only in the sense of the guard below: the line
  // moves run each time and find nothing left to do on a second pass, whereas the statement part
  // runs once.
  DeplacerLignesCaisse({"A020", "C067"}, {"0579", "0959", "0993"}, "#MORNAY_RT");
  ExecuterMig("UPDATE TYPE_BORDEREAU SET TB_OPS = 'I' WHERE TB_CODE IN (SELECT TB_CODE FROM LIGNE_CAISSE WHERE "
              "PODC_CODE_INST IN (" + ListeMig({"0579", "0959", "0993"}) + "))");
  // The "0971" lines go first, so when a rubric exists under both institutions "#DO_PREV" keeps
  // the "0971" settings and the "0954" row is only deleted.
  DeplacerLignesCaisse({"0971"}, {"C017", "A150", "A510"}, "#DO_PREV");
  DeplacerLignesCaisse({"0954"}, {"C017", "A150", "A510"}, "#DO_PREV");
  // Either number being present means the statements were already converted. Without this exit a
  // second run would put "Prevoyance " before the labels again.
  if (!PremierBordereau("H023").empty() || !PremierBordereau("H025").empty()) return;
  // The code is read before the renumbering, since afterwards no statement would be found under
  // "G023". The copy then takes back the freed number "G023" and so stays out of the "H023"/"H025"
  // selection below.
  const std::string g023 = PremierBordereau("G023");
  if (!g023.empty()) {
    ExecuterMig("UPDATE BORDEREAUX SET BDX_NUM_AGR = 'H023' WHERE BDX_NUM_AGR = 'G023'");
    CopierBordereau("MORNAY_RT", "G023", "#MORNAY_RT", "MORNAY retraite", g023);
  }
  const std::string g025 = PremierBordereau("G025");
  if (!g025.empty()) CopierBordereau("DO_PREV", "H025", "#DO_PREV", "D&O IPRIAC/CARCEPT prévoyance", g025);
  // Collected first because the loop below updates the same table. "DO_PREV", just created with
  // number "H025", is part of the selection.
  std::vector<std::pair<std::string, std::string>> prevoyance;
  for (auto q = KELBdd::CreerRequete("DB_C_PAIE", "SELECT BDX_CODE, BDX_LIB FROM BORDEREAUX WHERE BDX_NUM_AGR IN ('H023', "
                                                  "'H025')");
       !q->Eof(); q->Next())
    prevoyance.push_back({q->FieldByName("BDX_CODE").AsString(), q->FieldByName("BDX_LIB").AsString()});
  for (const auto& [code, lib] : prevoyance)
    ExecuterMig("UPDATE BORDEREAUX SET BDX_TYPE = 'I', BDX_LIB = " + TxtMig("Prevoyance " + lib) + " WHERE BDX_CODE = " +
                TxtMig(code));
}

void MigrerIdentifiantsUrssaf() {
  // Former SIRET (upper case) -> current one, the first office met for a former SIRET two of them list.
  std::map<std::string, std::string> anciens;
  struct TOrganisme {
    std::string Lib, Adr1, Adr2, Cp, Ville;
  };
  // Keyed by current SIRET. An entry is stored before any former SIRET pointing to it, so each
  // value of anciens has its office here.
  std::map<std::string, TOrganisme> organismes;
  for (auto q = KELBdd::CreerRequete("DB_C_PAIEVR", "SELECT LU_SIRET, LU_ANC_SIRET, LU_LIB, LU_ADRESSE_1, LU_ADRESSE_2, "
                                                    "LU_CP, LU_VILLE FROM LISTE_URSSAF ORDER BY LU_SIRET");
       !q->Eof(); q->Next()) {
    const std::string siret = q->FieldByName("LU_SIRET").AsString();
    const std::string liste = q->FieldByName("LU_ANC_SIRET").AsString();
    if (Trim(liste).empty()) continue;
    organismes[siret] = {q->FieldByName("LU_LIB").AsString(), q->FieldByName("LU_ADRESSE_1").AsString(),
                         q->FieldByName("LU_ADRESSE_2").AsString(), q->FieldByName("LU_CP").AsString(),
                         q->FieldByName("LU_VILLE").AsString()};
    std::string ligne;
    // LU_ANC_SIRET holds one former SIRET per line. The index runs one past the end so that the
    // last line is flushed without a line break after it; in a CR LF pair the LF flushes an empty
    // line, which is ignored.
    for (size_t i = 0; i <= liste.size(); ++i) {
      if (i < liste.size() && liste[i] != '\r' && liste[i] != '\n') {
        ligne += liste[i];
        continue;
      }
      // emplace keeps the existing entry, so with the sort on LU_SIRET the lowest current SIRET
      // wins.
      if (!Trim(ligne).empty()) anciens.emplace(UpperCase(Trim(ligne)), siret);
      ligne.clear();
    }
  }
  if (anciens.empty()) return;
  // Matches are listed before the updates, which change the very columns being read. A SIRET may
  // appear twice when several statements share it; the first UPDATE already covers them all.
  std::vector<std::string> trouves;
  for (auto q = KELBdd::CreerRequete("DB_C_PAIE", "SELECT BDX_SIREN, BDX_NIC FROM BORDEREAUX WHERE BDX_TYPE = 'U'");
       !q->Eof(); q->Next()) {
    const std::string ancien = UpperCase(q->FieldByName("BDX_SIREN").AsString() + q->FieldByName("BDX_NIC").AsString());
    if (anciens.count(ancien)) trouves.push_back(ancien);
  }
  for (const std::string& ancien : trouves) {
    const std::string& nouveau = anciens[ancien];
    const TOrganisme& o = organismes[nouveau];
    // A SIRET is a nine-character SIREN followed by a five-character NIC: "12345678900012" splits
    // into "123456789" and "00012". The size tests give an empty NIC for a text of nine characters
    // or fewer.
    ExecuterMig("UPDATE BORDEREAUX SET BDX_LIB = " + TxtMig(o.Lib) + ", BDX_ADR1 = " + TxtMig(o.Adr1) + ", BDX_ADR2 = " +
                TxtMig(o.Adr2) + ", BDX_CP = " + TxtMig(o.Cp) + ", BDX_VILLE = " + TxtMig(o.Ville) + ", BDX_SIREN = " +
                TxtMig(nouveau.substr(0, 9)) + ", BDX_NIC = " + TxtMig(nouveau.size() > 9 ? nouveau.substr(9, 5) : "") +
                " WHERE BDX_SIREN = " + TxtMig(ancien.substr(0, 9)) + " AND BDX_NIC = " +
                TxtMig(ancien.size() > 9 ? ancien.substr(9, 5) : ""));
  }
}

}  // namespace kel
