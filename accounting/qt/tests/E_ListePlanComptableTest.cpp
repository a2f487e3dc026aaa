// The chart-of-accounts print on a real dossier (Jet files), exported to PDF and read back by pdftotext page
// by page: the three ranges and the active accounts, a page group per category with its name, the marks, the
// collective or grouping column, the reference and excluding-VAT accounts with their title, an empty selection.
#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/U_ImpressionVRE.h"
#include "accounting/qt/E_ListePlanComptable.h"
#include "accounting/qt/IQRPlanComptable.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class EditionPlanComptable : public TDossierOuvertTest {
protected:
  EditionPlanComptable() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    Sql("DELETE FROM COMPTE");
    Compte("CDUPONT", "Dupont", "C", "O", ", CPT_LETTRABLE, CPT_CPT_COL", ", \"O\", \"411000\"");
    Compte("FMARTIN", "Martin", "F", "O", ", CPT_COMPTE_REF", ", \"607000\"");
    Compte("401000", "Fournisseurs", "G", "O", ", CPT_LIB1, CPT_REGROUP_EC", ", \"Suppliers\", \"ACH\"");
    Compte("607000", "Marchandises", "G", "O", ", CPT_QTE, CPT_COMPTE_REF", ", \"O\", \"999000\"");
    Compte("611000", "Sous-traitance", "G", "O");
    Compte("612000", "Redevances", "G", "N");
    Compte("XAUTRE", "Hors fourchettes", "G", "O");
    Sql("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (\"607000\", \"611000\", 0, 1)");
    Sql("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (\"607000\", \"401000\", 0, 2)");
    Sql("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"401000\", \"O\")");
  }
  ~EditionPlanComptable() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Compte(const std::string& Code, const std::string& Libelle, const std::string& Categorie,
                     const std::string& Actif, const std::string& Autres = "", const std::string& Valeurs = "") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT%s) VALUES (\"%s\", \"%s\", \"%s\", "
               "FALSE, \"%s\"%s)",
               Autres, Code, Libelle, Categorie, Actif, Valeurs));
  }
  std::vector<std::string> Pages(TFormEtatListePlanComptable& Edition) {
    const std::string pdf = Chemin("plan.pdf");
    ExporterQuickRepPDF(Edition.Rapport(), pdf);
    return test::PagesPDF(pdf);
  }
  static bool Contient(const std::string& Texte, const std::string& Mot) { return Texte.find(Mot) != std::string::npos; }

  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(EditionPlanComptable, ParCategorieAvecLesComptesHT) {
  TFormEtatListePlanComptable f;
  f.Options.CptHT = true;
  f.Options.Language = 1;
  ASSERT_TRUE(f.AfficherFeuille());
  EXPECT_TRUE(f.LancerEdition(diNeant));
  const std::vector<std::string> pages = Pages(f);
  ASSERT_EQ(pages.size(), 3u);
  // A page per category, in category order, each naming it.
  for (const auto& [page, categorie, present, absent] :
       std::vector<std::tuple<size_t, std::string, std::string, std::string>>{
           {0, "Clients", "CDUPONT", "FMARTIN"}, {1, "Fournisseurs", "FMARTIN", "CDUPONT"}, {2, "Généraux", "607000", "FMARTIN"}}) {
    EXPECT_TRUE(Contient(pages[page], categorie)) << pages[page];
    EXPECT_TRUE(Contient(pages[page], present)) << pages[page];
    EXPECT_FALSE(Contient(pages[page], absent)) << pages[page];
    for (const char* mot : {"Plan comptable", "Numéro compte", "Rad. Ass.", "Regroupement", "Page - "})
      EXPECT_TRUE(Contient(pages[page], mot)) << mot << "\n" << pages[page];
  }
  // Inactive accounts and codes outside the ranges are left out; the label in the language, the main one
  // when that one is empty; the grouping code.
  EXPECT_FALSE(Contient(pages[2], "Redevances"));
  EXPECT_FALSE(Contient(pages[2], "XAUTRE"));
  EXPECT_TRUE(Contient(pages[2], "Suppliers"));
  EXPECT_TRUE(Contient(pages[2], "Marchandises"));
  EXPECT_TRUE(Contient(pages[2], "ACH"));
  // The supplier's reference account exists: one titled line; 607000's does not: each alternative titled.
  EXPECT_TRUE(Contient(pages[1], "Comptes HT"));
  EXPECT_EQ(LignesComptesHT("FMARTIN", "607000").size(), 1u);
  const std::vector<TLigneCompteHT> ht = LignesComptesHT("607000", "999000");
  ASSERT_EQ(ht.size(), 2u);
  EXPECT_EQ(ht[0].Code, "611000");
  EXPECT_TRUE(ht[0].Titre && ht[1].Titre);
}

TEST_F(EditionPlanComptable, CollectifsInactifsEtSelectionVide) {
  TFormEtatListePlanComptable f;
  f.Options.AffCol = true;
  f.Options.CPTIn = true;
  ASSERT_TRUE(f.AfficherFeuille());
  const std::vector<std::string> pages = Pages(f);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(Contient(pages[0], "Collectif"));
  EXPECT_TRUE(Contient(pages[0], "411000"));
  EXPECT_TRUE(Contient(pages[2], "Redevances"));
  // No analytic accounting: no distribution-key column.
  EXPECT_FALSE(Contient(pages[2], "Clé. Répartition"));

  TFormEtatListePlanComptable vide;
  vide.Options.CptAssim = true;
  EXPECT_FALSE(vide.AfficherFeuille());
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Aucun plan comptable à éditer !"});
  EXPECT_FALSE(vide.LancerEdition(diNeant));
  EXPECT_FALSE(vide.LancerEdition(diPrevu));
  EXPECT_EQ(Operateur->Messages.back(), "Il n'y a aucune donnée à imprimer pour cette sélection.");
}

// By class name, as the batch and annual-file prints take it: the three ranges with the collective column, prepared
// silently; made afresh at each load; an empty chart gives no page.
TEST_F(EditionPlanComptable, EditionParNomDeClasse) {
  EnregistrerEditionPlanComptable();
  TImpressionVRE moteur;
  moteur.SetFichierSource("*TIQRPlanComptable");
  moteur.Charger();
  EXPECT_FALSE(moteur.EtatVide());
  EXPECT_EQ(moteur.QRPageListVRE()->ReportTitle, "Edition du plan comptable");
  EXPECT_EQ(moteur.QRPageListVRE()->Pages.size(), 3u);
  moteur.Charger();
  EXPECT_EQ(moteur.QRPageListVRE()->Pages.size(), 3u);
  EXPECT_TRUE(Operateur->Messages.empty());
  auto edition = CreerClasseIntegrationQR("TIQRPlanComptable");
  ASSERT_NE(edition, nullptr);
  edition->Preparer();
  edition->Executer();
  const std::vector<std::string> pages = Pages(static_cast<TIQRPlanComptable&>(*edition).Fiche());
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(Contient(pages[0], "Collectif"));
  EXPECT_TRUE(Contient(pages[0], "411000"));
  EXPECT_FALSE(Contient(pages[2], "Redevances"));
  edition->Liberer();

  Sql("DELETE FROM COMPTE");
  TImpressionVRE vide;
  vide.SetFichierSource("*TIQRPlanComptable");
  vide.Charger();
  EXPECT_TRUE(vide.EtatVide());
  EnregistrerClasseIntegrationQR("TIQRPlanComptable", nullptr);
}

}  // namespace
}  // namespace kel
