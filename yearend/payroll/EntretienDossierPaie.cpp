// The dossier's payroll upkeep (see EntretienDossierPaie.h).
#include "yearend/payroll/EntretienDossierPaie.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/InfosVariables.h"

namespace kel {

namespace {

// Brings a dossier's payroll base into line with the commons and answers label and variable
// queries over both. Establishments and statements are overwritten from the commons, while fund
// rubrics are only added, by comparing the version on each fund line with the one stored in the
// dossier. Labels are searched from the most specific level to the most general. Values reach the
// SQL as Jet literals or formatted integers, except in the dossier lookup, which uses parameters.
// The functions share no state beyond the open bases and the current payroll year.
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

// Without a parameter row the dossier counts as version 0, so AjouterRubriquesCaisseEtablissement
// takes each line of the fund with a version above 0.
int32_t VersionCaisseDossier() {
  auto q = KELBdd::CreerRequete("DB_D_PAIE", "SELECT PAR_VERSION_CAISSE FROM PARAMETRE_PAIE");
  return q->Eof() ? 0 : q->FieldByName("PAR_VERSION_CAISSE").AsInteger();
}

// The label of a row of a query on LIB_LIB (empty without row).
std::string Libelle(const std::string& Alias, const std::string& Sql) {
  auto q = KELBdd::CreerRequete(Alias, Sql);
  return q->Eof() ? std::string() : q->FieldByName("LIB_LIB").AsString();
}

// The first N characters of a UTF-8 text.
std::string Couper(const std::string& Texte, size_t N) {
  // Counts characters but cuts at a byte offset, so a multi-byte character is never split. With
  // "Été" and N = 2, "É" moves i to 2 and "t" to 3, and the first 3 bytes, "Ét", are returned. A
  // text of N characters or fewer leaves the loop and comes back whole.
  size_t i = 0;
  for (size_t n = 0; i < Texte.size(); ++n) {
    if (n == N) return Texte.substr(0, i);
    const auto c = static_cast<unsigned char>(Texte[i]);
    // The lead byte gives the length of the character: below 0x80 one byte, 110xxxxx two, 1110xxxx
    // three, otherwise four.
    i += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
  }
  return Texte;
}

}  // namespace

void SynchroniserEtablissements(const std::string& CodeDossier) {
  const std::string cabinet = CodeCabinetEnCours();
  // Returns the query already open on its first row; callers test Eof to learn whether the dossier
  // exists. The firm's code is part of the key, so another firm's dossier with the same code is
  // not picked up.
  const auto dossier = [&](const std::string& Code) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS", false);
    q->ParamByName("CAB").SetAsString(cabinet);
    q->ParamByName("DOS").SetAsString(Code);
    q->Open();
    q->First();
    return q;
  };
  std::string siren;
  {
    std::unique_ptr<TKELQuery> d = dossier(CodeDossier);
    if (d->Eof()) throw EGestion(Format("Dossier \"%s %s\" non trouvé !", cabinet, CodeDossier));
    siren = Trim(d->FieldByName("DOS_SIREN").AsString());
  }
  // Going on with an empty SIREN would blank that of each establishment, and would match dossiers
  // that have none themselves.
  if (siren.empty()) return;
  // The commons' column, the establishment's and its size.
  static const struct {
    const char *Source, *Cible;
    size_t Taille;
  } Copies[] = {{"DOS_NUM_VOIE", "ETA_NUM_VOIE", 10}, {"DOS_NAT_VOIE", "ETA_NAT_VOIE", 10}, {"DOS_CPLT", "ETA_CPLT", 50},
                {"DOS_HAMEAU", "ETA_HAMEAU", 50},     {"DOS_POSTAL", "ETA_POSTAL", 5},     {"DOS_BUREAU", "ETA_BUREAU", 50},
                {"DOS_PAYS", "ETA_PAYS", 3},          {"DOS_TEL", "ETA_TEL", 20},          {"DOS_FAX", "ETA_FAX", 20},
                {"DOS_NIC", "ETA_NIC", 5},            {"DOS_NAF", "ETA_APE", 5},           {"DOS_PROFESSION", "ETA_ACT_PRAT", 50},
                {"DOS_ADR_EMAIL", "ETA_EMAIL", 100},  {"DOS_INSEE", "ETA_INSEE", 5}};
  // The list is read in full before the first UPDATE, so no cursor is open on ETABLISSEMENT while
  // its rows change. A null bank becomes 0, which stands for "no bank" below.
  std::vector<std::pair<std::string, int32_t>> etablissements;
  for (auto e = KELBdd::CreerRequete("DB_D_PAIE", "SELECT ETA_CODE, BQE_CODE FROM ETABLISSEMENT"); !e->Eof(); e->Next())
    etablissements.emplace_back(e->FieldByName("ETA_CODE").AsString(),
                                e->FieldByName("BQE_CODE").IsNull() ? 0 : e->FieldByName("BQE_CODE").AsInteger());
  for (const auto& [code, banqueEta] : etablissements) {
    std::string affectations = "ETA_SIREN = " + Jet().Texte(siren);
    int32_t banque = banqueEta;
    // The SIREN must match as well as the code: an establishment whose code happens to be that of
    // another company's dossier gets the SIREN and the bank check only, and keeps its own name and
    // address.
    if (std::unique_ptr<TKELQuery> d = dossier(code == "#DOS" ? CodeDossier : code); !d->Eof() && Trim(d->FieldByName("DOS_SIREN").AsString()) == siren) {
      affectations += ", ETA_RS = " + Jet().Texte(Couper(Trim(NomDossierCode(cabinet, d->FieldByName("DOS_CODE").AsString())), 50));
      for (const auto& c : Copies)
        affectations += Format(", %s = %s", c.Cible, Jet().Texte(Couper(d->FieldByName(c.Source).AsString(), c.Taille)));
      // The dossier's bank only fills a gap; a bank already set on the establishment wins.
      if (banque == 0 && !d->FieldByName("BQE_CODE").IsNull()) banque = d->FieldByName("BQE_CODE").AsInteger();
    }
    // Checked after the gap is filled, so a bank taken from the dossier is tested too: with 0 on
    // the establishment and 12 on the dossier, 12 is written only if BANQUE holds it, otherwise 0.
    if (banque != 0 && KELBdd::CompterNbEnregRequete("DB_C_COMMUN", Format("SELECT BQE_CODE FROM BANQUE WHERE BQE_CODE = %d", banque)) == 0)
      banque = 0;
    affectations += Format(", BQE_CODE = %d", banque);
    KELBdd::ExecuterSQL("DB_D_PAIE", "UPDATE ETABLISSEMENT SET " + affectations + " WHERE ETA_CODE = " + Jet().Texte(code));
  }
}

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
  // The year tested is the current payroll year: 2014 keeps "#URS_ALSMO", 2015 writes "URSSAF".
  if (MillesimePaie() >= 2015 && caisse == "#URS_ALSMO") caisse = "URSSAF";
  std::string affectations = "TB_CODE = " + Jet().Texte(caisse);
  for (const char* colonne : Textes)
    affectations += Format(", %s = %s", colonne, Jet().Texte(firme->FieldByName(colonne).AsString()));
  // Kept apart from the text columns because these two need a boolean literal, not a quoted text.
  for (const char* colonne : {"BDX_TOTAUX", "BDX_PAS_ARRONDIR"})
    affectations += Format(", %s = %s", colonne, Jet().Booleen(firme->FieldByName(colonne).AsBoolean()));
  // An UPDATE only: a statement the dossier does not have is not created.
  KELBdd::ExecuterSQL("DB_D_PAIE",
                      "UPDATE BORDEREAUX SET " + affectations + " WHERE BDX_CODE = " + Jet().Texte(BdxCode));
}

