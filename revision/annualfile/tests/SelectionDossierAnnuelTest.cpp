// The annual file's load on a real dossier: which worksheet classes apply to which dossier (a table of cases),
// the cycles' sections of a first load and of a second one, the cleaning of items whose source is gone, the
// working copy written back, and the labels the grids show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "revision/annualfile/SelectionDossierAnnuel.h"

namespace kel {
namespace {

std::string Date(int a, int m, int j) { return KELValSQLJet::Instance().LaDate(EncodeDate(a, m, j)); }

TEST(SelectionDossierAnnuelLibelles, LibellesDesItems) {
  const auto classe = [](const std::string& c) { return c == "TIQRAsFactureEtAvoir" ? std::string("Factures et avoirs") : std::string(); };
  const struct {
    const char* Nom;
    bool RJ;
    const char* Libelle;
  } cas[] = {
      {"#FM", false, "Feuilles maîtresses"},
      {"#NC", false, "Notes de comptes"},
      {"#INTERCALAIRE/Bilan/actif", false, "Bilan/actif"},
      {"*TIQRAsFactureEtAvoir", false, "Factures et avoirs"},
      {"*TIQRAsFactureEtAvoir", true, "Factures et avoirs et justificatifs"},
      {"*TIQRInconnue", false, ""},
      {"GED;12;Facture; EDF", false, "Facture; EDF"},
      {"GED_CRBQ;33;Document Rapprochement bancaire N°1", false, "Document Rapprochement bancaire N°1"},
      {"EXT;C:\\Docs\\note.pdf", false, "note.pdf"},
      {"EXT;/srv/docs/note.pdf", false, "note.pdf"},
      {"Guide de révision", false, "Guide de révision"},
  };
  for (const auto& c : cas) EXPECT_EQ(LibelleItemDA(c.Nom, classe, c.RJ), c.Libelle) << c.Nom;
  EXPECT_EQ(TitreIntercalaire("INTERC=Bilan#"), "Bilan");
  EXPECT_EQ(TitreIntercalaire("INTERC=a=b#"), "a=b");
}

class ChargementDossierAnnuel : public TDossierOuvertTest {
protected:
  ChargementDossierAnnuel() {
    DataModuleBDDGuideRev().OuvrirCommun();
    DataModuleBDDGuideRev().OuvrirDossier(false);
    for (const char* t : {"PARAM_EDITION_DA", "COMPTE_RECIPROQUE", "BALANCE", "DOCUMENT_CYCLE", "DOCUMENT_COMPTE", "NOTES_CYCLE", "RELEVE_BQ"})
      Sql(std::string("DELETE FROM ") + t);
    Sql("DELETE FROM JOURNAL WHERE JNL_NATURE = 3");
    for (const char* t : {"DESTINATAIRE_NOTE", "CYCLE"}) Sql(std::string("DELETE FROM ") + t, "DB_C_COMPTA");
    Sql("DELETE FROM PARAM_EDITION_ORI_DA", "DB_C_REVISION");
    for (const char* t : {"DOCUMENT_QUESTION", "GUIDE_REVISION", "GENERATION"}) Sql(std::string("DELETE FROM ") + t, "DB_D_REVISION");
    DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RN";
    DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
  }
  ~ChargementDossierAnnuel() override {
    DataModuleBDDGuideRev().FermerDossier();
    DataModuleBDDGuideRev().FermerCommun();
  }
  static std::vector<std::string> Cycles() {
    return Lignes("SELECT CYC_CODE, PED_NOM, PED_ORDRE, PED_INCLUS FROM PARAM_EDITION_DA WHERE CYC_CODE <> '#' ORDER BY CYC_CODE, PED_ORDRE");
  }
  // Cycles A (an account and its documents), B (a cycle note and a bank statement's document), C (nothing), D
  // (nothing but flagged "others") and E (a guide answer and its document).
  void Fixture() {
    for (const char* c : {"A", "B", "C", "E"}) Sql(std::string("INSERT INTO CYCLE (CYC_CODE, CYC_LIB, CYC_AUTRES) VALUES ('") + c + "', 'Cycle " + c + "', FALSE)", "DB_C_COMPTA");
    Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB, CYC_AUTRES) VALUES ('D', 'Autres', TRUE)", "DB_C_COMPTA");
    Sql("INSERT INTO BALANCE (CPT_CODE, CYC_CODE) VALUES ('401000', 'A')");
    Sql("DELETE FROM COMPTE WHERE CPT_CODE = '401000'");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('401000', 'Fournisseurs')");
    Sql("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DAA_ID, DCPT_LIB, DCPT_DATE, DOC_INCLUS_DA) VALUES ('401000', 12, 'Facture EDF', " + Date(2024, 6, 30) + ", TRUE)");
    Sql("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DAA_ID, DCPT_LIB, DCPT_DATE, DOC_INCLUS_DA) VALUES ('401000', 13, 'Ancienne', " + Date(2023, 6, 30) + ", TRUE)");
    Sql("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DAA_ID, DCPT_LIB, DCPT_DATE, DOC_INCLUS_DA) VALUES ('401000', 14, 'Exclue', " + Date(2024, 6, 30) + ", FALSE)");
    Sql("INSERT INTO PARAM_EDITION_ORI_DA (PEOD_NOM_CLASSE, CYC_CODE, PEOD_ORDRE) VALUES ('TIQRAsCtrlCaisse', 'A', 1), ('TIQRDetail2036', 'A', 2), "
        "('TIQRAsStocks', 'A', 3)", "DB_C_REVISION");
    Externe = (std::filesystem::path(RepDossierCompta()).parent_path() / "externe.pdf").string();
    Interne = RepDossierCompta() + "/note.pdf";
    std::ofstream(Externe) << "%PDF";
    std::ofstream(Interne) << "%PDF";
    Sql("INSERT INTO DOCUMENT_CYCLE (CYC_CODE, DOC_CHEMIN, DAA_ID, ARBOGED_CH, DOC_INCLUS_DA) VALUES ('A', 'C:\\docs\\bilan.pdf', 7, 'GED:Bilan', TRUE), "
        "('A', 'note.pdf', 0, 'Répertoire du dossier', TRUE), ('A', '" + Externe + "', 0, '', TRUE), ('A', 'oublie.pdf', 0, '', FALSE)");
    Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N) VALUES ('B', 'A voir'), ('C', '')");
    Sql("INSERT INTO RELEVE_BQ (DAA_ID, DOC_INCLUS_DA) VALUES (33, TRUE)");
    Sql("INSERT INTO GENERATION (GEN_DATE, GEN_NIVEAU) VALUES (" + KELValSQLJet::Instance().LaDate(DateRevision()) + ", 1)", "DB_D_REVISION");
    const std::string gen = Lignes("SELECT MAX(GEN_CODE) FROM GENERATION", "DB_D_REVISION").at(0);
    Sql("INSERT INTO GUIDE_REVISION (GEN_CODE, GR_CYC, QUE_CODE) VALUES (" + gen + ", 'E', 'Q1')", "DB_D_REVISION");
    const std::string gr = Lignes("SELECT MAX(GR_CODE) FROM GUIDE_REVISION", "DB_D_REVISION").at(0);
    Sql("INSERT INTO DOCUMENT_QUESTION (GR_CODE, DAA_ID, DQUE_LIB, DQUE_DATE, DOC_INCLUS_DA) VALUES (" + gr + ", 40, 'Lettre banque', " +
            Date(2024, 12, 31) + ", TRUE)", "DB_D_REVISION");
  }
  std::string Externe, Interne;
};

