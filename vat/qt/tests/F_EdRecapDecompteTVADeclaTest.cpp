// The recap of the VAT to declare read back by pdftotext (words and pages) and pdftohtml (which words are bold):
// a page a month, the typed amounts in bold even at 0, the regularisation lines after "*** " and in no total,
// the rate of a row without one, the deductible layout, the period proposed and an empty selection.
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_EdRecapDecompteTVADecla.h"
#include "vat/qt/IQRTVA.h"

namespace kel {
namespace {

// The texts pdftohtml marks bold.
std::vector<std::string> TextesGras(const std::string& Fichier) {
  std::string xml;
  std::unique_ptr<FILE, int (*)(FILE*)> f(popen(("pdftohtml -xml -i -stdout '" + Fichier + "' 2>/dev/null").c_str(), "r"),
                                          pclose);
  std::array<char, 4096> t;
  size_t n;
  while (f && (n = fread(t.data(), 1, t.size(), f.get())) > 0) xml.append(t.data(), n);
  // A bold run comes between <b> and </b>.
  std::vector<std::string> gras;
  const std::regex texte(R"x(<text [^>]*><b>([^<]*)</b>)x");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), texte); it != std::sregex_iterator(); ++it)
    gras.push_back((*it)[1].str());
  return gras;
}

class EditionRecapDecompteTVA : public TDossierOuvertTest {
protected:
  EditionRecapDecompteTVA() {
    InstallerExecuteurModalQt();
    DataModuleBDDCommun().EnregDossier().DOS_REG = "RM";
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = EncodeDate(2024, 1, 1);
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = EncodeDate(2024, 12, 31);
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N\", 20)");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"R\", 10)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  }
  ~EditionRecapDecompteTVA() override {
    DataModuleBDDCommun().EnregDossier().DOS_REG = FRegime;
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = FDebut;
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = FFin;
    test::RetirerFenetresQt();
  }
  struct TDetail {
    const char* Ref;
    const char* Code;
    double Calcule;
    const char* Saisie;  // NULL when none
    double Taux, Compta;
  };
  static void Declaration(int Mois, bool Acompte, const std::vector<TDetail>& Details) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, %d, %s, FALSE, 0)",
               Mois, Acompte ? "TRUE" : "FALSE"));
    const std::string ct = LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
    for (const TDetail& d : Details) {
      Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF) VALUES (%s, \"%s\")", ct, d.Ref));
      const std::string lct = LignesRequete("SELECT MAX(LCT_CODE) FROM LIGNE_CERFA_TVA").at(0);
      Sql(Format("INSERT INTO SAISIE_HT (LCT_CODE, TVA_CODE, SH_TAUX, SH_MT_CALC, SH_MT_SAISIE, SH_MT_COMPTA, SH_MT_ANTERIEUR, "
                 "SH_MT_REGUL) VALUES (%s, \"%s\", %.2f, %.2f, %s, %.2f, 7, -3)",
                 lct, d.Code, d.Taux, d.Calcule, d.Saisie, d.Compta));
    }
  }
  // The pages, each run of blanks as one; the bold texts.
  std::vector<std::string> Pages(TFormEdRecapDecompteTVADecla& Forme, std::vector<std::string>* Gras = nullptr) {
    const std::string pdf = Chemin("decompte.pdf");
    ExporterQuickRepPDF(Forme.Rapport(), pdf);
    const test::TInfosPDF infos = test::InfosPDF(pdf);
    EXPECT_NEAR(infos.Largeur, 595, 2);
    EXPECT_NEAR(infos.Hauteur, 842, 2);
    if (Gras != nullptr) *Gras = TextesGras(pdf);
    const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
    EXPECT_EQ(infos.Pages, static_cast<int>(pages.size()));
    return pages;
  }
  const std::string FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG;
  const TDateTime FDebut = DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0;
  const TDateTime FFin = DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0;
};

