// The groupings of a statement and its statement documents, on a firm's installation with its dossier open:
// the booklet bases' statement groupings (the new chart's table only when it holds the statement), the link
// add-in driven through a double of the spreadsheet application (installed and "Ouvrir" run once per run, the
// answer of "RechercheRegroupement" split), a layout's fields and linked workbooks, the grouping's statistic
// code, the year folder of a document, and the statement editor started with its argument list (a script
// standing for it records what it received).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/log/EGestion.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "reports/LiaisonExcel.h"
#include "structures/U_BaseLivree.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// The spreadsheet application as the link add-in answers: each workbook's groupings by its path.
class ApplicationExcelDouble : public IApplicationExcel {
public:
  void Connect() override { Appels.push_back("Connect"); }
  void Disconnect() override { Appels.push_back("Disconnect"); }
  void SetCaption(const std::string& Valeur) override { Appels.push_back("Caption=" + Valeur); }
  void OuvrirClasseur(const std::string& Fichier) override {
    Appels.push_back("Open=" + Fichier);
    FOuvert = Fichier;
  }
  void FermerClasseur(int Index, bool SaveChanges) override {
    Appels.push_back("Close=" + std::to_string(Index) + (SaveChanges ? ",save" : ",nosave"));
  }
  Variant Run(const std::string& Macro, const std::vector<Variant>& Arguments) override {
    Appels.push_back("Run=" + Macro);
    if (Macro != "Ouvrir") return Variant(Reponses[FOuvert]);
    ArgumentsOuvrir.clear();
    for (const Variant& a : Arguments) ArgumentsOuvrir.push_back(KELVariant::ConvertirEnChaine(a));
    EXPECT_EQ(Arguments.at(5), Variant(0));
    return Variant();
  }
  bool ActiverMacroCompl(const std::string& FichierXLA, const std::string& FichierEXE) override {
    Appels.push_back("Complement=" + FichierXLA + "|" + FichierEXE);
    return true;
  }
  std::vector<std::string> Appels;
  std::vector<std::string> ArgumentsOuvrir;
  std::map<std::string, std::string> Reponses;

private:
  std::string FOuvert;
};

