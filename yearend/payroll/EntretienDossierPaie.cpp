// The dossier's payroll upkeep (see EntretienDossierPaie.h).
#include "yearend/payroll/EntretienDossierPaie.h"

#include <set>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/InfosVariables.h"

namespace kel {

namespace {

const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

int32_t VersionCaisseDossier() {
  auto q = KELBdd::CreerRequete("DB_D_PAIE", "SELECT PAR_VERSION_CAISSE FROM PARAMETRE_PAIE");
  return q->Eof() ? 0 : q->FieldByName("PAR_VERSION_CAISSE").AsInteger();
}

// The label of a row of a query on LIB_LIB (empty without row).
std::string Libelle(const std::string& Alias, const std::string& Sql) {
  auto q = KELBdd::CreerRequete(Alias, Sql);
  return q->Eof() ? std::string() : q->FieldByName("LIB_LIB").AsString();
}

}  // namespace

int32_t VersionCaisse() {
  auto q = KELBdd::CreerRequete("DB_C_PAIEVR", "SELECT VER_CAI_NUM FROM VERSION_CAISSE");
  return q->Eof() ? 0 : q->FieldByName("VER_CAI_NUM").AsInteger();
}

void ActualiserBordereauDossier(const std::string& BdxCode) {
  static const char* const Textes[] = {"BDX_LIB",   "BDX_ADR1",    "BDX_ADR2", "BDX_CP",  "BDX_VILLE",   "BDX_ART",
                                       "BDX_TYPE",  "BDX_SIREN",   "BDX_NIC",  "GI_CODE", "BDX_ETAB",    "BDX_GUICHET",
                                       "BDX_COMPTE", "BDX_CODE_ORG", "BDX_NUM_AGR"};
  auto firme = KELBdd::CreerRequete("DB_C_PAIE", "SELECT * FROM BORDEREAUX WHERE BDX_CODE = " + Jet().Texte(BdxCode));
  if (firme->Eof()) return;
  std::string caisse = firme->FieldByName("TB_CODE").AsString();
  if (MillesimePaie() >= 2015 && caisse == "#URS_ALSMO") caisse = "URSSAF";
  std::string affectations = "TB_CODE = " + Jet().Texte(caisse);
  for (const char* colonne : Textes)
    affectations += Format(", %s = %s", colonne, Jet().Texte(firme->FieldByName(colonne).AsString()));
  for (const char* colonne : {"BDX_TOTAUX", "BDX_PAS_ARRONDIR"})
    affectations += Format(", %s = %s", colonne, Jet().Booleen(firme->FieldByName(colonne).AsBoolean()));
  KELBdd::ExecuterSQL("DB_D_PAIE",
                      "UPDATE BORDEREAUX SET " + affectations + " WHERE BDX_CODE = " + Jet().Texte(BdxCode));
}

void AjouterRubriquesCaisseEtablissement(const std::string& TbCode, const std::string& EtaCode) {
  auto lignes = KELBdd::CreerRequete(
      "DB_C_PAIE", Format("SELECT RUB_CODE FROM LIGNE_CAISSE WHERE TB_CODE = %s AND PODC_VERSION_CAISSE > %d ORDER BY "
                          "RUB_CODE",
                          Jet().Texte(TbCode), VersionCaisseDossier()));
  for (; !lignes->Eof(); lignes->Next()) {
    const int32_t rubrique = lignes->FieldByName("RUB_CODE").AsInteger();
    if (KELBdd::CompterNbEnregRequete("DB_D_PAIE", Format("SELECT RUB_CODE FROM LIGNE_CAISSE WHERE ETA_CODE = %s AND "
                                                          "RUB_CODE = %d",
                                                          Jet().Texte(EtaCode), rubrique)) > 0)
      continue;
    KELBdd::ExecuterSQL("DB_D_PAIE", Format("INSERT INTO LIGNE_CAISSE (ETA_CODE, TB_CODE, RUB_CODE) VALUES (%s, %s, %d)",
                                            Jet().Texte(EtaCode), Jet().Texte(TbCode), rubrique));
    KELLog::Signaler(Format("Ajout de rubrique de caisse : %s, %s, %d", EtaCode, TbCode, rubrique));
  }
}

void ActualiserRubriquesCaisse() {
  std::vector<std::pair<std::string, std::string>> usages;
  for (auto types = KELBdd::CreerRequete("DB_C_PAIE", "SELECT TB_CODE FROM TYPE_BORDEREAU ORDER BY TB_CODE"); !types->Eof();
       types->Next()) {
    const std::string caisse = types->FieldByName("TB_CODE").AsString();
    if (caisse.rfind('#', 0) != 0) continue;
    for (auto etas = KELBdd::CreerRequete("DB_D_PAIE", "SELECT DISTINCT ETA_CODE FROM LIGNE_CAISSE WHERE TB_CODE = " +
                                                           Jet().Texte(caisse) + " ORDER BY ETA_CODE");
         !etas->Eof(); etas->Next())
      usages.emplace_back(caisse, etas->FieldByName("ETA_CODE").AsString());
  }
  for (const auto& [caisse, eta] : usages) AjouterRubriquesCaisseEtablissement(caisse, eta);
}

std::string LibelleVariablePaie(int32_t CodeVar, char TypeLib, const std::string& EtaCode, bool CommunSeulement) {
  const std::string type(1, TypeLib);
  std::string libelle;
  if (!CommunSeulement && DataModuleBDDPaie().DatabaseD_PAIE().Connected()) {
    bool trouve = false;
    for (const std::string& eta : {EtaCode, std::string()}) {
      auto q = KELBdd::CreerRequete("DB_D_PAIE", Format("SELECT LIB_LIB FROM LIBELLE WHERE ETA_CODE = %s AND LIB_TYPE = %s "
                                                        "AND LIB_CODE = %d",
                                                        Jet().Texte(eta), Jet().Texte(type), CodeVar));
      if (!q->Eof()) {
        libelle = q->FieldByName("LIB_LIB").AsString();
        trouve = true;
        break;
      }
    }
    if (!trouve) {
      if (TypeLib != 'B') return std::string();
      for (const std::string& eta : {EtaCode, std::string()}) {
        auto l = KELBdd::CreerRequete("DB_D_PAIE", Format("SELECT TB_CODE FROM LIGNE_CAISSE WHERE ETA_CODE = %s AND "
                                                          "RUB_CODE = %d",
                                                          Jet().Texte(eta), CodeVar));
        if (l->Eof()) continue;
        auto c = KELBdd::CreerRequete("DB_C_PAIE", Format("SELECT PODC_LIB FROM LIGNE_CAISSE WHERE TB_CODE = %s AND "
                                                          "RUB_CODE = %d",
                                                          Jet().Texte(l->FieldByName("TB_CODE").AsString()), CodeVar));
        if (!c->Eof()) libelle = c->FieldByName("PODC_LIB").AsString();
        break;
      }
    }
  }
  if (libelle.empty() && TypeLib == 'B') {
    libelle = Libelle("DB_C_PAIE", Format("SELECT LIB_LIB FROM LIBELLE WHERE LIB_TYPE = %s AND LIB_CODE = %d",
                                          Jet().Texte("B"), CodeVar));
    if (libelle.empty()) libelle = ModuleInfosVariables().InfosRubrique(CodeVar).VarLib;
  }
  return libelle;
}

TInfosVariable InfosVariablePaie(int32_t CodeVar, int32_t ActCode, int32_t Periode, const std::string& EtaCode,
                                 const std::set<int32_t>* VariablesNivEtab, const std::set<int32_t>* VariablesNivAct,
                                 bool Generale, int32_t Millesime, bool NiveauSuperieur) {
  if (Millesime == 0) Millesime = MillesimePaie();
  TModuleInfosVariables& infos = ModuleInfosVariables();
  if (Generale) return infos.InfosVariableGenerale(CodeVar, Millesime, Periode);
  if (ActCode != 0)
    return infos.InfosVariableActivite(CodeVar, Millesime, Periode, ActCode, VariablesNivEtab, VariablesNivAct,
                                       NiveauSuperieur);
  if (EtaCode.empty()) throw EGestion("Le code activité ne peut être à vide !");
  return infos.InfosVariableEtablissement(CodeVar, Millesime, Periode, EtaCode, "", "", VariablesNivEtab, NiveauSuperieur);
}

TInfosVariable InfosVariablePaieCourte(int32_t CodeVar, int32_t ActCode, int32_t Periode, const std::string& EtaCode,
                                       int32_t Millesime) {
  return InfosVariablePaie(CodeVar, ActCode, Periode, EtaCode, nullptr, nullptr, false, Millesime, false);
}

}  // namespace kel
