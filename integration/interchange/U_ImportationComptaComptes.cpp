// The readers of the pass before the entries: accounts ("4", and the extra-accounting values carried by
// codes beginning with "S"), account notes ("N"), archived balances ("8") and bank-reconciliation lines
// ("9", each a history entry of two lines). Rows are written through the dossier's table datasets; the
// archived-balance and bank-line statements are put aside, with every value of the file as a literal of the
// SQL-literal helpers, for the pass to run. An error raised here ends the whole pass; the row being written
// is cancelled first.
#include "integration/interchange/U_ImportationCompta.h"

#include <cmath>

#include "accounting/Lettrage.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "integration/interchange/OutilsImportationInternes.h"

namespace kel {

namespace {

using outils_importation::Sql;

// The one conversion flag serves for both conversion arguments of the reader. The text starts
// empty, so a field the reader leaves untouched comes back as "".
std::string Champ(const std::string& Ligne, TStructureIN Structure, const char* Nom, bool ConversionOEM) {
  std::string v;
  LireChampParNom(Ligne, Nom, Structure, v, ConversionOEM, ConversionOEM);
  return v;
}

// An amount field of the file: the decoded signed number of hundredths, as money.
Currency Montant(const std::string& Valeur) { return LireMontantIN(Valeur); }

// The same day one year earlier, a month's last day staying the last day of its month.
TDateTime UnAnAvant(TDateTime D) {
  // For example 15/06/2024 gives 15/06/2023, 29/02/2024 gives 28/02/2023, and 28/02/2025, being
  // the last day of its month, gives 29/02/2024. Exercise bounds moved back this way still cover
  // whole months.
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  const int dernier = KELDateHeure::NbJoursMois(m, a);
  const int dernierAvant = KELDateHeure::NbJoursMois(m, a - 1);
  return EncodeDate(a - 1, m, (j == dernier || j > dernierAvant) ? dernierAvant : j);
}

// Takes the year first, as EncodeDate does, whereas NbJoursMois wants the month first.
// FinDeMois(2024, 2) gives 29/02/2024.
TDateTime FinDeMois(int32_t Annee, int32_t Mois) {
  return EncodeDate(Annee, Mois, KELDateHeure::NbJoursMois(Mois, Annee));
}

// Writes a text of the file into a column by the column's type.
void EcrireValeur(TField& Colonne, const std::string& Valeur) {
  // For a boolean column only "O" and "1" are true, and any other text writes false. Column types
  // without a case of their own receive the text as it stands.
  switch (Colonne.DataType()) {
    case ftBoolean:
      Colonne.SetAsBoolean(Valeur == "O" || Valeur == "1");
      break;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
      Colonne.SetAsInteger(KELChaine::ConvertirEnEntier(Valeur, true));
      break;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
      Colonne.SetAsFloat(KELChaine::ConvertirEnDoubleIgnorerEspace(Valeur, true));
      break;
    default:
      Colonne.SetAsString(Valeur);
      break;
  }
}

}  // namespace

// The key is month;year;account, for example "12;2023;401000", so a later statement for the same
// balance replaces the one put aside before. An account record and an archived-balance record can
// both reach the same key, and the one read last is kept.
void TImportationComptaVelta::AjouterRequeteArchivage(int32_t Mois, int32_t Annee, const std::string& Compte,
                                                      const std::string& Requete) {
  KbmMemTableRqArchivage[Format("%d;%d;%s", Mois, Annee, Compte)] = Requete;
}

// ---- Accounts ("4") -------------------------------------------------------------------------------------------

void TImportationComptaVelta::LireCompte(const std::string& Ligne) {
  const TStructureIN s = COMPTA_ENREG_TYPE_4;
  std::string codeFichier;
  ExtraireChamp(Ligne, 1, s, codeFichier, FConversionOEM, FConversionOEM);
  // An empty or one-character code is passed over without a warning. The test also guarantees that
  // the first character taken below exists.
  if (utf8::Longueur(Trim(codeFichier)) <= 1) return;
  // Upper case first, so "s" and "x" are sorted like "S" and "X". Codes in "S" are not accounts of
  // the dossier and must leave here, before the conversion; codes in "X" are ignored.
  const std::string premier = UpperCase(Trim(codeFichier)).substr(0, 1);
  if (premier == "S") return LireExtraComptable(Ligne, UpperCase(Trim(codeFichier)));
  if (premier == "X") return;
  std::string erreur, code;
  // A code that cannot be converted costs a warning and this record only: nothing has been opened
  // for writing yet and the pass goes on.
  ConvertirCompte(codeFichier, erreur, code);
  if (!erreur.empty()) {
    AjouterAvertissement(erreur);
    return;
  }

  const std::string valeur = [&] {
    std::string v;
    LireChampParNom(Ligne, "INP_COL", s, v, FConversionOEM, FConversionOEM);
    return v;
  }();
  // An account of the dossier is either an ordinary or a collective one: both are rows of the same table,
  // seen through two filtered datasets, so an account missing from the first may be in the second.
  TKELTable* ligneCompte = DataModuleBDDCompta().TableCOMPTE();
  // From here on, nouveau means absent from both datasets. It decides between Append and Edit, and
  // several fields below are written for new accounts only.
  bool nouveau = !ligneCompte->FindKey({Variant(code)});
  bool collectifExistant = false;
  if (nouveau && DataModuleBDDCompta().TableCOLLECTIF()->FindKey({Variant(code)})) {
    ligneCompte = DataModuleBDDCompta().TableCOLLECTIF();
    nouveau = false;
    collectifExistant = true;
  }
  // A new account has to be appended through the dataset that matches its collective flag. An
  // existing one stays in the dataset where it was found, whatever the file says.
  if (nouveau && valeur == "O") ligneCompte = DataModuleBDDCompta().TableCOLLECTIF();
  TKELTable& compte = *ligneCompte;
  try {
    // The code and the collective flag are set before the field loop: the loop never writes
    // CPT_CODE, and its INP_CPT_COL branch reads CPT_COL.
    if (nouveau) {
      compte.Append();
      compte.FieldByName("CPT_CODE").SetAsString(code);
      compte.FieldByName("CPT_COL").SetAsBoolean(valeur == "O");
    } else {
      compte.Edit();
    }
    // The structure drives the copy: each field with a destination column is extracted, adapted by
    // its source name where a branch below exists, then written by EcrireValeur. Field 0 is left
    // out, and so are fields with an empty Dest. A branch that ends in "continue" has either
    // written the column itself or chosen to leave it alone.
    for (int i = 1; i < static_cast<int>(s.size()); ++i) {
      const TChamp& champ = s[i];
      if (champ.Dest.empty()) continue;
      std::string v;
      ExtraireChamp(Ligne, i, s, v, FConversionOEM, FConversionOEM);
      const std::string_view nom = champ.Src;
      std::string colonne(champ.Dest);
      // The default name must be given before the empty test, which would otherwise skip the
      // field. Any other empty field leaves its column as it is, so a sparse record does not erase
      // an existing account.
      if (nom == "INP_NOM" && v.empty()) v = "Compte n°" + code;
      if (v.empty()) continue;
      if (nom == "INP_CEN") {
        // An existing account keeps its own centralisation. For a new one the digit becomes a
        // letter, "3" giving "T"; a value outside the table, such as "7", leaves the column
        // unwritten.
        if (!nouveau) continue;
        static const std::pair<const char*, const char*> centralisation[] = {
            {"0", "R"}, {"1", "A"}, {"2", "V"}, {"3", "T"}, {"4", "O"}, {"9", "*"}};
        std::string lettre;
        for (const auto& [chiffre, l] : centralisation)
          if (v == chiffre) lettre = l;
        v = lettre;
        if (v.empty()) continue;
      } else if (nom == "INP_CPT") {
        // The category is worked out from the converted code, not from the text of the field, so
        // it agrees with the code stored in the row.
        compte.FieldByName("CPT_CATEG").SetAsString(std::string(1, Categorie(code)));
        continue;
      } else if (nom == "INP_NLET") {
        // The number becomes a lettering mark by stepping LettrageSuivant from the empty mark n -
        // 23 times: 24 takes one step, 26 takes three. Up to 23 there is no step to take and the
        // column is left alone.
        const int32_t n = KELChaine::ConvertirEnEntier(v, true);
        if (n <= 23) continue;
        std::string lettrage;
        for (int32_t k = 0; k < n - 23; ++k) lettrage = LettrageSuivant(lettrage);
        v = lettrage;
      } else if (nom == "INP_DERN_LET") {
        // A mark of more than four characters is shortened by exactly one: five characters become
        // four, six become five.
        if (utf8::Longueur(v) > 4) v = utf8::Milieu(v, 1, utf8::Longueur(v) - 1);
      } else if (nom == "INP_LET") {
        // Applies to new accounts only, so the lettering choice of an existing one survives the
        // import. A field left empty never gets here; the default after the loop deals with it.
        if (!nouveau) continue;
        v = (v == "1" || v == "O") ? "O" : "N";
      } else if (nom == "INP_COL" || nom == "INP_CH_LIBRE1" || nom == "INP_CH_LIBRE2") {
        // Only "O" is true for these fields. They are written here and do not go through
        // EcrireValeur, which would also take "1" as true.
        compte.FieldByName(colonne).SetAsBoolean(v == "O");
        continue;
      } else if (nom == "INP_CPT_COL") {
        // "G40" and "G41" are stored as they are, without conversion and without looking for a
        // collective account of that code.
        if (v != "G40" && v != "G41") {
          std::string erreurCol, collectif;
          const bool limiter = FLimiterCodeComptes;
          FLimiterCodeComptes = false;
          ConvertirCompte(v, erreurCol, collectif);
          FLimiterCodeComptes = limiter;
          if (!erreurCol.empty()) {
            AjouterAvertissement(erreurCol);
            continue;
          }
          v = collectif;
          // The missing collective is created only while the current row is an ordinary account.
          // For a collective one, compte is TableCOLLECTIF itself, and a Locate or Append there
          // would move the dataset off the row being written. collectifExistant is tested too
          // because the loop may already have rewritten CPT_COL.
          if (!collectifExistant && !compte.FieldByName("CPT_COL").AsBoolean()) {
            TKELTable& collectifs = *DataModuleBDDCompta().TableCOLLECTIF();
            if (!collectifs.Locate("CPT_CODE", {Variant(collectif)}, 0)) {
              try {
                collectifs.Append();
                collectifs.FieldByName("CPT_CODE").SetAsString(collectif);
                collectifs.FieldByName("CPT_LIB").SetAsString("Compte collectif créé automatiquement : " + collectif);
                collectifs.FieldByName("CPT_COL").SetAsBoolean(true);
                KELBdd::ValiderEnreg(collectifs);
              } catch (const EFinProcessus&) {
                // The service gone: the run ends, this is no warning of the line.
                collectifs.Cancel();
                throw;
              } catch (const std::exception& e) {
                // Only the creation of the collective is undone. The failure becomes a warning,
                // its detail goes to the log, and the account itself is still written with this
                // collective code.
                collectifs.Cancel();
                AjouterAvertissement(Format("ligne %d: Le collectif rattaché est un compte non collectif déjà existant", NumLgn));
                KELLog::Signaler(Format("ligne %d:", NumLgn) + MessageException(e));
              }
            }
          }
        }
      } else if (nom == "INP_CPT_REF") {
        std::string erreurRef, reference;
        ConvertirCompte(v, erreurRef, reference);
        if (!erreurRef.empty()) AjouterAvertissement(erreurRef);
        v = reference;
      } else if (nom == "INP_DATE_REL") {
        // Eight zeros stand for no date, so the column keeps its value and LireDateIN is not
        // called on them.
        if (v == "00000000") continue;
        compte.FieldByName(colonne).SetAsDateTime(LireDateIN(v, "yyyymmdd"));
        continue;
      }
      // The row already carries the converted code; writing the field here would put the raw text
      // of the file back over it.
      if (colonne == "CPT_CODE") continue;
      // The label of an existing account is replaced only when FRepriseLibelle asks for it. A new
      // account always takes the one from the file, or the default name.
      if (colonne == "CPT_LIB" && !nouveau && !FRepriseLibelle) continue;
      EcrireValeur(compte.FieldByName(colonne), v);
    }
    // A new account the file gives no lettering flag is letterable as the accounts this import makes on its own
    // are (customers and suppliers): left empty, the lettering would skip its lines without a word.
    if (nouveau && compte.FieldByName("CPT_LETTRABLE").AsString().empty()) {
      const char categorie = Categorie(code);
      compte.FieldByName("CPT_LETTRABLE").SetAsString(categorie == 'C' || categorie == 'F' ? "O" : "N");
    }
    KELBdd::ValiderEnreg(compte);
  } catch (...) {
    compte.Cancel();
    throw;
  }

  // Done after the row is validated, so an account whose writing failed is never listed. Any text
  // other than "N" counts as a revision mark.
  const std::string revision = Champ(Ligne, s, "INP_REV", FConversionOEM);
  if (!revision.empty() && revision != "N") CptCodeRev.push_back(code);

  // Balances of the earlier exercises: (debit, credit) field pairs of exercises 1 to 9.
  static const std::pair<const char*, const char*> paires[9] = {
      {"CUM7", "CUM8"},           {"CUM9", "CUM10"},          {"CUM_NM3_D", "CUM_NM3_C"},
      {"CUM_NM4_D", "CUM_NM4_C"}, {"CUM_NM5_D", "CUM_NM5_C"}, {"CUM_NM6_D", "CUM_NM6_C"},
      {"CUM_NM7_D", "CUM_NM7_C"}, {"CUM_NM8_D", "CUM_NM8_C"}, {"CUM_NM9_D", "CUM_NM9_C"}};
  // n ends as the furthest exercise with a non-zero amount, not as a count: with amounts for
  // exercise 3 alone, n is 3, and the loop below still passes through 1 and 2 to find the dates.
  Currency debits[9], credits[9];
  int n = 0;
  for (int i = 0; i < 9; ++i) {
    debits[i] = Montant(Champ(Ligne, s, paires[i].first, false));
    credits[i] = Montant(Champ(Ligne, s, paires[i].second, false));
    if (debits[i] != Currency() || credits[i] != Currency()) n = i + 1;
  }
  if (n == 0) return;
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  // The bounds start from the current exercise and step back one exercise per turn. Missing dates
  // are derived from the turn before. With a current exercise of 2024 and nothing stored, exercise
  // 1 becomes 01/01/2023 to 31/12/2023; if exercise 2 has its own dates they are taken, and
  // exercise 3 is derived from those.
  TDateTime debut = DebutExercice(), fin = FinExercice();
  for (int i = 1; i <= n; ++i) {
    const std::string colFin = Format("PAR_FIN_EX%d", i), colDeb = Format("PAR_DEB_EX%d", i);
    if (parametre.FieldByName(colFin).IsNull() || parametre.FieldByName(colFin).AsDateTime() == 0) {
      debut = UnAnAvant(debut);
      fin = UnAnAvant(fin);
      // The derived dates are stored at once in the dossier's parameters, and the flag records
      // that they changed.
      KELBdd::EditerEnreg(parametre);
      parametre.FieldByName(colDeb).SetAsDateTime(debut);
      parametre.FieldByName(colFin).SetAsDateTime(fin);
      KELBdd::ValiderOuAnnulerEnreg(parametre);
      ParametresExercicesModifies = true;
    } else {
      debut = parametre.FieldByName(colDeb).AsDateTime();
      fin = parametre.FieldByName(colFin).AsDateTime();
    }
    const Currency debit = debits[i - 1], credit = credits[i - 1];
    // Tested only after the dates are settled: an exercise without amounts gets no statement, but
    // the next one still needs its bounds.
    if (debit == Currency() && credit == Currency()) continue;
    int a = 0, m = 0, j = 0;
    // The balance is filed under the month and year in which the exercise ends: an end on
    // 31/12/2023 gives month 12 of 2023.
    DecodeDate(fin, a, m, j);
    TKELTable& archivage = TableDossier(TableARCHIVAGE, "ARCHIVAGE", "MOIS_ANNEE_CPT");
    std::string requete;
    // The choice between update and insert rests on the table as it is now. Statements put aside
    // earlier have not run and are not seen here; the shared key keeps a single one per balance.
    if (archivage.FindKey({Variant(static_cast<int32_t>(m)), Variant(static_cast<int32_t>(a)), Variant(code)}))
      requete = Format("UPDATE ARCHIVAGE SET ARC_DEB_CUM = %s, ARC_CRE_CUM = %s WHERE ARC_MOIS = %d AND ARC_ANNEE = %d "
                       "AND CPT_CODE = %s",
                       KELValSQL::Monnaie(debit), KELValSQL::Monnaie(credit), m, a, Sql().Texte(code));
    else
      requete = Format("INSERT INTO ARCHIVAGE (ARC_ANNEE, ARC_MOIS, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (%d, %d, "
                       "%s, %s, %s)",
                       a, m, Sql().Texte(code), KELValSQL::Monnaie(debit), KELValSQL::Monnaie(credit));
    AjouterRequeteArchivage(m, a, code, requete);
  }
}

void TImportationComptaVelta::LireExtraComptable(const std::string& Ligne, const std::string& Code) {
  const TStructureIN s = COMPTA_ENREG_TYPE_4;
  static const char* const datesCodes[] = {"SDATE", "SRSDAT1", "SRSDAT2", "SRSDAT3", "SRSDAT4", "SRSDAT5",
                                           "SRNDAT1", "SRNDAT2", "SRNDAT3", "SRNDAT4", "SRNDAT5"};
  // For these codes the amount fields carry a date written as a number, which the writing below
  // decodes.
  bool estDate = false;
  for (const char* c : datesCodes) estDate = estDate || Code == c;
  // "S65PP01NAI" to "S65PP12NAI".
  if (Code.size() == 10 && Code.compare(0, 5, "S65PP") == 0 && Code.compare(7, 3, "NAI") == 0) {
    // The two digits after "S65PP" must be a month: "S65PP07NAI" holds a date, "S65PP13NAI" an
    // ordinary value.
    const int mois = KELChaine::ConvertirEnEntier(Code.substr(5, 2));
    estDate = estDate || (mois >= 1 && mois <= 12);
  }

  TKELTable& extra = TableDossier(TableEXTRA_COMPTABLE, "EXTRA_COMPTABLE", "PrimaryKey");
  try {
    // Values from account records are kept under month 0, apart from the monthly rows that
    // LireArchivage writes under months 1 to 12 for the same codes.
    if (extra.FindKey({Variant(Code), Variant(int32_t{0})})) {
      extra.Edit();
    } else {
      extra.Append();
      extra.FieldByName("EC_CODE").SetAsString(Code);
      extra.FieldByName("EC_MOIS").SetAsInteger(0);
    }
    // The 50-character name is preferred, then the ordinary one. If both are empty, the label
    // already on the row stays.
    std::string libelle = Champ(Ligne, s, "INP_NOM_50", FConversionOEM);
    if (libelle.empty()) libelle = Champ(Ligne, s, "INP_NOM", FConversionOEM);
    if (!libelle.empty()) extra.FieldByName("EC_LIB").SetAsString(libelle);
    const auto ecrire = [&](const char* colonne, const char* deb, const char* cre) {
      // One signed value is kept, debit less credit. A zero result clears the column to null, so a
      // re-import also removes an earlier value.
      const Currency v = Montant(Champ(Ligne, s, deb, false)) - Montant(Champ(Ligne, s, cre, false));
      TField& f = extra.FieldByName(colonne);
      if (v == Currency()) {
        f.Clear();
      } else if (estDate) {
        // ddmmyyyy in the whole units of the value.
        const std::string texte = Format("%08lld", static_cast<long long>(std::llround(v.EnDouble())));
        // The padding to eight digits restores the leading zero of the day: 5012024 becomes
        // "05012024", read as 05/01/2024. An impossible date such as 31022024 raises an error
        // instead of being stored. A valid one is saved as the number of its date, the columns
        // being numeric.
        const uint16_t jour = static_cast<uint16_t>(std::stoi(texte.substr(0, 2)));
        const uint16_t mois = static_cast<uint16_t>(std::stoi(texte.substr(2, 2)));
        const uint16_t annee = static_cast<uint16_t>(std::stoi(texte.substr(4)));
        if (!KELDateHeure::VerifDate(annee, mois, jour))
          throw EConvertError(Format("Date invalide (%s) pour la valeur extra-comptable %s", texte, Code));
        f.SetAsFloat(EncodeDate(annee, mois, jour));
      } else {
        f.SetAsFloat(v.EnDouble());
      }
    };
    // CUM7/CUM8 and CUM9/CUM10 are the pairs that LireCompte reads as the balances of exercises 1
    // and 2, hence EC_V1 and EC_V2.
    ecrire("EC_V10", "CUM5", "CUM6");
    ecrire("EC_V0", "CUM3", "CUM4");
    ecrire("EC_V1", "CUM7", "CUM8");
    ecrire("EC_V2", "CUM9", "CUM10");
    KELBdd::ValiderEnreg(extra);
  } catch (...) {
    extra.Cancel();
    throw;
  }
}

// ---- Archived balances ("8") -------------------------------------------------------------------------------------

void TImportationComptaVelta::LireArchivage(const std::string& Ligne) {
  const TStructureIN s = COMPTA_ENREG_TYPE_8;
  const std::string numero = UpperCase(Trim(Champ(Ligne, s, "INB_NUM", FConversionOEM)));
  if (!numero.empty() && numero[0] == 'X') return;
  const int32_t mois = KELChaine::ConvertirEnEntier(Champ(Ligne, s, "INB_MM", false), true);
  const int32_t annee = KELChaine::ConvertirEnEntier(Champ(Ligne, s, "INB_AA", false), true);

  if (!numero.empty() && numero[0] == 'S') {
    // Checked before FinDeMois, which needs a real month and year to build its date.
    if (mois < 1 || mois > 12 || annee < 1 || annee > 9999)
      throw EGestion(Format("Archivage: mois/année non géré (%d/%d)", mois, annee));
    const TDateTime date = FinDeMois(annee, mois);
    const int32_t anterieures = DataModuleBDDCompta().NbAnneesAnterieures();
    int exercice = -1;
    // Looks for the exercise, 0 being the current one and 4 the oldest accepted, that contains the
    // last day of the month. Beyond the exercises the dossier knows, the oldest known one is moved
    // back year by year. With a current exercise of 2024 and one earlier exercise known, June 2021
    // is found at i = 3: k stays at 1, that is 2023, and two steps back give 2021.
    for (int i = 0; i <= 4 && exercice < 0; ++i) {
      const int k = std::min(i, anterieures);
      TDateTime deb = DebutExerciceNMoins(k), fin = FinExerciceNMoins(k);
      if (deb == 0 || fin == 0) continue;
      for (int r = k; r < i; ++r) {
        deb = UnAnAvant(deb);
        fin = UnAnAvant(fin);
      }
      if (date >= deb && date <= fin) exercice = i;
    }
    // A month outside these five exercises has no EC_V column to go to, so the pass is stopped.
    if (exercice < 0) throw EGestion(Format("Archivage: mois/année non géré (%d/%d)", mois, annee));
    TKELTable& extra = TableDossier(TableEXTRA_COMPTABLE, "EXTRA_COMPTABLE", "PrimaryKey");
    try {
      // There is one row per code and month, with one column per exercise: June 2023 and June 2024
      // share a row.
      if (extra.FindKey({Variant(numero), Variant(mois)})) {
        extra.Edit();
      } else {
        extra.Append();
        extra.FieldByName("EC_CODE").SetAsString(numero);
        extra.FieldByName("EC_MOIS").SetAsInteger(mois);
      }
      const Currency v = Montant(Champ(Ligne, s, "INB_DEB_CUM", false)) - Montant(Champ(Ligne, s, "INB_CRE_CUM", false));
      // Only the column of the exercise found is written; the others keep what earlier records put
      // there. A zero is stored as zero here, not cleared as in LireExtraComptable.
      extra.FieldByName(Format("EC_V%d", exercice)).SetAsFloat(v.EnDouble());
      KELBdd::ValiderEnreg(extra);
    } catch (...) {
      extra.Cancel();
      throw;
    }
    return;
  }

  std::string erreur, code;
  ConvertirCompte(Champ(Ligne, s, "INB_NUM", FConversionOEM), erreur, code);
  if (!erreur.empty()) AjouterAvertissement(erreur);
  if (code.empty()) return;
  // The account is created if need be before a statement naming it is put aside.
  CreerCompteSiAbsent(code, "");
  TKELTable& archivage = TableDossier(TableARCHIVAGE, "ARCHIVAGE", "MOIS_ANNEE_CPT");
  // This result governs both the columns collected below and the form of the statement, so the two
  // cannot disagree.
  const bool existe = archivage.FindKey({Variant(mois), Variant(annee), Variant(code)});
  TStringList colonnes, valeurs;
  for (int i = 1; i <= 8 && i < static_cast<int>(s.size()); ++i) {
    const TChamp& champ = s[i];
    if (champ.Dest.empty()) continue;
    const std::string colonne(champ.Dest);
    std::string v;
    ExtraireChamp(Ligne, i, s, v, FConversionOEM, FConversionOEM);
    if (colonne == "ARC_ANNEE" || colonne == "ARC_MOIS" || colonne == "CPT_CODE") {
      // For an existing row the three key columns belong in the WHERE clause and not in the SET
      // list. For an insert they take the converted code and the parsed month and year, not the
      // text of the field.
      if (existe) continue;
      colonnes.push_back(colonne);
      valeurs.push_back(colonne == "CPT_CODE" ? Sql().Texte(code) : Format("%d", colonne == "ARC_MOIS" ? mois : annee));
    } else if (champ.TypeValeur == tvcNumerique) {
      const Currency montant = Montant(v);
      // A zero amount is left out, so an update does not overwrite a stored balance with zero.
      if (montant == Currency()) continue;
      colonnes.push_back(colonne);
      valeurs.push_back(KELValSQL::Monnaie(montant));
    } else if (!Trim(v).empty()) {
      colonnes.push_back(colonne);
      valeurs.push_back(Sql().Texte(v));
    }
  }
  // An existing row for which the file brings no value needs no statement, and an UPDATE with an
  // empty SET list would be refused by the server.
  if (colonnes.empty()) return;
  std::string requete;
  if (existe) {
    std::string affectations;
    for (size_t i = 0; i < colonnes.size(); ++i)
      affectations += (i == 0 ? "" : ", ") + colonnes[i] + " = " + valeurs[i];
    requete = Format("UPDATE ARCHIVAGE SET %s WHERE ARC_MOIS = %d AND ARC_ANNEE = %d AND CPT_CODE = %s", affectations,
                     mois, annee, Sql().Texte(code));
  } else {
    std::string c, v;
    for (size_t i = 0; i < colonnes.size(); ++i) {
      c += (i == 0 ? "" : ", ") + colonnes[i];
      v += (i == 0 ? "" : ", ") + valeurs[i];
    }
    requete = "INSERT INTO ARCHIVAGE (" + c + ") VALUES (" + v + ")";
  }
  AjouterRequeteArchivage(mois, annee, code, requete);
}

// ---- Account notes ("N") -------------------------------------------------------------------------------------------

void TImportationComptaVelta::LireNote(const std::string& Ligne) {
  const TStructureIN s = COMPTA_ENREG_TYPE_N;
  std::string erreur, code;
  ConvertirCompte(Champ(Ligne, s, "INN_CPT", FConversionOEM), erreur, code);
  if (!erreur.empty()) AjouterAvertissement(erreur);
  if (code.empty()) return;
  CreerCompteSiAbsent(code, "");
  // The note of a collective account is kept on its row as well.
  TKELTable* ligneCompte = DataModuleBDDCompta().TableCOMPTE();
  if (!ligneCompte->FindKey({Variant(code)})) {
    ligneCompte = DataModuleBDDCompta().TableCOLLECTIF();
    if (!ligneCompte->FindKey({Variant(code)})) throw EGestion(Format("Compte \"%s\" non trouvé !", code));
  }
  TKELTable& compte = *ligneCompte;
  // The order number decides between starting afresh and appending: "01" replaces the stored text
  // and later numbers add to it. The records of one account must therefore arrive in order, and
  // importing them again does not double the note.
  const std::string ordre = Champ(Ligne, s, "INN_ORD", false);
  const std::string texte = Champ(Ligne, s, "INN_TXT", FConversionOEM);

  // A calculation line: columns 74 and 75 are digits and characters 46 to 60 of the text form a number.
  bool calcul = false;
  double nombre = 0;
  // Indexes count from 0, hence 73 and 74 for columns 74 and 75. A line too short to reach them
  // fails the bounds test and is treated as plain text.
  const auto chiffre = [&](size_t i) { return i < Ligne.size() && Ligne[i] >= '0' && Ligne[i] <= '9'; };
  if (chiffre(73) && chiffre(74)) {
    // The sign is written after the number: "1 234.50-" loses its space, then its minus, becomes
    // "1234,50" and is read as -1234.5. A part that is empty or not a number leaves the line an
    // ordinary note.
    std::string partie = KELChaine::RetirerEspaces(utf8::Milieu(texte, 45, 15));
    bool negatif = false;
    if (!partie.empty() && partie.back() == '-') {
      negatif = true;
      partie.pop_back();
    }
    partie = StringReplace(partie, ".", ",", rfReplaceAll);
    if (!partie.empty() && TryStrToFloat(partie, nombre)) {
      calcul = true;
      if (negatif) nombre = -nombre;
    }
  }
  try {
    compte.Edit();
    if (calcul) {
      const std::string n = FloatToStr(nombre);
      // Four parts separated by tabs: order, the label from the first 45 characters, and the
      // number twice.
      const std::string ligneCalcul = ordre + "\t" + Trim(utf8::Debut(texte, 45)) + "\t" + n + "\t" + n;
      TField& f = compte.FieldByName("CPT_CALCUL");
      // Further calculation lines are joined to the stored ones by a tab. A column still empty
      // takes its first line without one.
      if (ordre == "01" || f.AsString().empty())
        f.SetAsString(ordre == "01" ? ligneCalcul : f.AsString() + ligneCalcul);
      else
        f.SetAsString(f.AsString() + "\t" + ligneCalcul);
    } else if (!Trim(texte).empty()) {
      TField& f = compte.FieldByName("CPT_NOTA");
      f.SetAsString(ordre == "01" ? texte : f.AsString() + "\r\n" + texte);
    }
    KELBdd::ValiderEnreg(compte);
  } catch (...) {
    compte.Cancel();
    throw;
  }
}

// ---- Bank-reconciliation lines ("9") ---------------------------------------------------------------------------------

void TImportationComptaVelta::LireLigneRapprochement(const std::string& Ligne, TStringList& Requetes,
                                                     std::vector<int32_t>& Entrees) {
  const TStructureIN s = COMPTA_ENREG_TYPE_9;
  std::string erreur, code;
  ConvertirCompte(Champ(Ligne, s, "INR_COMPTE", FConversionOEM), erreur, code);
  if (!erreur.empty()) AjouterAvertissement(erreur);
  if (code.empty() || code[0] == 'X') return;

  std::string journal = Champ(Ligne, s, "INR_JL", FConversionOEM);
  // Normalised before the journal is looked up or created, so that the history entry carries the
  // very code that exists in the dossier.
  NormaliserCodeImport(journal);
  CreerJournalSiAbsent(journal, 3);

  const TDateTime date = LireDateIN(Champ(Ligne, s, "INR_DAT", false), "yyyymmdd");
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(date, annee, mois, jour);
  const std::string monnaie = Champ(Ligne, s, "INR_DEVISE", FConversionOEM);
  TKELTable& histo = TableDossier(TableHISTO_ECRITURE, "HISTO_ECRITURE", "PrimaryKey");
  int32_t heCode = 0;
  try {
    histo.Append();
    histo.FieldByName("HE_ANNEE").SetAsInteger(annee);
    histo.FieldByName("HE_MOIS").SetAsInteger(mois);
    histo.FieldByName("HE_MON").SetAsString(monnaie);
    histo.FieldByName("JNL_CODE").SetAsString(journal);
    KELBdd::ValiderEnreg(histo);
    // Read once the row is validated, because both lines must carry the code of their entry. The
    // entry is therefore already in the table while its lines are still statements waiting to be
    // run.
    heCode = histo.FieldByName("HE_CODE").AsInteger();
  } catch (...) {
    histo.Cancel();
    throw;
  }
  // The caller receives the code of each entry written, and only of those whose writing succeeded.
  Entrees.push_back(heCode);

  int64_t centimes = 0;
  const std::string texteMontant = Trim(Champ(Ligne, s, "INR_MTO", false));
  if (!texteMontant.empty() && !TryStrToInt64(texteMontant, centimes))
    throw EConvertError(Format("'%s' n'est pas une valeur numérique correcte", texteMontant));
  // The field counts hundredths and the raw money value ten-thousandths, hence the factor 100:
  // 12345 becomes 1234500 raw, that is 123.45. An empty field gives zero, while a text that is not
  // an integer raises an error.
  const Currency montant = Currency::DepuisBrut(centimes * 100);
  Currency debit, credit;
  const std::string sens = Champ(Ligne, s, "INR_DC", false);
  // "0" and "1" are a plain debit and credit, "2" and "3" the same sides with the sign reversed:
  // 50.00 with "2" is a debit of -50.00. With any other value both sides stay at zero.
  if (sens == "0") debit = montant;
  else if (sens == "1") credit = montant;
  else if (sens == "2") debit = Currency() - montant;
  else if (sens == "3") credit = Currency() - montant;

  double taux = 1;
  double t = 0;
  // The rate is written in hundred-thousandths, so 655957 gives 6.55957. A zero or unreadable rate
  // counts as 1.
  if (TryStrToFloat(Trim(Champ(Ligne, s, "INR_TAUX", false)), t)) taux = t == 0 ? 1 : t / 100000;

  TDateTime rapprochement = 0;
  const std::string rapdor = Champ(Ligne, s, "INR_RAPDOR", false);
  // The first six characters are a year and a month: "202402" means reconciled on 29/02/2024. A
  // shorter field, or zeros in both parts, leaves the date at 0. A month out of range raises an
  // error.
  if (rapdor.size() >= 6) {
    const int32_t a = KELChaine::ConvertirEnEntier(rapdor.substr(0, 4), true);
    const int32_t m = KELChaine::ConvertirEnEntier(rapdor.substr(4, 2), true);
    if (a != 0 || m != 0) {
      if (m < 1 || m > 12 || a < 1) throw EConvertError(Format("Date de rapprochement invalide (%s)", rapdor));
      rapprochement = FinDeMois(a, m);
    }
  }

  const char monnaieDossier = MonnaieDossier();
  Currency debitPiv = debit, creditPiv = credit;
  // The pivot amounts equal the original ones when the entry is in the dossier's currency, judged
  // on the first character alone. Otherwise, and also when the currency is empty, they are
  // converted at the date of the entry.
  if (monnaie.empty() || monnaie[0] != monnaieDossier) {
    debitPiv = ConvertirFrancEuro(monnaieDossier, debit, date);
    creditPiv = ConvertirFrancEuro(monnaieDossier, credit, date);
  }

  // The three piece fields are tried in turn and the first that is not blank is kept; the label
  // follows the same rule with its two fields.
  std::string piece = Champ(Ligne, s, "INR_PIE3", FConversionOEM);
  if (Trim(piece).empty()) piece = Champ(Ligne, s, "INR_PIE2", FConversionOEM);
  if (Trim(piece).empty()) piece = Champ(Ligne, s, "INR_PIE", FConversionOEM);
  std::string libelle = Champ(Ligne, s, "INR_LIB2", FConversionOEM);
  if (Trim(libelle).empty()) libelle = Champ(Ligne, s, "INR_LIB", FConversionOEM);

  // Both lines share the day, piece, label, rate and entry code captured here. Only the account,
  // the amounts and the reconciliation mark differ from one call to the other.
  const auto insertion = [&](const std::string& compte, Currency deb, Currency cre, Currency debPiv, Currency crePiv,
                             const std::string& rapp) {
    return Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_JOUR, HLE_ORDRE, HLE_PIECE, HLE_LIB, HLE_DEB_ORG, HLE_CRE_ORG, "
                  "HLE_DEB_PIV, HLE_CRE_PIV, HE_CODE, CPT_CODE, HLE_RAPP, HLE_TAUX) VALUES (%d, 1, %s, %s, %s, %s, %s, "
                  "%s, %d, %s, %s, %s)",
                  jour, Sql().Texte(piece), Sql().Texte(libelle), KELValSQL::Monnaie(deb), KELValSQL::Monnaie(cre),
                  KELValSQL::Monnaie(debPiv), KELValSQL::Monnaie(crePiv), heCode, Sql().Texte(compte), rapp,
                  KELValSQL::Double(taux));
  };
  CreerCompteSiAbsent(code, "");
  Requetes.push_back(insertion(code, debit, credit, debitPiv, creditPiv, Sql().LaDate(rapprochement)));
  // The second line puts the same amounts on 471 with debit and credit exchanged, so the entry
  // balances: a debit of 123.45 on the bank account faces a credit of 123.45 here.
  CreerCompteSiAbsent("471", "");
  // The counterpart's reconciliation mark is day 8 of the date count, written as a date: a server's date column
  // refuses the bare number.
  Requetes.push_back(insertion("471", credit, debit, creditPiv, debitPiv, Sql().LaDate(TDateTime(8))));
}

}  // namespace kel