void AjouterRubriquesCaisseEtablissement(const std::string& TbCode, const std::string& EtaCode) {
  // The comparison is strict: a dossier at version 12 gets the lines of version 13 but not those
  // of 12. The dossier's version is not changed here, so a repeated call selects the same lines
  // and relies on the check below to add nothing twice.
  auto lignes = KELBdd::CreerRequete(
      "DB_C_PAIE", Format("SELECT RUB_CODE FROM LIGNE_CAISSE WHERE TB_CODE = %s AND PODC_VERSION_CAISSE > %d ORDER BY "
                          "RUB_CODE",
                          Jet().Texte(TbCode), VersionCaisseDossier()));
  for (; !lignes->Eof(); lignes->Next()) {
    const int32_t rubrique = lignes->FieldByName("RUB_CODE").AsInteger();
    // The fund is left out of the test on purpose of the key: a rubric the establishment already
    // has under another fund is not added a second time.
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
  // Pairs are collected first because the additions write to LIGNE_CAISSE, the table the inner
  // query reads. Their order by fund also decides which fund supplies a rubric that two of them
  // share: the first one.
  std::vector<std::pair<std::string, std::string>> usages;
  for (auto types = KELBdd::CreerRequete("DB_C_PAIE", "SELECT TB_CODE FROM TYPE_BORDEREAU ORDER BY TB_CODE"); !types->Eof();
       types->Next()) {
    const std::string caisse = types->FieldByName("TB_CODE").AsString();
    // True only when "#" is the first character; other funds are passed over.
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
    // The establishment's own row is tried first, then the row with an empty establishment code,
    // which holds for the whole dossier.
    for (const std::string& eta : {EtaCode, std::string()}) {
      auto q = KELBdd::CreerRequete("DB_D_PAIE", Format("SELECT LIB_LIB FROM LIBELLE WHERE ETA_CODE = %s AND LIB_TYPE = %s "
                                                        "AND LIB_CODE = %d",
                                                        Jet().Texte(eta), Jet().Texte(type), CodeVar));
      if (!q->Eof()) {
        libelle = q->FieldByName("LIB_LIB").AsString();
        // Kept separately from the text: a row with an empty label still counts as found, so the
        // fund line is not searched, though a type "B" label then goes on to the firm's.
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
        // The first fund line found decides, even when the firm has no label for it; the
        // dossier-wide line is read only if the establishment has none.
        break;
      }
    }
  }
  // Reached with an empty label when the dossier was skipped, not connected or gave nothing; types
  // other than "B" then return empty.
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
  // The general level comes first, so the activity and establishment codes are ignored when it is
  // asked for.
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
