// The collective accounts view's table (see the header).
#include "revision/workspace/CollectifsBalance.h"

#include <algorithm>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Builds the collective accounts view in a temporary table and reads it back.
// ConstruireTableCollectifs loads the accounts and their balances, then walks the collectives in
// code order and lays out every row in memory, because a header comes before its accounts but its
// amounts are known only after them. The rows are inserted once all totals are carried back, and
// LireTableCollectifs needs that table to exist. This FROM and WHERE text is shared by the count
// and the account list, so both select the same accounts.
const char* const RequeteComptes =
    "FROM COMPTE INNER JOIN BALANCE ON COMPTE.CPT_CODE = BALANCE.CPT_CODE WHERE ((COMPTE.CPT_CATEG = \"C\") OR "
    "(COMPTE.CPT_CATEG = \"F\") OR (COMPTE.CPT_CPT_COL <> \"\")) AND (COMPTE.CPT_COL = FALSE)";

// A missing field and a null one both read as empty, so a null CPT_CPT_COL passes the
// empty-collective test that leads to "Non affectés". Trimming lets codes from different queries
// match as keys.
std::string TexteCollectif(TKELQuery& Q, const char* Champ) {
  TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? std::string() : Trim(f->AsString());
}
Currency MontantCollectif(TKELQuery& Q, const char* Champ) {
  TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}

struct TCompteAPlacer {
  std::string Code, Collectif, Libelle, TypeTva, Categ;
  bool Place = false;
};

// Running sums of one collective, one VAT kind or one type. Porter overwrites only the six amounts
// of a line, so its codes, label and level survive.
struct TTotauxCollectif {
  Currency Debit, Credit, SoldeN, SoldeNM1, SoldeNM2, SoldeNP1;
  void Ajouter(const TLigneCollectif& L) {
    Debit += L.Debit, Credit += L.Credit, SoldeN += L.SoldeN;
    SoldeNM1 += L.SoldeNM1, SoldeNM2 += L.SoldeNM2, SoldeNP1 += L.SoldeNP1;
  }
  void Porter(TLigneCollectif& L) const {
    L.Debit = Debit, L.Credit = Credit, L.SoldeN = SoldeN;
    L.SoldeNM1 = SoldeNM1, L.SoldeNM2 = SoldeNM2, L.SoldeNP1 = SoldeNP1;
  }
};

struct TMontantsBalance {
  Currency Deb, Cre, DebRev, CreRev, DebNP1, CreNP1, DebNP1Rev, CreNP1Rev;
};

}  // namespace

std::string TypeCollectif(const std::string& Code) {
  // Searching from position 0 matches only a prefix: "F12" and "401" give "40", while "1401" gives
  // an empty type.
  if (Code.rfind("F", 0) == 0 || Code.rfind("40", 0) == 0) return "40";
  if (Code.rfind("C", 0) == 0 || Code.rfind("41", 0) == 0) return "41";
  return std::string();
}

int32_t NombreComptesCollectifs() {
  // An upper bound for the Progression calls: an account attached to a code that is not a
  // collective in COMPTE is counted but not placed.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", std::string("SELECT COUNT(COMPTE.CPT_CODE) as NB_ENREG ") + RequeteComptes);
  return q->Eof() || q->FieldByName("NB_ENREG").IsNull() ? 0 : q->FieldByName("NB_ENREG").AsInteger();
}

