// The statements the synchronised generator queues for the web copy of the dossier, run on the MariaDB server
// of the test run in a session like the web copy's (NO_BACKSLASH_ESCAPES), once their markers are replaced as
// the mapper replaces them: texts holding a backslash, a double quote and ";" arrive unchanged, and the line's
// insert-or-update leaves one row however often it runs; so do the side records' updates. The direct generator and the due-date lists send
// their web statements at once, on the same kind of session: their texts arrive unchanged too.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unistd.h>

#include "data/engines/TKELMoteurMySQL.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/ListesLigne.h"
#include "entries/engine/tests/DossierGenerateurTest.h"
#include "foundation/KELListes.h"

namespace kel {
namespace {

class TLocaleWeb : public TGenererEcritureLocale {
public:
  using TGenererEcritureLocale::TGenererEcritureLocale;
  TErreurEcriture Commencer(const std::string& Ref) {
    return EcrireEnteteEcriture(2024, 3, 'E', "OD", false, Ref, "", false, TStatutEcriture::tseSaisie, true, 0, 0);
  }
  // The line as the store hands it to the web statements: a new line under the next temporary code.
  void LigneWeb(const std::string& Lib, const std::string& Piece) {
    TLigneEcriture l;
    l.LE_JOUR = 5;
    l.LE_LIB = Lib;
    l.LE_PIECE = Piece;
    l.CPT_CODE = "607000";
    l.LE_DEB_ORG = Currency::DepuisDouble(12.5);
    --LeCodeMinimum;
    AjouterLigneWeb(l, l.LE_DEB_ORG, Currency());
  }
};

class TGenererEcritureLocaleWeb : public TDossierGenerateur {
protected:
  TGenererEcritureLocaleWeb() {
    if (!Serveur.Present()) return;
    std::random_device alea;
    Schema = "w_" + std::to_string(alea() % 1000000000u) + "_" + std::to_string(::getpid());
    Brute = ConnexionBrute();
    Brute->Executer("CREATE DATABASE " + Schema + " CHARACTER SET latin1");
    Brute->SetDatabaseName(Schema);
    Brute->SetSessionSansEchappement(true);
    Brute->Executer(
        "CREATE TABLE ECRITURE (ECR_CODE int(11) NOT NULL auto_increment, ECR_ANNEE smallint, ECR_MOIS smallint, "
        "ECR_MON varchar(1), ECR_EXT bit(1) default 0, ECR_REF varchar(50), JNL_CODE varchar(4), ECR_GED varchar(32), "
        "ECR_CODE_MDB int(11), ECR_CODE_TEMP double, ECR_IVOLTA datetime, ECR_THREADID double, "
        "PRIMARY KEY (ECR_CODE)) ENGINE=MyISAM DEFAULT CHARSET=latin1;"
        "CREATE TABLE LIGNE_ECRITURE (LE_CODE int(11) NOT NULL auto_increment, ECR_CODE int(11), LE_JOUR smallint, "
        "LE_PIECE varchar(20), LE_LIB varchar(50), LE_LET varchar(5), LE_LETP1 bit(1) default 0, LE_ANC datetime, "
        "LE_RAPP datetime, LE_DEB_ORG double, LE_CRE_ORG double, LE_DEB_PIV double, LE_CRE_PIV double, "
        "LE_VAL_ECR int(11), LE_FOLIO int(11), LE_BQE_DOSSIER int(11), LE_BQE_TIERS int(11), LE_REGL varchar(2), "
        "LE_ORDRE int(11), LE_QTE double, UN_CODE varchar(5), LE_CPT_TRF varchar(13), CPT_CODE varchar(13), "
        "TVA_CODE varchar(16), LE_GED varchar(32), LE_LET_PARTIEL bit(1) default 0, LE_QTE2 double, "
        "UN_CODE2 varchar(5), LE_FACTURE varchar(20), LE_CODE_MDB int(11), LE_DATE_LET datetime, "
        "PRIMARY KEY (LE_CODE)) ENGINE=MyISAM DEFAULT CHARSET=latin1;"
        "CREATE TABLE ECHEANCE (ECH_CODE int(11) NOT NULL auto_increment, LE_CODE int(11), ECH_DATE datetime, "
        "ECH_MONTANT double, ECH_VAL_ECR int(11), ECH_BQE_DOSSIER int(11), ECH_BQE_TIERS int(11), "
        "ECH_REGL varchar(2), ECH_CODE_MDB int(11), PRIMARY KEY (ECH_CODE)) ENGINE=MyISAM DEFAULT CHARSET=latin1;"
        "CREATE TABLE COMPTE (CPT_CODE varchar(13) NOT NULL, CPT_CATEG varchar(1), CPT_LIB varchar(50), "
        "CPT_LETTRABLE varchar(5), CPT_JNL_CENTR varchar(5), CPT_COL varchar(5), CPT_ACT varchar(1), "
        "CPT_CPT_COL varchar(13), "
        "TVA_CODE varchar(16), CPT_COMPTE_REF varchar(13), CPT_ECR_TYPE varchar(16), CPT_HT_AUTO varchar(5), "
        "CPT_ANA varchar(1), CR_CODE varchar(16), CPT_INTRA_COMM varchar(5), CPT_POSTE_LIB varchar(100), "
        "CPT_POSTE_NOTE text, PRIMARY KEY (CPT_CODE)) ENGINE=MyISAM DEFAULT CHARSET=latin1");
  }
  ~TGenererEcritureLocaleWeb() override {
    DefinirCopieWebListes({});
    if (!Brute) return;
    try {
      ConnexionBrute()->Executer("DROP DATABASE IF EXISTS " + Schema);
    } catch (const std::exception&) {
    }
  }
  void SetUp() override {
    ASSERT_TRUE(Serveur.Present()) << "serveur MariaDB de test absent : lancer les tests par ctest";
  }

