// The fixture of the transfer tests: a structure file of a small dossier (ECRITURE, COMPTE with a work column,
// an empty table, a table no Jet file holds), its Jet files and template, and a schema of its own on the test
// run's MariaDB server (dropped with the fixture), the server reached directly or through the tests' service.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/U_KELDAL.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "data/transfer/TTransfertDonnees.h"

namespace kel {

constexpr const char* StructureTransfert =
    "#STRUCTURE VERSION: 1\n"
    "VERSION;VER_NUM;INTEGER;0;O;N;\n"
    "ECRITURE;ECR_ID;AUTOINC;0;N;O;\n"
    "ECRITURE;DOS_CODE;VARCHAR;10;O;N;\n"
    "ECRITURE;ECR_DATE;TIMESTAMP;0;O;N;\n"
    "ECRITURE;ECR_LIB;VARCHAR;250;O;N;\n"
    "ECRITURE;ECR_MONTANT;FLOAT;0;O;N;\n"
    "ECRITURE;ECR_LETTRE;BOOLEAN;0;O;O;\n"
    "ECRITURE;ECR_NOTE;MEMO;0;O;N;\n"
    "COMPTE;CPT_CODE;VARCHAR;10;N;O;\n"
    "COMPTE;CPT_LIB;VARCHAR;50;O;N;\n"
    "COMPTE;TMP_SOLDE;VARCHAR;10;O;N;\n"
    "VIDE;VID_CODE;VARCHAR;5;N;O;\n"
    "ABSENTE;ABS_CODE;VARCHAR;5;N;O;\n"
    "#INDEX\n"
    "ECRITURE;PrimaryKey;P;ECR_ID;A\n"
    "COMPTE;PrimaryKey;P;CPT_CODE;A\n"
    "VIDE;PrimaryKey;P;VID_CODE;A\n"
    "ABSENTE;PrimaryKey;P;ABS_CODE;A\n"
    "#TABLES\n"
    "VERSION\n"
    "ECRITURE\n"
    "COMPTE\n"
    "VIDE\n"
    "ABSENTE\n";

class TransfertDonnees : public ::testing::Test {
protected:
  TransfertDonnees() {
    Rep.Ecrire("DB_D_TEST.STRUCT", StructureTransfert);
    if (!TServeurTest::Lire().Present()) return;
    std::random_device alea;
    Schema = "t_tr" + std::to_string(alea() % 1000000000u) + "_" + std::to_string(::getpid());
  }
  ~TransfertDonnees() override {
    if (Schema.empty()) return;
    try {
      ConnexionBrute()->Executer("DROP DATABASE IF EXISTS " + Schema);
    } catch (const std::exception&) {
    }
  }
  void SetUp() override { ASSERT_TRUE(TServeurTest::Lire().Present()) << "serveur MariaDB de test absent"; }

