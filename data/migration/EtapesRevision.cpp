// The update steps of a dossier's revision base (see EtapesRevision.h).
#include "data/migration/EtapesRevision.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/TMoteurDAO.h"
#include "data/migration/OutilsEtapesDossier.h"
#include "foundation/KELChaine.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

constexpr const char* AliasRevision = "DB_MAJ_D_REVISION";

struct TDatesDossier {
  double FinEx1 = 0;
  double DateRevision = 0;
};

// The dates of the dossier from its accounting base beside Fichier.
TDatesDossier LireDatesDossier(const std::string& Fichier) {
  std::string compta = Fichier;
  RemplacerChaine(compta, "D_REVISION.MDB", "D_COMPTA.MDB", true);
  compta = KELFichier::TrouverSansCasse(compta);
  TBaseEtapeDossier etape("DB_MAJ_COMPTA");
  ConnecterBaseEtapeDossier(etape.Base, compta);
  TDatesDossier dates;
  try {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(etape.Base, "SELECT PAR_FIN_EX1, PAR_REV_DATE FROM " + NomTableParametre("DB_MAJ_COMPTA"));
    if (!q->Eof()) {
      dates.FinEx1 = q->FieldByName("PAR_FIN_EX1").IsNull() ? 0 : q->FieldByName("PAR_FIN_EX1").AsDateTime();
      dates.DateRevision = q->FieldByName("PAR_REV_DATE").IsNull() ? 0 : q->FieldByName("PAR_REV_DATE").AsDateTime();
    }
  } catch (const std::exception& e) {
    // Through the program's message box: a run without an operator must not wait for an answer.
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    dates = TDatesDossier();
  }
  return dates;
}

// A former amount, held as text, as the number column receives it: its blanks (thousands separators, plain or
// non-breaking) removed as the amount edits remove them, read with a decimal comma (as it was typed) or a
// point; a text that is no number is passed as it is.
std::string MontantAncien(const TField& Champ) {
  if (Champ.IsNull()) return "NULL";
  const std::string texte = Champ.AsString();
  std::string chiffres = texte;
  for (const char* blanc : {"\xC2\xA0", "\xE2\x80\xAF", " "}) RemplacerChaine(chiffres, blanc, "", true);
  TFormatSettings reglages = FormatSettings();
  double valeur = 0;
  for (const char separateur : {',', '.'}) {
    reglages.DecimalSeparator = separateur;
    if (!chiffres.empty() && TryStrToFloat(chiffres, valeur, reglages)) return KELValSQL::Double(valeur);
  }
  return LitteralTexteEtape(texte);
}

// The condition naming a text column's value, null read as "" (as a field reads it).
std::string EgalTexte(const std::string& Colonne, const std::string& Valeur) {
  if (Valeur.empty()) return "(" + Colonne + " IS NULL OR " + Colonne + " = \"\")";
  return Colonne + " = " + LitteralTexteEtape(Valeur);
}

}  // namespace

void TMajCVAEInitMtGroupe::Executer() {
  std::string cabinet, dossier;
  ExtraireCabinetDossier(Param, cabinet, dossier);
  int annee = 0;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT DOS_FIN_EX0 FROM DOSSIER WHERE CAB_CODE = " + LitteralTexteEtape(cabinet) +
                           " AND DOS_CODE = " + LitteralTexteEtape(dossier));
    if (!q->Eof() && !q->FieldByName("DOS_FIN_EX0").IsNull()) {
      int mois = 0, jour = 0;
      DecodeDate(q->FieldByName("DOS_FIN_EX0").AsDateTime(), annee, mois, jour);
    }
  }
  if (annee < 2016) return;
  TBaseEtapeDossier etape(AliasRevision);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  std::string mises = "CVAE_CAGR_N1 = 0";
  if (annee >= 2017) mises += ", CVAE_CAGR_N2 = 0";
  if (annee >= 2018) mises += ", CVAE_CAGR_N3 = 0";
  KELBdd::ExecuterSQL(etape.Base, "UPDATE CET_CVAE SET " + mises);
}

