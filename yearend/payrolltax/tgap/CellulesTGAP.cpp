// The pollution-tax cell store and tariffs (see CellulesTGAP.h).
#include "yearend/payrolltax/tgap/CellulesTGAP.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/Fields.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ChargerVRE.h"

namespace kel {

namespace {

const char* const BaseDossier = "DB_D_REVISION";
const char* const BaseCabinet = "DB_C_REVISION";

// An amount as an SQL literal, whatever the locale: its four decimals written from the fixed-point value.
std::string ReelSQL(Currency Valeur) {
  const int64_t brut = Valeur.Brut();
  // The magnitude is taken in unsigned arithmetic because negating the smallest int64_t would
  // overflow.
  const uint64_t absolu = brut < 0 ? 0 - static_cast<uint64_t>(brut) : static_cast<uint64_t>(brut);
  char texte[48];
  // The sign is written apart from the digits because the whole part alone can lose it: a raw
  // value of -50 gives "-0.0050", and -12345 gives "-1.2345". The "%04llu" keeps the leading zeros
  // of the decimals.
  std::snprintf(texte, sizeof texte, "%s%llu.%04llu", brut < 0 ? "-" : "", static_cast<unsigned long long>(absolu / 10000),
                static_cast<unsigned long long>(absolu % 10000));
  return texte;
}

// "1234,5", "1234.5", "-3": the amount; 0 when the text is not a number.
Currency MontantTexte(const std::string& Texte) {
  std::string t = Trim(Texte);
  for (char& c : t)
    if (c == ',') c = '.';
  if (t.empty()) return Currency();
  char* fin = nullptr;
  const double v = std::strtod(t.c_str(), &fin);
  // The number must fill the whole text: "12 kg" or "1.234,5" (which has become "1.234.5") gives
  // 0, not the part read before the stop.
  if (fin == t.c_str() || *fin != '\0') return Currency();
  return Currency::DepuisDouble(v);
}

std::unique_ptr<TKELQuery> Requete(const char* Base, const std::string& Sql) { return KELBdd::CreerRequete(Base, Sql); }

std::string ClauseCode(const std::string& Code) { return "TGAP_CODE = " + QuotedStr(Code); }

// A bare UPDATE that does not look for the row first, so callers test CelluleExiste beforehand; on
// a missing code it changes nothing.
void EcrireValeur(const std::string& Code, Currency Valeur) {
  KELBdd::ExecuterSQL(BaseDossier, "UPDATE TGAP_CERFA SET TGAP_VALEUR = " + ReelSQL(Valeur) + " WHERE " + ClauseCode(Code));
}

// Inserts the code alone, so the value and text stay unset until a later write. The existence test
// lets a page be prepared again without duplicating rows or touching stored figures.
void AjouterCellule(const std::string& Code) {
  if (Code.empty() || TCellulesTGAP::CelluleExiste(Code)) return;
  KELBdd::ExecuterSQL(BaseDossier, "INSERT INTO TGAP_CERFA (TGAP_CODE) VALUES (" + QuotedStr(Code) + ")");
}

// The tariff row of a year in one table: the columns and their values, the year's column left out.
struct TLigneTarif {
  // Tells a missing year from a year whose columns are all empty; LireTarif sets it as soon as a
  // row is read.
  bool Trouvee = false;
  // Names are in upper case, and an empty column is kept with no value, so callers can tell it
  // from a tariff of 0.
  std::vector<std::pair<std::string, std::optional<double>>> Colonnes;
  // The columns held as text, whose empty value is "" on some stores.
  std::vector<std::string> ColonnesTexte;
};

// A tariff column's value; a rate kept in a text column (TTA_MATEX_PREM_UTI) is read from its text, an empty or
// unreadable one as no value.
std::optional<double> ValeurTarif(const TField& F) {
  if (F.IsNull()) return std::nullopt;
  // Numeric columns are returned directly; only text goes through the parsing below.
  if (F.DataType() != ftString && F.DataType() != ftWideString) return F.AsFloat();
  const std::string t = Trim(F.AsString());
  if (t.empty()) return std::nullopt;
  std::string n = t;
  for (char& c : n)
    if (c == ',') c = '.';
  char* fin = nullptr;
  const double v = std::strtod(n.c_str(), &fin);
  // As in MontantTexte, trailing characters reject the whole text, but the result here is no value
  // instead of 0, so an unreadable rate is not copied to a new year as a zero tariff.
  if (fin == n.c_str() || *fin != '\0') return std::nullopt;
  return v;
}

// Only the first row is read, and the descending order makes it the newest one meeting the
// condition: with rows 2023 and 2024, "TTA_MIL < 2026" returns 2024. Table, ColonneAnnee and
// Condition go into the SQL as they are, so they must come from the code and not from typed text.
TLigneTarif LireTarif(const std::string& Table, const std::string& ColonneAnnee, const std::string& Condition) {
  TLigneTarif r;
  std::unique_ptr<TKELQuery> q = Requete(BaseCabinet, "SELECT * FROM " + Table + " WHERE " + Condition + " ORDER BY " + ColonneAnnee + " DESC");
  if (q->Eof()) return r;
  r.Trouvee = true;
  for (int i = 0; i < q->FieldCount(); ++i) {
    TField* f = q->Fields()[i];
    // The field name is put in upper case before the comparison, so ColonneAnnee must be passed in
    // upper case; otherwise the year would be copied as if it were a tariff.
    if (UpperCase(f->FieldName()) == ColonneAnnee) continue;
    r.Colonnes.emplace_back(UpperCase(f->FieldName()), ValeurTarif(*f));
    if (f->DataType() == ftString || f->DataType() == ftWideString) r.ColonnesTexte.push_back(UpperCase(f->FieldName()));
  }
  return r;
}

// One table's row of the new year: appended holding the year when missing, then every column it has empty takes
// the earlier year's value.
void CreerBaremeTable(const std::string& Table, const std::string& ColonneAnnee, int32_t Millesime) {
  // The strict "<" keeps the row being filled from serving as its own source.
  const TLigneTarif precedente = LireTarif(Table, ColonneAnnee, Format("%s < %d", ColonneAnnee, Millesime));
  const TLigneTarif existante = LireTarif(Table, ColonneAnnee, Format("%s = %d", ColonneAnnee, Millesime));
  // The row has to exist before the updates below, which only change rows already there.
  if (!existante.Trouvee)
    KELBdd::ExecuterSQL(BaseCabinet, Format("INSERT INTO %s (%s) VALUES (%d)", Table, ColonneAnnee, Millesime));
  if (!precedente.Trouvee) return;
  for (const auto& [colonne, valeur] : precedente.Colonnes) {
    // A column empty in the earlier year has nothing to pass on, so the new year's column stays as
    // it is.
    if (!valeur) continue;
    const bool texte = std::find(precedente.ColonnesTexte.begin(), precedente.ColonnesTexte.end(), colonne) != precedente.ColonnesTexte.end();
    // For a text column both NULL and '' count as empty; for a numeric one only NULL does, so a
    // tariff entered as 0 is kept.
    const std::string vide = texte ? Format("(%s IS NULL OR %s = '')", colonne, colonne) : colonne + " IS NULL";
    // The emptiness test sits in the WHERE clause, so the database itself leaves filled columns
    // alone and running this twice changes nothing more. Values are written with four decimals,
    // and quoted when the column is text.
    KELBdd::ExecuterSQL(BaseCabinet, Format("UPDATE %s SET %s = %s WHERE %s = %d AND %s", Table, colonne,
                                            texte ? QuotedStr(ReelSQL(Currency::DepuisDouble(*valeur))) : ReelSQL(Currency::DepuisDouble(*valeur)),
                                            ColonneAnnee, Millesime, vide));
  }
}

// Two digits with a leading zero, as the cell names have them: 1 gives "01" and 14 gives "14".
std::string Ligne(int n) { return Format("%.2d", n); }

// The tariff cells of one tariff year: cell name (without prefix, before the infix) and tariff column.
struct TCelluleTarif {
  std::string Section;
  int Ligne;
  std::string Colonne;
};

// The year is that of the tariff, not of the declaration: the "N1" cells of a 2024 declaration use
// the 2025 mapping. Several lines may share one column, since the list is keyed by section and
// line.
std::vector<TCelluleTarif> CellulesTarif(int32_t AnneeTarif) {
  std::vector<TCelluleTarif> r;
  auto ajouter = [&r](const char* section, std::initializer_list<const char*> colonnes) {
    int n = 1;
    for (const char* c : colonnes) r.push_back({section, n++, c});
  };
  ajouter("LPA", {"TTA_LESS_INF_5", "TTA_LESS_ENTRE_5_30", "TTA_LESS_SUP_30"});
  ajouter("MDE", {"TTA_MATEX_PREM_LIV", "TTA_MATEX_PREM_UTI"});
  ajouter("EP", {"TTA_EMPO_ACIDE_CHLO", "TTA_EMPO_ARSENIC", "TTA_EMPO_BENZENE", "TTA_EMPO_CADIUM", "TTA_EMPO_CHROME",
                 "TTA_EMPO_CUIVRE", "TTA_EMPO_HAP", "TTA_EMPO_HNM", "TTA_EMPO_MERCURE", "TTA_EMPO_NICKEL",
                 "TTA_EMPO_OXYDE_AZOTE", "TTA_EMPO_OXYDE_SOUFFRE", "TTA_EMPO_PLOMB", "TTA_EMPO_PTS", "TTA_EMPO_PROTO_AZOTE",
                 "TTA_EMPO_SELENIUM", "TTA_EMPO_VANADIUM", "TTA_EMPO_ZINC"});
  ajouter("DD_STT", {"TTA_RDISTT_TRAIT_THERM", "TTA_RDISTT_AUTO", "TTA_RDISTT_NON_AUTO_TT", "TTA_RDISTT_NON_AUTO_STOCK"});
  ajouter("DD_STTE",
          {"TTA_RDISTT_AUTRE_TRAIT_THERM", "TTA_RDISTT_AUTRE_AUTO", "TTA_RDISTT_AUTRE_NON_AUTO_TT", "TTA_RDISTT_AUTRE_NON_AUTO_STOCK"});
  ajouter("DRM_S", {"TTA_DRMS_DECHET_RAD_STOCK", "TTA_DRMS_DECHET_RAD_NON_STOCK"});
  ajouter("DND_TTC", {"TTD_RDITT_SC_NON_AUTO", "TTD_RDITT_SC_VALO_0_65", "TTD_RDITT_SC_REND_0_70", "TTD_RDITT_SC_AUTRE"});
  ajouter("DND_SC", {"TTD_RDIS_SC_NON_AUTO", "TTD_RDIS_SC_AUTO", "TTD_RDIS_SC_FRACTION"});
  // Selects between the two mappings used below; the sections listed above have the same columns
  // in both.
  const bool depuis2025 = AnneeTarif >= 2025;
  // Storage: the lines 01 to 05, 07, 08 and (metropolitan France, another State) 09.
  const std::pair<const char*, const char*> stockage[] = {
      {"DND_SM", "TTD_RDIS_METRO_"}, {"DND_SGMR", "TTD_RDIS_GMR_"}, {"DND_SGM", "TTD_RDIS_GM_"}, {"DND_SE", "TTD_TDIS_AUTRE_"}};
  const char* const cas2024[] = {"NON_AUTO", "75_BIOGAZ", "CASIER", "75_BIOGAZ_BIOREAC", "AUTRE"};
  for (const auto& [section, zone] : stockage) {
    const std::string z = zone;
    for (int n = 1; n <= 5; ++n) r.push_back({section, n, z + (n == 1 ? "NON_AUTO" : depuis2025 ? "AUTO" : cas2024[n - 1])});
    r.push_back({section, 7, z + "NON_AUTO"});
    r.push_back({section, 8, z + "AUTO"});
    // The copy to std::string makes the comparisons below compare text; on the const char* they
    // would compare addresses.
    const std::string s = section;
    if (s == "DND_SM" || s == "DND_SE") r.push_back({section, 9, z + "FRACTION"});
    if (s == "DND_SGM") {
      r.push_back({section, 6, "TTD_RDIS_GM_DECHET_GUY"});
      r.push_back({section, 9, "TTD_RDIS_GM_DECHET_GUY"});
    }
  }
  // Each section has its own column prefix, and the suffix comes from one of the two tables below,
  // which must both hold 14 entries because the loop indexes them by line minus one.
  const std::pair<const char*, const char*> thermique[] = {
      {"DND_TTM", "TTD_RDITT_METRO_"}, {"DND_TTGMR", "TTD_RDITT_GMR_"}, {"DND_TTGM", "TTD_RDITT_GM_"}, {"DND_TTE", "TTD_TDITT_AUTRE_"}};
  const char* const t2024[] = {"NON_AUTO", "ISO50001", "NOX_80", "VALO_0_65", "A_ET_B", "A_ET_C", "B_ET_C",
                               "A_B_ET_C", "REND_0_70", "AUTRE", "NON_AUTO", "VALO_0_65", "REND_0_70", "AUTRE"};
  const char* const t2025[] = {"NON_AUTO", "AUTRE", "AUTRE", "VALO_0_65", "AUTRE", "VALO_0_65", "VALO_0_65",
                               "VALO_0_65", "REND_0_70", "AUTRE", "NON_AUTO", "VALO_0_65", "REND_0_70", "AUTRE"};
  for (const auto& [section, zone] : thermique)
    for (int n = 1; n <= 14; ++n) r.push_back({section, n, std::string(zone) + (depuis2025 ? t2025 : t2024)[n - 1]});
  return r;
}

// The 2024 lines whose quantities move to other lines of the 2025 declaration.
const std::vector<std::pair<std::string, std::string>>& Transferts() {
  // Built once, on the first call, then returned by reference.
  static const std::vector<std::pair<std::string, std::string>> liste = [] {
    // The "%d" stays in the stored names because source and destination take different years;
    // PourAnnee fills it in.
    std::vector<std::pair<std::string, std::string>> l = {{"%dD_DND_SM_QTE01", "%dD_DND_SM_QTE07"},
                                                          {"%dD_DND_SGMR_QTE01", "%dD_DND_SGMR_QTE07"},
                                                          {"%dD_DND_SGM_QTE01", "%dD_DND_SGM_QTE07"},
                                                          {"%dD_DND_SGM_QTE06", "%dD_DND_SGM_QTE09"},
                                                          {"%dD_DND_SE_QTE01", "%dD_DND_SE_QTE07"}};
    // Each pair joins two lines that read the same tariff column, such as 4 and 12 for VALO_0_65.
    // "%%" leaves a literal "%d" after formatting, so the first entry becomes "%dD_DND_TTM_QTE01"
    // to "%dD_DND_TTM_QTE11".
    for (const char* s : {"DND_TTM", "DND_TTGMR", "DND_TTGM", "DND_TTE"})
      for (const auto& [o, d] : {std::pair{1, 11}, std::pair{4, 12}, std::pair{9, 13}, std::pair{10, 14}})
        l.emplace_back(Format("%%dD_%s_QTE%s", s, Ligne(o)), Format("%%dD_%s_QTE%s", s, Ligne(d)));
    return l;
  }();
  return liste;
}

std::string PourAnnee(const std::string& FormatCode, int32_t A) { return StringReplace(FormatCode, "%d", std::to_string(A), rfReplaceAll); }

}  // namespace

std::string TCellulesTGAP::Prefixe(int32_t Annee, bool Acompte) { return std::to_string(Annee) + (Acompte ? "A" : "D"); }

const std::vector<TCellulesTGAP::TLignesSection>& TCellulesTGAP::LignesQuantites() {
  static const std::vector<TLignesSection> lignes = [] {
    auto suite = [](int de, int a) {
      std::vector<int> v;
      for (int n = de; n <= a; ++n) v.push_back(n);
      return v;
    };
    // The line numbers match those CellulesTarif produces for the same sections, including the gap
    // at 6 in DND_SM, DND_SGMR and DND_SE; a line added to one list normally needs its counterpart
    // in the other.
    return std::vector<TLignesSection>{
        {"LPA", suite(1, 3)},       {"MDE", suite(1, 2)},       {"EP", suite(1, 18)},
        {"DND_SM", {1, 2, 3, 4, 5, 7, 8, 9}}, {"DND_SGMR", {1, 2, 3, 4, 5, 7, 8}}, {"DND_SGM", suite(1, 9)},
        {"DND_SE", {1, 2, 3, 4, 5, 7, 8, 9}}, {"DND_SC", suite(1, 3)},  {"DND_TTM", suite(1, 14)},
        {"DND_TTGMR", suite(1, 14)}, {"DND_TTGM", suite(1, 14)}, {"DND_TTE", suite(1, 14)},
        {"DND_TTC", suite(1, 4)},   {"DD_STT", suite(1, 4)},    {"DD_STTE", suite(1, 4)},
        {"DRM_S", suite(1, 2)}};
  }();
  return lignes;
}

// Both tables are filled together because EcrireTarifsCellules writes nothing unless it finds the
// year in each of them.
void TCellulesTGAP::AjouterNouveauBaremes(int32_t Millesime) {
  CreerBaremeTable("PARAM_TARIF_TGAP_AUTRE", "TTA_MIL", Millesime);
  CreerBaremeTable("PARAM_TARIF_TGAP_DND", "TTD_MIL", Millesime);
}

void TCellulesTGAP::PreparerCellulesPage(const std::vector<std::string>& CodesChamps, const std::string& Prefixe) {
  for (const std::string& code : CodesChamps) {
    // Only the first ";" cuts: with Prefixe "2025D", "X;#_LPA_QTE01" becomes "2025D_LPA_QTE01". A
    // code without ";" is taken whole, and one that ends up empty is skipped by AjouterCellule.
    const size_t pv = code.find(';');
    AjouterCellule(StringReplace(pv == std::string::npos ? code : code.substr(pv + 1), "#", Prefixe, rfReplaceAll));
  }
  // Added whether or not the page has such a field, and left without text, so preparing a page
  // does not by itself make Generee true.
  AjouterCellule(Prefixe + "_DATE_GENERATION");
}

void TCellulesTGAP::EcrireCellule(const std::string& FormatCellule, const std::string& Colonne, const std::string& Valeur) const {
  const std::string code = StringReplace(FormatCellule, "%s", PrefixeMil, rfReplaceAll);
  if (!CelluleExiste(code)) return;
  // Any column name other than TGAP_TEXTE, in whatever case, is treated as the value column.
  if (UpperCase(Colonne) == "TGAP_TEXTE")
    KELBdd::ExecuterSQL(BaseDossier, "UPDATE TGAP_CERFA SET TGAP_TEXTE = " + QuotedStr(Valeur) + " WHERE " + ClauseCode(code));
  else
    EcrireValeur(code, MontantTexte(Valeur));
}

void TCellulesTGAP::EcrireTarifsCellules(int32_t Annee, bool Suivante) const {
  const int32_t anneeTarif = Suivante ? Annee + 1 : Annee;
  const TLigneTarif autre = LireTarif("PARAM_TARIF_TGAP_AUTRE", "TTA_MIL", Format("TTA_MIL = %d", anneeTarif));
  const TLigneTarif dnd = LireTarif("PARAM_TARIF_TGAP_DND", "TTD_MIL", Format("TTD_MIL = %d", anneeTarif));
  // Both rows are required before the first write, so the cells are not filled from one table
  // while those of the other fall to 0.
  if (!autre.Trouvee || !dnd.Trouvee) return;
  // Looks in the first table, then the second, and stops at the first matching name. An empty
  // column gives 0, as does a name found in neither table.
  auto valeur = [&](const std::string& colonne) {
    for (const TLigneTarif* l : {&autre, &dnd})
      for (const auto& [c, v] : l->Colonnes)
        if (c == colonne) return v ? Currency::DepuisDouble(*v) : Currency();
    return Currency();
  };
  const std::string infixe = Suivante ? "N1" : "";
  for (const TCelluleTarif& c : CellulesTarif(anneeTarif)) {
    const std::string code = PrefixeMil + "_" + c.Section + "_" + infixe + "TARIF" + Ligne(c.Ligne);
    if (CelluleExiste(code)) EcrireValeur(code, valeur(c.Colonne));
  }
}

void TCellulesTGAP::ReprendreQuantites(int32_t Annee) {
  // The presence of this one row stands for the whole previous declaration; without it the user is
  // not asked.
  if (!CelluleExiste(Format("%dD_LPA_QTE01", Annee - 1))) return;
  if (AfficherMessage("Voulez-vous reprendre les quantités de l'année précédente ?", mtWarning, mbYesNo) != mrYes) return;
  for (const TLignesSection& s : LignesQuantites())
    for (int n : s.Lignes) {
      const std::string nom = Format("D_%s_QTE%s", s.Section, Ligne(n));
      const std::string cible = std::to_string(Annee) + nom;
      // A line missing from the previous declaration reads as 0, so it overwrites the current
      // quantity with 0.
      if (CelluleExiste(cible)) EcrireValeur(cible, ValeurCellule(std::to_string(Annee - 1) + nom));
    }
  // The regrouping applies to 2025 alone; for other years the line-by-line copy above is the final
  // result.
  if (Annee != 2025) return;
  TCellulesTGAP c;
  for (const auto& [origine, destination] : Transferts()) {
    const std::string o = PourAnnee(origine, Annee - 1);
    // Without a source row the destination keeps what the plain copy gave it.
    if (!CelluleExiste(o)) continue;
    // The code passed next is complete and holds no "%s", so the prefix plays no part. ReelSQL
    // writes the amount in a form MontantTexte reads back.
    c.PrefixeMil.clear();
    c.EcrireCellule(PourAnnee(destination, Annee), "TGAP_VALEUR", ReelSQL(ValeurCellule(o)));
  }
  // The lines to clear leave out the destinations of Transferts: 07 in the storage sections, also
  // 09 in DND_SGM, and 11 to 14 in the thermal ones. Adding a destination here would erase the
  // quantity just moved.
  std::vector<std::pair<const char*, std::vector<int>>> remises = {{"DND_SM", {1, 2, 3, 4, 5, 8, 9}},
                                                                  {"DND_SGMR", {1, 2, 3, 4, 5, 6, 8}},
                                                                  {"DND_SGM", {1, 2, 3, 4, 5, 6, 8}},
                                                                  {"DND_SE", {1, 2, 3, 4, 5, 8, 9}}};
  for (const char* s : {"DND_TTM", "DND_TTGMR", "DND_TTGM", "DND_TTE"}) remises.push_back({s, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
  for (const auto& [section, lignes] : remises)
    for (int n : lignes) {
      const std::string code = Format("2025D_%s_QTE%s", section, Ligne(n));
      if (CelluleExiste(code)) EcrireValeur(code, Currency());
    }
}

void TCellulesTGAP::ReprendreChiffresAcompte(int32_t Annee) {
  // The source is the declaration of the year before: the 2025 advance copies
  // "2024D_LPA_N1TAXE_TOT" into "2025A_LPA_N1TAXE_ACPT".
  const std::string declaration = Prefixe(Annee - 1, false), acompte = Prefixe(Annee, true);
  const std::pair<const char*, const char*> copies[] = {{"_LPA_N1TAXE_TOT", "_LPA_N1TAXE_ACPT"},
                                                        {"_MDE_N1TAXE_TOT", "_MDE_N1TAXE_ACPT"},
                                                        {"_EP_N1TAXE_TOT", "_EP_N1TAXE_ACPT"},
                                                        {"_D_N1TAXE_TOT", "_D_N1TAXE_ACPT"},
                                                        {"_TGAP_EXCDT", "_DECLA_EXCDT"}};
  // Testing the source as well keeps a missing figure from replacing the advance's own with 0.
  for (const auto& [source, cible] : copies)
    if (CelluleExiste(declaration + source) && CelluleExiste(acompte + cible))
      EcrireValeur(acompte + cible, ValeurCellule(declaration + source));
}

void TCellulesTGAP::ReprendreAcompteDeclaration(int32_t Annee) {
  const std::string source = Prefixe(Annee, true) + "_ACPT", cible = Prefixe(Annee, false) + "_ACPT";
  // Both cells belong to the same year, "2025A_ACPT" to "2025D_ACPT". With no advance stored, the
  // declaration's cell is left unchanged.
  if (CelluleExiste(source) && CelluleExiste(cible)) EcrireValeur(cible, ValeurCellule(source));
}

std::string TCellulesTGAP::DateDepotDeclaration(int32_t Annee, const std::string& Regime, bool ActiviteArretee) {
  // Case and surrounding spaces do not matter; an empty or unlisted regime falls into the last
  // case below.
  const std::string r = UpperCase(Trim(Regime));
  const char* jour;
  if (r == "EM" || r == "RM")
    jour = ActiviteArretee ? "30/06/" : "31/05/";
  else if (r == "ST" || r == "AST")
    jour = ActiviteArretee ? "31/07/" : "31/05/";
  else
    jour = ActiviteArretee ? "31/05/" : "30/04/";
  // The date falls in the following year, activity stopped or not: regime "RM" for 2024 gives
  // "31/05/2025", or "30/06/2025" once the activity has stopped.
  return jour + std::to_string(Annee + 1);
}

std::string TCellulesTGAP::DateDepotDeclaration(int32_t Annee) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_ARRET_ACTIVITE FROM DOSSIER WHERE DOS_CODE = " + QuotedStr(CodeDossierEnCours()));
  // A dossier without a row, or with the column NULL or 0, counts as still active.
  const bool arretee = !q->Eof() && !q->FieldByName("DOS_ARRET_ACTIVITE").IsNull() && q->FieldByName("DOS_ARRET_ACTIVITE").AsInteger() != 0;
  return DateDepotDeclaration(Annee, RegimeDossier(), arretee);
}

void TCellulesTGAP::MarquerGeneration(int32_t Annee, bool Acompte) {
  TCellulesTGAP c;
  c.PrefixeMil = Prefixe(Annee, Acompte);
  // The two rows are made first because EcrireCellule skips missing cells; the marking therefore
  // works even when the pages have no such fields.
  AjouterCellule(c.PrefixeMil + "_TGAP_ANNEE");
  AjouterCellule(c.PrefixeMil + "_DATE_GENERATION");
  c.EcrireCellule("%s_TGAP_ANNEE", "TGAP_TEXTE", std::to_string(Annee));
  c.EcrireCellule("%s_DATE_GENERATION", "TGAP_TEXTE", Acompte ? "31/10/" + std::to_string(Annee) : DateDepotDeclaration(Annee));
}

bool TCellulesTGAP::Generee(int32_t Annee, bool Acompte) {
  // The text decides, not the row: a date cell that exists but is empty counts as not generated.
  return !TexteCellule(Prefixe(Annee, Acompte) + "_DATE_GENERATION").empty();
}

bool TCellulesTGAP::CelluleExiste(const std::string& Code) {
  return !Requete(BaseDossier, "SELECT TGAP_CODE FROM TGAP_CERFA WHERE " + ClauseCode(Code))->Eof();
}

Currency TCellulesTGAP::ValeurCellule(const std::string& Code) {
  std::unique_ptr<TKELQuery> q = Requete(BaseDossier, "SELECT TGAP_VALEUR FROM TGAP_CERFA WHERE " + ClauseCode(Code));
  return q->Eof() || q->FieldByName("TGAP_VALEUR").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("TGAP_VALEUR").AsFloat());
}

std::string TCellulesTGAP::TexteCellule(const std::string& Code) {
  std::unique_ptr<TKELQuery> q = Requete(BaseDossier, "SELECT TGAP_TEXTE FROM TGAP_CERFA WHERE " + ClauseCode(Code));
  // A missing row and an empty text both return "", so use CelluleExiste to tell them apart.
  return q->Eof() ? std::string() : q->FieldByName("TGAP_TEXTE").AsString();
}

std::vector<std::string> TCellulesTGAP::CodesPage(const std::string& FichierPage) {
  TStringList rubriques;
  ListerRubriquesEtat(FichierPage, rubriques, false);
  return std::vector<std::string>(rubriques.begin(), rubriques.end());
}

std::vector<int> TCellulesTGAP::PagesDeclaration(int32_t Annee) {
  std::vector<int> pages = {1, 2, 8, 3, 4, 5, 6, 7};
  if (Annee >= 2024)
    for (int p = 9; p <= 13; ++p) pages.push_back(p);
  return pages;
}

void TCellulesTGAP::Generer(int32_t Annee, bool Acompte, const std::string& DossierPages) {
  // An empty folder leaves the bare file name, without a leading "/".
  const auto page = [&DossierPages](const std::string& Nom) { return (DossierPages.empty() ? Nom : DossierPages + "/" + Nom); };
  TCellulesTGAP c;
  c.PrefixeMil = Prefixe(Annee, Acompte);
  if (Acompte) {
    // The cells come first because the two calls after it depend on them: ReprendreChiffresAcompte
    // fills only existing cells.
    PreparerCellulesPage(CodesPage(page("2020TGAPAC1.VRE")), c.PrefixeMil);
    MarquerGeneration(Annee, true);
    ReprendreChiffresAcompte(Annee);
    return;
  }
  // Every page is read before anything is written: an unreadable page leaves the store and the tariffs as they were.
  std::vector<std::vector<std::string>> codes;
  for (int p : PagesDeclaration(Annee)) codes.push_back(CodesPage(page(Format("2020TGAP%d.VRE", p))));
  // The following year is needed for the "N1" tariff cells. The ascending order matters: when both
  // years are missing, the second can copy the row just made for the first.
  for (int32_t a : {Annee, Annee + 1})
    if (Requete(BaseCabinet, Format("SELECT TTA_MIL FROM PARAM_TARIF_TGAP_AUTRE WHERE TTA_MIL = %d", a))->Eof()) AjouterNouveauBaremes(a);
  // Must precede the steps below, since the carry-over, the tariffs and the advance's amount skip
  // cells that have no row.
  for (const std::vector<std::string>& l : codes) PreparerCellulesPage(l, c.PrefixeMil);
  MarquerGeneration(Annee, false);
  // May stop to ask the user; a refusal skips only the quantities, and the tariffs and the
  // advance's amount are still written.
  ReprendreQuantites(Annee);
  c.EcrireTarifsCellules(Annee, false);
  c.EcrireTarifsCellules(Annee, true);
  ReprendreAcompteDeclaration(Annee);
}

TDonneesEDITGAP TCellulesTGAP::DonneesEDI(int32_t Annee, bool Acompte, TDateTime DateActivite, bool ActiviteArretee,
                                          TDateTime FinExercice) {
  const auto annee = [](TDateTime D) {
    int a = 0, m = 0, j = 0;
    DecodeDate(D, a, m, j);
    return a;
  };
  TDonneesEDITGAP d;
  // A date of 0 means none and is tested before decoding. For 2025, a start in March 2025 is used
  // as it is, while one in 2019 gives "01/01/2025".
  d.DateDeb = DateActivite != 0 && annee(DateActivite) == Annee ? DateToStr(DateActivite) : Format("01/01/%d", Annee);
  // The exercise end matters only when the activity has stopped; otherwise the period runs to 31
  // December even if that date falls in the year.
  d.DateFin = ActiviteArretee && FinExercice != 0 && annee(FinExercice) == Annee ? DateToStr(FinExercice) : Format("31/12/%d", Annee);
  // A declaration carries the year after its own, an advance its own year: for 2025 that is 2026
  // and 2025.
  d.MilEtat = Acompte ? Annee : Annee + 1;
  d.TypGen = Acompte ? "TGAPA" : "TGAPD";
  const std::string prefixe = Prefixe(Annee, Acompte);
  const std::string cellule = prefixe + (Acompte ? "_ACPT_APAYER" : "_TGAP_APAYER");
  if (CelluleExiste(cellule)) d.APayer = ValeurCellule(cellule);
  d.DateGen = TexteCellule(prefixe + "_DATE_GENERATION");
  return d;
}

bool TCellulesTGAP::EDIPossible(int32_t Annee, bool Acompte, bool Generee, bool ActiviteArretee) {
  if (!Generee) return false;
  if (Acompte) return Annee == 2026;
  // The 2024 and 2025 declarations qualify whatever the activity, and 2026 only once it has
  // stopped. These years are fixed in the code, so 2027 returns false for both the declaration and
  // the advance.
  return (Annee >= 2024 && Annee < 2026) || (Annee == 2026 && ActiviteArretee);
}

}  // namespace kel
