// What the payroll update steps share (EtapesPaie*.cpp): the step's own connection to the base being
// updated, the Jet literals and the reading of a query into plain values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "foundation/KELTypes.h"
#include "foundation/KELValSQL.h"

namespace kel::paie {

enum class TConnexion {
  Dossier,  // InitBDDDossier with the codes of the folder; a refusal raises "Erreur de connexion à la base %s !"
  Simple    // InitBDD alone, connection errors shown, no dossier check
};

// The step's database object, named Alias, connected to Fichier without version check; closed when the step
// ends, also on failure.
class TBaseEtape {
public:
  // MessageRefus: the text of the EGestion a refused dossier connection raises (default: "Erreur de
  // connexion à la base <Fichier> !").
  TBaseEtape(const std::string& Alias, const std::string& Fichier, TConnexion Connexion = TConnexion::Dossier,
             const std::string& MessageRefus = "");
  ~TBaseEtape();
  TBaseEtape(const TBaseEtape&) = delete;
  TBaseEtape& operator=(const TBaseEtape&) = delete;
  const std::string& Alias() const { return FAlias; }
  TKELDataBase& Base() { return FBase; }

private:
  TKELDataBase FBase;
  std::string FAlias;
};

inline const KELValSQL& SQL() { return KELValSQLJet::Instance(); }
inline std::string Txt(const std::string& Valeur) { return SQL().Texte(Valeur); }
inline std::string Bool(bool Valeur) { return SQL().Booleen(Valeur); }
std::string Date(TDateTime Valeur);

void Exec(const std::string& Alias, const std::string& Sql);
std::unique_ptr<TKELQuery> Requete(const std::string& Alias, const std::string& Sql);
// The first column of every row, as integers or as texts.
std::vector<int32_t> Entiers(const std::string& Alias, const std::string& Sql);
std::vector<std::string> Textes(const std::string& Alias, const std::string& Sql);
int32_t Compter(const std::string& Alias, const std::string& Sql);
// "(1, 2, 3)" / "("a", "b")".
std::string Liste(const std::vector<int32_t>& Valeurs);
std::string Liste(const std::vector<std::string>& Valeurs);

// The formula lines joined by CR LF, with none after the last.
std::string Lignes(const std::vector<std::string>& Lignes);

// Queues the rows of the query on Alias (see AjouterFileRecalcul); with SiLignes, only when it has rows.
void MettreEnFile(const std::string& Alias, const std::string& Sql, int32_t Millesime, const std::string& Formule,
                  bool SiLignes = false);

// The payslips of a selection, joined with their activity: ACT_CODE, ETA_CODE, BUL_CODE, BUL_PERIODE, BUL_DEB,
// BUL_FIN, BUL_DATE_REGL of BULLETIN B and ACTIVITE A, with the condition Ou (over B and A), ordered by
// payslip.
std::string SelectionBulletins(const std::string& Ou);
// "B.BUL_CODE IN (SELECT BUL_CODE FROM LIGNE_BULLETIN WHERE <Condition>)".
std::string ALigne(const std::string& Condition);

}  // namespace kel::paie
