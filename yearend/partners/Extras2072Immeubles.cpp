/*
 * Produces the building and free-title values of the 2072 annexes from IMMEUBLE, TIERS_JG and
 * LISTE_IMMEUBLE_ENTITE, either as coded cells or as rows for a detail file. The cell functions
 * only return their values; the database is changed here by ReferenceComptableImmeuble, which
 * updates the building, and by SupprimerExtrasImmeuble, which deletes stored cells.
 * CellulesImmeuble2072 prints the stored accounts reference, so ReferenceComptableImmeuble has to
 * run before it for "RANG" to show the new one. The list annex reuses the cells of
 * CellulesImmeuble2072 under other codes, and both free-title outputs share LireTiersJG and
 * RangsDuTiers.
 */
#include "yearend/partners/Extras2072Immeubles.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "yearend/partners/Immeubles.h"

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

// A null field counts as 0, which the callers treat as "no number" or "no reference yet".
int32_t Entier(TKELQuery& q, const char* Champ) { return q.FieldByName(Champ).IsNull() ? 0 : q.FieldByName(Champ).AsInteger(); }

// Accepts digits only, nine at most: 999999999 still fits an int32_t, so the std::stoi calls made
// after this test can neither throw nor overflow. Signs and blanks are refused.
bool EstEntier(const std::string& Texte) {
  if (Texte.empty() || Texte.size() > 9) return false;
  for (const char c : Texte)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

// Index 7 with suffix "NUM" gives "72CA1°007NUM". The padding keeps the suffix at character 9 for
// indexes up to 999, and the functions that take a code apart rely on that position.
std::string CodeCelluleImmeuble(int32_t Index, const std::string& Suffixe) { return Format("72CA1°%.3d", Index) + Suffixe; }

std::string FormaterAdresse(int32_t Numero, const std::string& Voie) {
  return Numero == 0 ? Trim(Voie) : std::to_string(Numero) + " " + Trim(Voie);
}

// Reads the stored "IMMCOD" cells, whose text is the building key and whose code carries the
// index. If two cells name the same building, the one with the later code wins because of the
// ORDER BY.
std::map<int32_t, int32_t> IndexImmeublesExistants() {
  std::map<int32_t, int32_t> index;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseExtrasImmeubles, "SELECT EC_CODE, EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE " + TexteExtraImmeuble("72CA1°%IMMCOD") +
                               " ORDER BY EC_CODE");
  for (; !q->Eof(); q->Next()) {
    // Positions are counted in characters, not bytes, because "°" takes two bytes in UTF-8. In
    // "72CA1°012IMMCOD" the three characters from position 6 are "012", which becomes index 12.
    const std::string n = utf8::Milieu(q->FieldByName("EC_CODE").AsString(), 6, 3), cle = Trim(q->FieldByName("EC_LIB").AsString());
    // A cell whose index or key is not a plain number is passed over, so one odd record does not
    // stop the reading.
    if (EstEntier(n) && EstEntier(cle)) index[std::stoi(cle)] = std::stoi(n);
  }
  return index;
}

// The steps go from weakest to strongest: the stored reference, then Index if there is none, then
// the former index if the building has moved. With 0 stored, Index 3 and IndexAnterieur -1 the
// result is 3; with 2 stored, Index 3 and IndexAnterieur 5 it is 5.
int32_t ReferenceComptableImmeuble(int32_t CodeImmeuble, int32_t Index, int32_t IndexAnterieur) {
  int32_t reference = 0;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseExtrasImmeubles, Format("SELECT IMM_REF_CPT FROM IMMEUBLE WHERE IMM_CODE = %d", CodeImmeuble));
    // An unknown building returns 0 and nothing is updated. The inner block also releases the
    // query before the UPDATE below runs on the same table.
    if (q->Eof()) return 0;
    reference = Entier(*q, "IMM_REF_CPT");
  }
  const int32_t avant = reference;
  if (reference == 0) reference = Index;
  if (IndexAnterieur >= 0 && IndexAnterieur != Index) reference = IndexAnterieur;
  // The table is written only when the reference has really changed, so calling again with the
  // same arguments causes no further update.
  if (reference != avant)
    KELBdd::ExecuterSQL(BaseExtrasImmeubles, Format("UPDATE IMMEUBLE SET IMM_REF_CPT = %d WHERE IMM_CODE = %d", reference, CodeImmeuble));
  return reference;
}

