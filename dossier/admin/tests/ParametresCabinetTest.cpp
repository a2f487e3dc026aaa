// The firm's accounting parameters rules on real commons: the threshold on leaving and at close, the
// scrambled VAT-collection password the VAT-return reader reads back, a classification plan cleared, the bank
// switches for every firm, and the abbreviated labels rewritten in the web copy in one write block.
#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/admin/ParametresCabinet.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELCryptage.h"

using namespace kel;
using R = TRegleParametresCabinet;

namespace {

class ParametresCabinet : public TDossierOuvertTest {
protected:
  TKELTable& Cab() { return *Compta().TableCABINET_PARAMETRE(); }
};

TEST(SeuilIntegration, BornesEnSortieEtALaFermeture) {
  struct Cas {
    const char* Texte;
    bool Sortie, FermetureActif, FermetureInactif;
  };
  const Cas cas[] = {{"75", false, false, false}, {"100", false, false, false}, {"74", true, true, false},
                     {"101", true, true, true},   {"", true, true, false},      {"abc", true, true, false},
                     {" 80 ", false, false, false}};
  for (const Cas& c : cas) {
    EXPECT_EQ(R::SeuilRefuseEnSortie(c.Texte), c.Sortie) << c.Texte;
    EXPECT_EQ(R::SeuilRefuseALaFermeture(true, c.Texte), c.FermetureActif) << c.Texte;
    EXPECT_EQ(R::SeuilRefuseALaFermeture(false, c.Texte), c.FermetureInactif) << c.Texte;
  }
  EXPECT_TRUE(R::OGAVisible("O", false));
  EXPECT_TRUE(R::OGAVisible("C", true));
  EXPECT_FALSE(R::OGAVisible("C", false));
  EXPECT_FALSE(R::OGAVisible("E", true));
}

TEST_F(ParametresCabinet, MotDePasseEtPlanDeClassement) {
  EXPECT_TRUE(R::EcrireMotDePasseScrap(Cab(), "s3cret"));
  Cab().Post();
  const std::string stocke = Lignes("SELECT CAB_MDP_SCRAP FROM CABINET_PARAMETRE WHERE CAB_CODE = '1'", "DB_C_COMPTA").at(0);
  EXPECT_EQ(stocke, BrouillerMotDePasse("s3cret", CleMotDePasseCollaborateur, false));  // as the VAT reader reads it
  EXPECT_FALSE(R::EcrireMotDePasseScrap(Cab(), "s3cret"));
  EXPECT_EQ(Cab().State(), dsBrowse);

  Cab().Edit();
  Cab().FieldByName("ARBOGED_ID_AC").SetAsInteger(12);
  Cab().FieldByName("ARBOGED_CH_AC").SetAsString("Plan->Achats");
  Cab().Post();
  R::ViderPlanClassement(Cab(), "_AC");
  EXPECT_EQ(Lignes("SELECT ARBOGED_ID_AC, ARBOGED_CH_AC FROM CABINET_PARAMETRE WHERE CAB_CODE = '1'", "DB_C_COMPTA"),
            std::vector<std::string>{"-1|"});
}

TEST_F(ParametresCabinet, OptionsBanquePourTousLesCabinets) {
  Sql("INSERT INTO PARAMETRES_APPLICATION (PAR_KEL_BQ_DOUBLON, PAR_KEL_BQ_AFFECT) VALUES (FALSE, TRUE)", "DB_C_COMMUN");
  R::EcrireOptionsBanque(true, false);
  EXPECT_EQ(Lignes("SELECT PAR_KEL_BQ_DOUBLON, PAR_KEL_BQ_AFFECT FROM PARAMETRES_APPLICATION", "DB_C_COMMUN").at(0),
            "True|False");
}

// The commons an installation makes hold no row of the application's settings: the first switches stored make it,
// and the next ones change it.
TEST_F(ParametresCabinet, OptionsBanqueSansLigneDeParametres) {
  ASSERT_TRUE(Lignes("SELECT PAR_KEL_BQ_DOUBLON FROM PARAMETRES_APPLICATION", "DB_C_COMMUN").empty());
  // Both off, as a missing row reads: nothing to make.
  R::EcrireOptionsBanque(false, false);
  EXPECT_TRUE(Lignes("SELECT PAR_KEL_BQ_DOUBLON FROM PARAMETRES_APPLICATION", "DB_C_COMMUN").empty());
  R::EcrireOptionsBanque(true, false);
  EXPECT_EQ(Lignes("SELECT PAR_KEL_BQ_DOUBLON, PAR_KEL_BQ_AFFECT FROM PARAMETRES_APPLICATION", "DB_C_COMMUN"),
            std::vector<std::string>{"True|False"});
  R::EcrireOptionsBanque(false, true);
  EXPECT_EQ(Lignes("SELECT PAR_KEL_BQ_DOUBLON, PAR_KEL_BQ_AFFECT FROM PARAMETRES_APPLICATION", "DB_C_COMMUN"),
            std::vector<std::string>{"False|True"});
}

// "A&nnuler" cancels the pending edits, but the closing steps still run: the changed mask is written, the
// bank switches are stored.
TEST_F(ParametresCabinet, FermetureApresAnnulation) {
  Sql("INSERT INTO PARAMETRES_APPLICATION (PAR_KEL_BQ_DOUBLON, PAR_KEL_BQ_AFFECT) VALUES (FALSE, FALSE)", "DB_C_COMMUN");
  Cab().Edit();
  Cab().FieldByName("CAB_LA1").SetAsString("annule");
  Cab().Cancel();
  TFermetureParametresCabinet f;
  f.MasqueSaisi = " [PIECE] [DATE] ";
  f.MasqueOuverture = "";
  f.MotDePasseScrap = "mdp";
  f.CompteVentilation = "471";
  f.DesactiverAffectation = true;
  R::Fermer(Cab(), nullptr, f);
  EXPECT_EQ(Cab().State(), dsBrowse);
  EXPECT_EQ(Lignes("SELECT CAB_MASQ_LIBELLE, CPT_CODE_VENTIL_AUTO, CAB_LA1 FROM CABINET_PARAMETRE WHERE CAB_CODE = '1'",
                   "DB_C_COMPTA"),
            std::vector<std::string>{"[PIECE] [DATE]|471|"});
  EXPECT_EQ(R::LireMotDePasseScrap(Cab()), "mdp");
  EXPECT_EQ(Lignes("SELECT PAR_KEL_BQ_AFFECT FROM PARAMETRES_APPLICATION", "DB_C_COMMUN").at(0), "True");

  // Nothing changed: the row is not touched.
  f.MasqueOuverture = f.MasqueSaisi;
  R::Fermer(Cab(), nullptr, f);
  EXPECT_EQ(Cab().State(), dsBrowse);
}

// The web copy here is a store file of the test's own holding the table: a failing insert keeps the former row.
TEST_F(ParametresCabinet, LibellesAbregesDeLaCopieWebEnUnBloc) {
  ExecuterSurFichier(Chemin("web.DB"), "CREATE TABLE AUTRE (X INTEGER)");
  std::unique_ptr<TKELDataBase> web = KELBdd::CreerConnexion(Chemin("web.DB"), "WEB_TEST", true);
  R::CopierLibellesAbregesWeb(*web, Cab());  // no such table: nothing
  std::string colonnes;
  for (int i = 0; i <= 9; ++i) colonnes += (i ? ", " : "") + std::string("LIB_ABR_") + std::to_string(i) + " TEXT";
  ExecuterSurFichier(Chemin("web.DB"), "CREATE TABLE LIBELLE_ABREGE (" + colonnes +
                                           ", CHECK (LIB_ABR_9 IS NULL OR LIB_ABR_9 <> 'refus'));"
                                           "INSERT INTO LIBELLE_ABREGE (LIB_ABR_0) VALUES ('ancien')");
  web = KELBdd::CreerConnexion(Chemin("web.DB"), "WEB_TEST", true);
  Cab().Edit();
  Cab().FieldByName("CAB_LA0").SetAsString("Achat \"x\" ");
  Cab().FieldByName("CAB_LA9").SetAsString("neuf");
  Cab().Post();
  R::CopierLibellesAbregesWeb(*web, Cab());
  EXPECT_EQ(LignesRequete("SELECT LIB_ABR_0, LIB_ABR_9 FROM LIBELLE_ABREGE", "WEB_TEST"),
            std::vector<std::string>{"Achat \"x\" |neuf"});
  // The insert refused: the delete is undone with it.
  Cab().Edit();
  Cab().FieldByName("CAB_LA9").SetAsString("refus");
  Cab().Post();
  EXPECT_ANY_THROW(R::CopierLibellesAbregesWeb(*web, Cab()));
  EXPECT_EQ(LignesRequete("SELECT LIB_ABR_0, LIB_ABR_9 FROM LIBELLE_ABREGE", "WEB_TEST"),
            std::vector<std::string>{"Achat \"x\" |neuf"});
}

}  // namespace
