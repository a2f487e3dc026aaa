// The entries of the subscriptions and spreadings on a real dossier (exercise 2024), read back from the accounts:
// a subscription with a charge and a product line (VAT deductible and collected, the supplier taking the net
// total), a spreading of two template lines, a second generation that replaces the entry of a due date (a blocked
// one kept, not doubled), a record whose journal is unknown costing only its own due dates, the links of entries
// that have gone, the working table of each mode, and the year-end entry of the 4886 and 4887 balances.
#include <gtest/gtest.h>

#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/log/EGestion.h"
#include "yearend/spreadings/AboRepartGeneration.h"
#include "yearend/spreadings/tests/AboRepartTest.h"

namespace kel {
namespace {

using namespace test_abo;

class TAboRepartGenerationTest : public TAboRepartTest {
protected:
  void SetUp() override {
    TAboRepartTest::SetUp();
    if (!Ouvert()) return;
    Compta("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T20\", \"Normal\", 20, "
           "\"44566000\", \"44571000\")");
    Compta("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"ONI\", \"Hors champ\", "
           "20, \"44566000\", \"44571000\")");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  }

  // The entry preview of the tests: the entries are generated as the user's transfer does.
  static void Transferer(TGenererEcritureAssistant& Gen) { ASSERT_NE(Gen.GenererSansPrevisualisation(false), nullptr); }

  // A record with its schedule and the template of its first due date copied to the others.
  static std::vector<TEcheanceAbo> AvecMasque(const TFicheAboRepart& F, const std::vector<TLigneMasqueAbo>& Masque) {
    TAboRepart::AttenteCreationDetailSurTraitement(F.Code);
    std::vector<TEcheanceAbo> e = TAboRepart::LireEcheances(F.Code);
    if (e.empty()) return e;
    for (TLigneMasqueAbo l : Masque) {
      l.ArdCode = e.front().ArdCode;
      TAboRepart::AjouterLigneMasque(l);
    }
    TAboRepart::AppliquerMasqueSuivantes(e.front().ArdCode);
    return TAboRepart::LireEcheances(F.Code);
  }
  static TLigneMasqueAbo Masque(const std::string& Deb, const std::string& Cre, const std::string& Tva, double Montant) {
    TLigneMasqueAbo l;
    l.CptDeb = Deb;
    l.CptCre = Cre;
    l.CodeTva = Tva;
    l.Montant = C(Montant);
    return l;
  }
  // The lines of the entries of a reference: "account|debit|credit|VAT code|label".
  static std::vector<std::string> LignesReference(const std::string& Reference) {
    return Lignes("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.TVA_CODE, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN "
                  "ECRITURE E ON L.ECR_CODE = E.ECR_CODE WHERE E.ECR_REF = '" + Reference + "' ORDER BY L.LE_ORDRE",
                  "DB_D_COMPTA");
  }
  static void EcrireLienLigne(int32_t ArdCode, int32_t EcrCode) {
    Revision(Format("UPDATE ABO_REPART_DET SET ECR_CODE = %d WHERE ARD_CODE = %d", EcrCode, ArdCode));
  }
  static int32_t NombreEcritures(const std::string& Reference) {
    return static_cast<int32_t>(Lignes("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = '" + Reference + "'", "DB_D_COMPTA").size());
  }
};

// The working table keeps a label to its 60 characters, not 60 bytes: a label of 40 characters, 79 bytes, stays whole.
TEST_P(TAboRepartGenerationTest, LibelleLongEnCaracteres) {
  if (!Ouvert()) return;
  TFicheAboRepart f = Fiche("LNG", tarAbonnement, 150, D(1, 12, 2024), D(31, 12, 2024), tpaMensuelle);
  std::string accents = "a";
  for (int i = 0; i < 39; ++i) accents += "é";
  f.LibEcr = accents;
  TAboRepart::EcrireFiche(f);
  AvecMasque(f, {Masque("61300000", "", "", 100)});
  TAboRepartGeneration g;
  g.FAppel = true;
  ASSERT_EQ(g.ChargerLignesAGenerer("LNG"), 1);
  const std::vector<TLigneAGenererAbo> t = TAboRepartGeneration::LignesTravail();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].Lib, accents);
}