class LiaisonExcel : public TDossierOuvertTest {
protected:
  LiaisonExcel() {
    ParametrageCommun().RepEtat = Chemin("etats");
    ParametrageCommun().RepProgramme = Chemin("prog");
    // The booklet bases are not part of the common installation.
    for (const char* nom : {"DB_C_PLAQVR.STRUCT", "DB_C_PLAQPERS.STRUCT"})
      GenererBaseLivree((RepertoireStructuresSources() / nom).string(), Chemin("prog/Base"));
    CreerBaseDepuisStructure(Chemin("prog/Base/DB_C_PLAQPERS.STRUCT"), Chemin("commun/C_PLAQPERS.MDB"));
  }
  ~LiaisonExcel() override {
    DataModuleBDDCommun().SetModeAccesClient(false);
    LibererDataModuleBDDPlaq();
  }
  static void LigneDeCommande(std::vector<const char*> Arguments) {
    Arguments.insert(Arguments.begin(), "zozivedid");
    KELParametre::Construire(static_cast<int>(Arguments.size()), Arguments.data());
  }
  static void Plaquette(const std::string& Standard, const std::string& Personnel) {
    TDataModuleBDDPlaq& plaq = DataModuleBDDPlaq();
    if (!plaq.DatabaseC_PLAQVR().Connected()) plaq.OuvrirCommun(false);
    if (!Standard.empty()) KELBdd::ExecuterSQL("DB_C_PLAQVR", Standard);
    if (!Personnel.empty()) KELBdd::ExecuterSQL("DB_C_PLAQPERS", Personnel);
    KELBdd::RafraichirTables({plaq.TableRegroupementVR(), plaq.TableRegroupementPERS()});
  }
  static std::string Lire(const std::string& Chemin) {
    std::ifstream f(Chemin, std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    return t.str();
  }
};

TEST_F(LiaisonExcel, GroupementsDUnEtatDesBasesDePlaquette) {
  Plaquette("INSERT INTO ETAT_REGROUPEMENT (ETA_CODE, REG_CODE, ER_BASE) VALUES ('E1', 'R1', ''), ('E1', 'R2', "
            "'B2'), ('E1', 'R2', 'B2'), ('E2', 'R9', NULL), ('E''3', 'Q', '')",
            "INSERT INTO ETAT_REGROUPEMENT (ETA_CODE, REG_CODE, ER_BASE) VALUES ('E1', 'P1', 'PB')");
  KELBdd::ExecuterSQL("DB_C_PLAQVR",
                      "INSERT INTO ETAT_REGROUPEMENT_NPC (ETA_CODE, REG_CODE, ER_BASE) VALUES ('E1', 'N1', '')");
  struct TCas {
    const char* Etat;
    bool Standard, NPC;
    std::vector<std::string> Attendu;
  };
  const TCas cas[] = {{"E1", true, false, {"R1", "R2", "B2"}},
                      {"E1", true, true, {"N1"}},
                      {"E2", true, true, {"R9"}},  // not in the new chart's table: the usual one
                      {"E1", false, false, {"P1", "PB"}},
                      {"E1", false, true, {"P1", "PB"}},
                      {"E'3", true, false, {"Q"}},
                      {"E4", true, false, {}}};
  for (const TCas& c : cas) {
    TStringList liste = {"avant"};
    ListeRegroupementsEtat(c.Etat, liste, c.Standard, c.NPC);
    std::vector<std::string> attendu = c.Attendu;
    attendu.insert(attendu.begin(), "avant");
    // Rows come in the server's order; a base grouping follows its grouping.
    const auto r2 = std::find(liste.begin(), liste.end(), "R2");
    if (r2 != liste.end()) {
      ASSERT_NE(r2 + 1, liste.end());
      EXPECT_EQ(*(r2 + 1), "B2");
    }
    std::sort(liste.begin() + 1, liste.end());
    std::sort(attendu.begin() + 1, attendu.end());
    EXPECT_EQ(liste, attendu) << c.Etat << " " << c.Standard << c.NPC;
  }
}

TEST_F(LiaisonExcel, SansTableurRienNEstLu) {
  bool initialise = false;
  TStringList liste;
  OuvrirLiaisonExcel(Chemin("a.xlsx"), liste, nullptr, "p", initialise);
  EXPECT_TRUE(liste.empty());
  EXPECT_FALSE(initialise);
}

TEST_F(LiaisonExcel, ComplementEtSessionAuPremierClasseurSeulement) {
  ApplicationExcelDouble excel;
  excel.Reponses = {{"a.xlsx", "A;;B;"}, {"b.xlsx", "C"}};
  bool initialise = false;
  TStringList liste;
  OuvrirLiaisonExcel("a.xlsx", liste, &excel, "temp.db", initialise);
  EXPECT_TRUE(initialise);
  const std::vector<std::string> premier = {
      "Disconnect", "Connect", "Caption=Liaison KEL Compta/Excel",
      "Complement=" + Chemin("prog") + "/KELLiaison_Excel.xlam|" + Chemin("prog") + "/kelliaisonexcel.exe",
      "Open=a.xlsx", "Run=Ouvrir", "Run=RechercheRegroupement", "Close=1,nosave"};
  EXPECT_EQ(excel.Appels, premier);
  EXPECT_EQ(excel.ArgumentsOuvrir, (std::vector<std::string>{"1", "D1", CodeCollaborateur(), MotDePasseCollaborateur(),
                                                             "temp.db", "0", "", "", "", ""}));
  excel.Appels.clear();
  OuvrirLiaisonExcel("b.xlsx", liste, &excel, "temp.db", initialise);
  EXPECT_EQ(excel.Appels, (std::vector<std::string>{"Open=b.xlsx", "Run=RechercheRegroupement", "Close=1,nosave"}));
  EXPECT_EQ(liste, (TStringList{"A", "", "B", "C"}));

  // In company access the session's values go to the add-in.
  LigneDeCommande({"/UUID=u-1", "/CNX=c-1"});
  DataModuleBDDCommun().SetModeAccesClient(true);
  initialise = false;
  OuvrirLiaisonExcel("a.xlsx", liste, &excel, "temp.db", initialise);
  ASSERT_EQ(excel.ArgumentsOuvrir.size(), 10u);
  EXPECT_EQ(excel.ArgumentsOuvrir[6], "u-1");
  EXPECT_EQ(excel.ArgumentsOuvrir[7], "c-1");
}

TEST_F(LiaisonExcel, ReponseDuComplementDecoupee) {
  const std::pair<const char*, TStringList> cas[] = {
      {"", {}}, {"A", {"A"}}, {";", {""}}, {"A;B", {"A", "B"}}, {";;X", {"", "", "X"}}, {"A;;B;", {"A", "", "B"}}};
  for (const auto& [reponse, attendu] : cas) {
    ApplicationExcelDouble excel;
    excel.Reponses = {{"a.xlsx", reponse}};
    bool initialise = true;
    TStringList liste;
    OuvrirLiaisonExcel("a.xlsx", liste, &excel, "", initialise);
    EXPECT_EQ(liste, attendu) << reponse;
  }
}

// The linked workbooks from the last to the first (other documents left alone), then the layout's fields.
TEST_F(LiaisonExcel, ChampsDuDocumentEtClasseursLies) {
  Ecrire("etats/bilan.vre", "");
  Ecrire("etats/bilan.idx", "TCRUBRIQUE=12;REG#\r\nTCRUBRIQUE=CA\r\nTCRUBRIQUE=1;2;X#Y#\r\nTCOLE=" + Chemin("a.xlsx") +
                                "\r\nTCOLE=" + Chemin("b.doc") + "\r\nTCOLE=" + Chemin("c.xls") + "\r\n");
  ApplicationExcelDouble excel;
  excel.Reponses = {{Chemin("a.xlsx"), "A1;A2"}, {Chemin("c.xls"), "C1"}};
  bool initialise = false;
  TStringList liste, detail;
  LancerLiaisonExcelRegroupements(Chemin("etats/bilan.vre"), liste, 7, "T1", "T2", &detail, initialise, &excel);
  EXPECT_EQ(liste, (TStringList{"C1", "A1", "A2", "REG°007", "CA", "2;X°007Y°007"}));
  EXPECT_EQ(detail, (TStringList{"REG°007;T2;T1", "CA;T2;T1", "2;X°007Y°007;T2;T1"}));
  const auto ouverts = std::count_if(excel.Appels.begin(), excel.Appels.end(),
                                     [](const std::string& a) { return a.rfind("Open=", 0) == 0; });
  EXPECT_EQ(ouverts, 2);
  EXPECT_EQ(excel.Appels[4], "Open=" + Chemin("c.xls"));
  EXPECT_EQ(excel.ArgumentsOuvrir.at(4), CheminBaseTemp());

  // Without an application only the fields count.
  liste.clear();
  LancerLiaisonExcelRegroupements(Chemin("etats/bilan.vre"), liste, 12, "", "", nullptr, initialise, nullptr);
  EXPECT_EQ(liste, (TStringList{"REG°012", "CA", "2;X°012Y°012"}));
}

TEST_F(LiaisonExcel, CodeStatistiqueDuRegroupement) {
  Plaquette("INSERT INTO REGROUPEMENT (REG_CODE, REG_STAT) VALUES ('CA', 'STAT_CA'), ('RES', ''), ('X#', 'SX#')",
            "INSERT INTO REGROUPEMENT (REG_CODE, REG_STAT) VALUES ('CA', 'PERS_CA')");
  const std::pair<const char*, const char*> cas[] = {{"CA", "PERS_CA"}, {"RES", "RES"}, {"X°004", "SX#"}};
  for (const auto& [code, attendu] : cas) EXPECT_EQ(CodeStatRegroupement(code), attendu) << code;
  try {
    CodeStatRegroupement("ZZ");
    ADD_FAILURE() << "regroupement inexistant accepté";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Regroupement \"ZZ\" inexistant !");
  }
}

