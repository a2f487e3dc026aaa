// The recap of the VAT returns read back by pdfinfo and pdftotext: both tables with their headers, lines and totals,
// base x rate and the difference to justify, the deductible table on a page of its own after more than eight
// months, the period label and the declared-VAT window under each filter, and the refusal of an empty list.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_RecapCerfaTVA.h"
#include "vat/qt/IQRTVA.h"

namespace kel {
namespace {

Currency Mt(double v) { return Currency::DepuisDouble(v); }

class EditionRecapCerfaTVA : public TDossierOuvertTest {
protected:
  EditionRecapCerfaTVA() {
    InstallerExecuteurModalQt();
    DataModuleBDDCommun().EnregDossier().DOS_REG = "RM";
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = EncodeDate(2024, 1, 1);
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = EncodeDate(2024, 12, 31);
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE, TVA_CA3_COL, TVA_CA3_DED) VALUES (\"N\", "
        "20, \"445660\", \"445710\", \"08\", \"20\")");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  }
  ~EditionRecapCerfaTVA() override { test::RetirerFenetresQt(); }

  // A return of 2024 declaring the base of code N in box A1 and its deductible VAT in box 20; its assistant row.
  static TDeclarationRecapTVA Declaration(int Mois, double Base, double TVACol, double Deductible, double AntDed,
                                          std::vector<std::pair<const char*, double>> Autres = {}) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, %d, FALSE, FALSE, 0)",
               Mois));
    const std::string ct = LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
    Autres.insert(Autres.begin(), {{"A1", Base}, {"20", Deductible}});
    for (const auto& [boite, montant] : Autres) {
      Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF) VALUES (%s, \"%s\")", ct, boite));
      const std::string lct = LignesRequete("SELECT MAX(LCT_CODE) FROM LIGNE_CERFA_TVA").at(0);
      Sql(Format("INSERT INTO SAISIE_HT (LCT_CODE, TVA_CODE, SH_TAUX, SH_MT_CALC) VALUES (%s, \"N\", 20, %s)", lct,
                 KELValSQL::Monnaie(Mt(montant))));
    }
    TDeclarationRecapTVA d;
    d.Annee = 2024, d.Mois = Mois;
    d.TVACol = Mt(TVACol), d.TVADed = Mt(Deductible), d.TVAAntDed = Mt(AntDed);
    d.APayer = Mt(TVACol - Deductible - AntDed);
    return d;
  }
  // The print's pages, each run of blanks as one; the page count and an A4 landscape size checked.
  std::vector<std::string> Pages(TFormRecapCerfaTVA& Forme) {
    const std::string pdf = Chemin("recap.pdf");
    ExporterQuickRepPDF(Forme.Rapport(), pdf);
    const test::TInfosPDF infos = test::InfosPDF(pdf);
    EXPECT_NEAR(infos.Largeur, 842, 2);
    EXPECT_NEAR(infos.Hauteur, 595, 2);
    const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
    EXPECT_EQ(infos.Pages, static_cast<int>(pages.size()));
    return pages;
  }
};

TEST_F(EditionRecapCerfaTVA, BasesDeductibleEtEcart) {
  // Bases of 10000 at 20 % with 2003 of collected VAT: base x rate 2000, 3 to justify.
  const std::vector<TDeclarationRecapTVA> declarations{Declaration(1, 4000, 800, 100, 10), Declaration(2, 6000, 1203, 150, 0)};
  TFormRecapCerfaTVA f;
  std::vector<std::string> attentes;
  {
    const test::TTextesAttenteNotes notes(attentes);
    f.Preparer(declarations, TFiltreRecapTVA::NSeulement);
  }
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
  const std::vector<std::string> pages = Pages(f);
  ASSERT_EQ(pages.size(), 1u);
  const std::string& p = pages[0];
  for (const char* ligne : {"Récapitulation déclarations TVA\n", "Exercice du 01/01/2024 au 31/12/2024\n",
                            "Chiffre d'affaires (bases)\nMois N Total TVA\n20,00% Collectée\n"
                            "01/2024 4 000 4 000 800\n02/2024 6 000 6 000 1 203\nTotal 10 000 10 000 2 003\n"
                            "Dt acq. IC\nDt régul.\nBase x Tx 2 000 2 000\nEcart à justifier 3",
                            "TVA Déductible\nMois TVA ant. N Total Report à payer à reporter\ndéduite 20,00% Crédit\n"
                            "antérieur\n01/2024 10 100 100 690\n02/2024 150 150 1 053\nTotal 10 250 250\n"})
    EXPECT_NE(p.find(ligne), std::string::npos) << ligne << "\n----\n" << p;
  EXPECT_EQ(p.find("€"), p.find("Ecart à justifier 3") + 20) << p;
}

// The bases the returns entered in the intra-community acquisitions' boxes and in the regularisations' boxes.
TEST_F(EditionRecapCerfaTVA, AcquisitionsEtRegularisations) {
  TFormRecapCerfaTVA f;
  f.Preparer({Declaration(1, 1000, 340, 0, 0, {{"B2", 500}, {"3C", 200}})}, TFiltreRecapTVA::NSeulement);
  const std::string p = Pages(f).at(0);
  for (const char* ligne : {"01/2024 1 700 1 700 340\n", "Total 1 700 1 700 340\nDt acq. IC 500 500\nDt régul. 200 200\n"
                            "Base x Tx 340 340\nEcart à justifier 0"})
    EXPECT_NE(p.find(ligne), std::string::npos) << ligne << "\n----\n" << p;
}