  // What the mapper sends: the markers replaced by the codes it knows.
  static std::string Remplacer(std::string Requete) {
    for (const auto& [marqueur, valeur] : std::vector<std::pair<std::string, std::string>>{
             {MarqueurEcrCode(-4), "900"}, {MarqueurLeCode(-4), "901"}, {MarqueurThread, "77"}})
      for (size_t p = Requete.find(marqueur); p != std::string::npos; p = Requete.find(marqueur, p + valeur.size()))
        Requete.replace(p, marqueur.size(), valeur);
    return Requete;
  }
  std::string Valeur(const std::string& Requete) {
    const TResultatMySQL r = Brute->Ouvrir(Requete);
    if (r.Lignes.empty()) return "<aucune>";
    std::string texte;
    for (size_t i = 0; i < r.Lignes[0].size(); ++i) texte += (i > 0 ? "|" : "") + r.Lignes[0][i].value_or("<NULL>");
    return texte;
  }

  const TServeurTest& Serveur = TServeurTest::Lire();
  std::string Schema;
  std::unique_ptr<TMySQLDatabase> Brute;
};

TEST_F(TGenererEcritureLocaleWeb, TextesArriventInchangesDansLaCopieWeb) {
  TCopieWebListes web;
  web.Connecte = [] { return true; };
  DefinirCopieWebListes(web);
  const std::string reference = "R\\\"; DROP TABLE ECRITURE; -- \\";
  const std::string libelle = "a\\\"b;c\\";
  TLocaleWeb g;
  ASSERT_EQ(g.Commencer(reference), eeOk);
  g.LigneWeb(libelle, "P\\1");
  ASSERT_EQ(g.ListeEcritureIVolteASynchro.size(), 1u);
  ASSERT_EQ(g.ListeLigneEcritureIVolteASynchro.size(), 1u);
  Brute->Executer(Remplacer(g.ListeEcritureIVolteASynchro[0].Requete));
  const std::string ligne = Remplacer(g.ListeLigneEcritureIVolteASynchro[0].Requete);
  Brute->Executer(ligne);
  Brute->Executer(ligne);

  EXPECT_EQ(Valeur("SELECT ECR_REF, ECR_CODE_MDB, ECR_CODE_TEMP, ECR_THREADID, JNL_CODE FROM ECRITURE"),
            reference + "|900|-4|77|OD");
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "1");
  EXPECT_EQ(Valeur("SELECT LE_LIB, LE_PIECE, ECR_CODE, LE_CODE_MDB, LE_DEB_ORG, CPT_CODE FROM LIGNE_ECRITURE"),
            libelle + "|P\\1|900|901|12.5|607000");
}

TEST_F(TGenererEcritureLocaleWeb, EnregistrementsAnnexesArriventInchangesDansLaCopieWeb) {
  TCopieWebListes web;
  web.Connecte = [] { return true; };
  DefinirCopieWebListes(web);
  TLocaleWeb g;
  ASSERT_EQ(g.Commencer("R"), eeOk);
  g.LigneWeb("L", "P");
  Brute->Executer(Remplacer(g.ListeEcritureIVolteASynchro[0].Requete));
  Brute->Executer(Remplacer(g.ListeLigneEcritureIVolteASynchro[0].Requete));
  g.ListeEcritureIVolteASynchro.clear();
  g.ListeLigneEcritureIVolteASynchro.clear();
  // A document link with a quote, a backslash, a double quote and ";" on the header and on the line.
  const std::string entete = "d'o\\c\"; x;";
  const std::string ligne = "l\\\"'; DROP TABLE ECRITURE; --";
  g.AjouterGEDEcriture(entete, -4, true);
  g.AjouterGEDLigneEcriture(ligne, -4, true);
  ASSERT_EQ(g.ListeEcritureIVolteASynchro.size(), 1u);
  ASSERT_EQ(g.ListeLigneEcritureIVolteASynchro.size(), 1u);
  Brute->Executer(Remplacer(g.ListeEcritureIVolteASynchro[0].Requete));
  Brute->Executer(Remplacer(g.ListeLigneEcritureIVolteASynchro[0].Requete));
  EXPECT_EQ(Valeur("SELECT ECR_GED, COUNT(*) FROM ECRITURE"), entete + "|1");
  EXPECT_EQ(Valeur("SELECT LE_GED, COUNT(*) FROM LIGNE_ECRITURE"), ligne + "|1");
}

TEST_F(TGenererEcritureLocaleWeb, GenerateurDirectEnvoieSesTextesInchangesALaCopieWeb) {
  // The web copy on the test server, in the web copy's session.
  TCopieWebListes web;
  web.Connecte = [] { return true; };
  web.Executer = [this](const std::string& Requete) { Brute->Executer(Requete); };
  web.LireCodes = [this](const std::string& Requete) {
    std::vector<int32_t> codes;
    for (const auto& ligne : Brute->Ouvrir(Requete).Lignes)
      if (!ligne.empty() && ligne[0]) codes.push_back(std::stoi(*ligne[0]));
    return codes;
  };
  DefinirCopieWebListes(web);
  const std::string reference = "R\\'\"; x";
  // The line store turns a double quote of a label into a blank: the label keeps the rest.
  const std::string libelle = "a\\'b;c\\";
  auto g = Generateur();
  ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "HA", false, reference, "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(g->_AjouterLigne(5, "P\\1", "", libelle, Euros(120), Currency(), "607000", "", 1.0, 0, 'R', Currency(),
                             "", "", "", false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g->_AjouterLigne(5, "P\\1", "", "F\\'", Currency(), Euros(120), "F001", "", 1.0, 0, 'R', Currency(), "",
                             "", "", false, Currency(), "", ""),
            eeOk);
  g->AjouterEcheance(1, EncodeDate(2024, 4, 30), Euros(120), 0, 0, 0, '\\', false);
  const int32_t code = g->GetEcriture().ECR_CODE;

