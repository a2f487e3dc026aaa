// The self-assessed VAT entries of intra-community purchases and the entries of the accounts kept inclusive of
// tax, on a real dossier: the lines taken, the amounts booked, the grouping of the generated entries, the lines
// refused, the marks of the source entries and what a second run then does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/log/EGestion.h"
#include "vat/returns/EcrituresRegularisationTVA.h"

namespace kel {
namespace {

struct TLigneSource {
  const char* Compte;
  double Debit, Credit;
  const char* Code = "";
  const char* Lettrage = "";
  bool Partiel = false;
};

class EcrituresRegularisationTVA : public TDossierOuvertTest {
protected:
  EcrituresRegularisationTVA() {
    int j = 0;
    DecodeDate(DebutExercice(), FAnnee, FMois, j);
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AC\", \"Achats\", 1)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AN\", \"A nouveaux\", 0)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"Divers\", 5)");
    Rafraichir(Compta().TableJOURNAL());
  }
  static void Compte(const char* Code, const char* Tva, bool Intra, const char* Reference = "") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, TVA_CODE, CPT_INTRA_COMM, CPT_COMPTE_REF) VALUES "
               "(\"%s\", \"Compte %s\", \"G\", FALSE, \"%s\", %s, \"%s\")",
               Code, Code, Tva, Intra ? "TRUE" : "FALSE", Reference));
  }
  static void CodeTVA(const char* Code, double Taux, const char* Collecte, const char* Deductible) {
    Sql(Format("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE, TVA_CPT_DEDUCTIBLE) VALUES (\"%s\", %.2f, \"%s\", "
               "\"%s\")",
               Code, Taux, Collecte, Deductible));
  }
  void Ecriture(int Code, const char* Journal, int Jour, const std::vector<TLigneSource>& Lignes,
                const std::string& Reference = "") {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF, ECR_MON) VALUES (%d, \"%s\", %d, %d, "
               "%s, \"E\")",
               Code, Journal, FAnnee, FMois, Reference.empty() ? std::string("NULL") : "\"" + Reference + "\""));
    int ordre = 0;
    for (const TLigneSource& l : Lignes) {
      ++ordre;
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, TVA_CODE, LE_DEB_PIV, "
                 "LE_CRE_PIV, LE_DEB_ORG, LE_CRE_ORG, LE_LET, LE_LET_PARTIEL, LE_PIECE, LE_LIB) VALUES (%d, %d, %d, %d, \"%s\", "
                 "\"%s\", %.2f, %.2f, %.2f, %.2f, \"%s\", %s, \"P%d\", \"Ligne %d\")",
                 Code * 10 + ordre, Code, ordre, Jour, l.Compte, l.Code, l.Debit, l.Credit, l.Debit, l.Credit, l.Lettrage,
                 l.Partiel ? "TRUE" : "FALSE", Code, Code));
    }
  }
  // "entry day account debit credit" of the pending lines, in the generator's order.
  static std::vector<std::string> EnAttente(const TGenererEcritureAssistant& G) {
    return Lignes("SELECT NUM_ECR & \" \" & LE_JOUR & \" \" & CPT_CODE & \" \" & LE_DEB_ORG & \" \" & LE_CRE_ORG FROM " +
                      G.NomTableTmp() + " WHERE CPT_CODE <> \"\" ORDER BY TMP_CODE",
                  "DB_TEMP");
  }
  // "reference account debit credit" of the stored entries whose reference starts so.
  static std::vector<std::string> Stockees(const std::string& Debut) {
    return Lignes("SELECT ECR_REF & \" \" & CPT_CODE & \" \" & LE_DEB_PIV & \" \" & LE_CRE_PIV FROM ECRITURE INNER JOIN "
                  "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF LIKE \"" + Debut +
                  "*\" ORDER BY ECR_REF, CPT_CODE, LE_DEB_PIV");
  }
  static std::string Reference(int Ecriture) {
    const std::vector<std::string> r = Lignes(Format("SELECT ECR_REF FROM ECRITURE WHERE ECR_CODE = %d", Ecriture));
    return r.empty() ? "absente" : r.front();
  }
  int FAnnee = 0, FMois = 0;
};