void ConstruireTableCollectifs(bool Revision, const std::function<void(const std::string&)>& Progression) {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  TKELDataBase& temp = commun.DatabaseTEMP();
  KELBdd::DetruireTableTemp(temp, "TMP_COLLECTIF");
  // CPT_CODE also receives the captions of the VAT subtotals, and "TVA encaissement" already takes
  // 16 of its 17 characters.
  KELBdd::ExecuterSQL(temp,
                      "CREATE TABLE TMP_COLLECTIF (CODE COUNTER, TYPE_COL TEXT(2), COL_CODE TEXT(13), CPT_CODE TEXT(17), "
                      "CPT_LIB TEXT(50), CPT_TYPE_TVA TEXT(1), NIVEAU INTEGER, DEBIT DOUBLE, CREDIT DOUBLE, SOLDE_N DOUBLE, "
                      "SOLDE_NM1 DOUBLE, SOLDE_NM2 DOUBLE, SOLDE_NP1 DOUBLE)");
  KELBdd::ExecuterSQL(temp, "CREATE UNIQUE INDEX PrimaryKey ON TMP_COLLECTIF (CODE) WITH PRIMARY");
  commun.RafraichirDBTemp();

  // The accounts to place, each taken once.
  std::vector<TCompteAPlacer> comptes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", std::string("SELECT COMPTE.CPT_CODE, CPT_CPT_COL, CPT_LIB, CPT_TYPE_TVA, COMPTE.CPT_CATEG ") +
                           RequeteComptes + " ORDER BY COMPTE.CPT_COL DESC, COMPTE.CPT_CODE DESC;");
    for (q->First(); !q->Eof(); q->Next())
      comptes.push_back({TexteCollectif(*q, "CPT_CODE"), TexteCollectif(*q, "CPT_CPT_COL"), TexteCollectif(*q, "CPT_LIB"), TexteCollectif(*q, "CPT_TYPE_TVA"),
                         TexteCollectif(*q, "CPT_CATEG")});
    // This order, not the query's, decides the rows under each header: codes ascend character by
    // character, so "4110" comes before "412".
    std::sort(comptes.begin(), comptes.end(), [](const TCompteAPlacer& A, const TCompteAPlacer& B) { return A.Code < B.Code; });
  }
  std::map<std::string, TMontantsBalance> balance;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_N_REV, BAL_CRE_N_REV, BAL_DEB_NP1, BAL_CRE_NP1, BAL_DEB_NP1_REV, "
        "BAL_CRE_NP1_REV FROM BALANCE");
    for (q->First(); !q->Eof(); q->Next())
      balance[TexteCollectif(*q, "CPT_CODE")] = {MontantCollectif(*q, "BAL_DEB_N"),       MontantCollectif(*q, "BAL_CRE_N"),       MontantCollectif(*q, "BAL_DEB_N_REV"),
                                        MontantCollectif(*q, "BAL_CRE_N_REV"),   MontantCollectif(*q, "BAL_DEB_NP1"),     MontantCollectif(*q, "BAL_CRE_NP1"),
                                        MontantCollectif(*q, "BAL_DEB_NP1_REV"), MontantCollectif(*q, "BAL_CRE_NP1_REV")};
  }
  TBalanceAnterieure& anterieure = DataModuleBDDCompta().BalanceAnterieure();
  // The money's two decimals.
  constexpr int decimales = 2;

  std::vector<TLigneCollectif> lignes;
  std::map<std::string, TTotauxCollectif> totauxTypes;
  // Header rows are remembered by index because lignes grows and a push_back may move its
  // elements; a pointer or reference would dangle.
  std::map<std::string, size_t> entetesTypes;
  bool entetesGeneraux = false;
  std::map<std::string, bool> nonAffectes;
  std::unique_ptr<TKELQuery> collectifs =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (CPT_COL = TRUE) ORDER BY CPT_CODE");
  for (collectifs->First(); !collectifs->Eof(); collectifs->Next()) {
    const std::string k = TexteCollectif(*collectifs, "CPT_CODE"), libelle = TexteCollectif(*collectifs, "CPT_LIB");
    const std::string type = TypeCollectif(k);
    TTotauxCollectif totaux, totauxE, totauxD;
    bool tvaE = false, tvaD = false, ajoute = false;
    size_t entete = 0;
    const auto ajouterCompte = [&](TCompteAPlacer& C) {
      // Marked before the balance lookup, so an account without a BALANCE row is reported and not
      // tried again, though it gets no line.
      C.Place = true;
      if (Progression) Progression(Trim(type + " " + k + " " + C.Code + " " + C.Libelle));
      const auto b = balance.find(C.Code);
      if (b == balance.end()) return;
      const TMontantsBalance& m = b->second;
      const TAnteriorite& a = anterieure.AnterioriteCompte(C.Code);
      TLigneCollectif l;
      l.TypeCol = type, l.ColCode = k, l.CptCode = C.Code, l.CptLib = C.Libelle, l.CptTypeTva = C.TypeTva;
      l.Niveau = ncCompte;
      l.Debit = Revision ? m.DebRev : m.Deb;
      l.Credit = Revision ? m.CreRev : m.Cre;
      // A debit of 500 and a credit of 120 give 380; a credit balance comes out negative.
      l.SoldeN = (l.Debit - l.Credit).Arrondir(decimales);
      l.SoldeNP1 = (Revision ? m.DebNP1Rev - m.CreNP1Rev : m.DebNP1 - m.CreNP1).Arrondir(decimales);
      l.SoldeNM1 = Revision ? a[0].BAL_SOLDE_REV : a[0].BAL_SOLDE;
      l.SoldeNM2 = Revision ? a[1].BAL_SOLDE_REV : a[1].BAL_SOLDE;
      totaux.Ajouter(l);
      if (C.TypeTva == "E") tvaE = true, totauxE.Ajouter(l);
      if (C.TypeTva == "D") tvaD = true, totauxD.Ajouter(l);
      lignes.push_back(l);
      ajoute = true;
    };
    // The accounts "40" and "41" act as type headers and gather accounts without collective; any
    // other collective opens its own header and takes the accounts attached to it.
    if (k != "40" && k != "41") {
      if (type.empty() && !entetesGeneraux) {
        entetesGeneraux = true;
        entetesTypes[""] = lignes.size();
        TLigneCollectif t;
        t.Niveau = ncType, t.CptLib = "Collectifs généraux";
        lignes.push_back(t);
      }
      entete = lignes.size();
      TLigneCollectif h;
      h.Niveau = ncCollectif, h.TypeCol = type, h.ColCode = k, h.CptLib = libelle;
      lignes.push_back(h);
      for (TCompteAPlacer& c : comptes)
        if (!c.Place && c.Collectif == k) ajouterCompte(c);
    } else {
      entetesTypes[k] = lignes.size();
      TLigneCollectif t;
      t.Niveau = ncType, t.TypeCol = k, t.CptLib = libelle;
      lignes.push_back(t);
      const std::string categ = k == "40" ? "F" : "C";
      for (TCompteAPlacer& c : comptes) {
        if (c.Place || !c.Collectif.empty() || c.Categ != categ) continue;
        // The header is made at the first match only, so "40" or "41" without such accounts shows
        // no empty group. From then on entete points to this row, not to the type header above it.
        if (!nonAffectes[k]) {
          nonAffectes[k] = true;
          entete = lignes.size();
          TLigneCollectif h;
          h.Niveau = ncCollectif, h.TypeCol = k, h.ColCode = k, h.CptLib = "Non affectés";
          lignes.push_back(h);
        }
        ajouterCompte(c);
      }
    }
    // Without an account row entete may still be 0, and Porter would overwrite the amounts of the
    // first line. A header already added keeps its zeros.
    if (!ajoute) continue;
    totaux.Porter(lignes[entete]);
    // If "411" totals 300 and "Non affectés" 200, the type "41" reaches 500. VAT subtotals are not
    // added, since their accounts are already in these totals.
    TTotauxCollectif& duType = totauxTypes[type];
    duType.Ajouter(lignes[entete]);
    if (type.empty()) continue;
    const auto sousTotal = [&](const char* Nom, const char* Lettre, const TTotauxCollectif& T) {
      TLigneCollectif s;
      s.Niveau = ncSousTotalTVA, s.TypeCol = type, s.ColCode = k, s.CptCode = Nom, s.CptTypeTva = Lettre;
      T.Porter(s);
      lignes.push_back(s);
    };
    // The flags, not the sums, decide: accounts that cancel out to zero still get their subtotal.
    if (tvaE) sousTotal("TVA encaissement", "E", totauxE);
    if (tvaD) sousTotal("TVA débits", "D", totauxD);
  }
  // Done last, as a later collective can still add to a type. Only types with a header row are
  // visited, and a header without accounts receives zeros.
  for (const auto& [type, indice] : entetesTypes) totauxTypes[type].Porter(lignes[indice]);

  // Codes and labels are the user's: each goes in as a quoted literal (quotes doubled), never as SQL text;
  // the temporary tables have no declared structure for the data layer's parameter binding to name.
  const KELValSQL& v = KELValSQLJet::Instance();
  // CODE is left to the counter, so the insertion order becomes the printing order that
  // LireTableCollectifs sorts by.
  for (const TLigneCollectif& l : lignes)
    KELBdd::ExecuterSQL(
        temp, "INSERT INTO TMP_COLLECTIF (TYPE_COL, COL_CODE, CPT_CODE, CPT_LIB, CPT_TYPE_TVA, NIVEAU, DEBIT, CREDIT, SOLDE_N, "
              "SOLDE_NM1, SOLDE_NM2, SOLDE_NP1) VALUES (" +
                  v.Texte(l.TypeCol) + ", " + v.Texte(l.ColCode) + ", " + v.Texte(l.CptCode) + ", " + v.Texte(l.CptLib) + ", " +
                  v.Texte(l.CptTypeTva) + ", " + std::to_string(l.Niveau) + ", " + KELValSQL::Monnaie(l.Debit) + ", " +
                  KELValSQL::Monnaie(l.Credit) + ", " + KELValSQL::Monnaie(l.SoldeN) + ", " + KELValSQL::Monnaie(l.SoldeNM1) + ", " +
                  KELValSQL::Monnaie(l.SoldeNM2) + ", " + KELValSQL::Monnaie(l.SoldeNP1) + ")");
}