// The folders are named after the current year: the cases are run again when the year turns during them.
TEST_F(LiaisonExcel, MillesimeDesEtats) {
  const auto annee = [] {
    int y = 0, m = 0, j = 0;
    DecodeDate(Now(), y, m, j);
    return y;
  };
  struct TCas {
    std::vector<int> Dossiers;
    int AnneeDuFichier;  // 0: no document anywhere
    int Attendu;
  };
  int n = 0;
  for (int essai = 0; essai < 3; ++essai) {
    const int y = annee();
    const TCas cas[] = {{{y - 1, y}, y - 1, y - 1},  {{y - 1, y}, y, y},   {{y, y + 1}, y + 1, y + 1},
                        {{y, y + 1}, y, y},          {{y + 1}, 0, y},      {{}, y - 1, y - 1},
                        {{}, 0, y - 2},              {{y - 1}, y - 1, y - 1},
                        // Next year's and this year's folders without the document: last year's holds it.
                        {{y - 1, y, y + 1}, y - 1, y - 1}};
    std::vector<int> obtenus;
    for (const TCas& c : cas) {
      const std::string etats = "etats" + std::to_string(++n);
      fs::create_directories(Chemin(etats));
      for (int d : c.Dossiers) fs::create_directories(Chemin(etats + "/" + std::to_string(d)));
      if (c.AnneeDuFichier != 0) Ecrire(etats + "/" + std::to_string(c.AnneeDuFichier) + "/2033A.vre", "");
      ParametrageCommun().RepEtat = Chemin(etats);
      obtenus.push_back(MillesimeEtats("2033A"));
    }
    if (annee() != y) continue;
    for (size_t i = 0; i < obtenus.size(); ++i) EXPECT_EQ(obtenus[i], cas[i].Attendu) << i + 1;
    return;
  }
  FAIL() << "année changée à chaque essai";
}