// Index only serves to build the codes and the "NUM" text; the other values come from the
// building's record. CellulesListeImmeubles relies on this when it passes a position in place of
// an index.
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
  // The number of premises goes out as an amount with an empty text, unlike the neighbouring
  // cells, so AvecMontant must be true for it to be read as a value.
  cellules.push_back(TCelluleExtra{CodeCelluleImmeuble(Index, "NBLOC"), "", static_cast<double>(Entier(*q, "IMM_NBLOC")), true});
  cellules.push_back(cellule("DED", LibelleListe("DB_C_PLAQVR", "EDI_RF5", texte("IMM_DEDUCTION_SPE"))));
  cellules.push_back(cellule("NATA", LibelleListe("DB_C_PLAQVR", "EDI_RF2", texte("IMM_NATURE_A"))));
  cellules.push_back(cellule("NATB", LibelleListe("DB_C_PLAQVR", "EDI_RF3", texte("IMM_NATURE_B"))));
  cellules.push_back(cellule("DAM", LibelleListe("DB_C_PLAQVR", "EDI_RF4", texte("IMM_DEDUCTION_AMORT"))));
  cellules.push_back(cellule("IMMCOD", std::to_string(CodeImmeuble)));
  // This is the stored reference, not Index: a building written at index 3 whose reference is 5
  // shows "05".
  cellules.push_back(cellule("RANG", Format("%02d", Entier(*q, "IMM_REF_CPT"))));
  return cellules;
}

// The "IMMCOD" cell is not among the suffixes, so IndexImmeublesExistants still finds the
// building's former index after this call. "DED", "NATA", "NATB" and "DAM" stay as well.
void SupprimerExtrasImmeuble(int32_t Index) {
  static const char* const Suffixes[] = {"NUM", "ADR",  "CPLT", "CP",   "VIL",  "PAY", "IMMANNEE", "NBLOC", "RANG", "BN",
                                         "RZ",  "BA",   "SZ",   "SI",   "CG",   "CASI", "CASS",   "CATS",  "CALD", "PERR",
                                         "RC",  "RR",   "BEN",  "RCZ",  "RRZ",  "BON", "URB",      "RUR",   "APP",  "IMM",
                                         "MAI", "PAR",  "BAT",  "NBA",  "SEC",  "MON", "ESP",      "NUE",   "AUT",  "PRE"};
  std::string codes;
  for (const char* s : Suffixes) codes += (codes.empty() ? "" : ", ") + TexteExtraImmeuble(CodeCelluleImmeuble(Index, s));
  // Both deletes belong to one transaction, so the building's cells and the page count go
  // together; Valider must come after the second.
  TTransactionEcriture transaction(KELBdd::ObtenirBase(BaseExtrasImmeubles));
  KELBdd::ExecuterSQL(BaseExtrasImmeubles, "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE IN (" + codes + ")");
  KELBdd::ExecuterSQL(BaseExtrasImmeubles, "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE = '72CA1NBPAGE'");
  transaction.Valider();
}

