// The exercise rules of the stored documents per account or question on a real dossier (N = 2024): the
// labels of dates, the filter's items and bounds (an exercise's first day belongs to the one before for the
// filter), and the date a pasted document gets.
#include <gtest/gtest.h>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELDateHeure.h"
#include "platformlink/U_ListeDocuments.h"

namespace kel {
namespace {

class ListeDocuments : public TDossierOuvertTest {
protected:
  // N-1 .. N-Nombre, each a calendar year.
  void Exercices(int Nombre) {
    for (int i = 1; i <= 9; ++i) {
      Parametre("PAR_DEB_EX" + std::to_string(i), i <= Nombre ? EncodeDate(2024 - i, 1, 1) : 0.0);
      Parametre("PAR_FIN_EX" + std::to_string(i), i <= Nombre ? EncodeDate(2024 - i, 12, 31) : 0.0);
    }
  }
};

TEST_F(ListeDocuments, LibellesDesDates) {
  Exercices(3);
  const struct {
    TDateTime Date;
    const char* Libelle;
  } cas[] = {
      {EncodeDate(2025, 1, 1), "N+1"},   {EncodeDate(2024, 12, 31), "N"},  {EncodeDate(2024, 1, 1), "N"},
      {EncodeDate(2023, 12, 31), "N-1"}, {EncodeDate(2021, 1, 1), "N-3"},
      {EncodeDate(2015, 6, 1), "N-3"},  // before the oldest known exercise
  };
  for (const auto& c : cas) EXPECT_EQ(LibelleExercice(c.Date), c.Libelle) << DateToStr(c.Date);
  Exercices(9);
  EXPECT_EQ(LibelleExercice(EncodeDate(2015, 1, 1)), "N-9");
  EXPECT_EQ(LibelleExercice(EncodeDate(2001, 1, 1)), "N-9");
  EXPECT_EQ(LibelleExercice(EncodeDate(2016, 1, 1)), "N-8");
  Exercices(0);
  EXPECT_EQ(LibelleExercice(EncodeDate(2020, 1, 1)), "N");
}

TEST_F(ListeDocuments, FiltreDesExercices) {
  Exercices(2);
  const TStringList elements = ElementsFiltreExercice();
  EXPECT_EQ(elements, (TStringList{"Tous", "N+1 (01/01/2025 - 31/12/2025)", "N (01/01/2024 - 31/12/2024)",
                                   "N-1 (01/01/2023 - 31/12/2023)", "N-2 (01/01/2022 - 31/12/2022)"}));
  const struct {
    int Index;
    TDateTime Date;
    bool Garde;
  } cas[] = {
      {0, EncodeDate(1990, 1, 1), true},   {2, EncodeDate(2024, 1, 1), false},  // the first day is excluded
      {2, EncodeDate(2024, 1, 2), true},   {2, EncodeDate(2024, 12, 31), true},  {2, EncodeDate(2025, 1, 1), false},
      {1, EncodeDate(2025, 1, 1), false},  {1, EncodeDate(2025, 12, 31), true},  {3, EncodeDate(2023, 7, 1), true},
      {3, EncodeDate(2024, 1, 1), false},
  };
  for (const auto& c : cas) EXPECT_EQ(DateDansFiltreExercice(c.Index, c.Date), c.Garde) << c.Index << " " << DateToStr(c.Date);
  for (const auto& [affiche, index] : {std::pair{0, 2}, {10, 2}, {-2, 0}, {-1, 1}, {1, 3}, {3, 5}})
    EXPECT_EQ(IndexFiltreExerciceAffiche(affiche), index) << affiche;
  EXPECT_EQ(DateDocumentColle(0), EncodeDate(2024, 12, 31));
  EXPECT_EQ(DateDocumentColle(1), EncodeDate(2025, 12, 31));
  EXPECT_EQ(DateDocumentColle(3), EncodeDate(2023, 12, 31));
  EXPECT_TRUE(DocumentsDiffusables({}).empty());  // nothing asked of the platform
  EXPECT_STREQ(ParametresListeDocuments(tdQuestion).ChampCodeListeDoc, "GR_CODE");
}

}  // namespace
}  // namespace kel
