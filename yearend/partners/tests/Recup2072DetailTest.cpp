// The 2072 detail files from the 2072 values, on a real dossier with statement templates of two years: a partner's
// shares at the year's end from its movements, the nominal value of the capital, the computed groupings, the two
// lines of share movements after a row, the same file for the two years; no value gives the header alone; a missing
// template raises and writes no file for either year.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "booklet/FichierDetail.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "yearend/partners/Recup2072Detail.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class Recup2072Detail : public TDossierOuvertTest {
protected:
  void SetUp() override {
    FRepEtat = ParametrageCommun().RepEtat;
    const fs::path etats = fs::path(RepDossierCompta()).parent_path() / "etats2072";
    ParametrageCommun().RepEtat = etats.string();
    int a = 0, m = 0, j = 0;
    DecodeDate(Now(), a, m, j);
    fs::create_directories(etats / std::to_string(a));
    std::ofstream(etats / std::to_string(a) / "2050-1.vre") << "x";
    Annee = MillesimeEtats("2050-1");
    for (int y : {Annee - 1, Annee}) {
      fs::create_directories(etats / std::to_string(y));
      for (const char* e : {Etat2072DetailPP, Etat2072DetailIM})
        std::ofstream(etats / std::to_string(y) / (std::string(e) + ".det"), std::ios::binary) << "Entete " << e << "|(R\xE9" "cup.) x\r\nmodele\r\n";  // an ANSI template
    }
    EnregistrerRecuperations2072Detail();
  }
  void TearDown() override { ParametrageCommun().RepEtat = FRepEtat; }
  static void Extra(const std::string& Code, const std::string& Lib, double V0) {
    Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES (" + KELValSQLJet::Instance().Texte(Code) + ", 0, " +
        KELValSQLJet::Instance().Texte(Lib) + ", " + KELValSQL::Double(V0) + ")");
  }
  static std::string Fichier(const char* Etat, int A) { return (fs::path(RepDossierCompta()) / (std::string(Etat) + "_" + std::to_string(A) + ".det")).string(); }
  static std::vector<std::string> Elements(const std::string& L) {
    std::vector<std::string> e;
    size_t d = 0;
    for (size_t p = L.find(';'); p != std::string::npos; d = p + 1, p = L.find(';', d)) e.push_back(L.substr(d, p - d));
    e.push_back(L.substr(d));
    return e;
  }
  static void Executer(const char* Classe) {
    std::unique_ptr<TExecuter> e = TExecuter::Creer(Classe);
    ASSERT_TRUE(e) << Classe;
    dynamic_cast<TRecup2072Detail&>(*e).Recuperer(nullptr);
  }
  int Annee = 0;
  std::string FRepEtat;
};

TEST_F(Recup2072Detail, LignesDesAssocies) {
  const TDateTime nai = EncodeDate(1980, 1, 2), acq = EncodeDate(2024, 3, 1), acq2 = EncodeDate(2024, 6, 1);
  Extra("SCINOMINAL", "", 10);
  Extra("72CA21°001NPNOM", "Durand", 0);
  Extra("72CA21°001NAI", "", nai);
  Extra("72CA21°001PART01", "", 100);
  Extra("72CA21°001ACQ", "", 20);
  Extra("72CA21°001CED", "", 5);
  Extra("72CA21°001ACQDAT", "", acq);
  Extra("72CA21°001ACQDATE", "", acq2);
  Extra("72CA21°002NPNOM", "Martin", 0);
  Extra("72CA21°002PART01", "", 100);
  Extra("72CA21°002PARTMODIF31", "", 40);
  Extra("72CA21°002MTNOPARTS", "", 12.5);
  // The computed groupings: a total of the first row, no "TH1A4".
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_REGROUP");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_REGROUP (REG_CODE TEXT (32), N FLOAT)");
  KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_REGROUP (REG_CODE, N) VALUES (" + KELValSQLJet::Instance().Texte("72CA21°001TOTA") + ", 7)");
  Executer("TRecup2072DetailPP");
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_REGROUP");

  const TFichierDetail f = LireFichierDetail(Fichier(Etat2072DetailPP, Annee));
  ASSERT_EQ(f.Lignes.size(), 5u);
  EXPECT_EQ(f.Lignes[0], "Entete 2072C10_DET1-1|(Récup.) x");
  std::vector<std::vector<std::string>> e;
  for (size_t i = 1; i < f.Lignes.size(); ++i) e.push_back(Elements(f.Lignes[i]));
  for (const auto& l : e) EXPECT_EQ(l.size(), 47u);  // "$H01#" dropped: the groupings have no "TH1A4"
  const auto colonnes = [](const std::vector<std::string>& L) {
    return std::vector<std::string>{L[0], L[4], L[14], L[22], L[28], L[29], L[41], L[43]};
  };
  const std::string d = DateToStr(nai), a1 = DateToStr(acq), a2 = DateToStr(acq2);
  EXPECT_EQ(colonnes(e[0]), (std::vector<std::string>{"001", "Durand", d, "", "115", "10", "7", ""}));
  EXPECT_EQ(colonnes(e[1]), (std::vector<std::string>{"001", "Durand", d, a1, "115", "10", "7", ""}));
  EXPECT_EQ(colonnes(e[2]), (std::vector<std::string>{"001", "Durand", d, a2, "115", "10", "7", ""}));
  EXPECT_EQ(colonnes(e[3]), (std::vector<std::string>{"004", "Martin", "", "", "40", "12,5", "", ""}));
  // The previous year's file the same.
  EXPECT_EQ(LireFichierDetail(Fichier(Etat2072DetailPP, Annee - 1)).Lignes, f.Lignes);
  // No building value: the header alone.
  Executer("TRecup2072DetailIM");
  EXPECT_EQ(LireFichierDetail(Fichier(Etat2072DetailIM, Annee)).Lignes, std::vector<std::string>{"Entete 2072C3_DET1-1|(Récup.) x"});
  // Written in the template's encoding.
  std::ifstream brut(Fichier(Etat2072DetailIM, Annee), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(brut), {}), "Entete 2072C3_DET1-1|(R\xE9" "cup.) x\r\n");
  // Without the computed groupings every column stays, "$H01#" emptied.
  Executer("TRecup2072DetailPP");
  const TFichierDetail sans = LireFichierDetail(Fichier(Etat2072DetailPP, Annee));
  ASSERT_EQ(sans.Lignes.size(), 5u);
  for (size_t i = 1; i < sans.Lignes.size(); ++i) EXPECT_EQ(Elements(sans.Lignes[i]).size(), 48u) << sans.Lignes[i];
}

TEST_F(Recup2072Detail, ModeleAbsent) {
  Extra("72CA1°001ADR", "rue X", 0);
  const fs::path modele = fs::path(ParametrageCommun().RepEtat) / std::to_string(Annee - 1) / (std::string(Etat2072DetailIM) + ".det");
  fs::remove(modele);
  try {
    Executer("TRecup2072DetailIM");
    ADD_FAILURE() << "no error";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Le fichier " + modele.string() + " n'existe pas !");
  }
  EXPECT_FALSE(fs::exists(Fichier(Etat2072DetailIM, Annee - 1)));
  EXPECT_FALSE(fs::exists(Fichier(Etat2072DetailIM, Annee)));
}

}  // namespace
}  // namespace kel
