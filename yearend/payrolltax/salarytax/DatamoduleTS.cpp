// The salary-tax data module (see DatamoduleTS.h).
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace ts {

// Points become commas before parsing, so "1234.5" is read as "1234,5" and both notations give the
// same amount. When parsing fails a fresh zero is returned, not c, whose content after a failed
// conversion is not relied on.
Currency MontantTexte(const std::string& Texte) {
  std::string t = Trim(Texte);
  std::replace(t.begin(), t.end(), '.', ',');
  Currency c;
  return !t.empty() && TryStrToCurr(t, c) ? c : Currency();
}

// The text is trimmed and lowered first, so " VRAI " and "vrai" are equal. The lambda takes an
// unsigned char because std::tolower is undefined for negative char values, which accented letters
// can give.
bool BooleenTexte(const std::string& Texte) {
  std::string t = Trim(Texte);
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return t == "true" || t == "vrai" || t == "1" || t == "-1";
}

}  // namespace ts

// TS_PARAM is opened twice, from two databases: FTS_PARAM holds the general yearly rows that
// TrouverAnnee searches by key, FTS_PARAM_D the dossier's own settings, opened without an index
// name.
TDatamoduleTS::TDatamoduleTS() {
  FDOSSIER = KELBdd::CreerTable("DB_C_COMMUN", "DOSSIER", "PrimaryKey");
  FTS_PARAM = KELBdd::CreerTable("DB_C_REVISION", "TS_PARAM", "PrimaryKey", true, mcComplet);
  FTS_PARAM_D = KELBdd::CreerTable("DB_D_REVISION", "TS_PARAM", "", true, mcComplet);
  FTS_ETABLISSEMENT = KELBdd::CreerTable("DB_D_REVISION", "TS_ETABLISSEMENT", "PrimaryKey");
  FTS_TAXE_ETABLISSEMENT = KELBdd::CreerTable("DB_D_REVISION", "TS_TAXE_ETABLISSEMENT", "PrimaryKey");
  FTS_SALARIE = KELBdd::CreerTable("DB_D_REVISION", "TS_SALARIE", "PrimaryKey");
  FTS_TAXE_SALARIE = KELBdd::CreerTable("DB_D_REVISION", "TS_TAXE_SALARIE", "PrimaryKey");
  FTS_TAXE_DOSSIER = KELBdd::CreerTable("DB_D_REVISION", "TS_TAXE_DOSSIER", "PrimaryKey");
}

// Defined here rather than in the header because the unique_ptr members need the complete
// TKELTable type to delete it, and the header only forward-declares it.
TDatamoduleTS::~TDatamoduleTS() = default;

// Moves the cursor of the shared FTS_PARAM table, so code that reads TableTS_PARAM afterwards sees
// this year's row until another call moves it. Failure leaves through the exception, never through
// a false result.
bool TDatamoduleTS::TrouverAnnee(int32_t Annee) {
  if (!FTS_PARAM->FindKey({Variant(Annee)}))
    throw EGestion(Format("Impossible de trouver l'année %d dans le paramétrage général !", Annee));
  return true;
}

// Annee only decides which columns are required; the values come from the row FTS_PARAM stands on.
// Call TrouverAnnee for the same year first, as VerifSaisieParametres does.
std::string TDatamoduleTS::ParametresManquants(int32_t Annee) const {
  std::vector<std::pair<std::string, std::string>> colonnes;
  // 2017 itself still needs slice 3: 33 columns are checked for 2017 and 30 for 2018.
  const bool tranche3 = Annee <= 2017;
  for (const char* rythme : {"ANNUEL", "TRIM", "MENS"}) {
    const std::string libelle = std::string(rythme) == "ANNUEL" ? "annuelle" : std::string(rythme) == "TRIM" ? "trimestrielle" : "mensuelle";
    for (int n = 1; n <= 3; ++n)
      if (n < 3 || tranche3) colonnes.emplace_back(Format("TS_PARAM_TRANCHE_%d_%s", n, rythme), Format("tranche %d %s", n, libelle));
  }
  // Both ends are included, which makes eleven softening columns, from 10 to 20.
  for (int n = 10; n <= 20; ++n)
    colonnes.emplace_back(Format("TS_PARAM_POURCENT_%d", n), Format("pourcentage d'assouplissement \"%d\"", n));
  const std::vector<std::pair<std::string, std::string>> autres = {
      {"TS_PARAM_TAUX_NORMAL", "taux normal"},
      {"TS_PARAM_TAUX_1", "taux 1 majoré"},
      {"TS_PARAM_TAUX_2", "taux 2 majoré"},
      {"TS_PARAM_TAUX_SPEC_1", "taux DOM spécifique 1"},
      {"TS_PARAM_TAUX_SPEC_2", "taux DOM spécifique 2"},
      {"TS_PARAM_DECOTE_BAS_ANNUEL", "seuil de décote bas annuel"},
      {"TS_PARAM_DECOTE_HAUT_ANNUEL", "seuil de décote haut annuel"},
      {"TS_PARAM_DECOTE_BAS_TRIM", "seuil de décote bas trimestriel"},
      {"TS_PARAM_DECOTE_HAUT_TRIM", "seuil de décote haut trimestriel"},
      {"TS_PARAM_DECOTE_BAS_MENS", "seuil de décote bas mensuel"},
      {"TS_PARAM_DECOTE_HAUT_MENS", "seuil de décote haut mensuel"},
      {"TS_PARAM_FRANCHISE", "seuil de franchise"},
      {"TS_PARAM_ABATTEMENT", "seuil d'abattement"}};
  colonnes.insert(colonnes.end(), autres.begin(), autres.end());
  std::string manquants;
  for (const auto& [colonne, libelle] : colonnes) {
    auto& champ = FTS_PARAM->FieldByName(colonne);
    // A column of blanks counts as missing like a null one, but a typed "0" is accepted as a
    // value.
    if (champ.IsNull() || Trim(champ.AsString()).empty()) manquants += (manquants.empty() ? "" : ", ") + libelle;
  }
  return manquants;
}

// Reloads the general parameters before looking up the year, so values just saved elsewhere are
// checked. True therefore means the computation must not go on.
bool TDatamoduleTS::VerifSaisieParametres(int32_t Annee) {
  KELBdd::RafraichirTables({FTS_PARAM.get()});
  TrouverAnnee(Annee);
  const std::string manquants = ParametresManquants(Annee);
  if (manquants.empty()) return false;
  KelMessageDlg::Afficher("La fiche de paramètres pour cet exercice n'est pas saisie correctement.\r\nIl ne peut y avoir de calcul de "
                          "taxes.\r\nIl manque les paramètres suivants : \r\n" + manquants + ".",
                          mtWarning, mbOKSeul);
  return true;
}

void TDatamoduleTS::RafraichirTablesDatamodule() {
  // The tables stay owned by the module; the call receives plain pointers to them.
  KELBdd::RafraichirTables({FTS_ETABLISSEMENT.get(), FTS_TAXE_ETABLISSEMENT.get(), FTS_SALARIE.get(), FTS_TAXE_SALARIE.get(),
                            FTS_TAXE_DOSSIER.get(), FTS_PARAM.get(), FTS_PARAM_D.get()});
}

}  // namespace kel
