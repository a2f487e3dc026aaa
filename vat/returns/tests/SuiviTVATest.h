// The firm's VAT follow-up table (MODULE_DECLARATIF_TVA) in the tests: its rows read back, and a refusal of
// every new row of one month for the tests of a failed writing: on the Jet and SQLite stores a unique index on the month, a row of 2023 holding it; on the
// test run's MariaDB a trigger sent on the engine's own connection (the engines send no trigger definition).
// The row of 2023 is made on every store; the refusal is undone when the object goes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {

// The rows of firm "1" and a dossier, by year and month, each its columns joined by " ": a text (empty or NULL
// alike "-": the stores' defaults differ), an amount with two decimals ("#" before the name), a date ("@"), a
// Boolean as 1 or 0 ("!").
inline std::vector<std::string> SuiviTVA(const std::string& Dossier, const std::vector<std::string>& Colonnes) {
  std::vector<std::string> l;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT * FROM MODULE_DECLARATIF_TVA WHERE CAB_CODE = \"1\" AND DOS_CODE = \"" + Dossier +
                         "\" ORDER BY MD_TVA_ANNEE, MD_TVA_MOIS");
  for (q->First(); !q->Eof(); q->Next()) {
    std::string ligne;
    for (const std::string& c : Colonnes) {
      const char genre = c[0] == '#' || c[0] == '@' || c[0] == '!' ? c[0] : ' ';
      const TField& f = q->FieldByName(genre == ' ' ? c : c.substr(1));
      std::string v = f.IsNull() ? std::string() : f.AsString();
      if (genre == '#') v = FloatToStrFixe(f.AsFloat(), 2);
      if (genre == '@' && !f.IsNull()) v = DateToStr(f.AsDateTime());
      if (genre == '!') v = f.AsBoolean() ? "1" : "0";
      ligne += (ligne.empty() ? "" : " ") + (v.empty() ? std::string("-") : v);
    }
    l.push_back(ligne);
  }
  return l;
}

class TRefusSuiviTVA {
public:
  TRefusSuiviTVA(TMagasin Magasin, int Mois) : FMariaDB(Magasin == TMagasin::MariaDB) {
    KELBdd::ExecuterSQL("DB_C_COMPTA", Format("INSERT INTO MODULE_DECLARATIF_TVA (CAB_CODE, DOS_CODE, MD_TVA_ANNEE, MD_TVA_MOIS) "
                                              "VALUES (\"1\", \"D1\", 2023, %d)",
                                              Mois));
    if (FMariaDB)
      Moteur().MySQLDataBase().Executer(Format("CREATE TRIGGER REFUS_SUIVI BEFORE INSERT ON MODULE_DECLARATIF_TVA FOR EACH ROW "
                                               "IF NEW.MD_TVA_MOIS = %d THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                               "'refus'; END IF",
                                               Mois));
    else
      KELBdd::ExecuterSQL("DB_C_COMPTA", "CREATE UNIQUE INDEX REFUS_SUIVI ON MODULE_DECLARATIF_TVA (CAB_CODE, DOS_CODE, MD_TVA_MOIS)");
  }
  ~TRefusSuiviTVA() {
    if (FMariaDB)
      Moteur().MySQLDataBase().Executer("DROP TRIGGER REFUS_SUIVI");
    else
      KELBdd::ExecuterSQL("DB_C_COMPTA", "DROP INDEX REFUS_SUIVI ON MODULE_DECLARATIF_TVA");
  }
  TRefusSuiviTVA(const TRefusSuiviTVA&) = delete;
  TRefusSuiviTVA& operator=(const TRefusSuiviTVA&) = delete;

private:
  static TKELMoteurMySQL& Moteur() {
    return dynamic_cast<TKELMoteurMySQL&>(*DataModuleBDDCompta().DatabaseC_COMPTA().Moteur());
  }
  bool FMariaDB;
};

}  // namespace kel