TEST_F(ChargementDossierAnnuel, ClassesSelonLeDossier) {
  const struct {
    const char *Classe, *Plan, *Regime;
    char Imposition;
    bool Caisse, RegleAgricole, Attendu;
  } cas[] = {
      {"TIQRAsCtrlCaisse", "BIC", "RN", 'S', true, true, true},
      {"tiqrasctrlcaisse", "BIC", "RN", 'S', false, true, false},
      {"TIQRDetail_IS_2058A", "BIC", "RN", 'S', false, true, true},
      {"TIQRISCalcul_IS_2058A", "BIC", "RS", 'S', false, true, false},
      {"TIQRDetail_IS_2058A", "SCM", "RN", 'S', false, true, false},
      {"TIQRDetail_IS_2058A", "AGR", "RS", 'S', false, true, true},
      {"TIQRDetail_IS_2058A", "AGR", "RN", 'R', false, true, false},
      {"TIQRDetail_IS_2033B", "BIC", "RS", 'S', false, true, true},
      {"TIQRDetail_IS_2033B", "BIC", "RN", 'S', false, true, false},
      {"TIQRISCalcul_IS_2033B", "AGR", "RS", 'R', false, true, false},
      {"TIQRDetail2151", "AGR", "RN", 'R', false, true, true},
      {"TIQRDetail2151", "AGR", "RS", 'R', false, true, false},
      {"TIQRDetail2139B", "AGR", "RS", 'R', false, true, true},
      {"TIQRDetail2139B", "AGR", "RS", 'S', false, true, false},
      {"TIQRDetail2036", "SCM", "RN", 'S', false, true, true},
      {"TIQRDetail2036", "BIC", "RN", 'S', false, true, false},
      {"TIQRISCalcul_IS_MERE", "BIC", "RN", 'S', false, true, false},
      {"TIQRDPA", "BIC", "RN", 'S', false, true, false},
      {"TIQRDPA", "BIC", "RN", 'S', false, false, true},
      {"TIQRSuiviDep", "AGR", "RN", 'S', false, true, true},
      {"TIQRAsStocks", "BIC", "RN", 'S', false, true, true},
  };
  for (const auto& c : cas) {
    DataModuleBDDCommun().EnregDossier().PR_CODE = c.Plan;
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = c.Regime;
    DataModuleBDDCommun().EnregDossier().DOS_IMP = c.Imposition;
    EXPECT_EQ(ClasseApplicable(c.Classe, c.Caisse, c.RegleAgricole), c.Attendu) << c.Classe << " " << c.Plan << " " << c.Regime << " " << c.Imposition;
  }
}