  EXPECT_EQ(Valeur("SELECT ECR_REF, JNL_CODE, ECR_CODE_MDB FROM ECRITURE"),
            reference + "|HA|" + std::to_string(code));
  EXPECT_EQ(Valeur("SELECT LE_LIB, LE_PIECE, CPT_CODE FROM LIGNE_ECRITURE ORDER BY LE_CODE"),
            libelle + "|P\\1|607000");
  EXPECT_EQ(Valeur("SELECT LE_LIB FROM LIGNE_ECRITURE WHERE CPT_CODE = 'F001'"), "F\\'");
  EXPECT_EQ(Valeur("SELECT ECH_REGL, ECH_MONTANT FROM ECHEANCE"), "\\|120");
  // The accounts of the lines, which the copy lacked, once each.
  EXPECT_EQ(Valeur("SELECT GROUP_CONCAT(CPT_CODE ORDER BY CPT_CODE) FROM COMPTE"), "607000,F001");

  // A header change goes to the web row by an update.
  const std::string autre = "S\\\"';";
  ASSERT_EQ(g->ModifierEcriture(2024, 3, "HA", false, autre, 0), eeOk);
  EXPECT_EQ(Valeur("SELECT ECR_REF, COUNT(*) FROM ECRITURE"), autre + "|1");
  g->Annuler();
}

}  // namespace
}  // namespace kel
