// The data of the worksheets by cycle (see EditionsORICycles.h).
#include "revision/dashboard/EditionsORICycles.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/AssistantsORI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Builds the table of worksheet editions by cycle in the temporary database, lets ticks be changed
// there, and turns the ticked rows into the ordered document list of a print. CreerEditionsCycles
// must run first, since the reads and tick updates all work on TMP_EDITIONS_CYCLES and keep no
// copy in memory. DocumentsEditionsCycles then reads the rows back by cycle. The divider labels it
// makes have a fixed shape that ValeurDynaEditionCycle cuts apart again, so the two must change
// together.
std::string LitCycles(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }

}  // namespace

std::set<std::string> ClassesDossierAnnuel() {
  std::set<std::string> c;
  for (std::unique_ptr<TKELQuery> q =
           KELBdd::CreerRequete("DB_C_REVISION", "SELECT PEOD_NOM_CLASSE FROM PARAM_EDITION_ORI_DA ORDER BY PEOD_ORDRE");
       !q->Eof(); q->Next())
    c.insert(q->FieldByName("PEOD_NOM_CLASSE").AsString());
  return c;
}

// Drops and rebuilds the table, so ticks changed since the last call are lost. COCHE and SELECT_DA
// start equal; afterwards only COCHE moves, and SELECT_DA stays as the reference for
// DecocherHorsDossierAnnuel.
void CreerEditionsCycles(const std::function<void(int)>& Progression) {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  TKELDataBase& temp = commun.DatabaseTEMP();
  KELBdd::DetruireTableTemp(temp, "TMP_EDITIONS_CYCLES");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_EDITIONS_CYCLES (NOM TEXT(56), LIB TEXT(128), CODE_ORI TEXT(56), CYCLE TEXT(1), COCHE BIT, "
                            "SELECT_DA BIT)");
  KELBdd::ExecuterSQL(temp, "CREATE UNIQUE INDEX PrimaryKey ON TMP_EDITIONS_CYCLES (NOM) WITH PRIMARY");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX AFFICHAGE ON TMP_EDITIONS_CYCLES (CYCLE, NOM)");
  commun.RafraichirDBTemp();
  const std::set<std::string> da = ClassesDossierAnnuel();
  int n = 0;
  for (const TEnregEditionORIDA& e : TableEditionsORI()) {
    // Counted before the filter below, so the number also advances on entries that are left out.
    if (Progression) Progression(++n);
    std::string lib, cycles;
    TCodeORI code{};
    if (!TrouverEditionORI(e.NomClasse, lib, code, cycles) || cycles.empty() || cycles[0] == '*') continue;
    // Only the first character of the cycles is stored, as CYCLE holds one: an edition attached to
    // "BD" is listed under B alone.
    const bool dansDA = da.count(e.NomClasse) > 0;
    KELBdd::ExecuterSQL(temp, Format("INSERT INTO TMP_EDITIONS_CYCLES (NOM, LIB, CODE_ORI, CYCLE, COCHE, SELECT_DA) VALUES (%s, %s, %s, %s, %s, %s)",
                                     LitCycles(e.NomClasse), LitCycles(lib), LitCycles(std::to_string(static_cast<int>(code))),
                                     LitCycles(cycles.substr(0, 1)), dansDA ? "TRUE" : "FALSE", dansDA ? "TRUE" : "FALSE"));
  }
  commun.RafraichirDBTemp();
}

std::vector<TEditionCycle> LireEditionsCycles() {
  std::vector<TEditionCycle> r;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           DataModuleBDDCommun().DatabaseTEMP(), "SELECT NOM, LIB, CODE_ORI, CYCLE, COCHE, SELECT_DA FROM TMP_EDITIONS_CYCLES ORDER BY CYCLE, NOM");
       !q->Eof(); q->Next())
    r.push_back(TEditionCycle{q->FieldByName("NOM").AsString(), q->FieldByName("LIB").AsString(), q->FieldByName("CODE_ORI").AsString(),
                              q->FieldByName("CYCLE").AsString(), q->FieldByName("COCHE").AsBoolean(), q->FieldByName("SELECT_DA").AsBoolean()});
  return r;
}

