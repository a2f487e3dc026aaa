// The refresh of the group of D1 from the firm's commons with the members' dossiers really opened in turn and
// the booklet's groupings run in each: a member M1, a member M2 leaving with another exercise end, a member M3
// starting after N+1 (not taken), a dossier naming another head, an entered member; the parent opened again
// after each member, after a member that does not open, and never closed for a code without commons row.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/corporatetax/group/GestSocMembres.h"

namespace kel {
namespace {

class RecupGroupeIS : public TPlaquetteTest {
protected:
  RecupGroupeIS() {
    if (!Ouvert()) return;
    Sql("UPDATE DOSSIER SET DOS_RS = 'Mère', DOS_SIREN = '111111111', DOS_NIC = '00011', DOS_NUM_VOIE = '3', DOS_NAT_VOIE = 'rue Haute', "
        "DOS_POSTAL = '75001', DOS_BUREAU = 'Paris', DOS_DEB_EX0 = DATESERIAL(2024, 1, 1), DOS_FIN_EX0 = DATESERIAL(2024, 12, 31) "
        "WHERE DOS_CODE = 'D1'",
        "DB_C_COMMUN");
    Commun("M1", "D1", false, "DATESERIAL(2024, 1, 1)", "DATESERIAL(2024, 12, 31)");
    Commun("M2", "D1", true, "DATESERIAL(2023, 7, 1)", "DATESERIAL(2024, 6, 30)");
    Commun("M3", "D1", false, "DATESERIAL(2026, 1, 1)", "DATESERIAL(2026, 12, 31)");
    Commun("X1", "AUTRE", false, "DATESERIAL(2024, 1, 1)", "DATESERIAL(2024, 12, 31)");
    KELBdd::RafraichirTables({DataModuleBDDCommun().TableDOSSIER()});
    Regroupement("BENEFICE_FISCAL", "1000");
    Regroupement("PERTE_FISCALE", "1300");
    Regroupement("BIC_2058ERF_BT", "50");
    Regroupement("BIC_2058ERF_A1", "80");
    // Figures with a half: the members' totals and the research-credit detail take them rounded to the unit.
    Regroupement("BIC_2058ES_FA", "17 / 2");
    Regroupement("CA", "500");
    Regroupement("CVAE_CA_REFE", "200");
    Regroupement("2079CICE_TOTQPENT", "7");
    Regroupement("2079CICE_CIMU", "3");
    Regroupement("RCI_DIS_101", "0", "", "Crédit recherche");
    Regroupement("RCI_DIS_301", "79 / 2");
    // Every other line the retrieval asks for is zero.
    std::vector<std::string> zero;
    for (const std::string& l : TCatalogueGroupeIS::LignesER())
      if (l != "CA" && l != "CB" && l != "CI" && l != "BT" && l != "A1") zero.push_back("BIC_2058ERF_" + l);
    for (const std::string& l : TCatalogueGroupeIS::LignesES())
      if (l != "FA") zero.push_back("BIC_2058ES_" + l);
    for (const char* f : {"RCI_DIS_", "RCI_OBL_"})
      for (int nn = 1; nn <= 10; ++nn)
        for (int x : {1, 3})
          if (Format("%s%d%.2d", f, x, nn) != "RCI_DIS_101" && Format("%s%d%.2d", f, x, nn) != "RCI_DIS_301")
            zero.push_back(Format("%s%d%.2d", f, x, nn));
    for (const std::string& c : zero) Regroupement(c, "0");
  }
  // The commons row of a dossier, its files laid from the delivered ones.
  void Commun(const std::string& Code, const std::string& Mere, bool Sortie, const std::string& Debut, const std::string& Fin) {
    std::filesystem::create_directories(Chemin("dossiers/1" + Code));
    for (const char* nom : {"D_COMPTA.MDB", "D_IMMO.MDB", "D_REVISION.MDB"})
      std::filesystem::copy_file(Chemin(std::string("prog/Base/") + nom), Chemin("dossiers/1" + Code + "/" + nom));
    // D1's row under the new code, with its own name, head, leaving mark and exercise.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE DOS_CODE = 'D1'");
    const KELValSQL& v = KELValSQLJet::Instance();
    std::string champs, valeurs;
    for (int i = 0; i < q->Fields().Count(); ++i) {
      const TField& f = *q->Fields()[i];
      const std::string nom = f.FieldName();
      std::string val = "NULL";
      if (nom == "DOS_CODE") val = v.Texte(Code);
      else if (nom == "DOS_RS") val = v.Texte("Société " + Code);
      else if (nom == "DOS_SIREN") val = v.Texte(std::string("33333333") + Code.back());
      else if (nom == "DOS_GRP_MERE") val = v.Texte(Mere);
      else if (nom == "DOS_GRP_SORTIE") val = v.Booleen(Sortie);
      else if (nom == "DOS_DEB_EX0") val = Debut;
      else if (nom == "DOS_FIN_EX0") val = Fin;
      else if (!f.IsNull()) switch (f.DataType()) {
          case ftBoolean: val = v.Booleen(f.AsBoolean()); break;
          case ftFloat:
          case ftCurrency:
          case ftBCD: val = v.Reel(static_cast<long double>(f.AsFloat())); break;
          case ftSmallint:
          case ftInteger:
          case ftWord:
          case ftAutoInc:
          case ftLargeint: val = std::to_string(f.AsInteger()); break;
          case ftDate:
          case ftTime:
          case ftDateTime: val = v.DateHeure(f.AsDateTime()); break;
          default: val = v.Texte(f.AsString()); break;
        }
      champs += (i > 0 ? ", " : "") + nom;
      valeurs += (i > 0 ? ", " : "") + val;
    }
    q.reset();
    Sql("INSERT INTO DOSSIER (" + champs + ") VALUES (" + valeurs + ")",
        "DB_C_COMMUN");
    KELBdd::RafraichirTables({DataModuleBDDCommun().TableDOSSIER()});
  }
  static TGestSocMembres Groupe() { return TGestSocMembres("D1", EncodeDate(2024, 12, 31), 2024, false); }
};

TEST_P(RecupGroupeIS, ActualisationDepuisLesDossiers) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, LSM_TRI, DOS_RS, LSM_FORM_JURIDIQUE, LSM_NUM_VOIE, LSM_NAT_VOIE, LSM_CESSEE_MEMBRE) "
      "VALUES ('$$$$', 'Z', 'Saisie SA', 'SARL', ' 12', 'avenue Basse ', FALSE)");
  Sql("INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, LSM_TRI, DOS_RS, LSM_CESSEE_MEMBRE) VALUES ('M1', 'B', 'Ancien nom', TRUE)");
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  TGestSocMembres g = Groupe();
  g.ActualiserListeMembres();
  for (const std::string& m : dialogue->Messages) ADD_FAILURE() << m;
  EXPECT_EQ(CodeDossierEnCours(), "D1");
  for (const std::string& e : g.Erreurs)
    if (e.rfind("Données récupérées", 0) != 0) ADD_FAILURE() << e;

  EXPECT_EQ(Lignes("SELECT DOS_CODE, LSM_TRI, DOS_RS, LSM_FORM_JURIDIQUE, LSM_CESSEE_MEMBRE, LSM_BENEFICE_2058TS, LSM_DEFICIT_2058TS, "
                   "LSM_PM_VALUES_165_2058TS, LSM_CA_2058RG FROM LISTE_SOCIETE_MEMBRE ORDER BY LSM_TRI, DOS_CODE"),
            (std::vector<std::string>{"D1|A|Mère|AUTR|False|0|300|-30|500", "M1|B|Société M1|AUTR|False|0|300|-30|500",
                                      "M2|B|Société M2|AUTR|True|0|0|0|500", "$$$$|Z|Saisie SA|SARL|False||||"}));
  EXPECT_EQ(g.SLSocSorties, (std::vector<std::string>{"M2"}));
  // The leaving member with another end brings neither its result nor its leaving lines, only its turnovers.
  EXPECT_EQ(g.kbmMemTableTot2058ER.at("M1").ER.at("CB"), Currency::DepuisEntier(1300));
  EXPECT_TRUE(g.kbmMemTableTot2058ER.at("M2").ER.empty());
  EXPECT_TRUE(g.kbmMemTableTot2058ER.at("M2").ES.empty());
  EXPECT_EQ(g.Tot_CVAE_CA_REFE, Currency::DepuisEntier(600));
  EXPECT_EQ(g.CICE_TOTAL7, Currency::DepuisEntier(14));
  EXPECT_EQ(g.CICE_TOTAL8, Currency::DepuisEntier(6));
  // The research-credit detail of the parent and of M1, none for the leaving member.
  EXPECT_EQ(Lignes("SELECT L.DOS_CODE, D.REG_CODE, D.DSM_LIBELLE, D.DSM_VALEUR FROM DETAIL_SOC_MEMBRE AS D INNER JOIN LISTE_SOCIETE_MEMBRE "
                   "AS L ON D.LSM_CODE = L.LSM_CODE WHERE D.REG_CODE LIKE 'RCI_DIS_%' AND D.DSM_VALEUR <> 0 ORDER BY L.DOS_CODE"),
            (std::vector<std::string>{"D1|RCI_DIS_301||40", "M1|RCI_DIS_301||40"}));
  // The entered member's identity texts.
  EXPECT_EQ(Lignes("SELECT D.REG_CODE, D.DSM_LIBELLE FROM DETAIL_SOC_MEMBRE AS D INNER JOIN LISTE_SOCIETE_MEMBRE AS L ON D.LSM_CODE = "
                   "L.LSM_CODE WHERE L.DOS_CODE = '$$$$' AND D.REG_CODE IN ('2079_MEREFJ', '2079_MEREADR', '2079_MERESIRET', "
                   "'2069_FILLEADR', '2069_FILLEDEN') ORDER BY D.REG_CODE"),
            (std::vector<std::string>{"2069_FILLEADR|12 avenue Basse", "2069_FILLEDEN|Saisie SA", "2079_MEREADR|3 rue Haute",
                                      "2079_MEREFJ|AUTR", "2079_MERESIRET|11111111100011"}));
  EXPECT_NE(std::find(g.Erreurs.begin(), g.Erreurs.end(), "Données récupérées pour la société \"Société M1\""), g.Erreurs.end());

  // A second refresh changes nothing.
  const std::vector<std::string> avant = Lignes("SELECT * FROM LISTE_SOCIETE_MEMBRE ORDER BY LSM_CODE");
  const std::vector<std::string> detail = Lignes("SELECT * FROM DETAIL_SOC_MEMBRE ORDER BY LSM_CODE, REG_CODE");
  TGestSocMembres encore = Groupe();
  encore.ActualiserListeMembres();
  EXPECT_EQ(Lignes("SELECT * FROM LISTE_SOCIETE_MEMBRE ORDER BY LSM_CODE"), avant);
  EXPECT_EQ(Lignes("SELECT * FROM DETAIL_SOC_MEMBRE ORDER BY LSM_CODE, REG_CODE"), detail);
}