std::vector<TCelluleExtra> CellulesListeImmeubles() {
  std::vector<int32_t> codes;
  {
    // The keys are read into a vector first, so this query is closed before CellulesImmeuble2072
    // opens its own for each building.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseExtrasImmeubles, "SELECT IMM_CODE FROM IMMEUBLE ORDER BY IMM_CODE");
    for (; !q->Eof(); q->Next()) codes.push_back(q->FieldByName("IMM_CODE").AsInteger());
  }
  std::vector<TCelluleExtra> cellules;
  // Above six buildings the result is empty rather than cut to the first six;
  // LignesDetailListeImmeubles has no such limit.
  if (codes.size() > 6) return cellules;
  // Maps the annex 1 suffixes to those of the list annex. Only "IMMANNEE" changes, to "IN"; "RANG"
  // and "IMMCOD" are absent and are therefore dropped by the loop below.
  const std::map<std::string, std::string> suffixes = {{"NUM", "NUM"},   {"ADR", "ADR"},   {"CPLT", "CPLT"}, {"CP", "CP"},
                                                       {"VIL", "VIL"},   {"PAY", "PAY"},   {"NBLOC", "NBLOC"}, {"DED", "DED"},
                                                       {"NATA", "NATA"}, {"NATB", "NATB"}, {"IMMANNEE", "IN"}, {"DAM", "DAM"}};
  const char* const ordre[] = {"NUM", "ADR", "CPLT", "CP", "VIL", "PAY", "NBLOC", "DED", "NATA", "NATB", "IN", "DAM"};
  for (size_t i = 0; i < codes.size(); ++i) {
    const int32_t position = static_cast<int32_t>(i) + 1;
    std::map<std::string, TCelluleExtra> parSuffixe;
    for (const TCelluleExtra& c : CellulesImmeuble2072(codes[i], position)) {
      // Character 9 is where the suffix starts, after the six characters of "72CA1°" and the three
      // digits. Asking for the whole length simply takes the rest.
      const auto s = suffixes.find(utf8::Milieu(c.Code, 9, utf8::Longueur(c.Code)));
      if (s == suffixes.end()) continue;
      TCelluleExtra annexe = c;
      // For the second building "72CA1°002IMMANNEE" becomes "72CA11IN02": the position moves from
      // before the suffix to after it.
      annexe.Code = "72CA11" + s->second + Format("%02d", position);
      parSuffixe[s->second] = annexe;
    }
    // The order comes from this array, since the map would give the suffixes alphabetically. Each
    // suffix listed here must also be a target in the map above, otherwise operator[] adds a cell
    // with an empty code.
    for (const char* s : ordre) cellules.push_back(parSuffixe[s]);
  }
  return cellules;
}

std::vector<TCelluleExtra> CellulesTitreGratuit() { return CellulesTitreGratuit(RangsImmeubles()); }

namespace {

// One free-title third party. LireTiersJG fills it by position, so the order of the fields must
// match its initializer. Nom joins the TJG_RS and TJG_PRENOM fields for the cells, while
// RaisonSociale keeps TJG_RS alone for the detail rows; Naissance is 0 when no date is stored.
struct TTiersJG {
  int32_t Code = 0, NumV = 0;
  std::string Titre, Nom, Siret, Voie, Cplt, Cp, Ville, Pays, RaisonSociale;
  double Naissance = 0;
};

std::vector<TTiersJG> LireTiersJG() {
  std::vector<TTiersJG> tiers;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseExtrasImmeubles, "SELECT * FROM TIERS_JG ORDER BY TJG_CODE");
  for (; !q->Eof(); q->Next()) {
    const auto t = [&q](const char* Champ) { return q->FieldByName(Champ).AsString(); };
    tiers.push_back(TTiersJG{q->FieldByName("TJG_CODE").AsInteger(), Entier(*q, "TJG_NUMV"), t("TJG_TITRE"),
                             t("TJG_RS") + " " + t("TJG_PRENOM"), t("TJG_SIRET"), t("TJG_NATV"), t("TJG_CPLT"), t("TJG_CP"),
                             t("TJG_BUR"), t("TJG_PAYS"), t("TJG_RS"),
                             q->FieldByName("TJG_DATN").IsNull() ? 0.0 : q->FieldByName("TJG_DATN").AsDateTime()});
  }
  return tiers;
}

// The ranks of the buildings a third party enjoys, each followed by a blank, in the link table's index order.
std::string RangsDuTiers(int32_t CodeTiers, const std::map<int32_t, int32_t>& Rangs) {
  std::string rangs;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseExtrasImmeubles, Format("SELECT IMM_CODE FROM LISTE_IMMEUBLE_ENTITE WHERE LIE_NATURE = 'T' AND LIE_ENT_CODE = '%d' "
                                  "ORDER BY IMM_CODE, LIE_NATURE, LIE_ENT_CODE",
                                  CodeTiers));
  for (; !q->Eof(); q->Next()) {
    const auto r = Rangs.find(q->FieldByName("IMM_CODE").AsInteger());
    // Buildings of ranks 1 and 3 give "1 3 ", with the final blank kept; a building missing from
    // Rangs appears as -1.
    rangs += std::to_string(r == Rangs.end() ? -1 : r->second) + " ";
  }
  return rangs;
}

}  // namespace

