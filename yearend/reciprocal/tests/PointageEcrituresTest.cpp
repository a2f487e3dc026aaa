// The ledger lines of a comparison line: the three automatic matching modes and the manual ticking as tables of
// small lists, then on two SQLite dossiers the parallel list whose archived lines come first, their ticks kept by
// HLE_CODE, the running balances across the join, and the answer No that brings back the ticks last recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/Conversions.h"
#include "yearend/reciprocal/PointageEcritures.h"
#include "yearend/reciprocal/tests/DossiersParallelesTest.h"

namespace kel {
namespace {

TEcritureGL E(int Jour, double Deb, double Cre, const std::string& Piece = "", int Nature = 1) {
  TEcritureGL e;
  e.Date = EncodeDate(2024, 6, Jour);
  e.Debit = Mt(Deb);
  e.Credit = Mt(Cre);
  e.Piece = Piece;
  e.JnlNature = Nature;
  return e;
}
std::string Points(const std::vector<TEcritureGL>& L) {
  std::string r;
  for (const TEcritureGL& e : L) r += e.Point ? "1" : "0";
  return r;
}

struct TCasPointage {
  const char* Nom;
  TTypePointage Type;
  std::vector<TEcritureGL> Courant, Parallele;
  bool AvecReports;
  const char* Attendu;  // ticks of the current list "|" ticks of the parallel list
};

TEST(PointageAutomatique, Modes) {
  const TCasPointage cas[] = {
      {"1 pour 1: le premier seulement", tpMontantUnPourUn, {E(1, 100, 0), E(2, 100, 0)}, {E(3, 0, 100)}, true, "10|1"},
      {"1 pour 1: montants nuls jamais", tpMontantUnPourUn, {E(1, 0, 0)}, {E(1, 0, 0)}, true, "0|0"},
      {"1 pour 1: sens opposé exigé", tpMontantUnPourUn, {E(1, 100, 0)}, {E(1, 100, 0), E(2, 0, 100)}, true, "1|01"},
      {"pièce rognée, plusieurs à plusieurs", tpNumeroPiece, {E(1, 5, 0, "F12 "), E(2, 9, 0, "F12")}, {E(3, 0, 1, "F12"), E(4, 7, 0, "F12")}, true,
       "11|11"},
      {"pièce blanche: rien", tpNumeroPiece, {E(1, 5, 0, "  ")}, {E(3, 0, 5, ""), E(4, 0, 5, " ")}, true, "0|00"},
      {"même date: seul le côté opposé compte", tpMemeMontantMemeDate, {E(5, 100, 0)}, {E(5, 20, 100)}, true, "1|1"},
      {"même date: autre date refusée", tpMemeMontantMemeDate, {E(5, 100, 0)}, {E(6, 0, 100)}, true, "0|0"},
      {"même date: crédit contre débit", tpMemeMontantMemeDate, {E(5, 0, 40)}, {E(5, 40, 0), E(5, 40, 0)}, true, "1|10"},
      {"report parallèle caché: jamais", tpMontantUnPourUn, {E(1, 100, 0)}, {E(1, 0, 100, "", 0)}, false, "0|0"},
      {"report parallèle affiché: oui", tpMontantUnPourUn, {E(1, 100, 0)}, {E(1, 0, 100, "", 0)}, true, "1|1"},
      {"report du dossier en cours: toujours", tpMontantUnPourUn, {E(1, 100, 0, "", 0)}, {E(1, 0, 100)}, false, "1|1"},
  };
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  TComparaisonComptes comp(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  for (const TCasPointage& c : cas) {
    TPointageEcritures p(comp);
    p.Courant = c.Courant;
    p.Parallele = c.Parallele;
    p.Parallele.front().Point = true;  // every former tick is cleared first
    p.Filtre.AvecReports = c.AvecReports;
    p.Filtre.Affichage = aePointees;
    ASSERT_TRUE(p.PointerAutomatiquement(c.Type)) << c.Nom;
    EXPECT_EQ(Points(p.Courant) + "|" + Points(p.Parallele), c.Attendu) << c.Nom;
    EXPECT_EQ(p.Filtre.Affichage, aeToutes) << c.Nom;
    EXPECT_TRUE(p.ModifFaite) << c.Nom;
  }
  EXPECT_TRUE(dialogue->Messages.empty());

  // No mode chosen: the message, nothing changed.
  TPointageEcritures p(comp);
  p.Courant = {E(1, 100, 0)};
  p.Parallele = {E(1, 0, 100)};
  p.Parallele[0].Point = true;
  EXPECT_FALSE(p.PointerAutomatiquement(tpAucun));
  EXPECT_EQ(dialogue->Messages, std::vector<std::string>{"Pointage automatique impossible ! \r\nMerci de choisir un type de pointage."});
  EXPECT_EQ(Points(p.Parallele), "1");
  EXPECT_FALSE(p.ModifFaite);
  KelMessageDlg::DefinirDialogue(nullptr);
}

TEST(PointageManuel, RechercheDeLaLigneOpposee) {
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  TComparaisonComptes comp(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  TPointageEcritures p(comp);
  p.Courant = {E(1, 100, 0), E(2, 70, 0)};
  p.Parallele = {E(3, 0, 100), E(4, 0, 100)};
  // With the search: the first opposite line is ticked with it; the balance moves by both.
  EXPECT_TRUE(p.PointerManuellement(false, 0, true));
  EXPECT_EQ(Points(p.Courant) + "|" + Points(p.Parallele), "10|10");
  EXPECT_EQ(p.SoldePointe, Currency());
  EXPECT_EQ(p.CalculerSoldePointage(), Currency());
  // No counterpart of 70: the message and the tick undone.
  EXPECT_FALSE(p.PointerManuellement(false, 1, true));
  EXPECT_EQ(dialogue->Messages, std::vector<std::string>{"Aucun montant trouvé !"});
  EXPECT_EQ(Points(p.Courant), "10");
  EXPECT_EQ(p.SoldePointe, Currency());
  // Unticking looks for a ticked opposite line; without the search only the line moves.
  EXPECT_TRUE(p.PointerManuellement(false, 0, true));
  EXPECT_EQ(Points(p.Courant) + "|" + Points(p.Parallele), "00|00");
  EXPECT_TRUE(p.PointerManuellement(false, 1, false));
  EXPECT_EQ(p.SoldePointe, Mt(70));
  EXPECT_TRUE(p.PointerManuellement(true, 1, true));
  EXPECT_EQ(p.SoldePointe, Mt(-30));
  EXPECT_EQ(p.SoldePointe, p.CalculerSoldePointage());
  KelMessageDlg::DefinirDialogue(nullptr);
}

class PointageEcritures : public TDossiersParallelesTest {};

TEST_F(PointageEcritures, ArchiveDAbordTicksParHLEEtRefusRestaure) {
  // D2 starts on 01/07/2024, after D1: its archive from 01/01/2024 comes first.
  DebutExerciceD2(EncodeDate(2024, 7, 1));
  Compte("D1", "41100000", "Client D2");
  Compte("D2", "40100000", "Fournisseur D1", "F");
  const int32_t c1 = Ligne("D1", "OD", 2024, 3, 10, "41100000", 100, 0, "F1");
  const int32_t c2 = Ligne("D1", "OD", 2024, 9, 10, "41100000", 250, 0, "F2");
  Ligne("D1", "OD", 2025, 1, 10, "41100000", 999, 0);  // after the closing date
  const int32_t h1 = Archive(2024, 3, 10, "40100000", 0, 100);
  Archive(2023, 12, 1, "40100000", 0, 8888);  // before D1's start
  Ligne("D2", "OD", 2024, 9, 10, "40100000", 0, 250, "F2");
  const int32_t p2 = Ligne("D2", "OD", 2024, 10, 1, "40100000", 0, 10);

  TComparaisonComptes comp;
  comp.Lignes.clear();
  TLigneComparaison l;
  l.Cpt = "41100000";
  l.CabPara = "1";
  l.DosPara = "D2";
  l.CptPara = "40100000";
  comp.Ajouter(l);
  TLigneComparaison& ligne = comp.Lignes.front();
  TPointageEcritures p(comp);
  p.Charger(ligne);
  ASSERT_EQ(p.Courant.size(), 2u);
  ASSERT_EQ(p.Parallele.size(), 3u);
  EXPECT_EQ(p.Parallele[0].HleCode, h1);
  EXPECT_EQ(p.Parallele[0].LeCode, 0);
  EXPECT_EQ(p.Parallele[2].LeCode, p2);
  // The running balances go on from the archive into the current lines.
  EXPECT_EQ(*p.Parallele[1].SoldeCum, Mt(-350));
  EXPECT_EQ(p.Parallele[2].SoldeCumAN, Mt(-360));

  ASSERT_TRUE(p.PointerAutomatiquement(tpNumeroPiece));
  EXPECT_EQ(Points(p.Courant) + "|" + Points(p.Parallele), "01|010");
  ASSERT_TRUE(p.PointerAutomatiquement(tpMontantUnPourUn));
  EXPECT_EQ(Points(p.Courant) + "|" + Points(p.Parallele), "11|110");
  p.EnregistrerPointage(ligne);
  EXPECT_FALSE(p.ModifFaite);
  EXPECT_EQ(ligne.LePoint, std::to_string(c1) + ";" + std::to_string(c2));
  EXPECT_EQ(ligne.HleParaPoint, std::to_string(h1));
  EXPECT_EQ(ligne.LeParaPoint, std::to_string(p2 - 1));

  // Ticks changed then refused: the lists come back as last recorded.
  ASSERT_TRUE(p.ToutRetirer());
  EXPECT_EQ(Points(p.Courant) + "|" + Points(p.Parallele), "00|000");
  Dialogue->Reponse = mrNo;
  p.ConfirmerPointage(ligne);
  EXPECT_EQ(Points(p.Courant) + "|" + Points(p.Parallele), "11|110");
  EXPECT_EQ(ligne.HleParaPoint, std::to_string(h1));

  // Written back and read again: the archived tick by its HLE_CODE.
  ASSERT_TRUE(comp.EnregistrerComparaisons());
  EXPECT_EQ(Lignes("SELECT LE_POINT, LE_PARA_POINT, HLE_PARA_POINT FROM DETAIL_CR_POINTAGE WHERE HLE_PARA_POINT <> 0"),
            std::vector<std::string>{"||" + std::to_string(h1)});
  TComparaisonComptes relue;
  ASSERT_TRUE(relue.Ouvrir(true));
  TPointageEcritures q(relue);
  q.Charger(relue.Lignes.front());
  EXPECT_EQ(Points(q.Courant) + "|" + Points(q.Parallele), "11|110");
  EXPECT_EQ(q.SoldePointe, Mt(100 + 250 - 100 - 250));
}

}  // namespace
}  // namespace kel