void TRecupererRapprochementTVA::Executer() {
  TBaseEtapeDossier etape(AliasRevision);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  const TDatesDossier dates = LireDatesDossier(Param);
  TKELDataBase& base = etape.Base;
  std::vector<std::string> tx;
  for (int i = 1; i <= 20; ++i) tx.push_back("RT_TX" + std::to_string(i));
  std::string colonnesTx;
  for (const std::string& c : tx) colonnesTx += ", " + c;
  std::unique_ptr<TKELQuery> anciennes = KELBdd::CreerRequete(
      base, "SELECT RT_ASSISTANT, RT_TYPE_RAPP, RT_DEB_FIN, RT_SIGNE" + colonnesTx + " FROM RAPPROCHEMENT_TVA_OLD");
  for (; !anciennes->Eof(); anciennes->Next()) {
    const std::string debutFin = anciennes->FieldByName("RT_DEB_FIN").AsString();
    int32_t code = 0;
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_C_REVISION", "SELECT RT_CODE FROM RAPPROCHEMENT_TVA WHERE " +
                               EgalTexte("RT_ASSISTANT", anciennes->FieldByName("RT_ASSISTANT").AsString()) + " AND " +
                               EgalTexte("RT_TYPE_RAPP", anciennes->FieldByName("RT_TYPE_RAPP").AsString()) + " AND " +
                               EgalTexte("RT_DEB_FIN", debutFin) + " AND " +
                               EgalTexte("RT_SIGNE", anciennes->FieldByName("RT_SIGNE").AsString()));
      if (!q->Eof()) code = q->FieldByName("RT_CODE").AsInteger();
    }
    if (KELBdd::CompterNbEnregRequete(base, Format("SELECT RT_CODE FROM RAPPROCHEMENT_TVA WHERE RT_CODE = %d", code)) > 0)
      continue;
    std::string valeurs = Format("%d, %s", code,
                                 LitteralDateEtape(debutFin == "D" ? dates.FinEx1 : dates.DateRevision));
    for (const std::string& c : tx) valeurs += ", " + MontantAncien(anciennes->FieldByName(c));
    KELBdd::ExecuterSQL(base, "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION" + colonnesTx + ") VALUES (" +
                                  valeurs + ")");
  }
}

void TMajDateRevORITVADecaiss::Executer() {
  TBaseEtapeDossier etape(AliasRevision);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  const TDatesDossier dates = LireDatesDossier(Param);
  TKELDataBase& base = etape.Base;
  std::set<int32_t> existants;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, "SELECT RT_CODE FROM RAPPROCHEMENT_TVA");
    for (; !q->Eof(); q->Next()) existants.insert(q->FieldByName("RT_CODE").AsInteger());
  }
  DansBlocEcriture(base, [&] {
    for (int32_t code = 29; code <= 50; ++code)
      if (existants.count(code) == 0)
        KELBdd::ExecuterSQL(base, Format("INSERT INTO RAPPROCHEMENT_TVA (RT_CODE) VALUES (%d)", code));
  });
  std::vector<int32_t> fin, revision;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, "SELECT RT_CODE, RT_DATE_REVISION FROM RAPPROCHEMENT_TVA");
    for (; !q->Eof(); q->Next()) {
      const TField& date = q->FieldByName("RT_DATE_REVISION");
      if (!date.IsNull() && date.AsDateTime() != 0) continue;
      const int32_t code = q->FieldByName("RT_CODE").AsInteger();
      // Compared in the statement: the firm's start-or-end column is read as the letter it holds.
      std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(
          "DB_C_REVISION", Format("SELECT RT_CODE FROM RAPPROCHEMENT_TVA WHERE RT_CODE = %d AND RT_COL_DED = \"D\"", code));
      if (c->Eof()) continue;
      const bool aLaFin = KELBdd::CompterNbEnregRequete(
                              "DB_C_REVISION", Format("SELECT RT_CODE FROM RAPPROCHEMENT_TVA WHERE RT_CODE = %d AND "
                                                      "RT_COL_DED = \"D\" AND RT_DEB_FIN = \"D\"",
                                                      code)) > 0;
      (aLaFin ? fin : revision).push_back(code);
    }
  }
  const auto dater = [&](const std::vector<int32_t>& Codes, double Date) {
    DansBlocEcriture(base, [&] {
      for (const int32_t code : Codes)
        KELBdd::ExecuterSQL(base, Format("UPDATE RAPPROCHEMENT_TVA SET RT_DATE_REVISION = %s WHERE RT_CODE = %d",
                                         LitteralDateCalendrier(Date), code));
    });
  };
  dater(revision, dates.DateRevision);
  if (dates.FinEx1 != 0) dater(fin, dates.FinEx1);
}