TEST_F(ChargementDossierAnnuel, FaitsEtSectionsDesCycles) {
  Fixture();
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('BQX', 'Banque', 3, '512000')");
  // A loan whose document goes into the annual file, and one whose document stays out.
  Sql("INSERT INTO EMPRUNT (EMP_NUMERO, EMP_DAA_ID, DOC_INCLUS_DA) VALUES ('E1', 51, TRUE), ('E2', 52, FALSE)", "DB_D_REVISION");
  TFaitsDossierAnnuel faits = LireFaitsDossierAnnuel();
  EXPECT_EQ(faits.NbComptes("A"), 1);
  EXPECT_EQ(faits.NbComptes("B"), 0);
  EXPECT_EQ(faits.CyclesAvecNote, (std::set<std::string>{"B"}));
  EXPECT_EQ(faits.CyclesAvecDocumentDA, (std::set<std::string>{"A"}));
  EXPECT_FALSE(faits.JournalCaisse);  // a treasury journal, but not on a "53" account
  for (const char* c : {"A", "B", "E"}) EXPECT_TRUE(CycleAvecContenu(faits, c)) << c;
  for (const char* c : {"C", "D"}) EXPECT_FALSE(CycleAvecContenu(faits, c)) << c;

  std::vector<std::string> etapes;
  ChargerSelectionDA(faits, [&](const std::string& t) { etapes.push_back(t); });
  const std::vector<std::string> attendu{
      "A|#FM|0|True", "A|#NC|1|True", "A|GED;12;Facture EDF|2|True", "A|*TIQRAsStocks|3|True", "A|GED;7;bilan.pdf|4|True",
      "A|EXT;" + Interne + "|5|True", "A|EXT;" + Externe + "|6|True",
      "B|#NC|0|True", "B|GED_REMP;51;Document EMPRUNT N°E1|1|True",
      "B|GED_CRBQ;33;Document Rapprochement bancaire N°" + Lignes("SELECT RBQ_CODE FROM RELEVE_BQ").at(0) + "|2|True",
      "E|Guide de révision|0|True", "E|GED;40;Lettre banque|1|True"};
  EXPECT_EQ(Cycles(), attendu);
  EXPECT_EQ(etapes.front(), "Récupération des informations de notes");
  EXPECT_NE(std::find(etapes.begin(), etapes.end(), "Chargement des feuilles maitresses du cycle \"A\""), etapes.end());
  EXPECT_EQ(std::find(etapes.begin(), etapes.end(), "Chargement des feuilles maitresses du cycle \"C\""), etapes.end());
  // A second load: nothing added, nothing moved.
  ChargerSelectionDA(LireFaitsDossierAnnuel());
  EXPECT_EQ(Cycles(), attendu);

  // A cash journal brings the cash control in at the next load, after the cycle's last item.
  Sql("UPDATE JOURNAL SET JNL_CF0 = '530000' WHERE JNL_CODE = 'BQX'");
  faits = LireFaitsDossierAnnuel();
  EXPECT_TRUE(faits.JournalCaisse);
  ChargerSelectionDA(faits);
  EXPECT_EQ(Cycles().at(7), "A|*TIQRAsCtrlCaisse|7|True");
}