std::vector<TLigneCollectif> LireTableCollectifs() {
  std::vector<TLigneCollectif> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      "SELECT CODE, TYPE_COL, COL_CODE, CPT_CODE, CPT_LIB, CPT_TYPE_TVA, NIVEAU, DEBIT, CREDIT, SOLDE_N, SOLDE_NM1, SOLDE_NM2, "
      "SOLDE_NP1 FROM TMP_COLLECTIF ORDER BY CODE ");
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneCollectif l;
    l.Code = q->FieldByName("CODE").AsInteger();
    // Rows without a code or VAT type, such as the type headers, come back with empty strings
    // whether the table holds an empty text or a null.
    l.TypeCol = TexteCollectif(*q, "TYPE_COL"), l.ColCode = TexteCollectif(*q, "COL_CODE"), l.CptCode = TexteCollectif(*q, "CPT_CODE");
    l.CptLib = TexteCollectif(*q, "CPT_LIB"), l.CptTypeTva = TexteCollectif(*q, "CPT_TYPE_TVA");
    l.Niveau = q->FieldByName("NIVEAU").AsInteger();
    l.Debit = MontantCollectif(*q, "DEBIT"), l.Credit = MontantCollectif(*q, "CREDIT"), l.SoldeN = MontantCollectif(*q, "SOLDE_N");
    l.SoldeNM1 = MontantCollectif(*q, "SOLDE_NM1"), l.SoldeNM2 = MontantCollectif(*q, "SOLDE_NM2"), l.SoldeNP1 = MontantCollectif(*q, "SOLDE_NP1");
    r.push_back(l);
  }
  return r;
}

}  // namespace kel