void TMajTVS2020::Executer() {
  TBaseEtapeDossier etape(AliasRevision);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  KELBdd::ExecuterSQL(etape.Base, "UPDATE TVTS SET TVTS_WLTP = TRUE WHERE TVTS_DATE_PREMIER >= DATESERIAL(2020, 1, 1) "
                                  "AND (TVTS_GENRE = \"VP\" OR TVTS_GENRE = \"CTTE\")");
}

void TMajReinitCpt6DAS2::Executer() {
  TBaseEtapeDossier etape(AliasRevision);
  ConnecterBaseEtapeDossier(etape.Base, Param);
  std::map<int32_t, std::string> comptes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TIER_CODE, CPT_CODE FROM TIERS");
    for (; !q->Eof(); q->Next()) comptes.emplace(q->FieldByName("TIER_CODE").AsInteger(), q->FieldByName("CPT_CODE").AsString());
  }
  std::vector<int32_t> tiers;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(etape.Base, "SELECT TIER_CODE, TIER_COM FROM DAS2");
    for (; !q->Eof(); q->Next()) {
      if (q->FieldByName("TIER_COM").AsString() == "C") continue;
      const auto compte = comptes.find(q->FieldByName("TIER_CODE").AsInteger());
      if (compte != comptes.end() && compte->second.rfind('6', 0) == 0) tiers.push_back(compte->first);
    }
  }
  DansBlocEcriture(etape.Base, [&] {
    for (const int32_t tiersCode : tiers)
      KELBdd::ExecuterSQL(etape.Base, Format("UPDATE DAS2_DETAIL SET DAS2_D_MT = 0 WHERE TIER_CODE = %d AND "
                                             "((LE_CODE IS NOT NULL AND LE_CODE <> 0) OR (HLE_CODE IS NOT NULL AND "
                                             "HLE_CODE <> 0))",
                                             tiersCode));
  });
}

// ---- Invoices and credit notes ------------------------------------------------------------------------------

namespace {

// The first column of every row of a SELECT on the runner's base, server or file.
std::vector<std::string> LireColonneEtape(TExecuterDB& Etape, const std::string& Requete, const std::string& Champ) {
  std::vector<std::string> valeurs;
  if (Etape.DataBaseMAJ_SQL != nullptr) {
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(*Etape.DataBaseMAJ_SQL, Requete); !q->Eof(); q->Next())
      valeurs.push_back(q->FieldByName(Champ).AsString());
    return valeurs;
  }
  if (Etape.DB() == nullptr) throw EExecuterDB(Format("Base \"%s\" non ouverte !", Etape.Param));
  const TRecordsetDAO lues = Etape.DB()->OpenRecordset(Requete);
  for (size_t l = 0; l < lues.Lignes.size(); ++l) valeurs.push_back(KELVariant::ConvertirEnChaine(lues.Valeur(l, Champ)));
  return valeurs;
}

void ExecuterEtape(TExecuterDB& Etape, const std::string& Requete) {
  if (Etape.DataBaseMAJ_SQL != nullptr) KELBdd::ExecuterSQL(*Etape.DataBaseMAJ_SQL, Requete);
  else Etape.DB()->Execute(Requete);
}

}  // namespace

void TInitNaturesFacturesAvoirs::Executer() {
  std::set<std::string> presentes;
  for (const std::string& n : LireColonneEtape(*this, "SELECT NE_CODE_NATURE FROM FAC_NATURE_ECRITURE_VERS2", "NE_CODE_NATURE"))
    presentes.insert(Trim(n));
  for (const char* nature : {"AAE", "AAR", "AARI", "FAE", "FAR", "FARI", "SDAC", "SDAF", "SDAFI", "SDPC", "SDPF", "SDPFI"})
    if (presentes.count(nature) == 0)
      ExecuterEtape(*this, Format("INSERT INTO FAC_NATURE_ECRITURE_VERS2 (NE_CODE_NATURE, NE_TAUX_TVA) VALUES (\"%s\", 20)", nature));
}