TEST_F(ChargementDossierAnnuel, NettoyageDesSourcesDisparues) {
  Fixture();
  ChargerSelectionDA(LireFaitsDossierAnnuel());
  // The notes of cycle B (a cycle note, no account) unticked and put last stay so.
  Sql("UPDATE PARAM_EDITION_DA SET PED_OPTIONS = 'X=1#', PED_INCLUS = FALSE, PED_ORDRE = 5 WHERE PED_NOM = '#NC' AND CYC_CODE = 'B'");
  ChargerSelectionDA(LireFaitsDossierAnnuel());
  EXPECT_EQ(Lignes("SELECT PED_NOM, PED_ORDRE, PED_INCLUS FROM PARAM_EDITION_DA WHERE CYC_CODE = 'B' ORDER BY PED_ORDRE"),
            (std::vector<std::string>{"GED_CRBQ;33;Document Rapprochement bancaire N°" + Lignes("SELECT RBQ_CODE FROM RELEVE_BQ").at(0) + "|0|True",
                                      "#NC|1|False"}));
  // Cycle A loses its account (and so its account documents), the stock worksheet is no longer offered, the outside
  // file is deleted from disk, the bank statement is gone; a guide-answer document is taken again at each load.
  Sql("DELETE FROM BALANCE");
  Sql("DELETE FROM PARAM_EDITION_ORI_DA WHERE PEOD_NOM_CLASSE = 'TIQRAsStocks'", "DB_C_REVISION");
  std::filesystem::remove(Externe);
  Sql("DELETE FROM RELEVE_BQ");
  NettoyerSelectionDA(LireFaitsDossierAnnuel());
  EXPECT_EQ(Cycles(), (std::vector<std::string>{"A|GED;7;bilan.pdf|0|True", "A|EXT;" + Interne + "|1|True", "B|#NC|0|False",
                                                "E|Guide de révision|0|True"}));
  EXPECT_EQ(Lignes("SELECT PED_OPTIONS FROM PARAM_EDITION_DA WHERE PED_NOM = '#NC'"), std::vector<std::string>{""});
  // An outside file still on disk but no longer a document of its cycle goes too.
  Sql("DELETE FROM DOCUMENT_CYCLE WHERE ARBOGED_CH = 'Répertoire du dossier'");
  NettoyerSelectionDA(LireFaitsDossierAnnuel());
  EXPECT_EQ(Cycles(), (std::vector<std::string>{"A|GED;7;bilan.pdf|0|True", "B|#NC|0|False", "E|Guide de révision|0|True"}));
}