class AutoliquidationTVA : public EcrituresRegularisationTVA {
protected:
  AutoliquidationTVA() {
    CodeTVA("IC20", 20, "44520000", "44566000");
    CodeTVA("IC0", 0, "44520000", "44566000");
    CodeTVA("SANS", 20, "", "44566000");
    Rafraichir(Compta().TableTVA());
    Compte("60710000", "IC20", true);
    Compte("60720000", "IC0", true);
    Compte("60730000", "", false);
    Compte("21830000", "", true);
    Compte("76500000", "", true);
    Compte("40100000", "", false);
    Compte("44520000", "", false);
    Compte("44566000", "", false);
    Rafraichir(Compta().TableCOMPTE());
    // A purchase with a discount, a credit note the same day, a purchase at 0 % and one the next day.
    Ecriture(1, "AC", 10, {{"60710000", 1000, 0}, {"76500000", 0, 100}, {"40100000", 0, 900}});
    Ecriture(2, "AC", 10, {{"60710000", 0, 500}, {"40100000", 500, 0}});
    Ecriture(3, "AC", 10, {{"60720000", 300, 0}, {"40100000", 0, 300}});
    Ecriture(4, "AC", 20, {{"60710000", 200, 0}, {"40100000", 0, 200}});
    // Not taken: an account not flagged, a journal of nature 0, an entry referenced otherwise.
    Ecriture(5, "AC", 20, {{"60730000", 200, 0, "IC20"}, {"40100000", 0, 200}});
    Ecriture(6, "AN", 20, {{"60710000", 200, 0}, {"40100000", 0, 200}});
    Ecriture(7, "AC", 20, {{"60710000", 200, 0}, {"40100000", 0, 200}}, "AUTRE");
    FAuto.MoisDebut = FAuto.MoisFin = FMois;
    FAuto.AnneeDebut = FAuto.AnneeFin = FAnnee;
    FAuto.Journal = "OD";
  }
  TEcrituresAutoliquidationTVA FAuto;
};

TEST_F(AutoliquidationTVA, TVACollecteeEtDeductible) {
  EXPECT_EQ(FAuto.Selectionner(), 5);
  TGenererEcritureAssistant g;
  FAuto.Preparer(g);
  EXPECT_TRUE(FAuto.Erreurs.empty());
  // 20 % of 1 000 less the 100 discount; the credit note the other way; nothing at 0 %; one entry a day.
  EXPECT_EQ(EnAttente(g), (std::vector<std::string>{"1 10 44520000 0.0 180.0", "1 10 44566000 180.0 0.0",
                                                    "1 10 44520000 100.0 0.0", "1 10 44566000 0.0 100.0",
                                                    "2 20 44520000 0.0 40.0", "2 20 44566000 40.0 0.0"}));
  EXPECT_EQ(g.FctCode(), "RTVA");
  EXPECT_EQ(g.SousTitre, "TVA autoliquidation");
  const std::string marque = Format(">ORI_RTVA_IC%.2d_%.4d", FMois, FAnnee);
  EXPECT_EQ(FAuto.Marquages, (TMarquagesEcrituresTVA{{1, marque}, {2, marque}, {4, marque}}));

  // Centralised by month: one entry.
  FAuto.CentraliserMois = true;
  TGenererEcritureAssistant centralise;
  FAuto.Preparer(centralise);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM (SELECT DISTINCT NUM_ECR FROM " + centralise.NomTableTmp() +
                    " WHERE CPT_CODE <> \"\")",
                    "DB_TEMP"),
            std::vector<std::string>{"1"});
}