void CocherEditionCycle(const std::string& Nom, bool Coche, const std::string& Texte) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // An UPDATE that matches no row would pass unnoticed, so the row is looked up first and nothing
  // is written when it is missing.
  if (KELBdd::CreerRequete(temp, "SELECT NOM FROM TMP_EDITIONS_CYCLES WHERE NOM = " + LitCycles(Nom))->Eof())
    throw EGestion(Format("Erreur sur l'édition \"%s\" !", Texte));
  KELBdd::ExecuterSQL(temp, std::string("UPDATE TMP_EDITIONS_CYCLES SET COCHE = ") + (Coche ? "TRUE" : "FALSE") + " WHERE NOM = " + LitCycles(Nom));
  DataModuleBDDCommun().RafraichirDBTemp();
}

// Only removes ticks: a row listed for the annual file that the user unticked stays unticked.
void DecocherHorsDossierAnnuel() {
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_EDITIONS_CYCLES SET COCHE = FALSE WHERE COCHE = TRUE AND SELECT_DA = FALSE");
  DataModuleBDDCommun().RafraichirDBTemp();
}

std::string LibelleCycleEdition(const std::string& Cycle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_LIB FROM CYCLE WHERE CYC_CODE = " + LitCycles(Cycle));
  return q->Eof() ? std::string() : q->FieldByName("CYC_LIB").AsString();
}

std::vector<TDocumentEditionCycle> DocumentsEditionsCycles(const std::string& Intercalaire, bool& FraisFinanciers) {
  FraisFinanciers = false;
  std::vector<TDocumentEditionCycle> docs;
  std::string dernierIntercalaire;
  bool premier = true;
  for (const TEditionCycle& e : LireEditionsCycles()) {
    if (!e.Coche) continue;
    if (e.Nom.rfind("TIQRAsFraisFi", 0) == 0) FraisFinanciers = true;
    // Relies on the rows arriving sorted by cycle. Ticked rows in A, A, B give divider A, two
    // worksheets, divider B, one worksheet; unsorted rows would repeat dividers.
    if (!Intercalaire.empty() && (premier || e.Cycle != dernierIntercalaire)) {
      docs.push_back({e.Cycle + " - " + LibelleCycleEdition(e.Cycle), Intercalaire});
      dernierIntercalaire = e.Cycle;
      premier = false;
    }
    docs.push_back({e.Lib, "*" + e.Nom + "|" + e.Cycle + "|" + e.Cycle});
  }
  return docs;
}

std::string ValeurDynaEditionCycle(const std::string& Code, const std::string& LibelleCourant, const std::vector<std::string>& Libelles,
                                   const std::function<int(int)>& PremierePage) {
  // Positions follow the divider label "B - Stocks": character 0 is the code, and the label starts
  // at 4, after the three characters of " - ".
  if (Code == "CYC_CODE") return LibelleCourant.substr(0, 1);
  if (Code == "CYC_LIB") return LibelleCourant.size() > 4 ? LibelleCourant.substr(4) : std::string();
  if (Code == "TITRE_INTER") return LibelleCourant;
  if (Code.rfind("N°P", 0) == 0 || Code.rfind("N°E", 0) == 0) {
    const std::string reste = Code.substr(std::string("N°P").size());
    int n = 0;
    // At most six digits, so that stoi can neither throw nor overflow. "N°E2" gives n = 2 and
    // reads Libelles[1]; "N°E0" and "N°E2x" give an empty text.
    if (reste.empty() || reste.size() > 6 || reste.find_first_not_of("0123456789") != std::string::npos) return {};
    n = std::stoi(reste);
    if (n < 1 || n > static_cast<int>(Libelles.size())) return {};
    if (Code.rfind("N°P", 0) == 0) return PremierePage ? std::to_string(PremierePage(n)) : std::string();
    return Libelles[static_cast<size_t>(n - 1)];
  }
  // The cast drops the time of day and keeps the day number.
  if (Code == "DATE") return DateToStr(static_cast<int>(Now()));
  return ValeurChampDynamique(Code);
}

}  // namespace kel