  // A Jet file with the tables of the structure (ABSENTE left out); COMPTE also holds a work column and a
  // column the structure does not declare. With SansCle, COMPTE has no primary key (so it can hold doubles).
  std::string CreerJet(const std::string& Nom, bool SansCle = false) {
    const std::string fichier = Rep.Chemin() + "/" + Nom;
    std::filesystem::create_directories(std::filesystem::path(fichier).parent_path());
    static int numero = 0;
    const std::string alias = "TRANSFERT_JET" + std::to_string(++numero);
    {
      TKELDataBase base;
      base.SetDatabaseName(alias);
      base.SetRepertoireStructure(Rep.Chemin());
      base.SetNomFichierStruct("DB_D_TEST.STRUCT");
      base.CreerMoteur(TTypeMoteurKEL::Jet(), fichier, "");
      base.Open();
      TMemTable version;
      version.FieldDefs().Add("VER_NUM", ftInteger);
      TDataSetTest v("VERSION", alias);
      base.Moteur()->CreerTable(true, version, v);
      TMemTable ecriture;
      ecriture.FieldDefs().Add("ECR_ID", ftAutoInc);
      ecriture.FieldDefs().Add("DOS_CODE", ftString, 10);
      ecriture.FieldDefs().Add("ECR_DATE", ftDateTime);
      ecriture.FieldDefs().Add("ECR_LIB", ftString, 250);
      ecriture.FieldDefs().Add("ECR_MONTANT", ftFloat);
      ecriture.FieldDefs().Add("ECR_LETTRE", ftBoolean);
      ecriture.FieldDefs().Add("ECR_NOTE", ftWideMemo);
      ecriture.IndexDefs().Add("PrimaryKey", "ECR_ID", ixPrimary);
      TDataSetTest e("ECRITURE", alias);
      base.Moteur()->CreerTable(true, ecriture, e);
      TMemTable compte;
      compte.FieldDefs().Add("CPT_CODE", ftString, 10);
      compte.FieldDefs().Add("CPT_LIB", ftString, 50);
      compte.FieldDefs().Add("TMP_SOLDE", ftString, 10);
      compte.FieldDefs().Add("EXTRA", ftString, 10);
      if (!SansCle) compte.IndexDefs().Add("PrimaryKey", "CPT_CODE", ixPrimary);
      TDataSetTest c("COMPTE", alias);
      base.Moteur()->CreerTable(true, compte, c);
      TMemTable vide;
      vide.FieldDefs().Add("VID_CODE", ftString, 5);
      vide.IndexDefs().Add("PrimaryKey", "VID_CODE", ixPrimary);
      TDataSetTest d("VIDE", alias);
      base.Moteur()->CreerTable(true, vide, d);
      base.Close();
    }
    return fichier;
  }

  // The template of the structure folder: the tables, each holding a row the creation must delete.
  void CreerModele() {
    const std::string modele = CreerJet("D_TEST.MDB");
    EcrireBrut(modele, "INSERT INTO VIDE (VID_CODE) VALUES ('MOD')");
    EcrireBrut(modele, "INSERT INTO VERSION (VER_NUM) VALUES (7)");
  }

  void Remplir(const std::string& Fichier) {
    EcrireBrut(Fichier, "INSERT INTO VERSION (VER_NUM) VALUES (12)");
    EcrireBrut(Fichier,
               "INSERT INTO ECRITURE (ECR_ID, DOS_CODE, ECR_DATE, ECR_LIB, ECR_MONTANT, ECR_LETTRE, ECR_NOTE) VALUES "
               "(1, 'D1', '2024-03-01 10:05:00', 'L''apostrophe \"guillemets\" \\ barre \\\\n fin', 12.5, 1, "
               "'élève à Noël'), "
               "(2, 'D1', '1899-12-30 08:30:00', 'Accents éàüç', -3.25, 0, NULL), "
               "(3, 'D1', NULL, '', 0, 1, printf('%.*c', 999999, 'm') || 'é'), "
               "(4, 'D2', '2023-12-31 00:00:00', 'trop long', 1, 0, printf('%.*c', 1000001, 'x'))");
    EcrireBrut(Fichier,
               "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TMP_SOLDE, EXTRA) VALUES ('411', 'Clients  ', '99', 'x'), "
               "('512', 'Banque', '1', 'y')");
  }

  void Jet(transfert::TBase& Cote, const std::string& Fichier) {
    Cote.ParametresBaseJet(Fichier, "", "");
    Cote.NomFichierStruct = "DB_D_TEST.STRUCT";
  }
  void Serveur(transfert::TBase& Cote) {
    const TServeurTest& s = TServeurTest::Lire();
    Cote.ParametresBaseMySQL(s.Emplacement(), Schema, s.Utilisateur, s.MotDePasse);
    Cote.NomFichierStruct = "DB_D_TEST.STRUCT";
  }

  std::vector<std::string> LireServeur(const std::string& Requete) {
    std::vector<std::string> lignes;
    for (const auto& ligne : ConnexionBrute(Schema)->Ouvrir(Requete).Lignes) {
      std::string texte;
      for (size_t i = 0; i < ligne.size(); ++i) texte += (i > 0 ? "|" : "") + ligne[i].value_or("<NULL>");
      lignes.push_back(texte);
    }
    return lignes;
  }

  TRepertoireTemporaire Rep;
  std::string Schema;
};

}  // namespace kel
