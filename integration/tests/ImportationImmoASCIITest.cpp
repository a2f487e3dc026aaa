// The ASCII fixed-asset import on a real dossier (firm "1", dossier "D1", accounts of 8 characters, the
// fixed-asset and revision databases open as the batch run opens them): a file of every record kind read
// back from the databases, the same file imported a second time, a file without revision database, a
// record that fails, the documents filed through a test component, the value rules and the numbering
// counters as tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/FichierIN.h"
#include "integration/U_ImportationImmoASCII.h"
#include "assets/engine/U_UtilsImmo.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel {
// Named, so that the unity build keeps its helpers apart from those of the other importers' tests.
namespace test_immo_ascii {

namespace fs = std::filesystem;

// A record: its fields by number (1 is the code), the others empty, joined by ";".
std::string Enreg(const std::map<int, std::string>& Champs) {
  const int dernier = Champs.empty() ? 0 : Champs.rbegin()->first;
  std::string ligne;
  for (int n = 1; n <= dernier; ++n) {
    if (n > 1) ligne += ";";
    const auto it = Champs.find(n);
    if (it != Champs.end()) ligne += it->second;
  }
  return ligne;
}

std::string Actif(const std::string& Numero, std::map<int, std::string> Autres = {}) {
  std::map<int, std::string> champs = {{1, "02"},          {2, Numero},   {3, "2154"},  {10, " Tour "},
                                       {13, "15/03/2024"}, {14, "1000,5"}, {18, "L"},    {19, "5"}};
  for (const auto& [n, v] : Autres) champs[n] = v;
  return Enreg(champs);
}

class TImportationImmoASCIITest : public TDossierOuvertTest {
protected:
  TImportationImmoASCIITest() {
    Parametre("PAR_LONG_CPT", 8);
    DataModuleBDDImmo().OuvrirDossier(false);
  }
  ~TImportationImmoASCIITest() override {
    // The document store's settings a case may have set belong to the process.
    ProgrammeGED() = 0;
    ParametrageCommun().QuibClientSQLServeur.clear();
    DataModuleBDDGuideRev().FermerDossier();
    DataModuleBDDImmo().FermerDossier();
  }