// After more than eight months of bases the deductible table starts a new page; with eight it follows.
TEST_F(EditionRecapCerfaTVA, TableDeductibleSurUneNouvellePage) {
  std::vector<TDeclarationRecapTVA> declarations;
  for (int m = 1; m <= 9; ++m) declarations.push_back(Declaration(m, 1000, 200, 50, 0));
  for (const size_t mois : {size_t{9}, size_t{8}}) {
    SCOPED_TRACE(mois);
    TFormRecapCerfaTVA f;
    f.Preparer({declarations.begin(), declarations.begin() + static_cast<long>(mois)}, TFiltreRecapTVA::NSeulement);
    const std::vector<std::string> pages = Pages(f);
    ASSERT_EQ(pages.size(), mois == 9 ? 2u : 1u);
    EXPECT_NE(pages[0].find("Chiffre d'affaires (bases)"), std::string::npos);
    EXPECT_NE(pages.back().find("TVA Déductible"), std::string::npos);
    if (mois == 9) EXPECT_EQ(pages[0].find("TVA Déductible"), std::string::npos) << pages[0];
  }
}

TEST_F(EditionRecapCerfaTVA, FiltresEtListeVide) {
  Parametre("PAR_REV_DATE", VarDate{EncodeDate(2024, 6, 30)});
  std::vector<TDeclarationRecapTVA> declarations{Declaration(3, 1000, 200, 0, 0)};
  declarations.push_back(declarations[0]);
  declarations[1].Annee = 2023, declarations[1].Mois = 11;
  const struct {
    TFiltreRecapTVA Filtre;
    const char* Libelle;
    TDateTime Debut, Fin;
  } cas[] = {{TFiltreRecapTVA::NSeulement, "Exercice du 01/01/2024 au 31/12/2024", EncodeDate(2024, 1, 1), EncodeDate(2025, 12, 31)},
             {TFiltreRecapTVA::Revision, "Exercice du 01/01/2024 au 30/06/2024", EncodeDate(2024, 1, 1), EncodeDate(2025, 6, 30)},
             {TFiltreRecapTVA::Tout, "", EncodeDate(2023, 11, 1), EncodeDate(2025, 12, 31)}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Libelle);
    TFormRecapCerfaTVA f;
    f.Preparer(declarations, c.Filtre);
    EXPECT_EQ(f.LibellePeriode(), c.Libelle);
    EXPECT_EQ(f.DebutFenetre(), c.Debut);
    EXPECT_EQ(f.FinFenetre(), c.Fin);
    const std::string page = Pages(f).at(0);
    EXPECT_EQ(page.find("Exercice du") != std::string::npos, *c.Libelle != 0) << page;
    // Both months, the earlier first.
    EXPECT_LT(page.find("11/2023"), page.find("03/2024")) << page;
  }

  // An empty list is refused before any preview.
  TFormRecapCerfaTVA f;
  test::TVeilleModale veille;
  f.Imprimer({}, TFiltreRecapTVA::NSeulement);
  QTest::qWait(300);
  EXPECT_FALSE(veille.Vue());
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucune déclaration à éditer !"});
}

// The registered edition reads the assistant's list itself, under "Révision": a return after the revision date
// is left out, and an empty list still prints its headers.
TEST_F(EditionRecapCerfaTVA, EditionParNomDeClasseSurLaRevision) {
  EnregistrerEditionsTVA();
  Parametre("PAR_REV_DATE", VarDate{EncodeDate(2024, 6, 30)});
  Declaration(3, 1000, 200, 0, 0);
  Declaration(9, 5000, 1000, 0, 0);
  auto edition = CreerClasseIntegrationQR("TIQRRecapCerfaTVA");
  ASSERT_NE(edition, nullptr);
  for (bool vide : {false, true}) {
    SCOPED_TRACE(vide);
    if (vide) {
      Sql("DELETE FROM SAISIE_HT");
      Sql("DELETE FROM LIGNE_CERFA_TVA");
      Sql("DELETE FROM CERFA_TVA");
    }
    edition->Preparer();
    edition->Executer();
    EXPECT_EQ(edition->NbPagesEdition(), 1);
    EXPECT_EQ(edition->TitreEdition(), "Récapitulation déclarations TVA");
    EXPECT_EQ(edition->OrientationEdition(), poLandscape);
    auto* recap = dynamic_cast<TIQRRecapCerfaTVA*>(edition.get());
    ASSERT_NE(recap, nullptr);
    const std::string pdf = Chemin("recap-iqr.pdf");
    ExporterQuickRepPDF(recap->QuickRep(), pdf);
    const std::string page = test::PagesMotsPDF(pdf).at(0);
    EXPECT_NE(page.find("Exercice du 01/01/2024 au 30/06/2024"), std::string::npos) << page;
    EXPECT_EQ(page.find("03/2024") != std::string::npos, !vide) << page;
    EXPECT_EQ(page.find("09/2024"), std::string::npos) << page;
    edition->Liberer();
  }
}

}  // namespace
}  // namespace kel