TEST_P(TAboRepartGenerationTest, AbonnementChargeEtProduit) {
  if (!Ouvert()) return;
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"F0002\", \"Fournisseur\", FALSE, \"F\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TFicheAboRepart f = Fiche("LOC", tarAbonnement, 150, D(1, 11, 2024), D(31, 12, 2024), tpaMensuelle);
  f.LibEcr = "Location";
  f.PerLib = true;
  TAboRepart::EcrireFiche(f);
  const std::vector<TEcheanceAbo> e =
      AvecMasque(f, {Masque("61300000", "", "T20", 100), Masque("70600000", "", "T20", 50)});
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(TAboRepart::LireMasque(e[1].ArdCode).size(), 2u);

  // The record alone: both due dates of N are ticked (the revision is at the end of N).
  TAboRepartGeneration g;
  g.FAppel = true;
  EXPECT_EQ(g.ChargerLignesAGenerer("LOC"), 2);
  EXPECT_EQ(g.Titre(), "Ecritures d'abonnement");
  std::vector<TLigneAGenererAbo> t = TAboRepartGeneration::LignesTravail();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_TRUE(t[0].Gen && t[1].Gen);
  EXPECT_EQ(t[0].Lib, "Location - 11/2024");
  TAboRepartGeneration::Cocher(e[1].ArdCode, false);
  EXPECT_TRUE(g.CommandeGenerer(Transferer));
  EXPECT_EQ(LignesReference("LOC_20241130"),
            (std::vector<std::string>{"F0002|0|60||Location", "61300000|100|0|T20|Location - 11/2024",
                                      "44566000|20|0||Location - 11/2024", "70600000|0|50|T20|Location - 11/2024",
                                      "44571000|0|10||Location - 11/2024"}));
  EXPECT_EQ(NombreEcritures("LOC_20241231"), 0);
  // The line is linked to its entry, in the dossier and in the working table.
  const int32_t ecr = TAboRepart::LireEcheances("LOC")[0].EcrCode;
  EXPECT_GT(ecr, 0);
  EXPECT_EQ(Lignes("SELECT ECR_REF FROM ECRITURE WHERE ECR_CODE = " + std::to_string(ecr), "DB_D_COMPTA"),
            (std::vector<std::string>{"LOC_20241130"}));
  t = TAboRepartGeneration::LignesTravail();
  EXPECT_EQ(t[0].EcrCode, ecr);
  EXPECT_FALSE(t[0].Gen);
  EXPECT_GT(t[0].DateGen, 0);

  // Generated again: the question, then the entry replaced, one per reference.
  Dialogue->Messages.clear();
  TAboRepartGeneration::CocherTous(true);
  EXPECT_TRUE(g.CommandeGenerer(Transferer));
  ASSERT_FALSE(Dialogue->Messages.empty());
  EXPECT_EQ(Dialogue->Messages.front(), "Vous avez sélectionné des échéances déjà comptabilisées. Cette opération va les "
                                        "supprimer, êtes-vous sûr de vouloir continuer ? ");
  EXPECT_EQ(NombreEcritures("LOC_20241130"), 1);
  EXPECT_EQ(NombreEcritures("LOC_20241231"), 1);
  const std::vector<TEcheanceAbo> apres = TAboRepart::LireEcheances("LOC");
  EXPECT_EQ(Lignes("SELECT ECR_REF FROM ECRITURE WHERE ECR_CODE = " + std::to_string(apres[0].EcrCode), "DB_D_COMPTA"),
            (std::vector<std::string>{"LOC_20241130"}));
  EXPECT_EQ(LignesReference("LOC_20241231").size(), 5u);
  // The lines' states: generated, frozen, labelled from their entry.
  const std::vector<TAboRepart::TEtatLigne> etats = TAboRepart::EtatsLignes("LOC", true);
  ASSERT_EQ(etats.size(), 2u);
  EXPECT_TRUE(etats[0].SaisieImpossible && etats[1].SaisieImpossible);
  EXPECT_EQ(etats[0].Lib, "Location");
  bool saisies = false;
  EXPECT_EQ(TAboRepart::EtatEcrituresAbo("LOC", saisies), 0);
  EXPECT_TRUE(saisies);
  EXPECT_FALSE(TAboRepart::EcritureLieeValidee("LOC"));

  // The November entry validated: the record is locked, the line cannot be ticked and is never generated again.
  Compta("UPDATE ECRITURE SET ECR_DATE_VAL = " + KELValSQLJet::Instance().LaDate(D(15, 1, 2025)) +
         ", ECR_COL_VAL = \"JD\" WHERE ECR_CODE = " + std::to_string(apres[0].EcrCode));
  EXPECT_EQ(TAboRepart::EtatEcrituresAbo("LOC", saisies), 1);
  EXPECT_EQ(TAboRepart::MessageEtatEcritures(1), "Modification impossible, des écritures ont été validées sur cette période.");
  EXPECT_TRUE(TAboRepart::EcritureLieeValidee("LOC"));
  EXPECT_EQ(TAboRepart::EcrituresLiees("LOC").size(), 2u);
  EXPECT_TRUE(TAboRepart::EtatsLignes("LOC", true)[0].LigneValidee);
  g.ChargerLignesAGenerer("LOC");
  TAboRepartGeneration::CocherTous(true);
  t = TAboRepartGeneration::LignesTravail();
  EXPECT_EQ(t[0].ColVal, "JD");
  EXPECT_FALSE(t[0].Gen);
  EXPECT_TRUE(t[1].Gen);
  Dialogue->Messages.clear();
  EXPECT_TRUE(g.CommandeGenerer(Transferer));
  ASSERT_FALSE(Dialogue->Messages.empty());
  EXPECT_EQ(Dialogue->Messages.front(), "Vous avez sélectionné des échéances déjà comptabilisées. Cette opération va les "
                                        "supprimer, êtes-vous sûr de vouloir continuer ? ");
  EXPECT_EQ(TAboRepart::LireEcheances("LOC")[0].EcrCode, apres[0].EcrCode);
  EXPECT_EQ(NombreEcritures("LOC_20241130"), 1);
  EXPECT_EQ(NombreEcritures("LOC_20241231"), 1);
}