TEST_P(RecupGroupeIS, MembreIntrouvableOuQuiNeSOuvrePas) {
  if (!Ouvert()) GTEST_SKIP();
  TGestSocMembres g = Groupe();
  g.FSocFille = "NOPE";
  g.RecupererDonneesMembre(0, false);
  EXPECT_EQ(g.Erreurs, (std::vector<std::string>{"Liasse non réalisée pour la société \"NOPE\""}));
  EXPECT_EQ(CodeDossierEnCours(), "D1");

  // A member whose folder cannot be made: no figures, the parent open again.
  Commun("MX", "D1", false, "DATESERIAL(2024, 1, 1)", "DATESERIAL(2024, 12, 31)");
  std::filesystem::remove_all(Chemin("dossiers/1MX"));
  Ecrire("dossiers/1MX", "un fichier à la place du dossier");
  g.Erreurs.clear();
  g.FSocFille = "MX";
  g.RecupererDonneesMembre(0, false);
  EXPECT_EQ(CodeDossierEnCours(), "D1");
  EXPECT_EQ(g.Erreurs.size(), 2u);
  EXPECT_EQ(g.kbmMemTableTot2058ER.count("MX"), 0u);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LISTE_SOCIETE_MEMBRE"), (std::vector<std::string>{"0"}));
}

