// The deductions window's two prints from a computed state (exercise 2024; Jet files, SQLite engine and MariaDB):
// the deduction's groups with the base's elements listed (none without them), the majored group at 0 when the
// dossier cannot claim it, the message of an exercise that cannot claim the deduction; the stock follow-up's N row
// with its DPI columns blank and an older row's zeros printed only once its DPI was entered.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELDateHeure.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "yearend/deductions/assistant/DeductionDPIDPA.h"
#include "yearend/deductions/assistant/EditionsDPIDPA.h"
#include "yearend/deductions/assistant/StocksDPI.h"

namespace kel {
namespace {

class TEditionsDPIDPATest : public TDossierOuvertMagasinTest {
protected:
  TEditionsDPIDPATest() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static bool Contient(const TEditionTableau& E, const std::string& Texte) {
    for (const auto& l : E.Lignes)
      if (!l.empty() && l[0].find(Texte) != std::string::npos) return true;
    return false;
  }
};

TEST_P(TEditionsDPIDPATest, DeductionEtStocks) {
  ASSERT_TRUE(Ouvert());
  Sql("DELETE FROM DPI_DPA_PARAM");
  TDeductionDPIDPA d;
  d.Periodes[0] = TPeriode{EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)};
  d.Bareme = BaremeDEP(d.Periodes[0].Fin);
  d.FormeJuridique = "SARL";
  d.Resultats[0] = Currency::DepuisEntier(30000);
  d.Recalculer();
  TEditionTableau e = EditionDPIDPA(d);
  EXPECT_EQ(e.Titre, "Montant de la déduction DEP au 31/12/2024");
  EXPECT_FALSE(Contient(e, "Elément à"));
  // The majored group as the window shows it, at 0 for a dossier that cannot claim it; the results captioned with
  // the end of period 0.
  EXPECT_TRUE(Contient(e, "Plafond majoré de déduction"));
  EXPECT_TRUE(Contient(e, "Résultat fiscal 12/2024"));
  EXPECT_FALSE(Contient(e, "Résultat fiscal 12/2024 "));
  EXPECT_TRUE(Contient(e, "Montant de la déduction"));
  Sql("INSERT INTO DPI_DPA (DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT) VALUES ('ASSE', 'Plus-value', 500), ('ASSI', 'Subvention', 200)");
  d.ModifierCommentaireLigneN("Ligne un\r\nLigne deux");
  d.FormeJuridique = "GAEC";
  const char imposition = DataModuleBDDCommun().EnregDossier().DOS_IMP;
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'R';
  d.Recalculer();
  e = EditionDPIDPA(d);
  DataModuleBDDCommun().EnregDossier().DOS_IMP = imposition;
  EXPECT_TRUE(Contient(e, "Elément à exclure : Plus-value"));
  EXPECT_TRUE(Contient(e, "Elément à inclure : Subvention"));
  // Each kind's total heads its elements.
  const auto montant = [&e](const std::string& Texte) {
    for (const auto& l : e.Lignes)
      if (l.size() > 1 && l[0] == Texte) return l[1];
    return std::string("absent");
  };
  EXPECT_EQ(montant("Eléments à exclure").rfind("500,00", 0), 0u) << montant("Eléments à exclure");
  EXPECT_EQ(montant("Eléments à inclure").rfind("200,00", 0), 0u) << montant("Eléments à inclure");
  // The foot: the firm, then the date and the time of the print.
  const std::string jour = DateToStr(Now());
  EXPECT_EQ(e.Pied.rfind(RaisonSocialeCabinet(), 0), 0u) << e.Pied;
  EXPECT_NE(e.Pied.find(jour + " - "), std::string::npos) << e.Pied;
  EXPECT_EQ(e.Pied.size(), e.Pied.find(jour + " - ") + jour.size() + 8) << e.Pied;  // "hh:nn" after "- "
  EXPECT_TRUE(Contient(e, "Plafond majoré de déduction"));
  EXPECT_EQ(e.Notes, (std::vector<std::string>{"Ligne un", "Ligne deux"}));
  // An exercise from 2026 on: the window's message follows the comment.
  {
    auto& dossier = DataModuleBDDCommun().EnregDossier();
    const TDateTime debut = dossier.DOS_DEB_EX0, fin = dossier.DOS_FIN_EX0;
    dossier.DOS_DEB_EX0 = EncodeDate(2026, 1, 1);
    dossier.DOS_FIN_EX0 = EncodeDate(2026, 12, 31);
    const TEditionTableau bloque = EditionDPIDPA(d);
    dossier.DOS_DEB_EX0 = debut;
    dossier.DOS_FIN_EX0 = fin;
    EXPECT_EQ(bloque.Notes, (std::vector<std::string>{"Ligne un", "Ligne deux",
                                                       "L'exercice en cours qui débute au 01/01/2026 ne peut pas bénéficier de la "
                                                       "Déduction pour  Epargne de Précaution.",
                                                       "Le résultat fiscal ne sera pas impacté"}));
  }