  std::string EcrireFichier(const std::vector<std::string>& Lignes) {
    fs::create_directories(Chemin("in"));
    const std::string chemin = Chemin("in/1D1IMMO.txt");
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    for (const std::string& l : Lignes) f << l << "\r\n";
    return chemin;
  }
  std::unique_ptr<TImportationImmoASCII> Importer(const std::vector<std::string>& Lignes) {
    auto imp = std::make_unique<TImportationImmoASCII>();
    imp->SetFichier(EcrireFichier(Lignes));
    imp->RecuperationASCII(false);
    return imp;
  }
  static void AjouterActif(const std::string& Numero, TDateTime Date) {
    TKELTable& immo = *DataModuleBDDImmo().TableIMMOBILISATIONS();
    immo.Append();
    immo.FieldByName("IM_NUM").SetAsString(Numero);
    immo.FieldByName("IM_DATE").SetAsDateTime(Date);
    immo.Post();
  }
  static std::vector<std::string> Immo(const std::string& Requete) { return Lignes(Requete, "DB_D_IMMO"); }
  static std::vector<std::string> Revision(const std::string& Requete) { return Lignes(Requete, "DB_D_REVISION"); }
};

std::vector<std::string> FichierComplet() {
  return {
      Enreg({{1, "01"}, {2, "XX"}, {3, "Société µ Fils"}, {4, "01/01/2024"}, {5, "31/12/2024"}, {6, "F"},
             {11, "75001"}, {12, "Paris"}, {17, "123456789"}, {21, "O"}, {23, "Jean"}}),
      Enreg({{1, "99"}, {3, "Jamais appliqué"}}),
      Enreg({{1, "06"}, {2, "MAT"}, {3, " Matériel "}}),
      Enreg({{1, "07"}, {2, "0000"}, {3, "Générale"}}),
      // Kept: five characters, free.
      Actif("A0001", {{7, "MAT"}, {12, ""}, {32, "vrai"}, {36, "x"}, {47, "Ligne 1@Ligne 2µ suite arobase fin"},
                      {91, "35"}}),
      // Numbered anew: seven characters.
      Actif("TROPLONG", {{7, ""}, {12, "2"}, {37, "2815"}, {91, "60"}}),
      Enreg({{1, "03"}, {2, "TROPLONG"}, {3, "Q"}, {4, "01/06/2024"}, {5, "1"}, {7, "500"}}),
      Enreg({{1, "03"}, {2, "TROPLONG"}, {3, "Q"}, {4, "02/06/2024"}, {5, "1"}, {7, "600"}}),
      // A component of the renumbered structure.
      Actif("A0002", {{41, "TROPLONG"}}),
      Enreg({{1, "04"}, {2, "A0001"}, {3, "2024"}, {4, "100"}, {5, "10"}}),
      Enreg({{1, "05"}, {2, "A0001"}, {3, "2024"}, {4, "90"}, {5, "9"}}),
      // Before any loan: ignored.
      Enreg({{1, "E2"}, {2, "01/02/2024"}, {3, "99"}}),
      Enreg({{1, "E1"}, {2, "PRET1"}, {3, "Camion"}, {5, "EC"}, {6, "164"}, {16, "20000"}, {17, "AC"}, {18, "X"},
             {19, "60"}, {21, "01/02/2024"}, {22, "pas une date"}}),
      Enreg({{1, "E2"}, {2, "01/03/2024"}, {3, "5000"}}),
      Enreg({{1, "E3"}, {2, "01/04/2024"}, {3, "1000"}, {4, "ZZ"}}),
      Enreg({{1, "E3"}, {2, "01/05/2024"}, {3, "1500"}, {4, "CE"}}),
      Enreg({{1, "E4"}, {2, "01/03/2024"}, {3, "350"}}),
      Enreg({{1, "E4"}, {2, "01/04/2024"}, {3, "350"}}),
      Enreg({{1, "E5"}, {2, "2024"}, {3, "06"}, {4, "2"}, {7, "SA"}}),
      Enreg({{1, "C1"}, {2, "CB1"}, {3, "Machine"}, {5, "2154"}, {8, "X"}, {15, "D"}, {17, "Presse"}, {18, "12000"},
             {20, "Four"}, {21, "3000"}}),
      Enreg({{1, "C2"}, {2, "Entretien"}, {3, "615"}, {5, "50"}}),
      Enreg({{1, "C3"}, {2, "01/01/2024"}, {5, "400"}}),
      Enreg({{1, "C3"}, {2, "01/02/2024"}, {5, "400"}}),
      Enreg({{1, "L1"}, {2, "LF1"}, {8, ""}, {15, "V"}}),
      Enreg({{1, "ZZ"}, {2, "inconnu"}}),
  };
}

TEST_F(TImportationImmoASCIITest, ToutesLesSortesDEnregistrement) {
  DataModuleBDDGuideRev().OuvrirDossier(false);
  const auto imp = Importer(FichierComplet());
  EXPECT_EQ(imp->TabRenumImmo(), (TStringList{"TROPLONG=C40300"}));
  EXPECT_EQ(imp->NumeroLigne(), 25);

  EXPECT_EQ(Lignes("SELECT DOS_RS, DOS_MON_EX0, DOS_POSTAL, DOS_BUREAU, DOS_SIREN, DOS_MORALE, DOS_PRENOM FROM DOSSIER "
                   "WHERE CAB_CODE = '1' AND DOS_CODE = 'D1'",
                   "DB_C_COMMUN"),
            std::vector<std::string>{"Société µ Fils|E|75001|Paris|123456789|True|Jean"});
  EXPECT_EQ(Immo("SELECT IM_NUM, IM_NPCI, IM_REG, IM_SEC, IM_LIB, IM_QTE, IM_VAL, IM_CODEAMOR, IM_NEG, IM_CPT_VIR, "
                 "IM_STRUCT, IM_SURAMORT_TX, IM_DAA_ID FROM IMMOBILISATIONS ORDER BY IM_NUM"),
            (std::vector<std::string>{"A0001|21540000|MAT|0000|Tour|1|1000,5|True|False||A0001|40|-1",
                                      "A0002|21540000|0000|0000|Tour|1|1000,5|False|False||C40300|40|-1",
                                      "C40300|21540000|0000|0000|Tour|2|1000,5|False|False|28150000|C40300|60|-1"}));
  EXPECT_EQ(Immo("SELECT IM_NOTES FROM IMMOBILISATIONS WHERE IM_NUM = 'A0001'"),
            std::vector<std::string>{"Ligne 1\r\nLigne 2; suite @ fin"});
  EXPECT_EQ(Immo("SELECT IM_NUM, CE_TYPE_CESSION, CE_DEJ_CED, CE_VAL_VENT FROM CESSION ORDER BY CE_NUM"),
            (std::vector<std::string>{"C40300|Q|1|500", "C40300|Q|1|600"}));
  EXPECT_EQ(Immo("SELECT IM_NUM, IMM_AN, IMM_DOT, IMM_MT_UO FROM IMMO_MANUELLES_FIS"),
            std::vector<std::string>{"A0001|2024|100|10"});
  EXPECT_EQ(Immo("SELECT IM_NUM, IMM_AN, IMM_DOT FROM IMMO_MANUELLES"), std::vector<std::string>{"A0001|2024|90"});
  EXPECT_EQ(Immo("SELECT CODE_REG, LIB_REG FROM REGROUPEMENT_IMMO WHERE CODE_REG = 'MAT'"),
            std::vector<std::string>{"MAT|Matériel"});
  EXPECT_EQ(Immo("SELECT LIB_SEC FROM SECTION WHERE CODE_SEC = '0000'"), std::vector<std::string>{"Générale"});

  EXPECT_EQ(Revision("SELECT EMP_NUMERO, EMP_QUAL_PRET, CPT_CODE, EMP_MODE_CALC, EMP_PERIODICITE FROM EMPRUNT"),
            std::vector<std::string>{"PRET1|0|16400000|1|"});
  EXPECT_EQ(Revision("SELECT COUNT(*) FROM EMPRUNT WHERE EMP_DATE_DEBLOC IS NOT NULL AND EMP_DATE_PREM_VERS IS NULL"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(Revision("SELECT EMP_NUMERO, DEB_MT FROM DEBLOCAGE"), std::vector<std::string>{"PRET1|5000"});
  EXPECT_EQ(Revision("SELECT REM_MT, REM_OPTION FROM REMBOURSEMENT ORDER BY REM_MT"),
            (std::vector<std::string>{"1000|", "1500|1"}));
  EXPECT_EQ(Revision("SELECT AM_NUMERO, AM_MT_ECHEANCE FROM AMORTISSEMENT ORDER BY AM_NUMERO"),
            (std::vector<std::string>{"0|350", "1|350"}));
  EXPECT_EQ(Revision("SELECT EMP_NUMERO, SUS_ANNEE, SUS_MOIS, SUS_OPTION FROM SUSPENSION"),
            std::vector<std::string>{"PRET1|2024|06|1"});
  EXPECT_EQ(Revision("SELECT CB_CODE, CB_TYPE_FINANCEMENT, CB_PERIODICITE, CB_VOIT_TOUR, CB_DEUX_BIENS, CB_MT_ORG "
                     "FROM CREDIT_BAIL ORDER BY CB_CODE"),
            (std::vector<std::string>{"CB1|0|0|False|True|12000", "LF1|1|0|True|False|0"}));
  EXPECT_EQ(Revision("SELECT CB_CODE, CBBD_LIBELLE_1, CBBD_LIBELLE_2, CBBD_MT_ORG_2 FROM CB_BIENS_DISTINCTS "
                     "ORDER BY CB_CODE"),
            (std::vector<std::string>{"CB1|Presse|Four|3000", "LF1|||0"}));
  EXPECT_EQ(Revision("SELECT CB_CODE, CBAE_LIBELLE, CPT_CODE, CBAE_MT_1 FROM CB_AUTRE_ELEMENT"),
            std::vector<std::string>{"CB1|Entretien|61500000|50"});
  EXPECT_EQ(Revision("SELECT CB_CODE, CBE_NUMERO, CBE_MT_LOYER FROM CB_ECHEANCIER ORDER BY CBE_NUMERO"),
            (std::vector<std::string>{"CB1|0|400", "CB1|1|400"}));
}

// A second run of the same file gives its data once: each asset written over under the number it has (the
// renumbered one found again by what it is), its disposals and plans replaced, loans and contracts replaced
// with their detail rows. An asset of the dossier that only shares its number with one of the file is another
// asset: the file's one is numbered anew beside it.
TEST_F(TImportationImmoASCIITest, DeuxiemeImportDuMemeFichier) {
  DataModuleBDDGuideRev().OuvrirDossier(false);
  Importer(FichierComplet());
  const char* actifs = "SELECT IM_NUM, IM_REG, IM_QTE, IM_VAL, IM_STRUCT, IM_CPT_VIR FROM IMMOBILISATIONS ORDER BY IM_NUM";
  const std::vector<std::string> premiers = Immo(actifs);
  ASSERT_EQ(premiers.size(), 3u);
  const auto imp = Importer(FichierComplet());
  EXPECT_EQ(imp->TabRenumImmo(), (TStringList{"TROPLONG=C40300"}));
  EXPECT_EQ(Immo(actifs), premiers);
  EXPECT_EQ(Immo("SELECT IM_NUM, COUNT(*) FROM CESSION GROUP BY IM_NUM ORDER BY IM_NUM"),
            (std::vector<std::string>{"C40300|2"}));
  EXPECT_EQ(Immo("SELECT IM_NUM FROM IMMO_MANUELLES_FIS ORDER BY IM_NUM"), std::vector<std::string>{"A0001"});
  EXPECT_EQ(Immo("SELECT IM_NUM FROM IMMO_MANUELLES ORDER BY IM_NUM"), std::vector<std::string>{"A0001"});
  for (const char* table : {"EMPRUNT", "DEBLOCAGE", "SUSPENSION", "CB_AUTRE_ELEMENT", "CB_BIENS_DISTINCTS"})
    EXPECT_EQ(Revision(std::string("SELECT COUNT(*) FROM ") + table),
              std::vector<std::string>{table == std::string("CB_BIENS_DISTINCTS") ? "2" : "1"})
        << table;
  // The schedule rows, each with a key of its own.
  EXPECT_EQ(Revision("SELECT COUNT(*), COUNT(DISTINCT AM_CODE), MIN(AM_CODE) > 0 FROM AMORTISSEMENT"),
            std::vector<std::string>{"2|2|1"});
  EXPECT_EQ(Revision("SELECT COUNT(*) FROM CB_ECHEANCIER"), std::vector<std::string>{"2"});
  EXPECT_EQ(Revision("SELECT COUNT(*) FROM CREDIT_BAIL"), std::vector<std::string>{"2"});

  // A0001 is now another asset of the dossier (its grouping changed by hand): the file's A0001 is numbered
  // anew; the others are still found, under their numbers.
  Sql("UPDATE IMMOBILISATIONS SET IM_REG = '0000' WHERE IM_NUM = 'A0001'", "DB_D_IMMO");
  Rafraichir(DataModuleBDDImmo().TableIMMOBILISATIONS());
  const auto troisieme = Importer(FichierComplet());
  EXPECT_EQ(troisieme->TabRenumImmo(), (TStringList{"A0001=C40303", "TROPLONG=C40300"}));
  EXPECT_EQ(Immo("SELECT IM_NUM, IM_REG FROM IMMOBILISATIONS ORDER BY IM_NUM"),
            (std::vector<std::string>{"A0001|0000", "A0002|0000", "C40300|0000", "C40303|MAT"}));
}

TEST_F(TImportationImmoASCIITest, SansBaseDeRevisionLesEmpruntsEtContratsSontIgnores) {
  Importer(FichierComplet());
  EXPECT_EQ(Immo("SELECT COUNT(*) FROM IMMOBILISATIONS"), std::vector<std::string>{"3"});
  DataModuleBDDGuideRev().OuvrirDossier(false);
  for (const char* table : {"EMPRUNT", "DEBLOCAGE", "CREDIT_BAIL", "CB_ECHEANCIER"})
    EXPECT_EQ(Revision(std::string("SELECT COUNT(*) FROM ") + table), std::vector<std::string>{"0"}) << table;
}

// The file goes in whole or not at all: every refused line is named (a value its column refuses, a line damaged by
// a lone CR, the last line of a file cut in it, the identity of a dossier the commons lack), and the register, the
// loans, the contracts and the dossier's identity stay as they were; the revision write block is closed (the
// database takes writes again). The same file without its refused lines goes in whole.
TEST_F(TImportationImmoASCIITest, UneLigneRefuseeNeLaisseRienDuFichier) {
  DataModuleBDDGuideRev().OuvrirDossier(false);
  // What the dossier holds of its register, loans and contracts and of its identity.
  const auto Contenu = [] {
    std::vector<std::string> c;
    for (const char* requete : {"SELECT IM_NUM || ' ' || IM_LIB FROM IMMOBILISATIONS ORDER BY IM_NUM",
                                "SELECT IM_NUM FROM CESSION ORDER BY IM_NUM",
                                "SELECT CODE_REG FROM REGROUPEMENT_IMMO ORDER BY 1"})
      for (const std::string& l : Immo(requete)) c.push_back(l);
    for (const char* requete : {"SELECT EMP_NUMERO || ' ' || EMP_OBJET FROM EMPRUNT ORDER BY 1",
                                "SELECT AM_DATE FROM AMORTISSEMENT ORDER BY 1",
                                "SELECT CB_CODE FROM CREDIT_BAIL ORDER BY 1", "SELECT CB_CODE FROM CB_ECHEANCIER ORDER BY 1"})
      for (const std::string& l : Revision(requete)) c.push_back(l);
    for (const std::string& l :
         Lignes("SELECT DOS_RS FROM DOSSIER WHERE CAB_CODE = '1' AND DOS_CODE = 'D1'", "DB_C_COMMUN"))
      c.push_back(l);
    return c;
  };
  Importer({Actif("AVANT"), Enreg({{1, "03"}, {2, "AVANT"}, {3, "Q"}, {4, "01/06/2024"}, {5, "1"}, {7, "50"}}),
            Enreg({{1, "E1"}, {2, "P1"}, {3, "Prêt d'avant"}}), Enreg({{1, "E4"}, {2, "01/03/2024"}, {3, "10"}}),
            Enreg({{1, "C1"}, {2, "CB0"}}), Enreg({{1, "C3"}, {2, "01/01/2024"}, {5, "400"}})});
  const std::vector<std::string> avant = Contenu();
  ASSERT_EQ(avant.size(), 7u) << ::testing::PrintToString(avant);

  std::string casse = Actif("A3", {{10, "Caisse"}});
  casse.insert(casse.find("Caisse") + 3, "\r");
  const std::vector<std::string> bonnes = {Enreg({{1, "01"}, {3, "Nouveau nom"}, {4, "01/01/2024"}, {5, "31/12/2024"}}),
                                           Enreg({{1, "06"}, {2, "NEUF"}, {3, "Neuf"}}),
                                           Actif("AVANT"),
                                           Enreg({{1, "E1"}, {2, "P1"}, {3, "Remplacé"}}),
                                           Enreg({{1, "E4"}, {2, "01/04/2024"}, {3, "20"}}),
                                           Enreg({{1, "C1"}, {2, "CB0"}, {3, "Remplacé"}}),
                                           Enreg({{1, "L1"}, {2, "LF1"}}),
                                           Enreg({{1, "L2"}, {2, "Entretien"}, {3, "615"}, {4, "20"}, {5, "45"}})};
  std::vector<std::string> lignes = bonnes;
  lignes.insert(lignes.begin() + 3, Actif("A2", {{14, "beaucoup"}}));
  lignes.insert(lignes.begin() + 4, casse);
  const std::string fichier = EcrireFichier(lignes);
  // The last line cut in its label, the file ending there.
  fs::resize_file(fichier, fs::file_size(fichier) - std::string("retien;615;20;45\r\n").size());
  TImportationImmoASCII imp;
  imp.SetFichier(fichier);
  EXPECT_TRUE(imp.RecuperationASCII(false));
  EXPECT_TRUE(imp.Refuse());
  EXPECT_FALSE(imp.Partiel());
  ASSERT_EQ(imp.LignesRefusees().size(), 3u) << ::testing::PrintToString(imp.LignesRefusees());
  EXPECT_EQ(imp.LignesRefusees()[0].rfind("Ligne 4 : ", 0), 0u) << imp.LignesRefusees()[0];
  EXPECT_EQ(imp.LignesRefusees()[1], std::string("Ligne 5 : ") + MessageCRIsole);
  EXPECT_EQ(imp.LignesRefusees()[2], std::string("Ligne 10 : ") + MessageLigneCoupee);
  EXPECT_EQ(imp.NumeroLigne(), 10);
  EXPECT_EQ(Contenu(), avant);
  EXPECT_EQ(imp.Bilan().ImmobilisationsAjoutees + imp.Bilan().EmpruntsRemplaces + imp.Bilan().ContratsAjoutes, 0);
  EXPECT_FALSE(DataModuleBDDGuideRev().DatabaseD_REVISION().Moteur()->BlocTransactionnelActif());

  // The identity of a dossier the commons do not hold refuses its line, and so the file.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_CODE = 'D9' WHERE CAB_CODE = '1' AND DOS_CODE = 'D1'");
  const auto absent = Importer(bonnes);
  EXPECT_EQ(absent->LignesRefusees(), TStringList{"Ligne 1 : Dossier \"1D1\" non trouvé !"});
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_CODE = 'D1' WHERE CAB_CODE = '1' AND DOS_CODE = 'D9'");
  EXPECT_EQ(Contenu(), avant);

  const auto entier = Importer(bonnes);
  EXPECT_FALSE(entier->Refuse()) << ::testing::PrintToString(entier->LignesRefusees());
  EXPECT_EQ(Contenu(), (std::vector<std::string>{"AVANT Tour", "AVANT", "NEUF", "P1 Remplacé", "01/04/2024", "CB0",
                                                 "LF1", "Nouveau nom"}));
}

// The first disposal or plan record of an asset clears the rows an earlier import left it; the rows this file gives
// it are all kept, whatever records stand between them (the other plan's years, another asset, a grouping).
TEST_F(TImportationImmoASCIITest, LesLignesDuFichierNeSEffacentPasEntreElles) {
  Sql("INSERT INTO CESSION (IM_NUM, CE_TYPE_CESSION) VALUES ('A0001', 'ANCIENNE')", "DB_D_IMMO");
  Rafraichir(DataModuleBDDImmo().TableIMMOBILISATIONS());
  const auto imp = Importer({
      Actif("A0001"),
      Enreg({{1, "04"}, {2, "A0001"}, {3, "2024"}, {4, "100"}}),
      Enreg({{1, "05"}, {2, "A0001"}, {3, "2024"}, {4, "90"}}),
      Enreg({{1, "04"}, {2, "A0001"}, {3, "2025"}, {4, "110"}}),
      Enreg({{1, "05"}, {2, "A0001"}, {3, "2025"}, {4, "95"}}),
      Enreg({{1, "03"}, {2, "A0001"}, {3, "Q"}, {4, "01/06/2024"}, {7, "500"}}),
      Actif("B0001"),
      Enreg({{1, "06"}, {2, "MAT"}, {3, "Matériel"}}),
      Enreg({{1, "03"}, {2, "A0001"}, {3, "Q"}, {4, "02/06/2024"}, {7, "600"}}),
  });
  EXPECT_TRUE(imp->LignesRefusees().empty()) << imp->LignesRefusees().front();
  EXPECT_EQ(Immo("SELECT IM_NUM, IMM_AN, IMM_DOT FROM IMMO_MANUELLES_FIS ORDER BY IMM_AN"),
            (std::vector<std::string>{"A0001|2024|100", "A0001|2025|110"}));
  EXPECT_EQ(Immo("SELECT IM_NUM, IMM_AN, IMM_DOT FROM IMMO_MANUELLES ORDER BY IMM_AN"),
            (std::vector<std::string>{"A0001|2024|90", "A0001|2025|95"}));
  EXPECT_EQ(Immo("SELECT IM_NUM, CE_TYPE_CESSION, CE_VAL_VENT FROM CESSION ORDER BY CE_VAL_VENT"),
            (std::vector<std::string>{"A0001|Q|500", "A0001|Q|600"}));
}

// A file that gives its assets first and their disposals and plans after: imported again, each asset's rows are
// replaced, not doubled.
TEST_F(TImportationImmoASCIITest, ActifsPuisCessionsImportesDeuxFois) {
  const std::vector<std::string> fichier = {
      Actif("A0001"),
      Actif("B0001", {{10, "Presse"}}),
      Enreg({{1, "03"}, {2, "A0001"}, {3, "Q"}, {4, "01/06/2024"}, {7, "500"}}),
      Enreg({{1, "03"}, {2, "B0001"}, {3, "Q"}, {4, "02/06/2024"}, {7, "600"}}),
      Enreg({{1, "04"}, {2, "A0001"}, {3, "2024"}, {4, "100"}}),
      Enreg({{1, "04"}, {2, "B0001"}, {3, "2024"}, {4, "200"}}),
  };
  Importer(fichier);
  const auto imp = Importer(fichier);
  EXPECT_TRUE(imp->LignesRefusees().empty()) << imp->LignesRefusees().front();
  EXPECT_EQ(Immo("SELECT IM_NUM FROM IMMOBILISATIONS ORDER BY IM_NUM"), (std::vector<std::string>{"A0001", "B0001"}));
  EXPECT_EQ(Immo("SELECT IM_NUM, CE_VAL_VENT FROM CESSION ORDER BY IM_NUM"),
            (std::vector<std::string>{"A0001|500", "B0001|600"}));
  EXPECT_EQ(Immo("SELECT IM_NUM, IMM_DOT FROM IMMO_MANUELLES_FIS ORDER BY IM_NUM"),
            (std::vector<std::string>{"A0001|100", "B0001|200"}));
}

// The last line of a file that ends inside it (no line end) is cut when it holds fewer fields than the records of
// its code before it, or, without one, than its record's values need; a last line ended, or as long as the others,
// or of a code the import ignores, is not.
TEST(TImportationImmoASCIICoupee, DerniereLigneSansFin) {
  struct TCas {
    TStringList Lignes;
    bool SansFin;
    size_t Coupee;
  };
  const std::string e4 = "E4;01/03/2024;350;0,3;12";
  const std::vector<TCas> cas = {
      {{"L1;LF1", "L2;Contrat d'entr"}, true, 2},
      {{"L1;LF1", "L2;Contrat d'entr"}, false, 0},
      {{"L1;LF1", "L2;Entretien;615;20;45"}, true, 0},
      {{"E1;P1", e4, e4, "E4;01/05/2024;350;0,3;12"}, true, 0},
      {{"E1;P1", e4, e4, "E4;01/05/2024;35"}, true, 4},
      {{"E1;P1", e4, "E4;01/04/2024;350", "E4;01/05/2024;35"}, true, 0},
      {{"06;MAT;Matériel", "ZZ"}, true, 0},
      {{"02;A1"}, true, 1},
      {{}, true, 0},
  };
  for (const TCas& c : cas)
    EXPECT_EQ(TImportationImmoASCII::LigneCoupee(c.Lignes, c.SansFin), c.Coupee) << ::testing::PrintToString(c.Lignes);
}

// One stray byte of a line costs the file, never a line read in part: a NUL reads as a blank, and a value longer
// than its column is cut to the column, in the tables written by statement as in the others.
TEST_F(TImportationImmoASCIITest, OctetParasiteEtValeurTropLongue) {
  DataModuleBDDGuideRev().OuvrirDossier(false);
  const std::string long1Mo(1 << 20, 'L');
  TImportationImmoASCII imp;
  imp.SetFichier(EcrireFichier({Actif("A1", {{10, std::string("Ca\0isse", 7)}}), Actif("A3"),
                                Enreg({{1, "C1"}, {2, "CB1"}, {17, long1Mo}, {36, ""}})}));
  imp.RecuperationASCII(false);
  EXPECT_TRUE(imp.LignesRefusees().empty()) << ::testing::PrintToString(imp.LignesRefusees());
  EXPECT_EQ(Immo("SELECT IM_NUM, IM_LIB FROM IMMOBILISATIONS ORDER BY IM_NUM"),
            (std::vector<std::string>{"A1|Ca isse", "A3|Tour"}));
  EXPECT_EQ(Revision("SELECT CBBD_LIBELLE_1 FROM CB_BIENS_DISTINCTS"), std::vector<std::string>{std::string(100, 'L')});
}

// The document store of a test component: the filings asked of it.
class TGedImmo : public KELQuibClientCOM::KELGed {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return true;
  }
  bool SetCodeDossier(const std::string& Code) override {
    Appels.push_back("dossier " + Code);
    return true;
  }
  std::string getCodeExerciceFromDate(const std::string& Date) override {
    Appels.push_back("exercice " + Date);
    return Exercice;
  }
  std::string creerExercice(const std::string& Fin, const std::string& Debut) override {
    Appels.push_back("creer " + Debut + " " + Fin);
    Exercice = "2024";
    return Exercice;
  }
  std::string ajouteDocumentAuto(const std::shared_ptr<KELQuibClientCOM::KELDocumentStockage>& D) override {
    Appels.push_back("document " + fs::path(D->Fichier).filename().string() + " " + D->ArbogedId + " " + D->DocNom +
                     " " + D->Origine + " " + D->ExoCode);
    if (D->DocNom == "refuse") throw Exception("Document refusé");
    return std::to_string(++Dernier);
  }
  std::vector<std::string> Appels;
  std::string Exercice;
  int Dernier = 500;
};

// With the client component and the document store open to the collaborator: the document fields (a name
// without folder taken beside the file, filed only when it exists), the "G" records (any path, each filed
// once, the node of "CSAI" unless one is given), a document the store refuses left unfiled.
TEST_F(TImportationImmoASCIITest, DocumentsClassesDansLaGED) {
  test::TComposantQuibTest composant;
  auto ged = std::make_shared<TGedImmo>();
  composant.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KELQuibClientCOM::KELGed>(ged));
  ProgrammeGED() = 2;
  ParametrageCommun().QuibClientSQLServeur = "srv";
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  DataModuleBDDCommun().SetCollaborateur("COL1");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('TGED')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_ID) VALUES ('CSAI', 7)");
  ChargerSecuritesEnMemoire();
  DataModuleBDDGuideRev().OuvrirDossier(false);
  Ecrire("in/facture.pdf", "%PDF");
  Ecrire("in/contrat.pdf", "%PDF");
  Ecrire("in/refuse.pdf", "%PDF");
  Importer({Actif("A1", {{93, "facture.pdf"}}), Actif("A2", {{93, "absente.pdf"}}), Actif("A3", {{93, "refuse.pdf"}}),
            Enreg({{1, "G"}, {2, "A2"}, {3, "Plan"}, {4, "/ailleurs/plan.pdf"}}),
            Enreg({{1, "G"}, {2, "A3"}, {3, "Plan"}, {4, "/ailleurs/plan.pdf"}, {5, "9"}}),
            Enreg({{1, "G"}, {2, "INCONNU"}, {3, "Photo"}, {4, "/ailleurs/photo.jpg"}, {5, "9"}}),
            Enreg({{1, "E1"}, {2, "P1"}, {40, Chemin("in/contrat.pdf")}})});
  EXPECT_EQ(ged->Appels, (std::vector<std::string>{
                             "dossier D1", "exercice 20240101", "creer 20240101 20241231",
                             "document facture.pdf 7 facture ImportASCII 2024", "exercice 20240101",
                             "document refuse.pdf 7 refuse ImportASCII 2024", "exercice 20240101",
                             "document plan.pdf 7 plan Plan 2024", "exercice 20240101",
                             "document photo.jpg 9 photo Photo 2024", "exercice 20240101",
                             "document contrat.pdf 7 contrat ImportASCII 2024"}));
  EXPECT_EQ(Immo("SELECT IM_NUM, IM_DAA_ID FROM IMMOBILISATIONS ORDER BY IM_NUM"),
            (std::vector<std::string>{"A1|501", "A2|502", "A3|502"}));
  EXPECT_EQ(Revision("SELECT EMP_DAA_ID FROM EMPRUNT"), std::vector<std::string>{"504"});
}

}  // namespace test_immo_ascii
}  // namespace kel