// An entry the deletion refuses without being validated (a blocked one) is not doubled by a second generation.
TEST_P(TAboRepartGenerationTest, EcritureBloqueeNonDoublee) {
  if (!Ouvert()) return;
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"F0002\", \"Fournisseur\", FALSE, \"F\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  const TFicheAboRepart f = Fiche("BLQ", tarAbonnement, 100, D(1, 12, 2024), D(31, 12, 2024), tpaMensuelle);
  const std::vector<TEcheanceAbo> e = AvecMasque(f, {Masque("61300000", "", "", 100)});
  ASSERT_EQ(e.size(), 1u);
  TAboRepartGeneration g;
  g.FAppel = true;
  g.ChargerLignesAGenerer("BLQ");
  ASSERT_TRUE(g.CommandeGenerer(Transferer));
  ASSERT_EQ(NombreEcritures("BLQ_20241231"), 1);
  const int32_t ecr = TAboRepart::LireEcheances("BLQ")[0].EcrCode;
  ASSERT_GT(ecr, 0);
  Compta("UPDATE ECRITURE SET ECR_COL_BLOQUE = \"JD\" WHERE ECR_CODE = " + std::to_string(ecr));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableECRITURE()});
  Dialogue->Messages.clear();
  TAboRepartGeneration::CocherTous(true);
  g.CommandeGenerer(Transferer);
  EXPECT_EQ(NombreEcritures("BLQ_20241231"), 1);
  EXPECT_EQ(TAboRepart::LireEcheances("BLQ")[0].EcrCode, ecr);
  EXPECT_EQ(Dialogue->Messages.back(),
            "L'échéance du 31/12/2024 de \"BLQ\" n'est pas générée : L'écriture BLQ_20241231 n'a pas pu être supprimée, elle "
            "n'est pas remplacée !");
}

// A due date generated again whose preview is given up keeps its entry and its link; transferred, the new entry
// replaces it.
TEST_P(TAboRepartGenerationTest, ApercuAbandonneGardeLEcriture) {
  if (!Ouvert()) return;
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"F0002\", \"Fournisseur\", FALSE, \"F\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  const TFicheAboRepart f = Fiche("ABN", tarAbonnement, 100, D(1, 12, 2024), D(31, 12, 2024), tpaMensuelle);
  ASSERT_EQ(AvecMasque(f, {Masque("61300000", "", "", 100)}).size(), 1u);
  TAboRepartGeneration g;
  g.FAppel = true;
  g.ChargerLignesAGenerer("ABN");
  ASSERT_TRUE(g.CommandeGenerer(Transferer));
  const int32_t ecr = TAboRepart::LireEcheances("ABN")[0].EcrCode;
  ASSERT_GT(ecr, 0);
  TAboRepartGeneration::CocherTous(true);
  EXPECT_TRUE(g.CommandeGenerer([](TGenererEcritureAssistant&) {}));
  EXPECT_EQ(NombreEcritures("ABN_20241231"), 1);
  EXPECT_EQ(LignesRequete("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = \"ABN_20241231\"", "DB_D_COMPTA"),
            std::vector<std::string>{std::to_string(ecr)});
  EXPECT_EQ(TAboRepart::LireEcheances("ABN")[0].EcrCode, ecr);
  TAboRepartGeneration::CocherTous(true);
  EXPECT_TRUE(g.CommandeGenerer(Transferer));
  EXPECT_EQ(NombreEcritures("ABN_20241231"), 1);
  EXPECT_EQ(LignesRequete("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = \"ABN_20241231\"", "DB_D_COMPTA"),
            std::vector<std::string>{std::to_string(TAboRepart::LireEcheances("ABN")[0].EcrCode)});
}