void TInitParamCompteFacturesAvoirs::Executer() {
  const std::vector<std::string> n = LireColonneEtape(*this, "SELECT COUNT(*) AS N FROM FAC_PARAM_COMPTE", "N");
  int32_t lignes = 0;
  if (!n.empty() && TryStrToInt(n.front(), lignes) && lignes > 0) return;
  ExecuterEtape(
      *this,
      "INSERT INTO FAC_PARAM_COMPTE (FPC_TTC_AV_ETABLIR, FPC_TTC_FA_ETABLIR, FPC_TVA_AV_ETABLIR, FPC_TVA_FA_ETABLIR, "
      "FPC_TTC_SOM_CLIENT, FPC_TVA_SOM_CLIENT, FPC_TTC_AV_NON_PARV, FPC_TTC_FA_NON_PARV, FPC_TTC_AV_NON_PARV_IMMO, "
      "FPC_TTC_FA_NON_PARV_IMMO, FPC_TVA_AV_NON_PARV, FPC_TVA_FA_NON_PARV, FPC_TTC_SOM_FOUR, FPC_TTC_SOM_FOUR_IMMO, "
      "FPC_TVA_SOM_FOUR, FPC_TVA_SOM_FOUR_IMMO) VALUES (\"4181\", \"4181\", \"44587\", \"44587\", \"411\", \"44571\", "
      "\"4081\", \"4081\", \"4084\", \"4084\", \"44586\", \"44586\", \"401\", \"404\", \"44586\", \"44562\")");
}

int32_t TInitControleORIGen::OngletORI(TCodeORI Code) {
  switch (Code) {
    case coRapprochementDADS: case coTaxeApprentissage: case coEffortConstruction: case coPersMieuxRemun:
    case coContributionSocialeSolidarite: case coFormationContinue: case coTVTS: case coCapitalSocial: case coDAS2:
    case coFraisFinanciers: case coCET: case coAffectationResultat: case coTGAP: case coTVVI: case coTIC:
      return 1;
    case coFactureARecevoir: case coFactureARecevoirImmos: case coAvoirARecevoir: case coAvoirARecevoirImmos:
    case coSommesDuesAuxFourn: case coSommesDuesAuxFournImmos: case coSommesDuesParFourn:
    case coSommesDuesParFournImmos: case coRemunAPayer: case coProvisionsCP: case coProvisionsRTT:
    case coInteretCompteCourant: case coChargePeriodique: case coChargeConstateeAvance: case coChargeAPayer:
    case coAgios:
      return 2;
    case coFactureAEtablir: case coAvoirAEtablir: case coSommeDuesAuxClients: case coSommeDuesParLesClients:
    case coProduitConstateAvance: case coProduitARecevoir: case coProduitPeriodique:
      return 3;
    default:
      return 4;
  }
}

void TInitControleORIGen::Executer() {
  std::set<std::string> presentes;
  for (const bool periodeN : {true, false})
    for (const std::string& c : LireColonneEtape(*this,
                                                 Format("SELECT COG_CODE_ORI FROM CONTROLE_ORI_GEN WHERE COG_PERIODE_N = %s",
                                                        periodeN ? "TRUE" : "FALSE"),
                                                 "COG_CODE_ORI"))
      presentes.insert(Trim(c) + (periodeN ? "/1" : "/0"));
  for (const TEnregORI& o : TableORI())
    for (const bool periodeN : {true, false}) {
      if (presentes.count(Format("%d/%d", static_cast<int>(o.Code), periodeN ? 1 : 0)) != 0) continue;
      ExecuterEtape(*this, Format("INSERT INTO CONTROLE_ORI_GEN (COG_CODE_ORI, COG_PERIODE_N, COG_ONGLET, COG_COLLAB_GEN, "
                                  "COG_COLLAB_VISA) VALUES (%d, %s, %d, \"\", \"\")",
                                  static_cast<int>(o.Code), periodeN ? "TRUE" : "FALSE", OngletORI(o.Code)));
    }
}

}  // namespace kel


// ---- Keys made unique ---------------------------------------------------------------------------------------

