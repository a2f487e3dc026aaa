// The delivered payroll data files the parameter update imports: grid files (".gri") and fund files
// (".cai"), ";"-separated text in the ANSI code page, one record a line, the first field its kind.
#include <fstream>
#include <map>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/KELValSQL.h"
#include "foundation/PagesCode.h"
#include "yearend/payroll/MajPaie.h"
#include "yearend/payroll/OutilsPaie.h"

namespace kel {

namespace {

// Imports delivered grids and fund settings by turning each line of a text file into SQL on a
// payroll commons base. The first field picks the record kind, and lines of unknown kind are
// ignored. Grids are deleted and inserted anew, so a grid line depends on the header line before
// it; fund records go one by one through EcrireLigneFic, which updates or inserts by key. Small
// converters turn fields into SQL literals, an empty literal meaning that the file gave no value.
std::string TxtFic(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
std::string BoolFic(bool Valeur) { return KELValSQLJet::Instance().Booleen(Valeur); }

// A field past the end of the line reads as empty, so shorter layouts need no test of their own.
std::string Champ(const std::vector<std::string>& Champs, size_t I) { return I < Champs.size() ? Champs[I] : ""; }

// A decimal of a data file, written with "." whatever the process's separator.
double DecimalFic(const std::string& Texte) {
  // Works on a copy, so the process's own separator is untouched.
  TFormatSettings point = FormatSettings();
  point.DecimalSeparator = '.';
  return StrToFloat(Trim(Texte), point);
}

// The lines of a data file, read in the ANSI code page.
std::vector<std::string> LignesFic(const std::string& Fichier) {
  std::ifstream flux(Fichier, std::ios::binary);
  std::vector<std::string> lignes;
  std::string octets;
  while (std::getline(flux, octets)) lignes.push_back(pagescode::DepuisANSI(octets));
  return lignes;
}

// A row found by its key is updated, else added with its key: Colonnes are the further columns, already as
// literals; an empty literal means "not given" and is left out. A new row takes Nouvelle besides.
void EcrireLigneFic(const std::string& Base, const std::string& Table,
                    const std::vector<std::pair<std::string, std::string>>& Cle,
                    const std::vector<std::pair<std::string, std::string>>& Colonnes,
                    const std::vector<std::pair<std::string, std::string>>& Nouvelle = {}) {
  std::string ou;
  for (const auto& [c, v] : Cle) ou += (ou.empty() ? "" : " AND ") + c + " = " + v;
  // Cle must hold at least one column, and its values must already be literals, since they go into
  // the condition as they are.
  if (!KELBdd::CreerRequete(Base, "SELECT " + Cle.front().first + " FROM " + Table + " WHERE " + ou)->Eof()) {
    std::string sets;
    for (const auto& [c, v] : Colonnes)
      if (!v.empty()) sets += (sets.empty() ? "" : ", ") + c + " = " + v;
    // When the file gave no value at all, nothing is left to set and the UPDATE is skipped, as its
    // SET list would be empty.
    if (!sets.empty()) KELBdd::ExecuterSQL(Base, "UPDATE " + Table + " SET " + sets + " WHERE " + ou);
    return;
  }
  std::string noms, valeurs;
  // Key, columns and Nouvelle are joined into one insertion. Nouvelle plays no part in the update
  // above, so its defaults never overwrite a stored value.
  for (const auto* liste : {&Cle, &Colonnes, &Nouvelle})
    for (const auto& [c, v] : *liste)
      if (!v.empty()) {
        noms += (noms.empty() ? "" : ", ") + c;
        valeurs += (valeurs.empty() ? "" : ", ") + v;
      }
  KELBdd::ExecuterSQL(Base, "INSERT INTO " + Table + " (" + noms + ") VALUES (" + valeurs + ")");
}

// A text given only when, trimmed, it is not empty.
std::string TexteDonne(const std::string& Texte) { return Trim(Texte).empty() ? std::string() : TxtFic(Texte); }
// The passage through an integer normalises the text before it enters the SQL unquoted: " 007"
// gives "7", and a blank gives the empty literal that EcrireLigneFic leaves out.
std::string EntierDonne(const std::string& Texte) {
  return Trim(Texte).empty() ? std::string() : std::to_string(StrToInt(Trim(Texte)));
}
std::string DecimalDonne(const std::string& Texte) {
  return Trim(Texte).empty() ? std::string() : KELValSQL::Monnaie(Currency::DepuisDouble(DecimalFic(Texte)));
}
// An exact comparison: a blank is false, not "not given", so on an update a flag is written each
// time, where a blank text would leave the stored value.
bool VraiFic(const std::string& Texte) { return Texte == "TRUE"; }

}  // namespace

// Fixed at false, so the grid import writes to "DB_C_PAIE" and drops the leading "#" from codes.
bool ModeParametragePaie() { return false; }

bool ImporterFichierGrilles(const std::string& Fichier, TStringList& Rapport, bool Confirmer) {
  const std::string base = ModeParametragePaie() ? "DB_C_PAIEVR" : "DB_C_PAIE";
  if (!KELFichier::Existe(Fichier)) {
    Rapport.push_back(Format("Le fichier %s est introuvable !", Fichier));
    return false;
  }
  // The order is significant: position k is both the number an older line gives in field 3 and the
  // offset from field 8 in the longer layout.
  static const char* const sorties[] = {"GRI_SORTIE_BASE_SAL", "GRI_SORTIE_TAUX_SAL", "GRI_SORTIE_MTT_SAL",
                                        "GRI_SORTIE_BASE_PAT", "GRI_SORTIE_TAUX_PAT", "GRI_SORTIE_MTT_PAT"};
  const char separateur = FormatSettings().DecimalSeparator;
  // The two entry values are stored as text, so they take the process's separator: "10.5" becomes
  // "10,5" where that is a comma.
  auto local = [&](std::string v) {
    for (char& c : v)
      if (c == '.') c = separateur;
    return v;
  };
  // Carries the outcome of the last "G" line over to the "LG" lines that follow it.
  bool grilleInseree = false;
  for (const std::string& ligne : LignesFic(Fichier)) {
    const auto f = ChampsLignePaie(ligne);
    std::string code = Champ(f, 1);
    // Done for "G" and "LG" lines alike, so that both carry the same code: "#12" becomes "12".
    // Only the first "#" goes.
    if (!ModeParametragePaie() && !code.empty() && code[0] == '#') code.erase(0, code.find('#') + 1);
    if (f[0] == "G") {
      // Reset before the question is asked, so when the user refuses the replacement, the lines of
      // that grid are skipped too and the stored grid stays whole.
      grilleInseree = false;
      const std::string existe = "SELECT GRI_CODE FROM GRILLE WHERE GRI_CODE = " + TxtFic(code);
      if (!KELBdd::CreerRequete(base, existe)->Eof()) {
        if (Confirmer && KelMessageDlg::Afficher(Format("La grille \"%s\" existe déjà ! Etes-vous sûr de vouloir la "
                                                        "supprimer ?",
                                                        code),
                                                 mtConfirmation, mbYesNo) != mrYes)
          continue;
        // The grid goes with its lines: the new ones replace them whole.
        KELBdd::ExecuterSQL(base, "DELETE FROM LIGNE_GRILLE WHERE GRI_CODE = " + TxtFic(code));
        // The grid goes after its lines, so no line is left without its grid between the two
        // statements.
        KELBdd::ExecuterSQL(base, "DELETE FROM GRILLE WHERE GRI_CODE = " + TxtFic(code));
      }
      std::string noms = "GRI_CODE, GRI_LIB, GRI_REF_VAL_E1, GRI_REF_VAL_E2, GRI_LIB_VAL_E1, GRI_LIB_VAL_E2, "
                         "GRI_TYP_VAL_E1, GRI_TYP_VAL_E2";
      std::string valeurs = TxtFic(code) + ", " + TxtFic(Champ(f, 2)) + ", " + TxtFic(Champ(f, 4)) + ", " +
                            TxtFic(Champ(f, 5)) + ", " + TxtFic(Champ(f, 6)) + ", " + TxtFic(Champ(f, 7)) + ", " +
                            TxtFic(Champ(f, 14)) + ", " + TxtFic(Champ(f, 15));
      const bool explicites = f.size() > 8;
      for (int k = 0; k < 6; ++k) {
        // The longer layout has one flag per output and can set several; the shorter one names a
        // single output by number: "2" in field 3 sets GRI_SORTIE_MTT_SAL alone.
        const bool v = explicites ? UpperCase(Trim(Champ(f, 8 + k))) == "TRUE" : Champ(f, 3) == std::to_string(k);
        noms += std::string(", ") + sorties[k];
        valeurs += ", " + BoolFic(v);
      }
      KELBdd::ExecuterSQL(base, "INSERT INTO GRILLE (" + noms + ") VALUES (" + valeurs + ")");
      Rapport.push_back("Importation de la grille - " + code + " " + Champ(f, 2));
      grilleInseree = true;
    } else if (f[0] == "LG" && grilleInseree) {
      const double sortie = DecimalFic(Champ(f, 5));
      auto dernier = KELBdd::CreerRequete(base, "SELECT LGR_CODE FROM LIGNE_GRILLE ORDER BY LGR_CODE DESC");
      // Numbers run through the whole table, not grid by grid: the highest plus one, or 1 when it
      // is empty.
      const int32_t numero = dernier->Eof() ? 1 : dernier->FieldByName("LGR_CODE").AsInteger() + 1;
      // Releases the query on LIGNE_GRILLE before the insertion into the same table.
      dernier.reset();
      KELBdd::ExecuterSQL(base, Format("INSERT INTO LIGNE_GRILLE (LGR_CODE, GRI_CODE, LGR_DATE, LGR_VAL_E1, LGR_VAL_E2, "
                                       "LGR_VAL_SORTIE) VALUES (%d, %s, %s, %s, %s, %s)",
                                       numero, TxtFic(code), TxtFic(Champ(f, 2)), TxtFic(local(Champ(f, 3))),
                                       TxtFic(local(Champ(f, 4))), KELValSQL::Monnaie(Currency::DepuisDouble(sortie))));
    }
  }
  // True means the file was found and read, even if each grid in it was refused.
  return true;
}

bool ImporterFichierCaisses(const std::string& Fichier, TStringList& Rapport, const std::string& Base) {
  if (!KELFichier::Existe(Fichier)) {
    Rapport.push_back(Format("Le fichier %s est introuvable !", Fichier));
    return false;
  }
  for (const std::string& ligne : LignesFic(Fichier)) {
    const auto f = ChampsLignePaie(ligne);
    const std::string tb = Champ(f, 1);
    if (f[0] == "C") {
      // A blank label or TB_OPS leaves the stored one in place.
      EcrireLigneFic(Base, "TYPE_BORDEREAU", {{"TB_CODE", TxtFic(tb)}},
                     {{"TB_LIB", TexteDonne(Champ(f, 2))}, {"TB_OPS", TexteDonne(Champ(f, 3))}});
      Rapport.push_back("Mise à jour de la caisse - " + tb);
    } else if (f[0] == "L") {
      EcrireLigneFic(Base, "LIBELLE_DUCS", {{"TB_CODE", TxtFic(tb)}, {"LD_CODE", TxtFic(Champ(f, 2))}},
                     {{"LD_LIB", TexteDonne(Champ(f, 3))},
                      {"LD_FORMAT", TexteDonne(Champ(f, 4))},
                      {"LD_PLAF", BoolFic(VraiFic(Champ(f, 5)))},
                      {"LD_DEPLAF", BoolFic(VraiFic(Champ(f, 6)))}});
    } else if (f[0] == "R") {
      std::vector<std::pair<std::string, std::string>> colonnes;
      static const char* const noms[] = {"PODC_SAL_DEB",  "PODC_SAL_CRE",   "PODC_CHG_DEB",  "PODC_CHG_CRE",
                                         "PODC_EXCLURE",  "PODC_NAT_ASS",   "PODC_CODE_ORG", "PODC_CODE_INST",
                                         "PODC_CODE_SPEC", "PODC_CODE_QUAL", "LD_CODE"};
      // Names follow the file's order: name i is read from field 3 + i, so "PODC_SAL_DEB" is field
      // 3 and "LD_CODE" field 13. Position 4, "PODC_EXCLURE", is the only flag; moving it means
      // changing the test on i.
      for (size_t i = 0; i < std::size(noms); ++i)
        colonnes.push_back({noms[i], i == 4 ? BoolFic(VraiFic(Champ(f, 3 + i))) : TexteDonne(Champ(f, 3 + i))});
      // In the firm's base, this is the version AjouterRubriquesCaisseEtablissement compares with
      // the dossier's to find new rubrics.
      colonnes.push_back({"PODC_VERSION_CAISSE", EntierDonne(Champ(f, 14))});
      colonnes.push_back({"PODC_LIB", TexteDonne(Champ(f, 15))});
      EcrireLigneFic(Base, "LIGNE_CAISSE", {{"TB_CODE", TxtFic(tb)}, {"RUB_CODE", std::to_string(StrToInt(Trim(Champ(f, 2))))}},
                     colonnes);
    } else if (f[0] == "T") {
      const int32_t annee = StrToInt(Trim(Champ(f, 3)));
      // One row per fund, variable, year and month, so importing the same period again updates it.
      const std::vector<std::pair<std::string, std::string>> cle = {
          {"TB_CODE", TxtFic(tb)},
          {"VARC_CODE", std::to_string(StrToInt(Trim(Champ(f, 2))))},
          {"VARC_ANNEE", std::to_string(annee)},
          {"VARC_MOIS", std::to_string(StrToInt(Trim(Champ(f, 4))))}};
      std::vector<std::pair<std::string, std::string>> colonnes = {{"VARC_CRDS", BoolFic(VraiFic(Champ(f, 5)))}};
      // The year selects the flag: a 2011 line fills VARC_TCPP from field 6, a 2012 line
      // VARC_FORF_SOC from field 14. On an existing row the other flag is left alone.
      if (annee < 2012) colonnes.push_back({"VARC_TCPP", BoolFic(VraiFic(Champ(f, 6)))});
      static const char* const montants[] = {"VARC_BASE_SAL", "VARC_TX_SAL", "VARC_MT_SAL",
                                             "VARC_BASE_PAT", "VARC_TX_PAT", "VARC_MT_PAT"};
      // Fields 7 to 12; a blank amount is left out rather than written as zero.
      for (size_t i = 0; i < std::size(montants); ++i) colonnes.push_back({montants[i], DecimalDonne(Champ(f, 7 + i))});
      colonnes.push_back({"VARC_EXCEDENT_RETPREV", EntierDonne(Champ(f, 13))});
      if (annee > 2011) colonnes.push_back({"VARC_FORF_SOC", BoolFic(VraiFic(Champ(f, 14)))});
      // A new row's flag that this year's layout does not carry starts false.
      EcrireLigneFic(Base, "VAR_CAISSE", cle, colonnes,
                     {{annee < 2012 ? "VARC_FORF_SOC" : "VARC_TCPP", BoolFic(false)}});
    }
  }
  return true;
}

}  // namespace kel