  // The hazards deduction: the N row's part, the list's other elements, the interest, the free text as notes.
  Sql("INSERT INTO DPI_DPA (DPI_DPA_TYPE, DPI_DPA_LIB, DPI_DPA_MT) VALUES ('DPAA', 'Stock', 300), ('DPAA', 'Cheptel', 200)");
  d.Elements.ModifierElementUnique(tedDPAInteretADed, Currency::DepuisEntier(250));
  const std::string memo = "Aléa climatique\r\nGrêle";
  d.Elements.ModifierElementUnique(tedDPAMemo, Currency(), &memo);
  Sql("UPDATE DPI_STOCK SET DS_PART_DPA = 1500 WHERE DS_INDICE_EXERCICE = 0");
  const TEditionTableau dpa = EditionDPA(d);
  EXPECT_EQ(dpa.Titre, "Déduction pour aléas au 31/12/2024");
  ASSERT_EQ(dpa.Lignes.size(), 4u);
  EXPECT_EQ(dpa.Lignes[1][1].rfind("1 500,00", 0), 0u) << dpa.Lignes[1][1];
  EXPECT_EQ(dpa.Lignes[2][1].rfind("500,00", 0), 0u) << dpa.Lignes[2][1];
  EXPECT_EQ(dpa.Lignes[3][1].rfind("250,00", 0), 0u) << dpa.Lignes[3][1];
  EXPECT_EQ(dpa.Notes, (std::vector<std::string>{"Aléa climatique", "Grêle"}));

  TSuiviDPIStock s;
  TPeriodes p{};
  p[0] = TPeriode{DebutExercice(), FinExercice()};
  for (int32_t i = 1; i < 5; ++i) p[static_cast<size_t>(i)] = TPeriode{DebutExerciceNMoins(i), FinExerciceNMoins(i)};
  s.Ouvrir(p);
  Sql("UPDATE DPI_STOCK SET DS_PART_DPI_STOCK = 900 WHERE DS_INDICE_EXERCICE = 0");
  Sql("UPDATE DPI_STOCK SET DS_PART_DPI_STOCK = 0 WHERE DS_INDICE_EXERCICE = 2");
  Sql("UPDATE DPI_STOCK SET DS_PART_DPI_STOCK = 500 WHERE DS_INDICE_EXERCICE = 3");
  EXPECT_EQ(s.ModifierStock(0, false, "1000"), "");
  EXPECT_EQ(s.ModifierMontantAffecte(0, 3, "400"), "");
  const TEditionTableau st = EditionDPIStock(s, s.CalculerReintegration(), p[0].Fin, p[0].Deb);
  // The balance columns titled as on the window.
  EXPECT_EQ(st.Colonnes[6].Titre, "Solde début 01/2024");
  EXPECT_EQ(st.Colonnes[7].Titre, "Solde fin 12/2024");
  // Six exercises, then the allocations of N: a blank line, the caption, the titles and N's five earlier exercises.
  ASSERT_EQ(st.Lignes.size(), 14u);
  EXPECT_EQ(st.Lignes[0][0], "2024");
  EXPECT_EQ((std::vector<std::string>(st.Lignes[0].begin() + 5, st.Lignes[0].end())), (std::vector<std::string>{"", "", "", ""}));
  // N-1: no DPI entered, nothing printed; N-2: a DPI of 0 entered, its zeros printed.
  EXPECT_EQ(st.Lignes[1][5], "");
  EXPECT_EQ(st.Lignes[2][5].rfind("0,00", 0), 0u) << st.Lignes[2][5];
  EXPECT_EQ(st.Lignes[2][1], "");
  EXPECT_EQ(st.Lignes[7], std::vector<std::string>{"Affectation des DPI des 5 exercices antérieurs"});
  EXPECT_EQ(st.Lignes[8][7], "Montant affecté");
  // Line 0: N's year and stocks with N-1, whose DPI was never entered (blank); N-2's DPI of 0 printed; N-3's DPI
  // with what is left after N's allocation.
  EXPECT_EQ(st.Lignes[9][0], "2024");
  EXPECT_EQ(st.Lignes[9][2].rfind("1 000,00", 0), 0u) << st.Lignes[9][2];
  EXPECT_EQ(st.Lignes[9][4], "2023");
  EXPECT_EQ(st.Lignes[9][5], "");
  EXPECT_EQ(st.Lignes[9][8], "");
  EXPECT_EQ(st.Lignes[10][0], "");
  EXPECT_EQ(st.Lignes[10][4], "2022");
  EXPECT_EQ(st.Lignes[10][5].rfind("0,00", 0), 0u) << st.Lignes[10][5];
  EXPECT_EQ(st.Lignes[10][7], "");
  EXPECT_EQ(st.Lignes[11][4], "2021");
  EXPECT_EQ(st.Lignes[11][7].rfind("400,00", 0), 0u) << st.Lignes[11][7];
  EXPECT_EQ(st.Lignes[11][8].rfind("100,00", 0), 0u) << st.Lignes[11][8];
  ASSERT_EQ(st.Totaux.size(), 9u);
  EXPECT_EQ(st.Totaux[6], "Montant affecté");
  EXPECT_EQ(st.Totaux[7].rfind("400,00", 0), 0u) << st.Totaux[7];
  EXPECT_NE(std::find(st.EnTetes.begin(), st.EnTetes.end(), "Suivi des DPI affectées à la variation des stocks à rotation lente"),
            st.EnTetes.end());
  // Laid out, the frame is on the totals line only: the report gets it once.
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(st);
  EncadrerMontantAffecteDPIStock(*rapport, st);
  int cadres = 0;
  for (const auto& b : rapport->Bandes())
    for (const auto& el : b->Elements())
      if (el->Name == "CadreMontantAffecte") ++cadres;
  EXPECT_EQ(cadres, 1);
}

KEL_INSTANCIER_MAGASINS(TEditionsDPIDPATest);

}  // namespace
}  // namespace kel