std::vector<TCelluleExtra> CellulesTitreGratuit(const std::map<int32_t, int32_t>& Rangs) {
  const std::vector<TTiersJG> tiers = LireTiersJG();
  std::vector<TCelluleExtra> cellules;
  if (tiers.size() > 6) return cellules;
  for (size_t i = 0; i < tiers.size(); ++i) {
    const TTiersJG& t = tiers[i];
    // The position is the place in code order, not TJG_CODE: the third party read second gets
    // "02", as in "72CNOMT02".
    const std::string position = Format("%02d", static_cast<int32_t>(i) + 1);
    const auto cellule = [&position](const char* Suffixe, const std::string& Texte) {
      return TCelluleExtra{std::string("72C") + Suffixe + position, Texte, 0, false};
    };
    const std::string rangs = RangsDuTiers(t.Code, Rangs);
    cellules.push_back(cellule("NUMT", std::to_string(i + 1)));
    cellules.push_back(cellule("FJT", t.Titre));
    cellules.push_back(cellule("NOMT", t.Nom));
    cellules.push_back(cellule("SIRT", t.Siret));
    // The date of birth travels as an amount. Without one the cell is left out altogether, so the
    // number of cells per third party varies.
    if (t.Naissance != 0) cellules.push_back(TCelluleExtra{"72CDTNAIT" + position, "", t.Naissance, true});
    cellules.push_back(cellule("ADRT", FormaterAdresse(t.NumV, t.Voie)));
    cellules.push_back(cellule("CPLTT", t.Cplt));
    cellules.push_back(cellule("CPT", t.Cp));
    cellules.push_back(cellule("VILT", t.Ville));
    cellules.push_back(cellule("PAYST", t.Pays));
    cellules.push_back(cellule("NIT", rangs));
  }
  return cellules;
}

std::vector<TLigneDetail2072> LignesDetailListeImmeubles() {
  std::vector<TLigneDetail2072> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseExtrasImmeubles, "SELECT * FROM IMMEUBLE ORDER BY IMM_CODE");
  for (; !q->Eof(); q->Next()) {
    const auto t = [&q](const char* Champ) { return q->FieldByName(Champ).AsString(); };
    // The position is taken from the rows already added, so it starts at 1 and has no gaps even
    // when the building keys do.
    const int32_t position = static_cast<int32_t>(lignes.size()) + 1;
    const bool annee = !q->FieldByName("IMM_ANNEE").IsNull() && q->FieldByName("IMM_ANNEE").AsBoolean();
    lignes.push_back(TLigneDetail2072{
        position,
        {{"NUM", std::to_string(position)},
         {"ADR", FormaterAdresse(Entier(*q, "IMM_NUMV"), t("IMM_NATV"))},
         {"CPLT", t("IMM_CPLT")},
         {"CP", t("IMM_CP")},
         {"VIL", t("IMM_BUR")},
         {"PAY", t("IMM_PAYS")},
         {"NBL", std::to_string(Entier(*q, "IMM_NBLOC"))},
         {"DED", LibelleListe("DB_C_PLAQVR", "EDI_RF5", t("IMM_DEDUCTION_SPE"))},
         {"NATA", LibelleListe("DB_C_PLAQVR", "EDI_RF2", t("IMM_NATURE_A"))},
         {"NATB", LibelleListe("DB_C_PLAQVR", "EDI_RF3", t("IMM_NATURE_B"))},
         {"VAL_IN", annee ? "X" : ""},
         {"DAM", LibelleListe("DB_C_PLAQVR", "EDI_RF4", t("IMM_DEDUCTION_AMORT"))}}});
  }
  return lignes;
}

// Differs from the cells in two values: "NOM" holds TJG_RS without the first name, and "ADR" is
// empty when there is no street, even if a number is stored. There is no limit of six here.
std::vector<TLigneDetail2072> LignesDetailTitreGratuit(const std::map<int32_t, int32_t>& Rangs) {
  std::vector<TLigneDetail2072> lignes;
  for (const TTiersJG& t : LireTiersJG()) {
    const int32_t position = static_cast<int32_t>(lignes.size()) + 1;
    lignes.push_back(TLigneDetail2072{position,
                                      {{"FJ", t.Titre},
                                       {"NOM", t.RaisonSociale},
                                       {"SIRET", t.Siret},
                                       {"ADR", Trim(t.Voie).empty() ? std::string() : FormaterAdresse(t.NumV, t.Voie)},
                                       {"CPLT", t.Cplt},
                                       {"CP", t.Cp},
                                       {"VIL", t.Ville},
                                       {"PAY", t.Pays},
                                       {"NUM", RangsDuTiers(t.Code, Rangs)}}});
  }
  return lignes;
}

}  // namespace kel