TEST_F(AutoliquidationTVA, UnSecondPassageRemplaceLesEcritures) {
  const std::string reference = Format("ORI_RTVA_IC%.2d_%d", FMois, FAnnee);
  for (int passage = 0; passage < 2; ++passage) {
    ASSERT_EQ(FAuto.Selectionner(), 5) << passage;
    TGenererEcritureAssistant g;
    g.AfficherMessageTermine = false;
    FAuto.Preparer(g);
    ASSERT_NE(g.GenererSansPrevisualisation(false), nullptr);
    MarquerEcrituresSourcesTVA(FAuto.Marquages);
    // The marked sources are selected again and the entries generated before are replaced, not doubled.
    EXPECT_EQ(Stockees("ORI_RTVA_IC"),
              (std::vector<std::string>{reference + " 44520000 0.0 180.0", reference + " 44520000 0.0 40.0",
                                        reference + " 44520000 100.0 0.0", reference + " 44566000 0.0 100.0",
                                        reference + " 44566000 40.0 0.0", reference + " 44566000 180.0 0.0"}))
        << passage;
    EXPECT_EQ(Reference(1), ">" + reference);
    EXPECT_EQ(Reference(3), "");
  }
}

TEST_F(AutoliquidationTVA, LignesRefusees) {
  // An account without code is listed and skipped; a code without one of its accounts stops the lines after it.
  Ecriture(8, "AC", 15, {{"21830000", 100, 0}, {"40100000", 0, 100}});
  Ecriture(9, "AC", 16, {{"60710000", 100, 0, "SANS"}, {"40100000", 0, 100}});
  EXPECT_EQ(FAuto.Selectionner(), 7);
  TGenererEcritureAssistant g;
  FAuto.Preparer(g);
  EXPECT_EQ(FAuto.Erreurs, (std::vector<std::string>{"Le compte : \"21830000\" n'a pas de code de TVA associé !",
                                                     "Le compte collectée/déductible de la TVA autoliquidée n'existe pas !"}));
  const std::vector<std::string> lignes = EnAttente(g);
  ASSERT_EQ(lignes.size(), 4u);
  EXPECT_EQ(FAuto.Marquages.size(), 2u);
}

class ComptesTTC : public EcrituresRegularisationTVA {
protected:
  ComptesTTC() {
    CodeTVA("T20", 20, "44571000", "44566000");
    CodeTVA("T10", 10, "44571000", "44566000");
    CodeTVA("T0", 0, "44571000", "44566000");
    Rafraichir(Compta().TableTVA());
    Compte("62510000", "", false, "62500000");
    Compte("62500000", "T20", false);
    Compte("70610000", "", false, "70600000");
    Compte("70600000", "T10", false);
    Compte("60610000", "", false, "60600000");
    Compte("60600000", "T0", false);
    Compte("62710000", "", false);
    Compte("62810000", "", false, "62800000");
    Compte("62800000", "", false);
    Compte("40100000", "", false);
    Rafraichir(Compta().TableCOMPTE());
    Ecriture(1, "AC", 5, {{"62510000", 120, 0}, {"40100000", 0, 120}});
    Ecriture(2, "AC", 6, {{"70610000", 0, 110}, {"40100000", 110, 0}});
    Ecriture(3, "AC", 7, {{"60610000", 50, 0}, {"40100000", 0, 50}});
    // Fully lettered: not taken; partly lettered: taken; referenced: not taken.
    Ecriture(4, "AC", 8, {{"62510000", 60, 0, "", "A"}, {"40100000", 0, 60}});
    Ecriture(5, "AC", 8, {{"62510000", 60, 0, "", "B", true}, {"40100000", 0, 60}});
    Ecriture(6, "AC", 8, {{"62510000", 60, 0}, {"40100000", 0, 60}}, "AUTRE");
    FTTC.MoisDebut = FTTC.MoisFin = FMois;
    FTTC.AnneeDebut = FTTC.AnneeFin = FAnnee;
    FTTC.Journal = "OD";
    // Roots on two lines of the setting, and one more after a ";".
    FTTC.Racines = "6251\r\n7061\r\n6061;6271;6281";
  }
  TEcrituresComptesTTC FTTC;
};

