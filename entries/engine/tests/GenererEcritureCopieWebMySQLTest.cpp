// The direct generator on an open dossier (Jet files) whose web copy "d_d1" is connected on the test run's
// MariaDB server, with nothing put in place of the dossier's own copy: what it stores reaches the copy's rows
// under the dossier's codes (header, lines in their final order, the accounts they name, due date, analytic
// split), a cancelled entry leaves the copy again, an entry the dossier does not keep leaves nothing there, and a
// copy that is closed or in publication mode gets nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

Currency Euros(double Montant) { return Currency::DepuisDouble(Montant); }

class CopieWebGenerateur : public TCopieWebOuverteTest {
protected:
  CopieWebGenerateur() {
    if (!Ouverte) return;
    for (const auto& [code, lib, categ] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"607000", "Achats \"divers\" \\", "G"}, {"445660", "TVA déductible", "G"}, {"F001", "Fournisseur", "F"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (%s, %s, \"%s\", \"O\", "
                 "FALSE)",
                 KELValSQLJet::Instance().Texte(code), KELValSQLJet::Instance().Texte(lib), categ));
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"HA\", \"Achats\", 1)");
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableCOLLECTIF(), Compta().TableJOURNAL()});
    Parametre("PAR_ECH", "O");
    Parametre("PAR_NIV_ANA", 1);
    Parametre("PAR_ANA6", true);
    ConnexionBrute("d_d1")->Executer("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB) VALUES ('HA', 'Achats')");
  }

  // A purchase of 100 + 20 VAT against F001 in March, its lines on days 15, 3 and 3 (stored in that order, put
  // in day order by the validation), an analytic split on the purchase and a due date on the supplier. With
  // Echec the entry fails after its lines, at the last step of its validation: the dossier undoes it and the
  // result is 0.
  int32_t Achat(bool Echec = false) {
    TGenererEcriture g;
    g.SetMethodeErreurEcriture([this](TErreurEcriture& e) { Refus.push_back(e); });
    if (Echec) g.SetSurAvantValiderECRITURE([](void*) { throw EGestion("Écriture refusée par le test"); });
    EXPECT_EQ(g.InitEcriture(2024, 3, 'E', "HA", false, "ACH", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    for (const auto& [jour, compte, debit, credit] : std::vector<std::tuple<uint8_t, const char*, double, double>>{
             {15, "607000", 100, 0}, {3, "445660", 20, 0}, {3, "F001", 0, 120}})
      EXPECT_EQ(g._AjouterLigne(jour, "P1", "", "Libellé", Euros(debit), Euros(credit), compte, "", 1.0, 0, 'R',
                                Currency(), "", "", "", false, Currency(), "", ""),
                eeOk);
    g.AjouterAnalytique(0, "S1", "", "", "", Euros(100), Currency(), false, Currency(), Currency());
    g.AjouterEcheance(2, EncodeDate(2024, 4, 30), Euros(120), 0, 0, 0, 'V', false);
    if (Echec) {
      EXPECT_THROW(g.Valider(false), EGestion);
      return 0;
    }
    EXPECT_EQ(g.Valider(false), eeOk);
    return g.GetEcriture().ECR_CODE;
  }  // the generator waits for its web statement

  // The number of rows of each table of the copy the generator writes.
  std::vector<std::string> Comptages() {
    std::vector<std::string> n;
    for (const char* table : {"ECRITURE", "LIGNE_ECRITURE", "ECHEANCE", "ANALYTIQUE", "COMPTE"})
      n.push_back(table + ("=" + LireWeb(std::string("SELECT COUNT(*) FROM ") + table).front()));
    return n;
  }

  std::vector<TErreurEcriture> Refus;
};

TEST_F(CopieWebGenerateur, EcritureRepeteeDansLaCopieSousLesCodesDuDossier) {
  const int32_t code = Achat();
  ASSERT_GT(code, 0);
  const std::vector<std::string> lignes =
      Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_CODE", code));
  ASSERT_EQ(lignes.size(), 3u);
  const std::string& achat = lignes[0];
  const std::string& tva = lignes[1];
  const std::string& fournisseur = lignes[2];

  EXPECT_EQ(LireWeb("SELECT ECR_CODE_MDB, ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_REF FROM ECRITURE"),
            std::vector<std::string>{Format("%d|2024|3|HA|ACH", code)});
  // The lines under the copy's own header, in the order the validation gave them.
  EXPECT_EQ(LireWeb("SELECT L.LE_CODE_MDB, L.CPT_CODE, L.LE_JOUR, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_ORDRE FROM "
                    "LIGNE_ECRITURE L JOIN ECRITURE E ON L.ECR_CODE = E.ECR_CODE ORDER BY L.LE_CODE_MDB"),
            (std::vector<std::string>{achat + "|607000|15|100|0|2", tva + "|445660|3|20|0|0",
                                      fournisseur + "|F001|3|0|120|1"}));
  EXPECT_EQ(Lignes(Format("SELECT LE_ORDRE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_CODE", code)),
            (std::vector<std::string>{"2", "0", "1"}));
  // The due date and the analytic split on the copy's lines, the due date under the dossier's code.
  const std::string echeance = Lignes("SELECT ECH_CODE FROM ECHEANCE WHERE LE_CODE = " + fournisseur).front();
  EXPECT_EQ(LireWeb("SELECT E.ECH_CODE_MDB, L.LE_CODE_MDB, E.ECH_MONTANT, E.ECH_DATE, E.ECH_REGL FROM ECHEANCE E "
                    "JOIN LIGNE_ECRITURE L ON E.LE_CODE = L.LE_CODE"),
            std::vector<std::string>{echeance + "|" + fournisseur + "|120|2024-04-30 00:00:00|V"});
  EXPECT_EQ(LireWeb("SELECT L.LE_CODE_MDB, A.ANA_N1, A.ANA_DEB_ORG, A.ANA_DEB_PIV FROM ANALYTIQUE A JOIN "
                    "LIGNE_ECRITURE L ON A.LE_CODE = L.LE_CODE"),
            std::vector<std::string>{achat + "|S1|100|100"});
  // The accounts the lines name, which the copy lacked, with their labels as they stand, active once used.
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ACT FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"445660|TVA déductible|G|O", "607000|Achats \"divers\" \\|G|O",
                                      "F001|Fournisseur|F|O"}));
  EXPECT_TRUE(Refus.empty());

  // A second entry on the same accounts adds its rows and no account twice; cancelling it takes its rows away
  // from the copy again, the first entry's stay.
  const int32_t second = Achat();
  EXPECT_EQ(Comptages(), (std::vector<std::string>{"ECRITURE=2", "LIGNE_ECRITURE=6", "ECHEANCE=2", "ANALYTIQUE=2",
                                                   "COMPTE=3"}));
  {
    TGenererEcriture g;
    g.ChargerEcriture(second, false);
    EXPECT_TRUE(g.GetEcrIVoltaExiste());
    g.Annuler();
  }
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM ECRITURE WHERE ECR_CODE = %d", second)), std::vector<std::string>{"0"});
  EXPECT_EQ(LireWeb("SELECT ECR_CODE_MDB FROM ECRITURE"), std::vector<std::string>{std::to_string(code)});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"3"});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM ANALYTIQUE"), std::vector<std::string>{"1"});
}