// The same from a revision of the next exercise, where the generator does not replace an entry of the exercise
// itself: given up, the preview leaves the entry and its link; transferred, the old entry goes once and the line
// takes the new one.
TEST_P(TAboRepartGenerationTest, ApercuAbandonneGardeLEcritureDeNDepuisNPlus1) {
  if (!Ouvert()) return;
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"F0002\", \"Fournisseur\", FALSE, \"F\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  const TFicheAboRepart f = Fiche("ABN", tarAbonnement, 100, D(1, 12, 2024), D(31, 12, 2024), tpaMensuelle);
  ASSERT_EQ(AvecMasque(f, {Masque("61300000", "", "", 100)}).size(), 1u);
  TAboRepartGeneration g;
  g.FAppel = true;
  g.ChargerLignesAGenerer("ABN");
  ASSERT_TRUE(g.CommandeGenerer(Transferer));
  const int32_t ecr = TAboRepart::LireEcheances("ABN")[0].EcrCode;
  ASSERT_GT(ecr, 0);
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(30, 6, 2025));
  p.Post();
  ASSERT_GT(DateRevision(), FinExercice());
  const auto codes = [] { return LignesRequete("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = \"ABN_20241231\"", "DB_D_COMPTA"); };

  g.ChargerLignesAGenerer("ABN");
  TAboRepartGeneration::CocherTous(true);
  EXPECT_TRUE(g.CommandeGenerer([](TGenererEcritureAssistant&) {}));
  EXPECT_EQ(codes(), std::vector<std::string>{std::to_string(ecr)});
  EXPECT_EQ(TAboRepart::LireEcheances("ABN")[0].EcrCode, ecr);

  TAboRepartGeneration::CocherTous(true);
  Dialogue->Messages.clear();
  EXPECT_TRUE(g.CommandeGenerer(Transferer));
  const int32_t nouvelle = TAboRepart::LireEcheances("ABN")[0].EcrCode;
  EXPECT_NE(nouvelle, ecr);
  EXPECT_EQ(codes(), std::vector<std::string>{std::to_string(nouvelle)});
  EXPECT_EQ(LignesReference("ABN_20241231"),
            (std::vector<std::string>{"F0002|0|100||Fiche ABN", "61300000|100|0||Fiche ABN"}));
  for (const std::string& m : Dialogue->Messages) EXPECT_EQ(m.find("n'a pas pu"), std::string::npos) << m;

  // An entry taken out of the preview is not stored: its due date keeps the old one while the other is replaced.
  const TFicheAboRepart autre = Fiche("ABO", tarAbonnement, 50, D(1, 12, 2024), D(31, 12, 2024), tpaMensuelle);
  ASSERT_EQ(AvecMasque(autre, {Masque("61300000", "", "", 50)}).size(), 1u);
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
  p.Post();
  g.ChargerLignesAGenerer("ABO");
  ASSERT_TRUE(g.CommandeGenerer(Transferer));
  const int32_t ecrAbo = TAboRepart::LireEcheances("ABO")[0].EcrCode;
  ASSERT_GT(ecrAbo, 0);
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(30, 6, 2025));
  p.Post();
  g.ChargerLignesAGenerer("");
  TAboRepartGeneration::CocherTous(true);
  EXPECT_TRUE(g.CommandeGenerer([](TGenererEcritureAssistant& Gen) {
    KELBdd::ExecuterSQL("DB_TEMP", "DELETE FROM " + Gen.NomTableTmp() + " WHERE ECR_REF = 'ABN_20241231'");
    Transferer(Gen);
  }));
  EXPECT_EQ(codes(), std::vector<std::string>{std::to_string(nouvelle)});
  EXPECT_EQ(TAboRepart::LireEcheances("ABN")[0].EcrCode, nouvelle);
  const std::vector<std::string> abo = LignesRequete("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = 'ABO_20241231'", "DB_D_COMPTA");
  ASSERT_EQ(abo.size(), 1u);
  EXPECT_NE(abo[0], std::to_string(ecrAbo));
  EXPECT_EQ(std::to_string(TAboRepart::LireEcheances("ABO")[0].EcrCode), abo[0]);
}