// A leaving member with the parent's exercise end brings its 2058-ES; marked back as staying it takes them
// out of its totals, marked leaving again it brings them back.
TEST_P(RecupGroupeIS, SortieEtRetourDUnMembre) {
  if (!Ouvert()) GTEST_SKIP();
  Commun("M5", "D1", true, "DATESERIAL(2024, 1, 1)", "DATESERIAL(2024, 12, 31)");
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  TGestSocMembres g = Groupe();
  g.ActualiserListeMembres();
  g.MajEtatsGroupesFilles = true;
  EXPECT_EQ(g.kbmMemTableTot2058ER.at("M5").ES.at("FA"), Currency::DepuisEntier(9));
  const int32_t m5 = std::stoi(Lignes("SELECT LSM_CODE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = 'M5'").at(0));
  EXPECT_EQ(Lignes("SELECT LSM_CESSEE_MEMBRE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = 'M5'"), (std::vector<std::string>{"True"}));
  g.BasculerSortie(m5, false);
  EXPECT_EQ(CodeDossierEnCours(), "D1");
  EXPECT_EQ(g.kbmMemTableTot2058ER.at("M5").ES.at("FA"), Currency());
  EXPECT_EQ(Lignes("SELECT LSM_CESSEE_MEMBRE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = 'M5'"), (std::vector<std::string>{"False"}));
  g.BasculerSortie(m5, false);
  EXPECT_EQ(g.kbmMemTableTot2058ER.at("M5").ES.at("FA"), Currency::DepuisEntier(9));
  EXPECT_EQ(Lignes("SELECT LSM_CESSEE_MEMBRE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = 'M5'"), (std::vector<std::string>{"True"}));
  EXPECT_TRUE(dialogue->Messages.empty());
}

KEL_INSTANCIER_MAGASINS(RecupGroupeIS);

}  // namespace
}  // namespace kel