// A split added while the dossier keeps no analytic accounting is stored in the dossier all the same: the copy
// receives it too, the two stores keep the same rows.
TEST_F(CopieWebGenerateur, VentilationRepeteeSansGestionAnalytique) {
  Parametre("PAR_NIV_ANA", 0);
  const int32_t code = Achat();
  ASSERT_GT(code, 0);
  const std::string achat =
      Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_CODE", code)).front();
  ASSERT_EQ(Lignes("SELECT ANA_N1 FROM ANALYTIQUE WHERE LE_CODE = " + achat), std::vector<std::string>{"S1"});
  EXPECT_EQ(LireWeb("SELECT L.LE_CODE_MDB, A.ANA_N1, A.ANA_DEB_ORG FROM ANALYTIQUE A JOIN LIGNE_ECRITURE L ON "
                    "A.LE_CODE = L.LE_CODE"),
            std::vector<std::string>{achat + "|S1|100"});
}

// A line inserted before the others moves them in the copy as in the dossier, though the validation, the lines
// being on one day, moves none of them again.
TEST_F(CopieWebGenerateur, LigneInsereeDecaleLesLignesDeLaCopie) {
  TGenererEcriture g;
  g.SetMethodeErreurEcriture([this](TErreurEcriture& e) { Refus.push_back(e); });
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "HA", false, "ACH", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  for (const auto& [compte, debit, credit] :
       std::vector<std::tuple<const char*, double, double>>{{"607000", 100, 0}, {"F001", 0, 120}})
    ASSERT_EQ(g._AjouterLigne(3, "P1", "", "Libellé", Euros(debit), Euros(credit), compte, "", 1.0, 0, 'R',
                              Currency(), "", "", "", false, Currency(), "", ""),
              eeOk);
  TLigneEcriture tva = g.LLignes(0);
  tva.LE_CODE = -1;
  tva.LE_ORDRE = 0;
  tva.CPT_CODE = "445660";
  tva.LE_DEB_ORG = Euros(20);
  ASSERT_EQ(g.InsererEnregLigne(0, tva), eeOk);
  ASSERT_EQ(g.Valider(false), eeOk);
  const std::vector<std::string> attendues = {"445660|0", "607000|1", "F001|2"};
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_ORDRE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE",
                          g.GetEcriture().ECR_CODE)),
            attendues);
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, LE_ORDRE FROM LIGNE_ECRITURE ORDER BY LE_ORDRE, CPT_CODE"), attendues);
  EXPECT_TRUE(Refus.empty());
}