TEST_P(TAboRepartGenerationTest, RepartitionEtFicheEnErreur) {
  if (!Ouvert()) return;
  const TFicheAboRepart r = Fiche("REP", tarRepartition, 1200, D(1, 1, 2024), D(31, 12, 2024), tpaTrimestrielle);
  AvecMasque(r, {Masque("61300000", "48860000", "", 200), Masque("62600000", "48860000", "", 100)});
  TFicheAboRepart mauvaise = Fiche("ZZZ", tarRepartition, 400, D(1, 1, 2024), D(31, 12, 2024), tpaSemestrielle);
  mauvaise.Jnl = "ZZ";  // no such journal
  TAboRepart::EcrireFiche(mauvaise);
  AvecMasque(mauvaise, {Masque("61300000", "48860000", "", 200)});

  TAboRepartGeneration g;
  g.FAppel = false;
  g.FDateDeb = D(1, 1, 2024);
  g.FDateFin = D(30, 6, 2024);
  ASSERT_TRUE(g.GenererEcr());
  EXPECT_EQ(g.Titre(), "Ecritures de répartition charges/produits du 01/01/2024 au 30/06/2024");
  EXPECT_EQ(g.ChargerLignesAGenerer(""), 3);
  EXPECT_FALSE(TAboRepartGeneration::RepartitionGeneree());
  Dialogue->Messages.clear();
  EXPECT_TRUE(g.CommandeGenerer(Transferer));
  EXPECT_TRUE(TAboRepartGeneration::RepartitionGeneree());
  // The bad record's line is still to generate: shown, the generated ones only on request.
  const TAboRepartGeneration::TEtatCommandes etat = TAboRepartGeneration::EtatCommandes();
  EXPECT_FALSE(etat.ToutesGenerees);
  EXPECT_TRUE(etat.UneAGenerer && etat.UneNonValidee);
  ASSERT_EQ(g.LignesAffichees(false).size(), 1u);
  EXPECT_EQ(g.LignesAffichees(false)[0].ArCode, "ZZZ");
  EXPECT_EQ(g.LignesAffichees(true).size(), 3u);
  // Two entries of four lines for the spreading; the bad record's due date is left out with its warning.
  for (const char* ref : {"REP_20240331", "REP_20240630"})
    EXPECT_EQ(LignesReference(ref), (std::vector<std::string>{"61300000|200|0||Fiche REP", "48860000|0|200||Fiche REP",
                                                              "62600000|100|0||Fiche REP", "48860000|0|100||Fiche REP"}))
        << ref;
  EXPECT_EQ(NombreEcritures("ZZZ_20240630"), 0);
  ASSERT_FALSE(Dialogue->Messages.empty());
  EXPECT_EQ(Dialogue->Messages.front().rfind("L'échéance du 30/06/2024 de \"ZZZ\" n'est pas générée : ", 0), 0u)
      << Dialogue->Messages.front();
  EXPECT_EQ(TAboRepart::LireEcheances("ZZZ")[0].EcrCode, 0);
  EXPECT_GT(TAboRepart::LireEcheances("REP")[1].EcrCode, 0);
  EXPECT_EQ(TAboRepart::LireEcheances("REP")[2].EcrCode, 0);

  // A spreading straddling N and N+1, alone: its lines of N and N+1 are shown, those of N only ticked.
  const TFicheAboRepart chevauche = Fiche("CHEV", tarRepartition, 600, D(1, 7, 2024), D(30, 6, 2025), tpaTrimestrielle);
  AvecMasque(chevauche, {Masque("61300000", "48860000", "", 150)});
  TAboRepartGeneration seule;
  seule.FAppel = false;
  EXPECT_EQ(seule.ChargerLignesAGenerer("CHEV"), 4);
  std::vector<std::string> coches;
  for (const TLigneAGenererAbo& x : TAboRepartGeneration::LignesTravail())
    coches.push_back(DateToStr(x.Date) + (x.Gen ? "|X" : "|"));
  EXPECT_EQ(coches, (std::vector<std::string>{"30/09/2024|X", "31/12/2024|X", "31/03/2025|", "30/06/2025|"}));

  // An entry deleted in the books: its line loses the link, and is ticked again.
  const int32_t ecr = TAboRepart::LireEcheances("REP")[0].EcrCode;
  Compta("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = " + std::to_string(ecr));
  Compta("DELETE FROM ECRITURE WHERE ECR_CODE = " + std::to_string(ecr));
  g.ChargerLignesAGenerer("");
  EXPECT_TRUE(TAboRepartGeneration::LignesTravail()[0].Gen);
  TAboRepartGeneration::RemettreAZeroLiens();
  EXPECT_EQ(TAboRepart::LireEcheances("REP")[0].EcrCode, 0);
  EXPECT_GT(TAboRepart::LireEcheances("REP")[1].EcrCode, 0);

  // A forbidden mask account stops the command before anything is prepared.
  Compta("UPDATE COMPTE SET CPT_INTERDIT_SAISIE = TRUE WHERE CPT_CODE = \"62600000\"");
  g.ChargerLignesAGenerer("");
  Dialogue->Messages.clear();
  EXPECT_FALSE(g.CommandeGenerer(Transferer));
  EXPECT_EQ(Dialogue->Messages,
            (std::vector<std::string>{"Génération impossible, les comptes 62600000 sont interdits à la saisie !"}));
  EXPECT_EQ(NombreEcritures("REP_20240331"), 0);
}