TEST_F(ChargementDossierAnnuel, CopieDeTravailEnregistree) {
  Sql("INSERT INTO PARAM_EDITION_DA (CYC_CODE, PED_NOM, PED_OPTIONS, PED_ORDRE, PED_INCLUS) VALUES ('A', '#FM', '', 0, TRUE), "
      "('A', '#INTERCALAIRE/Ancien', 'INTERC=Nouveau#', 1, TRUE), ('A', '*TIQRAsCtrlCaisse', '', 2, TRUE)");
  std::vector<TLigneSelectionDA> lignes = LireSelectionDA();
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[1].PED_NOM, "#INTERCALAIRE/Ancien");
  lignes[0].PED_INCLUS = false;
  lignes[0].PED_ORDRE = 1;
  lignes[1].PED_ORDRE = 0;
  lignes[2].PED_INCLUS = false;
  lignes.push_back({-1, "A", "#INTERCALAIRE/Intercalaire N°2 (cycle A)", "INTERC=Intercalaire N°2 (cycle A)#", 2, true});
  EnregistrerSelectionDA(lignes, false);
  // The separator takes its title as name, the new row is appended, the cash control untouched without cash journal.
  EXPECT_EQ(Lignes("SELECT PED_NOM, PED_ORDRE, PED_INCLUS FROM PARAM_EDITION_DA ORDER BY PED_CODE"),
            (std::vector<std::string>{"#FM|1|False", "#INTERCALAIRE/Nouveau|0|True", "*TIQRAsCtrlCaisse|2|True",
                                      "#INTERCALAIRE/Intercalaire N°2 (cycle A)|2|True"}));
  // Written again as read: nothing changes, nothing doubles, options left NULL stay so.
  Sql("UPDATE PARAM_EDITION_DA SET PED_OPTIONS = NULL WHERE PED_NOM = '#FM'");
  EnregistrerSelectionDA(LireSelectionDA(), true);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM PARAM_EDITION_DA").at(0), "4");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM PARAM_EDITION_DA WHERE PED_OPTIONS IS NULL").at(0), "1");
}

// Cycle I carries the DPI/DPA document when the deduction's settings say it is included, under the settings'
// document id; once they no longer hold that id, the next cleaning drops it.
TEST_F(ChargementDossierAnnuel, DocumentDesDeductionsDPIDPA) {
  Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB, CYC_AUTRES) VALUES ('I', 'Cycle I', FALSE)", "DB_C_COMPTA");
  Sql("INSERT INTO BALANCE (CPT_CODE, CYC_CODE) VALUES ('151000', 'I')");
  Sql("DELETE FROM DPI_DPA", "DB_D_REVISION");
  Sql("INSERT INTO DPI_DPA (DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT) VALUES ('GED', 'GED', 77)", "DB_D_REVISION");
  // Not included yet: no item.
  ChargerSelectionDA(LireFaitsDossierAnnuel());
  EXPECT_EQ(Cycles(), (std::vector<std::string>{"I|#FM|0|True", "I|#NC|1|True"}));
  Sql("INSERT INTO DPI_DPA (DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT) VALUES ('GEDD', 'GEDD', 1)", "DB_D_REVISION");
  ChargerSelectionDA(LireFaitsDossierAnnuel());
  EXPECT_EQ(Cycles(), (std::vector<std::string>{"I|#FM|0|True", "I|#NC|1|True", "I|GED_RDPI;77;Document DPI/DPA|2|True"}));
  // A second load adds nothing; another document id drops the old item and brings the new one.
  ChargerSelectionDA(LireFaitsDossierAnnuel());
  EXPECT_EQ(Cycles().size(), 3u);
  Sql("UPDATE DPI_DPA SET DPI_DPA_MT = 78 WHERE DPI_DPA_TYPE = 'GED'", "DB_D_REVISION");
  ChargerSelectionDA(LireFaitsDossierAnnuel());
  EXPECT_EQ(Cycles(), (std::vector<std::string>{"I|#FM|0|True", "I|#NC|1|True", "I|GED_RDPI;78;Document DPI/DPA|2|True"}));
  Sql("DELETE FROM DPI_DPA", "DB_D_REVISION");
}

}  // namespace
}  // namespace kel