// An entry the firm keeps after the client deleted it on the web platform goes back there whole: its header as a
// client entry, its lines without their lettering, its movements in the copy's balance when the firm publishes its
// figures there, and a task for the client on both sides under the entry's web code.
TEST_F(CopieWebGenerateur, EcritureRecopieeDansLeDossierWeb) {
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "1");
  const int32_t code = Achat();
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "0");
  ASSERT_GT(code, 0);
  ASSERT_EQ(Comptages(), (std::vector<std::string>{"ECRITURE=0", "LIGNE_ECRITURE=0", "ECHEANCE=0", "ANALYTIQUE=0",
                                                   "COMPTE=0"}));
  Compta().SetParIVolta(true);
  {
    TGenererEcriture g;
    g.ChargerEcriture(code, true);
    g.CopierDansIVolta();
  }
  const std::vector<std::string> web = LireWeb("SELECT ECR_CODE FROM ECRITURE");
  ASSERT_EQ(web.size(), 1u);
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM ECRITURE WHERE ECR_IVOLTA IS NOT NULL AND ECR_CODE_MDB = " +
                    std::to_string(code)),
            std::vector<std::string>{"1"});
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE WHERE ECR_CODE = " + web.front() +
                    " ORDER BY CPT_CODE"),
            (std::vector<std::string>{"445660|20|0", "607000|100|0", "F001|0|120"}));
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N FROM BALANCE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"445660|20|0", "607000|100|0", "F001|0|120"}));
  EXPECT_EQ(LireWeb("SELECT ECR_CODE, TA_SUJET FROM TACHE"),
            std::vector<std::string>{web.front() + "|Annulation de suppression."});
  EXPECT_EQ(Lignes("SELECT ECR_CODE FROM TACHE"), std::vector<std::string>{web.front()});
  EXPECT_TRUE(Refus.empty());
}

// A copy that fails half-way leaves nothing behind, in the web dossier nor in the dossier: the entry is not
// left there without its lines, where it would be refused as already present at the next try.
TEST_F(CopieWebGenerateur, RecopieEchoueeNeLaisseRienDansLeDossierWeb) {
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "1");
  const int32_t code = Achat();
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "0");
  ASSERT_GT(code, 0);
  ConnexionBrute("d_d1")->Executer("DROP TABLE TACHE");
  {
    TGenererEcriture g;
    g.ChargerEcriture(code, true);
    EXPECT_ANY_THROW(g.CopierDansIVolta());
  }
  EXPECT_EQ(Comptages(), (std::vector<std::string>{"ECRITURE=0", "LIGNE_ECRITURE=0", "ECHEANCE=0", "ANALYTIQUE=0",
                                                   "COMPTE=0"}));
  EXPECT_EQ(Lignes("SELECT TA_CODE FROM TACHE"), std::vector<std::string>{});
}

// The synchronised generator's copy back to the web dossier moves the web dossier's balance only when the firm
// publishes its figures there, as the direct generator's does.
TEST_F(CopieWebGenerateur, RecopieSynchroniseeMouvementeLaBalanceWebDUnDossierPublie) {
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "1");
  const int32_t code = Achat();
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "0");
  ASSERT_GT(code, 0);
  for (const bool publie : {false, true}) {
    SCOPED_TRACE(publie);
    Compta().SetParIVolta(publie);
    TGenererEcritureLocale g;
    g.ChargerEcriture(code, false);
    g.CopierDansIVolta();
    EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM BALANCE"), std::vector<std::string>{publie ? "3" : "0"});
  }
}