TEST_F(ComptesTTC, HTEtTVADesComptesTTC) {
  ASSERT_EQ(FTTC.Controler(), "");
  EXPECT_EQ(FTTC.Selectionner(), 4);
  TGenererEcritureAssistant g;
  FTTC.Preparer(g);
  EXPECT_TRUE(FTTC.Erreurs.empty());
  const int fin = KELDateHeure::NbJoursMois(FMois, FAnnee);
  const auto l = [fin](const char* Texte) { return Format("1 %d %s", fin, Texte); };
  // A debit of 120 at 20 %: 100 and 20 deductible; a revenue credit of 110 at 10 %: 100 and 10 collected; 0 %:
  // no VAT line. One entry for the month, on its last day.
  EXPECT_EQ(EnAttente(g),
            (std::vector<std::string>{l("62510000 0.0 120.0"), l("62500000 100.0 0.0"), l("44566000 20.0 0.0"),
                                      l("70610000 110.0 0.0"), l("70600000 0.0 100.0"), l("44571000 0.0 10.0"),
                                      l("60610000 0.0 50.0"), l("60600000 50.0 0.0"), l("62510000 0.0 60.0"),
                                      l("62500000 50.0 0.0"), l("44566000 10.0 0.0")}));
  EXPECT_EQ(g.FctCode(), "RTVA");

  // At the entries' own day: one entry per day.
  FTTC.JourEcriture = true;
  TGenererEcritureAssistant parJour;
  FTTC.Preparer(parJour);
  const std::vector<std::string> lignes = EnAttente(parJour);
  ASSERT_EQ(lignes.size(), 11u);
  EXPECT_EQ(lignes.front(), "1 5 62510000 0.0 120.0");
  EXPECT_EQ(lignes.back(), "4 8 44566000 10.0 0.0");
}

TEST_F(ComptesTTC, MarquesEtComptesIncomplets) {
  // A TTC account without pre-tax account, and a pre-tax account without VAT code: listed once, and their
  // entries stay unmarked so that a later run takes them again.
  Ecriture(7, "AC", 9, {{"62710000", 10, 0}, {"62710000", 5, 0}, {"40100000", 0, 15}});
  Ecriture(8, "AC", 9, {{"62810000", 10, 0}, {"40100000", 0, 10}});
  EXPECT_EQ(FTTC.Selectionner(), 7);
  TGenererEcritureAssistant g;
  g.AfficherMessageTermine = false;
  FTTC.Preparer(g);
  EXPECT_EQ(FTTC.Erreurs, (std::vector<std::string>{"Le compte de TTC \"62710000\" n'a pas de HT associé !",
                                                    "Le code de TVA n'a pas été indiqué pour le compte \"62800000\""}));
  ASSERT_NE(g.GenererSansPrevisualisation(false), nullptr);
  MarquerEcrituresSourcesTVA(FTTC.Marquages);
  const std::string marque = Format(">ORI_RTVA_TTC%.2d_%.4d", FMois, FAnnee);
  EXPECT_EQ(Reference(1), marque);
  EXPECT_EQ(Reference(5), marque);
  EXPECT_EQ(Reference(7), "");
  EXPECT_EQ(Stockees("ORI_RTVA_TTC").size(), 11u);
  // The marked entries leave the next run.
  EXPECT_EQ(FTTC.Selectionner(), 3);
}

TEST_F(ComptesTTC, RefusAvantToutTraitement) {
  TEcrituresComptesTTC t = FTTC;
  t.Journal = " ";
  EXPECT_EQ(t.Controler(), "Le journal dans les paramètres de TVA n'est pas renseigné correctement !");
  t = FTTC;
  t.Racines = "\r\n ; ";
  EXPECT_EQ(t.Controler(), "Aucune racine de compte tenus en TTC n'a été définie !");
  // A TTC line whose account is gone from the chart ends the run.
  Ecriture(9, "AC", 9, {{"62519990", 10, 0}, {"40100000", 0, 10}});
  FTTC.Selectionner();
  TGenererEcritureAssistant g;
  try {
    FTTC.Preparer(g);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Compte \"62519990\" non trouvé !");
  }
  int32_t mois = 0, annee = 0;
  EXPECT_TRUE(LireMoisAnneeTVA("02/2024", mois, annee));
  EXPECT_EQ(annee * 100 + mois, 202402);
  for (const char* t2 : {"13/2024", "  /    ", "2/2024", "02-2024"}) EXPECT_FALSE(LireMoisAnneeTVA(t2, mois, annee)) << t2;
}

}  // namespace
}  // namespace kel