namespace kel {

namespace {

std::string LitteralEtape(const Variant& V) {
  if (V.EstNull() || V.EstNonAssigne()) return "NULL";
  if (V.Est<bool>()) return KELValSQLJet::Instance().Booleen(V.Lire<bool>());
  if (V.Est<int64_t>()) return std::to_string(V.Lire<int64_t>());
  if (V.Est<double>()) return KELValSQL::Double(V.Lire<double>());
  if (V.Est<Currency>()) return KELValSQL::Monnaie(V.Lire<Currency>());
  if (V.Est<VarDate>()) return LitteralDateEtape(V.Lire<VarDate>().Valeur);
  return LitteralTexteEtape(V.Lire<std::string>());
}

bool SansValeur(const Variant& V) {
  return V.EstNull() || V.EstNonAssigne() || (V.Est<std::string>() && Trim(V.Lire<std::string>()).empty());
}

}  // namespace

void TFusionnerDoublons::Executer() {
  // Every row of the table, server or file, as the column names and their values.
  std::vector<std::string> colonnes;
  std::vector<std::vector<Variant>> lignes;
  const std::string lecture = "SELECT * FROM " + FTable;
  if (DataBaseMAJ_SQL != nullptr) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(*DataBaseMAJ_SQL, lecture);
    for (const auto& champ : q->Fields()) colonnes.push_back(champ->FieldName());
    for (; !q->Eof(); q->Next()) {
      std::vector<Variant> ligne;
      for (const auto& champ : q->Fields()) ligne.push_back(champ->IsNull() ? Variant::Null() : champ->Value());
      lignes.push_back(std::move(ligne));
    }
  } else {
    if (DB() == nullptr) throw EExecuterDB(Format("Base \"%s\" non ouverte !", Param));
    TRecordsetDAO lues = DB()->OpenRecordset(lecture);
    colonnes = lues.Champs;
    lignes = std::move(lues.Lignes);
  }
  std::vector<size_t> cle;
  for (const std::string& c : FCle) {
    size_t i = 0;
    while (i < colonnes.size() && !dal::MemeTexte(colonnes[i], c)) ++i;
    if (i == colonnes.size()) throw EExecuterDB(Format("Colonne \"%s\" absente de la table \"%s\" !", c, FTable));
    cle.push_back(i);
  }
  // The rows of each key, in the order they were read.
  std::vector<std::string> ordre;
  std::map<std::string, std::vector<size_t>> groupes;
  for (size_t l = 0; l < lignes.size(); ++l) {
    std::string k;
    bool nulle = false;
    for (const size_t i : cle) {
      nulle = nulle || lignes[l][i].EstNull() || lignes[l][i].EstNonAssigne();
      // The files compare the key's texts without regard to letter case, as their unique index will.
      k += AnsiUpperCase(LitteralEtape(lignes[l][i])) + '\x1F';
    }
    if (nulle) continue;
    auto [it, nouveau] = groupes.try_emplace(k);
    if (nouveau) ordre.push_back(k);
    it->second.push_back(l);
  }
  const auto executer = [&](const std::string& Requete) {
    if (DataBaseMAJ_SQL != nullptr) KELBdd::ExecuterSQL(*DataBaseMAJ_SQL, Requete);
    else DB()->Execute(Requete);
  };
  const auto fusionner = [&] {
    for (const std::string& k : ordre) {
      const std::vector<size_t>& rangs = groupes[k];
      if (rangs.size() < 2) continue;
      std::string condition;
      for (const size_t i : cle)
        condition += (condition.empty() ? "" : " AND ") + colonnes[i] + " = " + LitteralEtape(lignes[rangs[0]][i]);
      std::string affectations;
      for (size_t c = 0; c < colonnes.size(); ++c) {
        if (std::find(cle.begin(), cle.end(), c) != cle.end()) continue;
        const Variant* valeur = &lignes[rangs[0]][c];
        for (const size_t r : rangs)
          if (!SansValeur(lignes[r][c])) {
            valeur = &lignes[r][c];
            break;
          }
        affectations += (affectations.empty() ? "" : ", ") + colonnes[c] + " = " + LitteralEtape(*valeur);
      }
      // Every copy holds the merged row first: whichever copies go, nothing of what they held is lost.
      if (!affectations.empty()) executer("UPDATE " + FTable + " SET " + affectations + " WHERE " + condition);
      if (DataBaseMAJ_SQL != nullptr)
        executer(Format("DELETE FROM %s WHERE %s LIMIT %d", FTable, condition, static_cast<int>(rangs.size() - 1)));
      else
        executer(Format("DELETE FROM %s WHERE %s AND rowid <> (SELECT MIN(rowid) FROM %s WHERE %s)", FTable, condition,
                        FTable, condition));
    }
  };
  if (DataBaseMAJ_SQL != nullptr) DansBlocEcriture(*DataBaseMAJ_SQL, fusionner);
  else fusionner();
}

}  // namespace kel