TEST_P(TAboRepartGenerationTest, RecreationDeLEcheancier) {
  if (!Ouvert()) return;
  const TFicheAboRepart a = Fiche("A", tarRepartition, 300, D(1, 1, 2024), D(31, 3, 2024), tpaMensuelle);
  AvecMasque(a, {Masque("61300000", "48860000", "", 100)});
  const TFicheAboRepart b = Fiche("B", tarRepartition, 90, D(1, 1, 2024), D(31, 3, 2024), tpaMensuelle);
  const std::vector<TEcheanceAbo> eb = AvecMasque(b, {Masque("62600000", "48860000", "", 30)});
  TAboRepartGeneration g;
  g.FAppel = false;
  g.ChargerLignesAGenerer("A");
  g.ChargerLignesAGenerer("");
  g.FDateDeb = D(1, 1, 2024);
  g.FDateFin = D(31, 12, 2024);
  g.ChargerLignesAGenerer("");
  ASSERT_TRUE(g.CommandeGenerer(Transferer));
  EXPECT_EQ(NombreEcritures("A_20240131") + NombreEcritures("B_20240131"), 2);

  // A's amount changed: its entries, masks and lines go, its new lines come; B keeps everything.
  TFicheAboRepart a2 = a;
  a2.Montant = C(600);
  a2.Fin = D(29, 2, 2024);
  TAboRepart::EcrireFiche(a2);
  EXPECT_EQ(TAboRepart::AttenteCreationDetailSurTraitement("A"), 2);
  EXPECT_EQ(Echeances("A"), (std::vector<std::string>{"31/01/2024|300", "29/02/2024|300"}));
  EXPECT_EQ(NombreEcritures("A_20240131") + NombreEcritures("A_20240229") + NombreEcritures("A_20240331"), 0);
  for (const TEcheanceAbo& e : TAboRepart::LireEcheances("A")) {
    EXPECT_EQ(e.EcrCode, 0);
    EXPECT_TRUE(TAboRepart::LireMasque(e.ArdCode).empty());
  }
  EXPECT_EQ(TAboRepart::PremiereEcheanceSansMasque("A"), TAboRepart::LireEcheances("A")[0].ArdCode);
  EXPECT_EQ(Lignes("SELECT ARM_CODE FROM ABO_REPART_MASQUE WHERE ARD_CODE NOT IN (SELECT ARD_CODE FROM ABO_REPART_DET)"),
            std::vector<std::string>{});
  EXPECT_EQ(NombreEcritures("B_20240131"), 1);
  const std::vector<TEcheanceAbo> eb2 = TAboRepart::LireEcheances("B");
  ASSERT_EQ(eb2.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(eb2[i].ArdCode, eb[i].ArdCode);
    EXPECT_EQ(TAboRepart::CalculerTotal(eb2[i].ArdCode), C(30));
    EXPECT_GT(eb2[i].EcrCode, 0);
  }
  EXPECT_EQ(TAboRepart::PremiereEcheanceSansMasque("B"), 0);

  // B's first entry validated: no rebuild, nothing deleted, no reversal; the record's deletion of its entries leaves
  // that one.
  Compta("UPDATE ECRITURE SET ECR_DATE_VAL = " + KELValSQLJet::Instance().LaDate(D(15, 1, 2025)) + " WHERE ECR_CODE = " +
         std::to_string(eb2[0].EcrCode));
  EXPECT_THROW(TAboRepart::AttenteCreationDetailSurTraitement("B"), EGestion);
  EXPECT_EQ(TAboRepart::LireEcheances("B").size(), 3u);
  EXPECT_EQ(NombreEcritures("B_20240131") + NombreEcritures("B_20240229") + NombreEcritures("B_20240331"), 3);
  EXPECT_EQ(NombreEcritures("EXT-B_20240131"), 0);
  EXPECT_FALSE(TAboRepart::SupprimerEcrituresFiche("B"));
  EXPECT_EQ(NombreEcritures("B_20240131"), 1);
  EXPECT_EQ(NombreEcritures("B_20240229") + NombreEcritures("B_20240331") + NombreEcritures("EXT-B_20240131"), 0);
  const std::vector<TEcheanceAbo> eb3 = TAboRepart::LireEcheances("B");
  EXPECT_EQ(eb3[0].EcrCode, eb2[0].EcrCode);
  EXPECT_EQ(eb3[1].EcrCode, 0);
  // The validated due date is never replaced, even when its line has lost the link.
  EcrireLienLigne(eb3[0].ArdCode, 0);
  TGenererEcritureAssistant gen;
  std::vector<std::pair<int32_t, std::string>> anciennes;
  EXPECT_THROW(TAboRepartGeneration::GenererEcritureEcheance(eb3[0].ArdCode, gen, anciennes), EGestion);
  EXPECT_TRUE(anciennes.empty());
  EXPECT_EQ(NombreEcritures("B_20240131"), 1);
  EXPECT_EQ(NombreEcritures("EXT-B_20240131"), 0);
}

