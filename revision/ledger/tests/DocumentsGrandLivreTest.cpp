// The documents of the revision ledger's lines on a small dossier, on the stores of each program: what the
// document button is given for a line of N or of an earlier exercise (one line or several, after the end of N,
// a journal with its own filing node), the links written and cleared on current and history lines, the
// account's document count, and the scanning program's invoice viewer absent or replaced.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "revision/ledger/DocumentsGrandLivre.h"

namespace kel {
namespace {

class DocumentsGrandLivre : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"JOURNAL", "ECRITURE", "LIGNE_ECRITURE", "HISTO_ECRITURE", "HISTO_LIGNE_ECRITURE", "DOCUMENT_COMPTE"})
      Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, ARBOGED_ID) VALUES (\"VT\", \"Ventes\", 2, \"P\", -1)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, ARBOGED_ID, ARBOGED_CH) VALUES (\"BQ\", \"Banque\", 3, "
        "\"B\", 12, \"Banque/Relevés\")");
    // Entry 1 of a piece journal (lines 11, 12), entry 2 of a slip journal (lines 21, 22), each with links.
    for (const auto& [ecr, jnl] : {std::pair{1, "VT"}, {2, "BQ"}}) {
      Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_GED) VALUES (%d, \"%s\", 2024, 3, \"GED;%d\")",
                 ecr, jnl, ecr));
      Sql(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS, HE_GED) VALUES (%d, \"%s\", 2023, 3, \"GED;%d\")",
                 ecr, jnl, ecr));
      for (int o = 1; o <= 2; ++o) {
        Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_GED) VALUES (%d, %d, %d, 5, "
                   "\"411000\", \"GED;%d\")",
                   ecr * 10 + o, ecr, o, ecr * 10 + o));
        Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, HLE_JOUR, CPT_CODE, JNL_CODE, HLE_GED) VALUES "
                   "(%d, %d, %d, 5, \"411000\", \"%s\", \"GED;%d\")",
                   ecr * 10 + o, ecr, o, jnl, ecr * 10 + o));
      }
    }
  }
  void TearDown() override {
    DefinirVisionneuseTORVIK(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static TLigneGLN Ligne(int32_t LeCode, int32_t EcrCode, const char* Jnl, const char* Type) {
    TLigneGLN l;
    l.LE_CODE = LeCode;
    l.ECR_CODE = EcrCode;
    l.JNL_CODE = Jnl;
    l.JNL_TYPE = Type;
    l.LE_DATE = EncodeDate(2024, 3, 5);
    return l;
  }
  static TLigneGLNM1 Histo(int32_t HleCode, int32_t HeCode, const char* Jnl, const char* Type) {
    TLigneGLNM1 l;
    l.HLE_CODE = HleCode;
    l.HE_CODE = HeCode;
    l.JNL_CODE = Jnl;
    l.JNL_TYPE = Type;
    return l;
  }
  static std::string Liens(const std::string& Requete) {
    std::string s;
    for (const std::string& l : LignesRequete(Requete)) s += (s.empty() ? "" : " ") + l;
    return s;
  }
};

// The button's preparation: one line gives its journal type, its document and the open and delete entries; several
// lines none of them; a line after the end of N files on N+1; an empty grid links nothing; a journal with a
// filing node sends it without function code; an earlier line files on its exercise.
TEST_P(DocumentsGrandLivre, PreparationDuBoutonDeDocuments) {
  const TDateTime fin = EncodeDate(2024, 12, 31);
  TLigneGLN piece = Ligne(11, 1, "VT", "P");
  piece.ECR_GED = "GED;1";
  piece.LE_GED = "GED;11";
  TPreparationGED p = PreparationGEDLigneN(&piece, 1, fin);
  EXPECT_EQ(p.FctCode, "CREV");
  EXPECT_EQ(p.ArbogedID, -1);
  EXPECT_EQ(p.JnlType, 'P');
  EXPECT_EQ(p.DaaId, 11);
  EXPECT_TRUE(p.OuvrirEtSupprimer && p.LierActif);
  EXPECT_EQ(p.Exercice, tegN);
  EXPECT_EQ(p.Criteres, "Appli=Comptabilité;Origine=RevisionGrandLivre-Ecriture;Valeur=1");
  piece.LE_GED.clear();
  EXPECT_EQ(PreparationGEDLigneN(&piece, 0, fin).DaaId, 1);

  p = PreparationGEDLigneN(&piece, 3, fin);
  EXPECT_EQ(p.JnlType, '\0');
  EXPECT_EQ(p.DaaId, -1);
  EXPECT_FALSE(p.OuvrirEtSupprimer);
  EXPECT_TRUE(p.LierActif);

  TLigneGLN apres = Ligne(21, 2, "BQ", "B");
  apres.LE_DATE = EncodeDate(2025, 1, 2);
  p = PreparationGEDLigneN(&apres, 1, fin);
  EXPECT_EQ(p.Exercice, tegNP1);
  EXPECT_EQ(p.Criteres, "Appli=Comptabilité;Origine=RevisionGrandLivre-LigneEcriture;Valeur=21");
  EXPECT_EQ(p.FctCode, "");
  EXPECT_EQ(p.ArbogedID, 12);
  EXPECT_EQ(p.ArbogedCh, "Banque/Relevés");

  p = PreparationGEDLigneN(nullptr, 0, fin);
  EXPECT_FALSE(p.LierActif);
  EXPECT_EQ(p.DaaId, -1);
  EXPECT_EQ(p.Exercice, tegN);
  EXPECT_EQ(p.FctCode, "CREV");

  TLigneGLNM1 h = Histo(21, 2, "BQ", "B");
  h.LE_GED = "GED;21";
  p = PreparationGEDLigneNM1(&h, 2, "VT");
  EXPECT_EQ(p.Exercice, tegNM2);
  EXPECT_EQ(p.DaaId, 21);
  EXPECT_EQ(p.Criteres, "Appli=Comptabilité;Origine=RevisionGrandLivre-HistoLigneEcriture;Valeur=21");
  // The filing node follows the N grid's line, not the earlier one's.
  EXPECT_EQ(p.FctCode, "CREV");
  h.JNL_TYPE = "P";
  EXPECT_EQ(PreparationGEDLigneNM1(&h, 1, "BQ").Criteres, "Appli=Comptabilité;Origine=RevisionGrandLivre-HistoEcriture;Valeur=2");
  EXPECT_EQ(PreparationGEDLigneNM1(&h, 1, "BQ").ArbogedID, 12);
  p = PreparationGEDLigneNM1(nullptr, 1, "");
  EXPECT_EQ(p.Exercice, tegNM1);
  EXPECT_FALSE(p.LierActif);
}

// Three lines linked to one document: the piece journal's entry, the slip journal's line; unlinking a piece
// journal's line clears the entry's and the line's links; the same on the history tables.
TEST_P(DocumentsGrandLivre, LiensEcritsEtRetiresSurLesLignes) {
  AffecterDocumentLignesN({Ligne(11, 1, "VT", "P"), Ligne(12, 1, "VT", "P"), Ligne(21, 2, "BQ", "B")}, 77);
  EXPECT_EQ(Liens("SELECT ECR_CODE, ECR_GED FROM ECRITURE ORDER BY ECR_CODE"), "1|GED;77 2|GED;2");
  EXPECT_EQ(Liens("SELECT LE_CODE, LE_GED FROM LIGNE_ECRITURE ORDER BY LE_CODE"), "11|GED;11 12|GED;12 21|GED;77 22|GED;22");
  AffecterDocumentLignesN({Ligne(11, 1, "VT", "P")}, -1);
  EXPECT_EQ(Liens("SELECT ECR_CODE, ECR_GED FROM ECRITURE ORDER BY ECR_CODE"), "1| 2|GED;2");
  EXPECT_EQ(Liens("SELECT LE_CODE, LE_GED FROM LIGNE_ECRITURE ORDER BY LE_CODE"), "11| 12|GED;12 21|GED;77 22|GED;22");

  AffecterDocumentLignesNM1({Histo(11, 1, "VT", "P"), Histo(22, 2, "BQ", "B")}, 5);
  EXPECT_EQ(Liens("SELECT HE_CODE, HE_GED FROM HISTO_ECRITURE ORDER BY HE_CODE"), "1|GED;5 2|GED;2");
  EXPECT_EQ(Liens("SELECT HLE_CODE, HLE_GED FROM HISTO_LIGNE_ECRITURE ORDER BY HLE_CODE"), "11|GED;11 12|GED;12 21|GED;21 22|GED;5");
  AffecterDocumentLignesNM1({Histo(21, 2, "BQ", "B")}, -1);
  EXPECT_EQ(Liens("SELECT HE_CODE, HE_GED FROM HISTO_ECRITURE ORDER BY HE_CODE"), "1|GED;5 2|");
  EXPECT_EQ(Liens("SELECT HLE_CODE, HLE_GED FROM HISTO_LIGNE_ECRITURE ORDER BY HLE_CODE"), "11|GED;11 12|GED;12 21| 22|GED;5");
  // The current tables are left alone.
  EXPECT_EQ(Liens("SELECT ECR_CODE, ECR_GED FROM ECRITURE ORDER BY ECR_CODE"), "1| 2|GED;2");
}

// The accounts with documents, and the hint's count of the account's annual and permanent documents of N.
TEST_P(DocumentsGrandLivre, DocumentsDuCompte) {
  const TDateTime debut = DebutExercice();
  EXPECT_TRUE(ComptesAvecDocuments().empty());
  EXPECT_EQ(BulleDocumentsCompte("401000"), "");
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_COMPTA", "DOCUMENT_COMPTE", "PrimaryKey", true, mcComplet);
  for (const auto& [perma, jours] : {std::pair{false, 10}, {false, 20}, {true, 30}, {false, -30}}) {
    t->Append();
    t->FieldByName("CPT_CODE").SetValue(Variant(std::string("401000")));
    t->FieldByName("DAA_ID").SetValue(Variant(5));
    t->FieldByName("DCPT_PERMA").SetValue(Variant(perma));
    t->FieldByName("DCPT_DATE").SetValue(Variant(VarDate{debut + jours}));
    t->Post();
  }
  t->Close();
  EXPECT_EQ(ComptesAvecDocuments(), std::vector<std::string>{"401000"});
  EXPECT_EQ(BulleDocumentsCompte("401000"), "2 doc. annuels\n1 doc. permanents ");
  EXPECT_EQ(BulleDocumentsCompte("411000"), "");
}

// TORVIK: absent, its answer shown as message and number; a viewer that shows the invoice gets the reference
// without its prefix and the dossier, and nothing is shown.
TEST_P(DocumentsGrandLivre, FactureDuProgrammeDeNumerisation) {
  EXPECT_EQ(VisualiserFactureTORVIK("RUZ-SFT-F2024-7"), "Le programme TORVIK n'est pas installé sur ce poste. 1");
  struct TVisionneuse : IVisionneuseTORVIK {
    int32_t VisualiserDocument(const std::string& Reference, const std::string& Dossier, std::string& Message) override {
      Vus.push_back(Reference + "|" + Dossier);
      Message = "Document introuvable";
      return Erreur;
    }
    int32_t Erreur = 0;
    std::vector<std::string> Vus;
  };
  auto v = std::make_shared<TVisionneuse>();
  DefinirVisionneuseTORVIK(v);
  EXPECT_EQ(VisualiserFactureTORVIK("RUZ-SFT-F2024-7"), "");
  v->Erreur = -42;
  EXPECT_EQ(VisualiserFactureTORVIK("RUZ-SFT-F2024-8"), "Document introuvable -42");
  EXPECT_EQ(v->Vus, (std::vector<std::string>{"F2024-7|" + RepertoireDossierEnCours(), "F2024-8|" + RepertoireDossierEnCours()}));
  EXPECT_EQ(AdresseLiee("https://e/1", "https://l/1"), "https://e/1");
  EXPECT_EQ(AdresseLiee("", "https://l/1"), "https://l/1");
}

KEL_INSTANCIER_MAGASINS(DocumentsGrandLivre);

}  // namespace
}  // namespace kel