// A generator that held an entry and then loads another in part (as the grid entry does) changes that other
// entry's lines in the copy as the copy holds it, not as it held the first one.
TEST_F(CopieWebGenerateur, ChargementPartielDUneAutreEcritureSuitSaCopie) {
  const int32_t publiee = Achat();
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "1");
  const int32_t locale = Achat();
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "0");
  ASSERT_GT(publiee, 0);
  ASSERT_GT(locale, 0);
  const auto lignesWeb = [this] {
    return LireWeb("SELECT L.LE_CODE_MDB, L.LE_LIB FROM LIGNE_ECRITURE L ORDER BY L.LE_CODE_MDB");
  };
  const std::vector<std::string> avant = lignesWeb();
  ASSERT_EQ(avant.size(), 3u);

  TGenererEcriture g;
  g.SetMethodeErreurEcriture([this](TErreurEcriture& e) { Refus.push_back(e); });
  // The entry not in the copy after one that is: its change stays out of the copy.
  g.ChargerEcriture(publiee, false);
  g.ChargerEcriturePartiel(locale, false);
  ASSERT_EQ(g.ModifierLibelleLigne(0, "Hors copie"), eeOk);
  EXPECT_EQ(lignesWeb(), avant);
  // The entry in the copy after one that is not: its change reaches the copy.
  g.ChargerEcriture(locale, false);
  g.ChargerEcriturePartiel(publiee, false);
  const int32_t leCode = g.LLignes(0).LE_CODE;
  ASSERT_EQ(g.ModifierLibelleLigne(0, "Dans la copie"), eeOk);
  EXPECT_EQ(LireWeb(Format("SELECT LE_LIB FROM LIGNE_ECRITURE WHERE LE_CODE_MDB = %d", leCode)),
            std::vector<std::string>{"Dans la copie"});
  EXPECT_EQ(lignesWeb().size(), 3u);
  EXPECT_TRUE(Refus.empty());
}

// The web copy's rows of an entry follow the entry's fate in the dossier: an entry that fails after its lines
// is undone in both, and the copy (read by another connection, as the web platform reads it) sees an entry only
// once the dossier committed it, the group of entries it belongs to included.
TEST_F(CopieWebGenerateur, EcritureNonGardeeParLeDossierAbsenteDeLaCopie) {
  const std::vector<std::string> vide = {"ECRITURE=0", "LIGNE_ECRITURE=0", "ECHEANCE=0", "ANALYTIQUE=0", "COMPTE=0"};
  const auto dossier = [] { return Lignes("SELECT ECR_CODE FROM ECRITURE ORDER BY ECR_CODE"); };
  const auto web = [this] { return LireWeb("SELECT ECR_CODE_MDB FROM ECRITURE ORDER BY ECR_CODE_MDB"); };
  EXPECT_EQ(Achat(true), 0);
  EXPECT_EQ(dossier(), std::vector<std::string>{});
  EXPECT_EQ(Comptages(), vide);

  // The next entry reaches the copy whole.
  const int32_t premier = Achat();
  EXPECT_EQ(web(), std::vector<std::string>{std::to_string(premier)});
  EXPECT_EQ(Comptages(), (std::vector<std::string>{"ECRITURE=1", "LIGNE_ECRITURE=3", "ECHEANCE=1", "ANALYTIQUE=1",
                                                   "COMPTE=3"}));
  EXPECT_EQ(LireWeb("SELECT LE_ORDRE FROM LIGNE_ECRITURE ORDER BY LE_CODE_MDB"),
            (std::vector<std::string>{"2", "0", "1"}));

  // Entries committed together, as the import groups them: one that fails is undone alone, the others reach
  // the copy when the group is committed; a group undone leaves nothing there.
  for (const bool garder : {true, false}) {
    SCOPED_TRACE(garder ? "groupe validé" : "groupe annulé");
    std::vector<std::string> attendues = web();
    {
      TTransactionEcriture groupe(Compta().DatabaseD_COMPTA());
      ASSERT_TRUE(groupe.Ouverte());
      const int32_t a = Achat();
      EXPECT_EQ(Achat(true), 0);
      const int32_t b = Achat();
      ASSERT_GT(a, 0);
      ASSERT_GT(b, 0);
      EXPECT_EQ(web(), attendues);
      if (garder) {
        groupe.Valider();
        attendues.push_back(std::to_string(a));
        attendues.push_back(std::to_string(b));
      }
    }
    EXPECT_EQ(dossier(), attendues);
    EXPECT_EQ(web(), attendues);
    EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM LIGNE_ECRITURE").front(), std::to_string(3 * attendues.size()));
    EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM ECHEANCE").front(), std::to_string(attendues.size()));
  }
  EXPECT_TRUE(Refus.empty());
}

// The copy closed, or the dossier published with a value date (publication mode): the entry is stored in the
// dossier alone.
TEST_F(CopieWebGenerateur, CopieFermeeOuEnModePublicationRienNyEstEcrit) {
  const std::vector<std::string> vide = {"ECRITURE=0", "LIGNE_ECRITURE=0", "ECHEANCE=0", "ANALYTIQUE=0", "COMPTE=0"};
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "1");
  const int32_t photo = Achat();
  EXPECT_EQ(Comptages(), vide);

  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "0");
  Compta().FermerDossierMySQL();
  const int32_t ferme = Achat();
  EXPECT_EQ(Comptages(), vide);
  for (const int32_t code : {photo, ferme})
    EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code)),
              std::vector<std::string>{"3"});
  EXPECT_TRUE(Refus.empty());
}

}  // namespace
}  // namespace kel
