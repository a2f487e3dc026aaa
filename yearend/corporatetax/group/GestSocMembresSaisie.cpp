// The statements typed for an entered member: the data source of its forms in TMP_REGROUP_GROUPES, and what a
// typed form changes once saved.
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/group/GestSocMembres.h"
#include "yearend/corporatetax/group/GestSocMembresInterne.h"

namespace kel {

using namespace groupeis;

namespace {

const char* const TableSaisie = "TMP_REGROUP_GROUPES";

const char* const Temp = "DB_TEMP";
// Rows of the temporary table go straight to its database: the alias reads no structure for it.
TKELDataBase& BaseTemp() { return KELBdd::ObtenirBase(Temp); }

// The credit of a 2069-RCI line: the first three letters of the label of its 1nn twin.
std::string NatureCredit(const std::string& Code, const std::map<std::string, std::string>& Libelles) {
  int32_t nn = 0;
  if (Code.size() >= 11) TryStrToInt(Code.substr(9, 2), nn);
  const auto l = Libelles.find("RCI_" + (Code.size() >= 7 ? Code.substr(4, 3) : std::string()) + Format("_1%.2d", nn));
  return l == Libelles.end() ? std::string() : l->second.substr(0, 3);
}

}  // namespace

void TGestSocMembres::PreparerSaisie(int32_t LsmCode, const std::vector<std::string>& Champs) {
  if (KELBdd::CompterNbEnregRequete(Compta, Format("SELECT LSM_CODE FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", LsmCode)) == 0)
    throw EGestion("Le code membre est introuvable !");
  if (KELBdd::ExisteTable(Temp, TableSaisie)) KELBdd::ExecuterSQL(Temp, std::string("DROP TABLE ") + TableSaisie);
  KELBdd::ExecuterSQL(Temp, std::string("CREATE TABLE ") + TableSaisie +
                                  " (REG_CODE VARCHAR(32) NOT NULL PRIMARY KEY, TEXTE VARCHAR(255), EXTRA_COMPTABLE VARCHAR(32), N FLOAT)");
  DataModuleBDDCommun().RafraichirDBTemp();
  // Every field of the forms, typed or not, then what the member typed.
  std::set<std::string> vus;
  for (const std::string& c : Champs) {
    if (c.empty() || !vus.insert(c).second) continue;
    KELBdd::ExecuterSQL(BaseTemp(), Format("INSERT INTO %s (REG_CODE, TEXTE, N) VALUES (%s, %s, 0)", TableSaisie, Lit(c), Lit(" ")));
  }
  std::unique_ptr<TKELQuery> q =
      Requete(Compta, Format("SELECT REG_CODE, DSM_LIBELLE, DSM_VALEUR FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d", LsmCode));
  for (; !q->Eof(); q->Next()) {
    const std::string code = Chaine(*q, "REG_CODE");
    if (vus.count(code) != 0) KELBdd::ExecuterSQL(BaseTemp(), Format("DELETE FROM %s WHERE REG_CODE = %s", TableSaisie, Lit(code)));
    vus.insert(code);
    KELBdd::ExecuterSQL(BaseTemp(), Format("INSERT INTO %s (REG_CODE, TEXTE, N) VALUES (%s, %s, %s)", TableSaisie, Lit(code),
                                       Lit(Chaine(*q, "DSM_LIBELLE")), KELValSQL::Monnaie(Montant(*q, "DSM_VALEUR"))));
  }
}

void TGestSocMembres::EnregistrerSaisie(int32_t LsmCode, const std::string& Etat) {
  std::unique_ptr<TKELQuery> m =
      Requete(Compta, Format("SELECT LSM_CESSEE_MEMBRE FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", LsmCode));
  if (m->Eof()) throw EGestion("Le code membre est introuvable !");
  SocieteSortie = Booleen(*m, "LSM_CESSEE_MEMBRE");
  m.reset();
  struct TValeur {
    std::string Code, Texte;
    Currency N;
  };
  std::vector<TValeur> valeurs;
  {
    std::unique_ptr<TKELQuery> q = Requete("DB_TEMP", std::string("SELECT REG_CODE, TEXTE, N FROM ") + TableSaisie);
    for (; !q->Eof(); q->Next()) valeurs.push_back({Chaine(*q, "REG_CODE"), Chaine(*q, "TEXTE"), Montant(*q, "N")});
  }
  {
    TTransactionEcriture transaction(KELBdd::ObtenirBase(Compta));
    for (const TValeur& v : valeurs) {
      const std::string cle = Format(" WHERE LSM_CODE = %d AND REG_CODE = %s", LsmCode, Lit(v.Code));
      if (KELBdd::CompterNbEnregRequete(Compta, "SELECT LSM_CODE FROM DETAIL_SOC_MEMBRE" + cle) == 0)
        KELBdd::ExecuterSQL(Compta, Format("INSERT INTO DETAIL_SOC_MEMBRE (LSM_CODE, REG_CODE, DSM_LIBELLE, DSM_VALEUR) VALUES (%d, %s, %s, %s)",
                                           LsmCode, Lit(v.Code), Lit(v.Texte), KELValSQL::Monnaie(v.N)));
      else
        KELBdd::ExecuterSQL(Compta, "UPDATE DETAIL_SOC_MEMBRE SET DSM_LIBELLE = " + Lit(v.Texte) + ", DSM_VALEUR = " + KELValSQL::Monnaie(v.N) + cle);
    }
    transaction.Valider();
  }
  MiseAjourTS_SAISI(LsmCode);

  if (Etat == "2058ESF-1") {
    // Leaving figures make the member a leaving one; none, a staying one.
    const bool sortie = KELBdd::CompterNbEnregRequete(Compta, Format("SELECT LSM_CODE FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d AND REG_CODE "
                                                                     "LIKE %s AND DSM_VALEUR <> 0",
                                                                     LsmCode, Lit("BIC_2058ES%"))) > 0;
    KELBdd::ExecuterSQL(Compta, Format("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_CESSEE_MEMBRE = %s WHERE LSM_CODE = %d", LitBool(sortie), LsmCode));
    FModeModif = true;
  } else if (Etat == "2069RCI-1") {
    std::map<std::string, std::string> libelles;
    std::vector<std::pair<std::string, Currency>> lignes;
    std::unique_ptr<TKELQuery> q =
        Requete(Compta, Format("SELECT REG_CODE, DSM_LIBELLE, DSM_VALEUR FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d ORDER BY REG_CODE", LsmCode));
    for (; !q->Eof(); q->Next()) {
      const std::string code = Chaine(*q, "REG_CODE");
      libelles[code] = Chaine(*q, "DSM_LIBELLE");
      if (code.rfind("RCI_RE", 0) == 0 && Montant(*q, "DSM_VALEUR") != Currency()) lignes.emplace_back(code, Montant(*q, "DSM_VALEUR"));
    }
    q.reset();
    std::map<std::string, Currency> credits = {{"LSM_CREDIT_IMPOT_2058CG", Currency()},
                                               {"LSM_CREDIT_IMPOT_APP_2058CG", Currency()},
                                               {"LSM_CREDIT_IMPOT_COMPET_EMPLOI", Currency()},
                                               {"LSM_CREDIT_IMPOT_FAM_2058CG", Currency()},
                                               {"LSM_RED_IMPOT_2058CG", Currency()}};
    const std::map<std::string, std::string> colonnes = {{"CIR", "LSM_CREDIT_IMPOT_2058CG"},
                                                         {"APR", "LSM_CREDIT_IMPOT_APP_2058CG"},
                                                         {"CIC", "LSM_CREDIT_IMPOT_COMPET_EMPLOI"},
                                                         {"FAM", "LSM_CREDIT_IMPOT_FAM_2058CG"},
                                                         {"MEC", "LSM_RED_IMPOT_2058CG"}};
    for (const auto& [code, valeur] : lignes) {
      const auto c = colonnes.find(NatureCredit(code, libelles));
      if (c != colonnes.end()) credits[c->second] = valeur;
    }
    std::string affectations;
    for (const auto& [colonne, valeur] : credits) affectations += (affectations.empty() ? "" : ", ") + colonne + " = " + KELValSQL::Monnaie(valeur);
    KELBdd::ExecuterSQL(Compta, Format("UPDATE LISTE_SOCIETE_MEMBRE SET %s WHERE LSM_CODE = %d", affectations, LsmCode));
    FModeModif = true;
  } else {
    FModeModif = true;
  }
}

}  // namespace kel
