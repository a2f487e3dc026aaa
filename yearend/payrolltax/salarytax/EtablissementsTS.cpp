// The salary-tax rules on the establishments (see EtablissementsTS.h).
#include "yearend/payrolltax/salarytax/EtablissementsTS.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"
#include "yearend/payrolltax/salarytax/EtablissementsTSOutils.h"

namespace kel {

using namespace ts;

// Applies the rules on establishments, their yearly sector assignments and their employee rows
// directly to the dossier's tables. TS_TAXE_ETABLISSEMENT links an establishment to a year and a
// sector under a TTE_CODE, and the rows of TS_TAXE_SALARIE hang from that code, so deletions and
// copies have to follow that order. New rows take their key from NouveauCodeTS, while turnovers
// and salaries are stored as text. A refusal comes back as a message, false or 0 before anything
// is written, except in AffecterEtablissementTS, which throws. The general parameters in
// DB_C_REVISION are only read.
int32_t NouveauCodeTS(const std::string& Table, const std::string& Colonne) {
  int32_t plus = 0;
  for (auto q = KELBdd::CreerRequete(BaseTS, "SELECT " + Colonne + " FROM " + Table); !q->Eof(); q->Next()) {
    int32_t n = 0;
    // The keys are text, and a MAX in SQL would rank "9" above "10", so the greatest is found on
    // the converted numbers. Values that are not integers are passed over: "9", "10" and "x" give
    // 11.
    if (TryStrToInt(Trim(q->Fields()[0]->AsString()), n) && n > plus) plus = n;
  }
  // An empty table gives 1. The number is not reserved: a caller inserting several rows must count
  // up from it itself, as the carry-overs do.
  return plus + 1;
}

std::string TexteMontantTS(Currency Montant) { return CurrToStr(Montant); }

std::string NomSecteurTS(int32_t Secteur) {
  switch (Secteur) {
    case 0: return "Secteur 1";
    case 1: return "Secteur 2";
    case 2: return "Secteur 3";
    case 3: return "Personnel commun";
    default: return "";
  }
}

// Acts only on a table without any row, so calling it again later changes nothing.
bool CreerPremierEtablissementTS(const std::string& Code, const std::string& Libelle) {
  if (Entier(BaseTS, "SELECT COUNT(*) AS NB FROM TS_ETABLISSEMENT", {}) > 0) return false;
  Executer(BaseTS, "INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES (:CODE, :LIB)",
           {{"CODE", Variant(Code)}, {"LIB", Variant(Libelle)}});
  return true;
}

TChiffresSecteurTS ChiffresSecteurTS(int32_t Secteur, int32_t Annee) {
  // The amounts are texts: summed here, one row at a time, as the computation reads them.
  TChiffresSecteurTS c;
  auto q = Requete(BaseTS, "SELECT TTE_SECTEUR, TTE_CA_NM1, TTE_CA_NON_ASSUJETTI_NM1 FROM TS_TAXE_ETABLISSEMENT WHERE TTE_ANNEE = :AN",
                   {{"AN", Variant(Annee)}});
  for (; !q->Eof(); q->Next()) {
    const Currency ca = MontantTexte(q->FieldByName("TTE_CA_NM1").AsString());
    const Currency na = MontantTexte(q->FieldByName("TTE_CA_NON_ASSUJETTI_NM1").AsString());
    // The year's totals take in every row, including those whose sector is missing or unreadable;
    // only the sector's own figures depend on the match below.
    c.CATotal = c.CATotal + ca;
    c.NonAssujettiTotal = c.NonAssujettiTotal + na;
    int32_t s = -1;
    if (TryStrToInt(Trim(q->FieldByName("TTE_SECTEUR").AsString()), s) && s == Secteur) {
      c.CASecteur = c.CASecteur + ca;
      c.NonAssujettiSecteur = c.NonAssujettiSecteur + na;
    }
  }
  // The whole part of the share, shown without cents; a share of 0 shows nothing.
  if (c.CASecteur > Currency())
    if (const int64_t pc = static_cast<int64_t>(c.NonAssujettiSecteur.EnDouble() / c.CASecteur.EnDouble() * 100 + 1e-9); pc != 0)
      c.Pourcentage = std::to_string(pc);
  return c;
}

// Stops at the first failing test and corrects one amount per call, so corrected values need
// checking again. With both negative, only NonAssujetti is reset the first time. With CA 100 and
// NonAssujetti 150, NonAssujetti becomes 0 and CA is kept.
std::string VerifierChiffresAffairesTS(Currency& CA, Currency& NonAssujetti) {
  if (NonAssujetti < Currency()) {
    NonAssujetti = Currency();
    return "Le CA non assujetti doit être supérieur ou égal à zéro !";
  }
  if (CA < Currency()) {
    CA = Currency();
    return "Le CA doit être supérieur ou égal à zéro !";
  }
  if (NonAssujetti > CA) {
    NonAssujetti = Currency();
    return "Le CA non assujetti doit être inférieur ou égal au CA total !";
  }
  return "";
}

// The amounts are references: after a refusal the caller's own variables hold the corrected
// values, although the row is unchanged.
std::string EnregistrerChiffresAffairesTS(int32_t TteCode, Currency& CA, Currency& NonAssujetti) {
  const std::string refus = VerifierChiffresAffairesTS(CA, NonAssujetti);
  if (!refus.empty()) return refus;
  Executer(BaseTS, "UPDATE TS_TAXE_ETABLISSEMENT SET TTE_CA_NM1 = :CA, TTE_CA_NON_ASSUJETTI_NM1 = :NA WHERE TTE_CODE = :TTE",
           {{"CA", Variant(TexteMontantTS(CA))}, {"NA", Variant(TexteMontantTS(NonAssujetti))}, {"TTE", Variant(std::to_string(TteCode))}});
  return "";
}

std::vector<std::pair<std::string, std::string>> EtablissementsNonAffectesTS(int32_t Annee) {
  std::vector<std::pair<std::string, std::string>> r;
  // The IS NOT NULL matters: a single NULL in the list of a NOT IN makes the condition unknown for
  // every row, and no establishment would be returned.
  auto q = Requete(BaseTS, "SELECT TSE_ETA_CODE, TSE_ETA_LIB FROM TS_ETABLISSEMENT WHERE TSE_ETA_CODE NOT IN (SELECT TSE_ETA_CODE FROM "
                           "TS_TAXE_ETABLISSEMENT WHERE TTE_ANNEE = :AN AND TSE_ETA_CODE IS NOT NULL) ORDER BY TSE_ETA_CODE",
                   {{"AN", Variant(Annee)}});
  for (; !q->Eof(); q->Next()) r.emplace_back(q->FieldByName("TSE_ETA_CODE").AsString(), q->FieldByName("TSE_ETA_LIB").AsString());
  return r;
}

int32_t AffecterEtablissementTS(const std::string& Code, int32_t Secteur, int32_t Annee) {
  // The sector plays no part in this test: an establishment has one row per year, and a change of
  // sector goes through ReaffecterSecteurTS rather than a second assignment.
  if (Entier(BaseTS, "SELECT COUNT(*) AS NB FROM TS_TAXE_ETABLISSEMENT WHERE TSE_ETA_CODE = :CODE AND TTE_ANNEE = :AN",
             {{"CODE", Variant(Code)}, {"AN", Variant(Annee)}}) > 0)
    throw EGestion(Format("L'établissement \"%s\" est déjà affecté sur cette année !", Code));
  const int32_t code = NouveauCodeTS("TS_TAXE_ETABLISSEMENT", "TTE_CODE");
  // Secteur is stored as received, so its range is up to the caller. The turnovers are not set
  // here; EnregistrerChiffresAffairesTS posts them later under the returned code.
  Executer(BaseTS, "INSERT INTO TS_TAXE_ETABLISSEMENT (TTE_CODE, TSE_ETA_CODE, TTE_ANNEE, TTE_SECTEUR) VALUES (:TTE, :CODE, :AN, :SECT)",
           {{"TTE", Variant(std::to_string(code))}, {"CODE", Variant(Code)}, {"AN", Variant(Annee)}, {"SECT", Variant(std::to_string(Secteur))}});
  return code;
}

std::string DesaffecterEtablissementTS(int32_t TteCode) {
  const Variant tte(std::to_string(TteCode));
  // Deleting the establishment-year first would leave its salary rows pointing to a TTE_CODE that
  // no longer exists. The establishment itself stays in TS_ETABLISSEMENT.
  if (Entier(BaseTS, "SELECT COUNT(*) AS NB FROM TS_TAXE_SALARIE WHERE TTE_CODE = :TTE", {{"TTE", tte}}) > 0)
    return "Cet établissement possède des salariés liés !";
  Executer(BaseTS, "DELETE FROM TS_TAXE_ETABLISSEMENT WHERE TTE_CODE = :TTE", {{"TTE", tte}});
  return "";
}

bool ReaffecterSecteurTS(int32_t TteCode, int32_t Secteur) {
  if (Secteur < 0 || Secteur > 3) return false;
  // Salary rows refer to TTE_CODE and not to the sector, which is why this single column is enough
  // to move them. True means the sector was valid, not that a row was found.
  Executer(BaseTS, "UPDATE TS_TAXE_ETABLISSEMENT SET TTE_SECTEUR = :SECT WHERE TTE_CODE = :TTE",
           {{"SECT", Variant(std::to_string(Secteur))}, {"TTE", Variant(std::to_string(TteCode))}});
  return true;
}

std::string MessageMillesimeTS(int32_t AnneeDuJour, int32_t AnneeRevision) {
  std::string m;
  // The two tests are independent and can both add their text; the first message ends with a line
  // break so that the second starts on its own line.
  if (Entier("DB_C_REVISION", "SELECT COUNT(*) AS NB FROM TS_PARAM WHERE TS_PARAM_ANNEE = :AN", {{"AN", Variant(AnneeDuJour)}}) == 0)
    m = Format("Le millésime actuel (%d) n'existe pas dans les paramètres de l'DAZ.\r\nPour pouvoir faire une déclaration sur ce "
               "millésime, veuillez le créer dans les paramètres de l'DAZ.\r\n",
               AnneeDuJour);
  if (AnneeRevision < AnneeDuJour) m += "Attention, votre millésime est supérieur à la date de révision.";
  return m;
}

// MAX over an empty table is NULL, so the 0 meaning "no declared year" is what Entier gives for
// it.
int32_t DerniereAnneeDeclareeTS() { return Entier(BaseTS, "SELECT MAX(TTD_HIST_DOS_ANNEE) AS MAX_AN FROM TS_TAXE_DOSSIER", {}); }

TTauxSpecifiquesTS TauxSpecifiquesTS(int32_t Annee, const std::string& CodeEtab) {
  TTauxSpecifiquesTS t;
  auto p = Requete("DB_C_REVISION", "SELECT TS_PARAM_TAUX_SPEC_1, TS_PARAM_TAUX_SPEC_2 FROM TS_PARAM WHERE TS_PARAM_ANNEE = :AN",
                   {{"AN", Variant(Annee)}});
  auto e = Requete(BaseTS, "SELECT TSE_ETA_TAUX_SPECIF FROM TS_ETABLISSEMENT WHERE TSE_ETA_CODE = :CODE", {{"CODE", Variant(CodeEtab)}});
  // Without the year's parameters or the establishment, Entrees stays empty. That differs from an
  // establishment without a rate, which gets all three entries with the empty one selected.
  if (p->Eof() || e->Eof()) return t;
  const std::string s1 = Trim(p->FieldByName("TS_PARAM_TAUX_SPEC_1").AsString());
  const std::string s2 = Trim(p->FieldByName("TS_PARAM_TAUX_SPEC_2").AsString());
  // A blank parameter still takes its place in the list, so that positions 1 and 2 keep matching
  // the values given to Selection below.
  t.Entrees = {"", s1, s2};
  auto& taux = e->FieldByName("TSE_ETA_TAUX_SPECIF");
  if (taux.IsNull()) return t;
  // The rate is stored as a float and the parameters as text; both are brought to Currency so that
  // they can be compared for equality.
  const Currency c = Currency::DepuisDouble(taux.AsFloat()).Arrondir(4);
  // A blank parameter is never matched, whatever amount an empty text converts to. If both
  // parameters hold the same rate, the first is selected.
  if (!s1.empty() && c == MontantTexte(s1))
    t.Selection = 1;
  else if (!s2.empty() && c == MontantTexte(s2))
    t.Selection = 2;
  return t;
}

void ChoisirTauxSpecifiqueTS(const std::string& CodeEtab, const std::string& Entree) {
  // NULL, and not 0, records "no specific rate": TauxSpecifiquesTS tests for it and then selects
  // the empty entry.
  if (Trim(Entree).empty()) {
    Executer(BaseTS, "UPDATE TS_ETABLISSEMENT SET TSE_ETA_TAUX_SPECIF = NULL WHERE TSE_ETA_CODE = :CODE", {{"CODE", Variant(CodeEtab)}});
    return;
  }
  // Passing false leaves the query unexecuted until its parameters are bound. The rate is bound as
  // a float, unlike the turnovers, which are written as text.
  auto q = KELBdd::CreerRequete(BaseTS, "UPDATE TS_ETABLISSEMENT SET TSE_ETA_TAUX_SPECIF = :TAUX WHERE TSE_ETA_CODE = :CODE", false);
  q->ParamByName("TAUX").SetAsFloat(MontantTexte(Entree).EnDouble());
  q->ParamByName("CODE").SetAsString(CodeEtab);
  q->ExecSQL();
}

bool EtablissementAffecteTS(const std::string& CodeEtab) {
  // No year condition: an assignment in an old year is enough to make SupprimerEtablissementTS
  // refuse, since that row still refers to the establishment's code.
  return Entier(BaseTS, "SELECT COUNT(*) AS NB FROM TS_TAXE_ETABLISSEMENT WHERE TSE_ETA_CODE = :CODE", {{"CODE", Variant(CodeEtab)}}) > 0;
}

std::string SupprimerEtablissementTS(const std::string& CodeEtab) {
  if (EtablissementAffecteTS(CodeEtab)) return "Cet établissement est affecté à des secteurs !";
  Executer(BaseTS, "DELETE FROM TS_ETABLISSEMENT WHERE TSE_ETA_CODE = :CODE", {{"CODE", Variant(CodeEtab)}});
  return "";
}

std::vector<std::pair<std::string, std::string>> EtablissementsTS() {
  std::vector<std::pair<std::string, std::string>> r;
  for (auto q = Requete(BaseTS, "SELECT TSE_ETA_CODE, TSE_ETA_LIB FROM TS_ETABLISSEMENT ORDER BY TSE_ETA_CODE", {}); !q->Eof(); q->Next())
    r.emplace_back(q->FieldByName("TSE_ETA_CODE").AsString(), q->FieldByName("TSE_ETA_LIB").AsString());
  return r;
}

void RenommerEtablissementTS(const std::string& CodeEtab, const std::string& Libelle) {
  // A longer name is shortened without any message to the caller.
  Executer(BaseTS, "UPDATE TS_ETABLISSEMENT SET TSE_ETA_LIB = :LIB WHERE TSE_ETA_CODE = :CODE",
           {{"LIB", Variant(DebutUtf8(Libelle, 30))}, {"CODE", Variant(CodeEtab)}});
}

bool AjouterEtablissementTS(const std::string& CodeEtab) {
  // The trimmed code is the one measured, looked up and stored, so " 12 " is refused when "12"
  // exists.
  const std::string code = Trim(CodeEtab);
  if (code.empty() || code.size() > 4) return false;
  if (Entier(BaseTS, "SELECT COUNT(*) AS NB FROM TS_ETABLISSEMENT WHERE TSE_ETA_CODE = :CODE", {{"CODE", Variant(code)}}) > 0) return false;
  // Only the code is written; the name is given afterwards through RenommerEtablissementTS.
  Executer(BaseTS, "INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE) VALUES (:CODE)", {{"CODE", Variant(code)}});
  return true;
}

std::string ReporterAnneeTS(int32_t Annee, bool AvecSalaires) {
  // The source is the nearest earlier year in the parameters, not necessarily Annee - 1: with 2021
  // and 2023 present, a carry-over to 2023 reads 2021.
  const int32_t precedente =
      Entier("DB_C_REVISION", "SELECT MAX(TS_PARAM_ANNEE) AS AN FROM TS_PARAM WHERE TS_PARAM_ANNEE < :AN", {{"AN", Variant(Annee)}});
  if (precedente == 0) return "Il n'y a pas d'exercice précédent. Vous ne pouvez donc pas faire de report.";
  // The employee rows must go first: they are found through the TTE_CODE values that the next
  // statement deletes. From here on the target year's earlier content is lost, even if the source
  // year turns out to hold no establishment.
  Executer(BaseTS, "DELETE FROM TS_TAXE_SALARIE WHERE TTE_CODE IN (SELECT TTE_CODE FROM TS_TAXE_ETABLISSEMENT WHERE TTE_ANNEE = :AN)",
           {{"AN", Variant(Annee)}});
  Executer(BaseTS, "DELETE FROM TS_TAXE_ETABLISSEMENT WHERE TTE_ANNEE = :AN", {{"AN", Variant(Annee)}});
  struct TSource {
    std::string Tte, Etab, Secteur, CA, NonAss;
  };
  std::vector<TSource> sources;
  // The source rows are read to the end before any insert, because the copies go into the same
  // table.
  for (auto q = Requete(BaseTS, "SELECT * FROM TS_TAXE_ETABLISSEMENT WHERE TTE_ANNEE = :AN ORDER BY TTE_CODE", {{"AN", Variant(precedente)}});
       !q->Eof(); q->Next())
    sources.push_back({q->FieldByName("TTE_CODE").AsString(), q->FieldByName("TSE_ETA_CODE").AsString(), q->FieldByName("TTE_SECTEUR").AsString(),
                       q->FieldByName("TTE_CA_NM1").AsString(), q->FieldByName("TTE_CA_NON_ASSUJETTI_NM1").AsString()});
  // Both counters are read once, after the deletions, and then advanced in memory, which avoids
  // scanning the tables again for each inserted row.
  int32_t tte = NouveauCodeTS("TS_TAXE_ETABLISSEMENT", "TTE_CODE");
  int32_t tts = NouveauCodeTS("TS_TAXE_SALARIE", "TTS_CODE");
  const auto texteOuNul = [](const std::string& T) { return T.empty() ? Variant::Null() : Variant(T); };
  for (const TSource& s : sources) {
    // The new code ties the copied employee rows to the copied establishment-year; s.Tte is used
    // only to read the originals.
    const std::string nouveau = std::to_string(tte++);
    Executer(BaseTS, "INSERT INTO TS_TAXE_ETABLISSEMENT (TTE_CODE, TSE_ETA_CODE, TTE_SECTEUR, TTE_CA_NM1, TTE_CA_NON_ASSUJETTI_NM1, TTE_ANNEE) "
                     "VALUES (:TTE, :ETAB, :SECT, :CA, :NA, :AN)",
             {{"TTE", Variant(nouveau)}, {"ETAB", Variant(s.Etab)}, {"SECT", texteOuNul(s.Secteur)}, {"CA", texteOuNul(s.CA)},
              {"NA", texteOuNul(s.NonAss)}, {"AN", Variant(Annee)}});
    struct TLigne {
      std::string Sal, Salaire;
      int32_t Mois;
    };
    std::vector<TLigne> lignes;
    for (auto q = Requete(BaseTS, "SELECT TSS_SAL_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE FROM TS_TAXE_SALARIE WHERE TTE_CODE = :TTE "
                                  "ORDER BY TTS_HIST_SAL_MOIS, TSS_SAL_CODE",
                          {{"TTE", Variant(s.Tte)}});
         !q->Eof(); q->Next())
      lignes.push_back({q->FieldByName("TSS_SAL_CODE").AsString(), q->FieldByName("TTS_HIST_SAL_SALAIRE").AsString(),
                        q->FieldByName("TTS_HIST_SAL_MOIS").AsInteger()});
    // Each employee row is copied even without AvecSalaires, with a NULL salary, so the new year
    // keeps who was present in which month. Employee, month and salary are the only values
    // carried.
    for (const TLigne& l : lignes)
      Executer(BaseTS, "INSERT INTO TS_TAXE_SALARIE (TTS_CODE, TSS_SAL_CODE, TTE_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE) "
                       "VALUES (:TTS, :SAL, :TTE, :MOIS, :SALAIRE)",
               {{"TTS", Variant(std::to_string(tts++))}, {"SAL", Variant(l.Sal)}, {"TTE", Variant(nouveau)}, {"MOIS", Variant(l.Mois)},
                {"SALAIRE", AvecSalaires ? texteOuNul(l.Salaire) : Variant::Null()}});
  }
  return "";
}

int32_t ReporterMoisTS(int32_t Annee, int32_t Periode, const std::string& CodeEtab, bool AvecSalaires) {
  // Month 1 has no preceding month within the same year, so the carry-over starts at 2.
  if (Periode < 2 || Periode > 12) return 0;
  std::vector<std::string> etabs;
  for (auto q = Requete(BaseTS, "SELECT TTE_CODE, TSE_ETA_CODE FROM TS_TAXE_ETABLISSEMENT WHERE TTE_ANNEE = :AN ORDER BY TTE_CODE",
                        {{"AN", Variant(Annee)}});
       !q->Eof(); q->Next())
    if (CodeEtab.empty() || q->FieldByName("TSE_ETA_CODE").AsString() == CodeEtab) etabs.push_back(q->FieldByName("TTE_CODE").AsString());
  int32_t tts = NouveauCodeTS("TS_TAXE_SALARIE", "TTS_CODE");
  int32_t ecrites = 0;
  for (const std::string& tte : etabs) {
    std::vector<std::pair<std::string, std::string>> sources;
    for (auto q = Requete(BaseTS, "SELECT TSS_SAL_CODE, TTS_HIST_SAL_SALAIRE FROM TS_TAXE_SALARIE WHERE TTE_CODE = :TTE AND TTS_HIST_SAL_MOIS = :MOIS "
                                  "ORDER BY TSS_SAL_CODE",
                          {{"TTE", Variant(tte)}, {"MOIS", Variant(Periode - 1)}});
         !q->Eof(); q->Next())
      sources.emplace_back(q->FieldByName("TSS_SAL_CODE").AsString(), q->FieldByName("TTS_HIST_SAL_SALAIRE").AsString());
    for (const auto& [sal, salaire] : sources) {
      // Establishment-year, month and employee together identify a salary row; the same three
      // values serve the search and the update.
      const TParametresTS cle = {{"TTE", Variant(tte)}, {"MOIS", Variant(Periode)}, {"SAL", Variant(sal)}};
      const bool existe =
          Entier(BaseTS, "SELECT COUNT(*) AS NB FROM TS_TAXE_SALARIE WHERE TTE_CODE = :TTE AND TTS_HIST_SAL_MOIS = :MOIS AND TSS_SAL_CODE = :SAL", cle) > 0;
      // Take employees A and B in February and only A in March, with Periode 3. With AvecSalaires,
      // A is updated and B inserted, and the result is 2. Without it, A is left alone and B
      // inserted at "0", and the result is 1.
      if (existe && AvecSalaires) {
        TParametresTS p = cle;
        // An empty source salary overwrites the existing one with NULL, whereas the insert below
        // writes "0" in that case.
        p.emplace_back("SALAIRE", salaire.empty() ? Variant::Null() : Variant(salaire));
        Executer(BaseTS, "UPDATE TS_TAXE_SALARIE SET TTS_HIST_SAL_SALAIRE = :SALAIRE WHERE TTE_CODE = :TTE AND TTS_HIST_SAL_MOIS = :MOIS AND "
                         "TSS_SAL_CODE = :SAL",
                 p);
      } else if (!existe) {
        // Expenses and gross tax start at '0' on a new row and are not copied from the previous
        // month; the update above leaves those of an existing row as they are.
        Executer(BaseTS, "INSERT INTO TS_TAXE_SALARIE (TTS_CODE, TSS_SAL_CODE, TTE_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE, "
                         "TTS_HIST_SAL_FRAIS_PROF, TTS_HIST_SAL_TAXE_BRUTE) VALUES (:TTS, :SAL, :TTE, :MOIS, :SALAIRE, '0', '0')",
                 {{"TTS", Variant(std::to_string(tts++))}, {"SAL", Variant(sal)}, {"TTE", Variant(tte)}, {"MOIS", Variant(Periode)},
                  {"SALAIRE", Variant(AvecSalaires && !salaire.empty() ? salaire : std::string("0"))}});
      } else {
        // Skips the count as well, so the result covers only rows really written.
        continue;
      }
      ++ecrites;
    }
  }
  return ecrites;
}

}  // namespace kel