TEST_P(TAboRepartGenerationTest, CopieDuMasqueAuxEcheancesSuivantes) {
  if (!Ouvert()) return;
  // A subscription: the later lines take the source line's new amount; the last template line the difference.
  const TFicheAboRepart a = Fiche("ABO", tarAbonnement, 100, D(1, 1, 2024), D(31, 3, 2024), tpaMensuelle);
  std::vector<TEcheanceAbo> e = AvecMasque(a, {});
  TAboRepart::EcrireMontantEcheance(e[0].ArdCode, C(120));
  TLigneMasqueAbo m1 = Masque("61300000", "", "T20", 70);
  m1.ArdCode = e[0].ArdCode;
  TLigneMasqueAbo m2 = Masque("62600000", "", "T20", 50);
  m2.ArdCode = e[0].ArdCode;
  TAboRepart::AjouterLigneMasque(m1);
  TAboRepart::AjouterLigneMasque(m2);
  TAboRepart::AppliquerMasqueSuivantes(e[0].ArdCode);
  EXPECT_EQ(Echeances("ABO"), (std::vector<std::string>{"31/01/2024|120", "29/02/2024|120", "31/03/2024|120"}));
  const std::vector<TLigneMasqueAbo> copie = TAboRepart::LireMasque(e[2].ArdCode);
  ASSERT_EQ(copie.size(), 2u);
  EXPECT_EQ(copie[0].CptDeb, "61300000");
  EXPECT_EQ(copie[0].CodeTva, "T20");
  EXPECT_EQ(copie[1].Montant, C(50));
  EXPECT_LT(copie[0].ArmCode, copie[1].ArmCode);
  // A spreading: each later line keeps its own amount (the last its remainder), its copy adjusted to it.
  const TFicheAboRepart r = Fiche("REP", tarRepartition, 100, D(1, 1, 2024), D(31, 3, 2024), tpaMensuelle);
  e = AvecMasque(r, {Masque("61300000", "48860000", "", 20), Masque("62600000", "48860000", "", 13.33)});
  EXPECT_EQ(Echeances("REP"), (std::vector<std::string>{"31/01/2024|33.33", "29/02/2024|33.33", "31/03/2024|33.34"}));
  const std::vector<TLigneMasqueAbo> dernier = TAboRepart::LireMasque(e[2].ArdCode);
  ASSERT_EQ(dernier.size(), 2u);
  EXPECT_EQ(dernier[0].Montant, C(20));
  EXPECT_EQ(dernier[1].Montant, C(13.34));
  // Blank template lines are swept away.
  TLigneMasqueAbo vide;
  vide.ArdCode = e[0].ArdCode;
  TAboRepart::AjouterLigneMasque(vide);
  TAboRepart::SupprimerMasquesVides();
  EXPECT_EQ(TAboRepart::LireMasque(e[0].ArdCode).size(), 2u);
}