TEST_F(LiaisonExcel, ClasseurSeulementSignale) {
  Messages.clear();
  OuvrirDocumentExcel("tableau.xlsx", "2024");
  EXPECT_EQ(Messages, (std::vector<std::string>{"Vous devez utiliser Microsoft Excel pour modifier ce document !"}));
  EXPECT_THROW(OuvrirDocumentExcel("bilan.vre", "2024"), EKELExecuter);
}

TEST_F(LiaisonExcel, EditeurLanceAvecLaLigneReduite) {
  test::TComposantQuibTest quib;
  struct TERPDouble : KELQuibClientCOM::KELERP {
    std::string CrypterChaineConnexion(const std::string& L, const std::string& M, const std::string& S,
                                       const std::string& B, const std::string& D) override {
      return "chiffre(" + L + "," + M + "," + S + "," + B + "," + D + ")";
    }
  };
  quib.Fabrique->ERP = [] { return std::make_shared<TERPDouble>(); };
  const std::string recu = Chemin("recu.txt");
  const std::string script = Ecrire("prog/mrvediteur.exe", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > " +
                                                               recu + ".tmp && mv " + recu + ".tmp " + recu + "\n");
  fs::permissions(script, fs::perms::owner_all);
  const auto lancer = [&](const std::string& Fichier, const std::string& SousDossier) {
    fs::remove(recu);
    OuvrirDocumentExcel(Fichier, SousDossier);
    for (int i = 0; i < 1200 && !fs::exists(recu); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return Lire(recu);
  };
  // A value with blanks stays one argument; a switch whose value differs from the one read stays too.
  // The passwords travel scrambled on the line; the link hands the component the clear text.
  const std::string mdpc = "/MDPC=" + BrouillerMotDePasse("clair", CleMotDePasseCollaborateur, false);
  const std::string passcrypte = "/PASSCRYPTE=" + BrouillerMotDePasse("autre", CleMotDePasseCollaborateur, false);
  LigneDeCommande({"/UTIL=bob", mdpc.c_str(), "/SERVER=srv", "/TITRE=mon etat", "/BASE=b1", "/SERVER=srv2",
                   passcrypte.c_str()});
  const std::string fin = "[/np]\n[/TITRE=mon etat]\n[/SERVER=srv2]\n[-CONNEXION=chiffre(bob,clair,srv,b1,)]\n";
  const std::string debut = "[" + Chemin("etats") + "/";
  const std::string dll = "[/dll:" + Chemin("prog") + "/MRVAssPlaq.dll]\n";
  // Neither the firm's folder nor the sub-folder holds it: the statements folder.
  EXPECT_EQ(lancer("bilan.vre", "2024"), debut + "bilan.vre]\n" + dll + fin);
  Ecrire("etats/2024/bilan.vre", "");
  EXPECT_EQ(lancer("bilan.vre", "2024"), debut + "2024/bilan.vre]\n" + dll + fin);
  // Once the booklet bases are open, the firm's own copy wins.
  DataModuleBDDPlaq().OuvrirCommun(false);
  Ecrire("etats/PERS/bilan.vre", "");
  EXPECT_EQ(lancer("bilan.vre", "2024"), debut + "PERS/bilan.vre]\n" + dll + fin);

  // "/PASSCRYPTE=" stands in for an empty "/MDPC="; the switches without value stay.
  LigneDeCommande({"/UTIL=", "/MDPC= ", passcrypte.c_str()});
  EXPECT_EQ(lancer("bilan.vre", "2024"),
            debut + "PERS/bilan.vre]\n" + dll + "[/np]\n[/UTIL=]\n[-CONNEXION=chiffre(,autre,,,)]\n");
}

}  // namespace
}  // namespace kel
