// The coherence control prints on an open dossier with the booklet bases: TMP_DETAIL (a rule's accounts with
// their gap, a rule without accounts as one row of zeros that prints no account line), the percentage and the
// visa separator, the first exercise's N-1 title, both prints read back by pdftotext (blocking rule, note, visa
// count) and the registered editions (no page without a reported rule).
#include <gtest/gtest.h>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "reports/qt/U_QuickRepQt.h"
#include "revision/controls/ControleBalance.h"
#include "revision/controls/EditionControleBalance.h"
#include "revision/dashboard/qt/F_EditionControleBalance.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

class EditionControleBalance : public TPlaquetteTest {
protected:
  static void Regle(const std::string& Code, const std::string& Formule, bool Bloque, const std::string& Libelle) {
    Sql(Format("INSERT INTO CONTROLE_BAL_VR (CB_CODE, CB_LIBELLE, CB_FORMULE, CB_BLOQUE, CB_NIVEAU) VALUES (%s, %s, %s, %s, 0)", L(Code),
               L(Libelle), L(Formule), Bloque ? "TRUE" : "FALSE"),
        "DB_C_COMPTA");
  }
  void Jeu() {
    Compte("411001", "Client Martin");
    Compte("401000");
    Ligne("411001", 3, 10, "100", "0");
    Ligne("401000", 3, 10, "0", "100");
    Regle("R", "F[411...] / 100", false, "Clients à justifier");
    Regle("S", "1", true, "Contrôle bloquant");
    Regle("T", "0", false, "Jamais signalé");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{EncodeDate(2024, 6, 30)}));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
};

TEST_P(EditionControleBalance, PourcentageSeparateurEtTitres) {
  if (!Ouvert()) return;
  struct Cas {
    double N, N1;
    std::string Attendu;
  };
  for (const Cas& c : std::vector<Cas>{{1200, 1000, KELFormater::Nombre(20.0L, ktcPourcentage)},
                                       {800, 1000, KELFormater::Nombre(-20.0L, ktcPourcentage)},
                                       {1000, 0, ""},
                                       {0, 1000, ""}})
    EXPECT_EQ(PourcentageControle(c.N, c.N1), c.Attendu) << c.N << " " << c.N1;
  EXPECT_EQ(HauteurSeparateurVisa(0), 32);
  EXPECT_EQ(HauteurSeparateurVisa(1), 32);
  EXPECT_EQ(HauteurSeparateurVisa(3), 62);
  // A first exercise: the N-1 title is the end of N a year earlier.
  ASSERT_EQ(FinExerciceNMoins(1), 0);
  EXPECT_EQ(TitreSoldeN1Controle(), "Sld 31/12/2023");
  EXPECT_EQ(TitreSoldeNControle(), "Sld 31/12/2024");
}

TEST_P(EditionControleBalance, DetailEtEditions) {
  if (!Ouvert()) return;
  Jeu();
  TControleBalance c;
  ASSERT_TRUE(c.LancementControle(0, false).Erreurs.empty());
  c.BasculerVisa("R");
  TControleBalance::EnregistrerNote("S", "Première ligne\nDeuxième ligne\nTroisième ligne");
  PreparerDetailEditionControle(c);
  EXPECT_EQ(Lignes("SELECT REG_CODE, COMPTE, INTITULE, N, N_1, ECART FROM TMP_DETAIL ORDER BY REG_CODE, COMPTE", "DB_TEMP"),
            (std::vector<std::string>{"R|411001|Client Martin|100|0|100", "S|||0|0|0"}));

  TFormEditionControleBalanceDetail d;
  ASSERT_TRUE(d.Charger());
  const std::string pdf = Chemin("controle.pdf");
  ExporterQuickRepPDF(d.QuickRep(), pdf);
  std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 1u);
  std::string p = pages[0];
  EXPECT_NE(p.find("Edition détaillée des contrôles de la balance\nDu 01/01/2024 au 30/06/2024\n"), std::string::npos) << p;
  EXPECT_NE(p.find("N° Compte Intitulé Sld 31/12/2024 Sld 31/12/2023 Ecart % Message Visa\n"), std::string::npos) << p;
  // R: its account, N-1 at 0 so no percentage; S: no account line, its note of three lines.
  EXPECT_NE(p.find("Clients à justifier X\n411001 Client Martin 100,00 0,00 100,00\nContrôle bloquant\n"
                   "Note du contrôle Première ligne\nDeuxième ligne\nTroisième ligne\n"),
            std::string::npos)
      << p;
  EXPECT_EQ(p.find("0,00 0,00 0,00"), std::string::npos) << p;
  EXPECT_EQ(p.find("Jamais signalé"), std::string::npos);
  EXPECT_NE(p.find("Visa 1/2\n"), std::string::npos) << p;
  EXPECT_EQ(d.NombreTotalVisas(), 2);

  TFormEditionControleBalance s;
  ASSERT_TRUE(s.Charger());
  ExporterQuickRepPDF(s.QuickRep(), pdf);
  pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 1u);
  p = pages[0];
  EXPECT_NE(p.find("Edition des contrôles de la balance\n"), std::string::npos) << p;
  EXPECT_NE(p.find("Message Visa\nClients à justifier X\nContrôle bloquant\nNote du contrôle Première ligne\n"), std::string::npos) << p;
  EXPECT_EQ(p.find("411001"), std::string::npos);
  EXPECT_NE(p.find("Visa 1/2"), std::string::npos) << p;

  // The registered editions run the controls themselves.
  for (bool detail : {false, true}) {
    TIQRAsEditionControlCoherence iqr(detail);
    iqr.Preparer();
    iqr.Executer();
    EXPECT_EQ(iqr.NbPagesEdition(), 1) << detail;
    EXPECT_EQ(iqr.Fiche().Lignes().size(), 2u);
    if (detail) EXPECT_EQ(iqr.Fiche().Lignes()[0].Details.size(), 1u);
  }
  Sql("DELETE FROM CONTROLE_BAL_VR", "DB_C_COMPTA");
  TIQRAsEditionControlCoherence vide(true);
  vide.Preparer();
  vide.Executer();
  EXPECT_EQ(vide.NbPagesEdition(), 0);
}

KEL_INSTANCIER_MAGASINS(EditionControleBalance);

}  // namespace
}  // namespace kel
