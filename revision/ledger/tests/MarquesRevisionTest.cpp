// The revision marks and the verification of entries on a small dossier, on the stores of each program: N and
// N+1 marks read back from BALANCE and CYCLE_VAL_SURV, "ADMIN" without collaborator, a revision taken back with
// its supervision and the cycle's marks, an unknown account, the pictures' hints, 450 codes verified in three
// statements, the whole account, and the refusal on a note in suspense.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "revision/NotesCompte.h"
#include "revision/ledger/MarquesRevision.h"

namespace kel {
namespace {

class MarquesRevision : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"COMPTE", "BALANCE", "CYCLE_VAL_SURV", "ECRITURE", "LIGNE_ECRITURE", "NOTES_COMPTE",
                          "NOTES_CAL_COMPTE"})
      Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"401000\", \"Fournisseurs\", \"G\", FALSE)");
    Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_REV, COL_CODE_REV, COL_CODE_SUP, BAL_REV_NP1, "
        "COL_CODE_REV_NP1, COL_CODE_SUP_NP1) VALUES (\"401000\", \"G\", \"F\", \"O\", \"PAUL\", \"ANNE\", \"N\", \"\", \"\")");
    Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV, CYC_CODE_VAL_NP1, CYC_CODE_SURV_NP1) VALUES "
        "(\"F\", \"PAUL\", \"ANNE\", \"PAUL\", \"ANNE\")");
    Revision(EncodeDate(2024, 12, 31));
    DataModuleBDDCommun().SetCollaborateur("JD");
  }
  void TearDown() override {
    if (Ouvert()) {
      DataModuleBDDCommun().SetCollaborateur("");
      Revision(EncodeDate(2024, 12, 31));
    }
    TDossierOuvertMagasinTest::TearDown();
  }
  static TDataModuleBDDCompta& Compta() { return DataModuleBDDCompta(); }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *Compta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static void Revision(TDateTime D) {
    Parametre("PAR_REV_DATE", Variant(VarDate{D}));
    Compta().MAJParametres();
  }
  static std::string Marques() {
    return Lignes("SELECT BAL_REV, COL_CODE_REV, COL_CODE_SUP, BAL_REV_NP1, COL_CODE_REV_NP1, COL_CODE_SUP_NP1 FROM BALANCE "
                  "WHERE CPT_CODE = '401000'")
        .at(0);
  }
  static std::string Cycle() {
    return Lignes("SELECT CYC_CODE_VAL, CYC_CODE_SURV, CYC_CODE_VAL_NP1, CYC_CODE_SURV_NP1 FROM CYCLE_VAL_SURV").at(0);
  }
  static void Ecritures(int Nombre) {
    for (int i = 1; i <= Nombre; ++i) {
      Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_VERIF) VALUES (%d, \"VT\", 2024, 3, \"\")", i));
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE) VALUES (%d, %d, 1, 1, \"%s\")",
                 i * 10, i, i % 2 ? "401000" : "512000"));
    }
  }
};

TEST_P(MarquesRevision, NPlus1NeToucheQueSesColonnesEtLaDerevisionEmporteSupervisionEtCycle) {
  ReviserCompte("401000", true, true);
  EXPECT_EQ(Marques(), "O|PAUL|ANNE|O|JD|");
  SuperviserCompte("401000", true, true);
  EXPECT_EQ(Marques(), "O|PAUL|ANNE|O|JD|JD");
  // Taken back on N+1: N's marks and N's cycle marks stay.
  ReviserCompte("401000", false, true);
  EXPECT_EQ(Marques(), "O|PAUL|ANNE|N||");
  EXPECT_EQ(Cycle(), "PAUL|ANNE||");
  // Supervision alone never touches the revised flag; taken back on N it goes with the revision.
  SuperviserCompte("401000", false, false);
  EXPECT_EQ(Marques(), "O|PAUL||N||");
  SuperviserCompte("401000", true, false);
  ReviserCompte("401000", false, false);
  EXPECT_EQ(Marques(), "N|||N||");
  EXPECT_EQ(Cycle(), "|||");
}

TEST_P(MarquesRevision, SansCollaborateurLaMarqueEstADMINEtUnCompteInconnuNEcritRien) {
  DataModuleBDDCommun().SetCollaborateur("");
  ReviserCompte("401000", true, false);
  EXPECT_EQ(Marques(), "O|ADMIN|ANNE|N||");
  EXPECT_THROW(
      {
        try {
          ReviserCompte("999999", false, false);
        } catch (const EGestion& e) {
          EXPECT_STREQ(e.what(), "Compte \"999999\" non trouvé !");
          throw;
        }
      },
      EGestion);
  EXPECT_THROW(SuperviserCompte("999999", true, false), EGestion);
  EXPECT_EQ(Cycle(), "PAUL|ANNE|PAUL|ANNE");
}