TEST_F(EditionRecapDecompteTVA, CollecteeParMois) {
  // January: a computed line, a typed 0 at a row without rate, a regularisation line, a deductible line; February:
  // one line; March holds only an instalment, and makes no page.
  Declaration(1, false,
              {{"A1", "N", 1000, "NULL", 20, 1000.5}, {"A2", "R", 500, "0", 0, 480}, {"B5", "N", 300, "NULL", 20, 300},
               {"20", "N", 40, "NULL", 20, 40}});
  Declaration(2, false, {{"A1", "N", 100, "NULL", 20, 100}});
  Declaration(3, true, {{"A1", "N", 900, "NULL", 20, 900}});
  TFormSelectEdRecapDecompteTVADecla f;
  f.ProposerPeriode(2024, 3);
  EXPECT_EQ(f.MaskEditDebut->text().toStdString(), "03/2024");
  f.MaskEditDebut->setText("012024");
  ASSERT_TRUE(f.GenererRecapDecompte(1));
  std::vector<std::string> gras;
  const std::vector<std::string> pages = Pages(f.Edition(), &gras);
  ASSERT_EQ(pages.size(), 2u);
  for (const char* t : {"Préparation déclaration de TVA\nRécapitulation décompte TVA à déclarer\nJanvier 2024 Collectée\n",
                        "Nature de l'opération Code TVA Compta Antérieur Correction HT déclaré Taux Mt T.V.A.\n",
                        "A1 - Ventes, prestations de services N 1 000,50 7 -3 1 000 20,00 200\n",
                        "R 480,00 7 -3 0 10,00 0\n", "*** B5 - ", "Total 1 000 200\n"})
    EXPECT_NE(pages[0].find(t), std::string::npos) << t << "\n----\n" << pages[0];
  EXPECT_EQ(pages[0].find("20 - "), std::string::npos) << pages[0];
  // The dossier under the titles, the firm and the page number in the footer.
  for (const std::string& t : {Format("%s - %s\nMontants\n", RepertoireDossierEnCours(), Trim(NomDossier())),
                              "Page - 1 " + RaisonSocialeCabinet() + "\n"})
    EXPECT_NE(pages[0].find(t), std::string::npos) << t << "\n----\n" << pages[0];
  EXPECT_NE(pages[1].find("Février 2024 Collectée\n"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("Total 100 20\n"), std::string::npos) << pages[1];
  // The typed 0 is bold; of the two 1 000, the computed one is not, the total is.
  EXPECT_NE(std::find(gras.begin(), gras.end(), "0"), gras.end());
  EXPECT_EQ(std::count(gras.begin(), gras.end(), "1 000"), 1);

  // The deductible side has no rate columns.
  f.RadioDeductible->setChecked(true);
  ASSERT_TRUE(f.GenererRecapDecompte(1));
  const std::vector<std::string> deductible = Pages(f.Edition());
  ASSERT_EQ(deductible.size(), 1u);
  EXPECT_NE(deductible[0].find("Janvier 2024 Déductible\n"), std::string::npos) << deductible[0];
  EXPECT_NE(deductible[0].find("Correction TVA déclarée\n"), std::string::npos) << deductible[0];
  EXPECT_NE(deductible[0].find("Total 40\n"), std::string::npos) << deductible[0];
  EXPECT_EQ(deductible[0].find("Taux"), std::string::npos) << deductible[0];

  // Nothing in the months chosen.
  f.MaskEditDebut->setText("062024");
  f.MaskEditFin->setText("062024");
  Messages.clear();
  EXPECT_FALSE(f.GenererRecapDecompte(4));
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucun enregistrement pour ces critères !"});
}

TEST_F(EditionRecapDecompteTVA, PeriodeProposee) {
  const struct {
    const char* Regime;
    int Mois;
    const char* Debut;
  } cas[] = {{"RM", 5, "05/2024"}, {"RT", 2, "12/2023"}, {"RT", 6, "04/2024"}, {"ST", 6, "01/2024"}};
  for (const auto& c : cas) {
    DataModuleBDDCommun().EnregDossier().DOS_REG = c.Regime;
    TFormSelectEdRecapDecompteTVADecla f;
    f.ProposerPeriode(2024, c.Mois);
    EXPECT_EQ(f.MaskEditDebut->text().toStdString(), c.Debut) << c.Regime << c.Mois;
    EXPECT_EQ(f.MaskEditFin->text().toStdString(), Format("%.2d/2024", c.Mois));
  }
  // The deductible recap of a CA12 lists its deductible lines only.
  Declaration(6, false, {{"20", "N", 10, "NULL", 20, 10}, {"26", "N", 20, "NULL", 20, 20}, {"19", "N", 30, "NULL", 20, 30}});
  const std::vector<TLigneDecompteTVA> lignes = LireDecompteTVA(false, 2024, 1, 2024, 12);
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].Nature.substr(0, 3), "20 ");
}

// By class name, as the batch and annual-file prints take it: the whole exercise, one side each; nothing found,
// no page.
TEST_F(EditionRecapDecompteTVA, EditionsParNomDeClasse) {
  EnregistrerEditionsTVA();
  const struct {
    const char* Classe;
    size_t Pages;
  } cas[] = {{"TIQRTVA_Decompte_Coll", 2}, {"TIQRTVA_Decompte_Ded", 0}};
  Declaration(1, false, {{"A1", "N", 1000, "NULL", 20, 1000}});
  Declaration(12, false, {{"A1", "N", 100, "NULL", 20, 100}});
  for (const auto& c : cas) {
    auto edition = CreerClasseIntegrationQR(c.Classe);
    ASSERT_NE(edition, nullptr) << c.Classe;
    EXPECT_EQ(edition->ClassName(), c.Classe);
    edition->Preparer();
    edition->Executer();
    EXPECT_EQ(static_cast<size_t>(edition->NbPagesEdition()), c.Pages) << c.Classe;
    EXPECT_EQ(edition->TitreEdition(), "Préparation déclaration de TVA : Récapitulatif du décompte de TVA à déclarer");
    edition->Liberer();
  }
  EXPECT_TRUE(Messages.empty());
}

}  // namespace
}  // namespace kel