TEST_P(TAboRepartGenerationTest, EcritureDInventaire) {
  if (!Ouvert()) return;
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CHARGE_PARAM_COMPTE");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_CCA, CPC_CAP, CPC_PAR, CPC_PCA, "
                                       "CPC_UTIL_NPC) VALUES (1, \"486\", \"4081\", \"4181\", \"487\", FALSE)");
  Compta("DELETE FROM COMPTE WHERE CPT_CODE = \"48861000\"");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"48861000\", \"Compte\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AN\", \"A nouveaux\", 0)");
  const auto ligne = [](int Code, const char* Compte, double Debit, double Credit, const char* Ref, int Annee = 2024,
                        const char* Jnl = "HA") {
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"%s\", %d, 6, \"%s\")",
                  Code, Jnl, Annee, Ref));
    Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) "
                  "VALUES (%d, %d, 1, 30, \"%s\", \"Rep\", %s, %s)",
                  Code, Code, Compte, KELValSQL::Monnaie(C(Debit)), KELValSQL::Monnaie(C(Credit))));
  };
  ligne(9001, "48860000", 300, 0, "X_20240630");
  ligne(9002, "48861000", 0, 100, "Y_20240630");
  ligne(9003, "48870000", 0, 200, "Z_20240630");
  ligne(9004, "48870000", 0, 999, "SIMU_1");
  ligne(9005, "48870000", 0, 999, "CRAN_EXT");
  ligne(9006, "48860000", 999, 0, "W_20230630", 2023);
  // The opening balances journal's lines are not spread again.
  ligne(9007, "48870000", 0, 999, "AN_20240630", 2024, "AN");
  std::string interdit;
  const std::vector<TSoldeAbo> s = TAboRepartGeneration::SoldesSituation(interdit);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].Compte, "48870000");
  EXPECT_EQ(s[2].SoldeDebit, C(300));

  TAboRepartGeneration g;
  g.FSituation = true;
  EXPECT_EQ(g.ChargerLignesAGenerer(""), 0);
  EXPECT_EQ(g.RefAbo, "ORI_RABO_20241231");
  EXPECT_EQ(g.Titre(), "Ecritures d'inventaire du 01/01/2024 au 31/12/2024");
  EXPECT_EQ(g.EcritureSituation(), -1);
  ASSERT_TRUE(g.CommandeEcritureSituation(Transferer));
  const std::vector<std::string> attendu = {"48870000|200|0||Répart.périod.", "48700000|0|200||Répart.périod.",
                                            "48861000|100|0||Répart.périod.", "40810000|0|100||Répart.périod.",
                                            "48860000|0|300||Répart.périod.", "48600000|300|0||Répart.périod."};
  EXPECT_EQ(LignesReference("ORI_RABO_20241231"), attendu);
  EXPECT_EQ(Lignes("SELECT JNL_CODE, ECR_EXT FROM ECRITURE WHERE ECR_REF = 'ORI_RABO_20241231'", "DB_D_COMPTA"),
            (std::vector<std::string>{"OD|True"}));
  // Generated again: replaced, not doubled.
  const int32_t premiere = g.EcritureSituation();
  EXPECT_GT(premiere, 0);
  Dialogue->Messages.clear();
  ASSERT_TRUE(g.CommandeEcritureSituation(Transferer)) << testing::PrintToString(Dialogue->Messages);
  EXPECT_EQ(NombreEcritures("ORI_RABO_20241231"), 1);
  EXPECT_EQ(LignesReference("ORI_RABO_20241231"), attendu);
  // Deleted after the question; a second deletion finds nothing.
  Dialogue->Messages.clear();
  EXPECT_TRUE(g.SupprimerEcritureSituation());
  EXPECT_EQ(NombreEcritures("ORI_RABO_20241231"), 0);
  EXPECT_FALSE(g.SupprimerEcritureSituation());
  ASSERT_FALSE(Dialogue->Messages.empty());
  EXPECT_EQ(Dialogue->Messages.back(), "Il n'y a aucune écriture à supprimer !");
  // A forbidden spreading account: no entry.
  Compta("UPDATE COMPTE SET CPT_INTERDIT_SAISIE = TRUE WHERE CPT_CODE = \"48861000\"");
  Dialogue->Messages.clear();
  EXPECT_FALSE(g.CommandeEcritureSituation(Transferer));
  EXPECT_EQ(Dialogue->Messages, (std::vector<std::string>{"Génération impossible, le compte 48861000 est interdit à la saisie"}));
  EXPECT_EQ(NombreEcritures("ORI_RABO_20241231"), 0);
}

KEL_INSTANCIER_MAGASINS(TAboRepartGenerationTest);

}  // namespace
}  // namespace kel