TEST_P(MarquesRevision, ImagesEtBullesDesVisas) {
  TLigneBalanceGL l;
  l.BAL_REV = "N";
  l.COL_CODE_SUP = "ANNE";
  // Supervised, not revised: the supervision picture alone.
  TImagesVisas v = ImagesVisas(l, true, false, false);
  EXPECT_TRUE(v.ImageSup);
  EXPECT_FALSE(v.ImageRevise);
  EXPECT_EQ(v.BulleSup, "Ce compte a été supervisé sur N par \"ANNE\". Il n'a pas été révisé");
  EXPECT_EQ(v.BulleRevise, "");
  l.COL_CODE_REV = "PAUL";
  EXPECT_EQ(ImagesVisas(l, true, false, false).BulleSup, "Ce compte a été révisé sur N par \"PAUL\" et supervisé par \"ANNE\".");
  // Revised only (or just revised): the revision picture; outside revision mode neither.
  l.COL_CODE_SUP.clear();
  v = ImagesVisas(l, true, true, false);
  EXPECT_FALSE(v.ImageSup);
  EXPECT_TRUE(v.ImageRevise);
  EXPECT_EQ(v.BulleRevise, "Ce compte a été révisé sur N par \"PAUL\". Il n'est pas supervisé.");
  v = ImagesVisas(l, false, true, true);
  EXPECT_FALSE(v.ImageSup || v.ImageRevise);
  // The revision date after the end of N: the N+1 columns and "sur N+1".
  Revision(EncodeDate(2025, 3, 31));
  l.BAL_REV_NP1 = "O";
  l.COL_CODE_REV_NP1 = "JD";
  v = ImagesVisas(l, true, false, false);
  EXPECT_TRUE(v.ImageRevise);
  EXPECT_EQ(v.BulleRevise, "Ce compte a été révisé sur N+1 par \"JD\". Il n'est pas supervisé.");
}

TEST_P(MarquesRevision, VerificationParLotsDe200EtCompteEntier) {
  Ecritures(450);
  std::vector<int32_t> codes;
  for (int i = 1; i <= 450; ++i) codes.push_back(i);
  const std::vector<std::string> requetes = RequetesVerification(codes, true);
  ASSERT_EQ(requetes.size(), 3u);
  for (const auto& [r, n] : {std::pair{0, 200}, {1, 200}, {2, 50}})
    EXPECT_EQ(std::count(requetes[r].begin(), requetes[r].end(), ',') + 1, n) << r;
  std::vector<int32_t> liste{7};
  VerifierEcritures(codes, true, liste);
  EXPECT_EQ(liste.size(), 450u);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE ECR_VERIF = 'O'").at(0), "450");
  // Taken back: the empty text, never "N"; a code given twice counts once in the list.
  VerifierEcritures({3, 3, 4}, false, liste);
  EXPECT_EQ(liste.size(), 448u);
  EXPECT_EQ(Lignes("SELECT ECR_CODE, ECR_VERIF FROM ECRITURE WHERE ECR_CODE IN (3, 4, 5) ORDER BY ECR_CODE"),
            (std::vector<std::string>{"3|", "4|", "5|O"}));
  // The whole account: the entries with a line on it, and those only.
  VerifierEcrituresCompte("512000", false);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE ECR_VERIF = 'O'").at(0), "224");
  VerifierEcrituresCompte("401000", false);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE ECR_VERIF = ''").at(0), "450");
}

TEST_P(MarquesRevision, RevisionRefuseeSurUneNoteEnSuspensNonReglee) {
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE, NC_SUS, NC_PER, NC_REG) VALUES "
      "(1, \"401000\", 0, 0, \"A voir\", TRUE, FALSE, FALSE)");
  // Without the lock the note changes nothing.
  Parametre("PAR_BLOC_REV_SUSPENS", Variant("N"));
  EXPECT_TRUE(AutoriserRevisionCompte("401000"));
  Parametre("PAR_BLOC_REV_SUSPENS", Variant("O"));
  EXPECT_FALSE(AutoriserRevisionCompte("401000"));
  // Settled, or of an earlier exercise: allowed; an account outside the chart: allowed.
  Sql("UPDATE NOTES_COMPTE SET NC_REG = TRUE");
  EXPECT_TRUE(AutoriserRevisionCompte("401000"));
  Sql("INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_EXE, NCC_TXT, NCC_SUS, NCC_PER, NCC_REG) VALUES "
      "(1, \"401000\", 1, \"x\", TRUE, FALSE, FALSE)");
  EXPECT_TRUE(AutoriserRevisionCompte("401000"));
  Sql("UPDATE NOTES_CAL_COMPTE SET NCC_EXE = 10");
  EXPECT_FALSE(AutoriserRevisionCompte("401000"));
  Sql("UPDATE NOTES_CAL_COMPTE SET CPT_CODE = \"999999\"");
  EXPECT_TRUE(AutoriserRevisionCompte("999999"));
  Parametre("PAR_BLOC_REV_SUSPENS", Variant("N"));
}

TEST(MarquesRevisionTextes, LibellesDuBoutonEtDeLOrigine) {
  EXPECT_EQ(LibelleBoutonVerif(false, false).Libelle, "&Vérifier");
  EXPECT_EQ(LibelleBoutonVerif(false, true).Bulle, "Marquer comme vérifiées les écritures sélectionnées");
  EXPECT_EQ(LibelleBoutonVerif(true, false).Libelle, "Retirer &vérif");
  EXPECT_EQ(LibelleBoutonVerif(true, true).Bulle, "Retirer la vérification des écritures sélectionnées");
  const struct {
    TListeOrigineEcr Origines;
    const char* Attendu;
  } cas[] = {
      {OrigineDans(toeToutes), "(Tous)"},
      {OrigineDans(toeToutes) | OrigineDans(toeRobot), "(Tous)"},
      {0, ""},
      {OrigineDans(toeReleve), "(relevé)"},
      {OrigineDans(toeSaisie) | OrigineDans(toeReleve), "(Saisie, relevé)"},
      {OrigineDans(toeSaisie) | OrigineDans(toeReleve) | OrigineDans(toeRobot), "(Saisie, relevé, ...)"},
      {OrigineDans(toeSaisie) | OrigineDans(toePaniere) | OrigineDans(toeQuib) | OrigineDans(toeImport), "(Saisie, panière, ...)"},
  };
  for (const auto& c : cas) EXPECT_EQ(LibelleOrigineEcr(c.Origines), c.Attendu) << c.Origines;
}

KEL_INSTANCIER_MAGASINS(MarquesRevision);

}  // namespace
}  // namespace kel
