// The batch disposals on a real dossier on each store: the assets listed (one wholly disposed left out, a
// structure recognised by its component), the amount's checks by kind, the ticked structure without its
// component, the global date's bounds, and the CESSION rows written by value, by percentage and for a scrapping.
#include <gtest/gtest.h>

#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/yearend/CessionsLot.h"

namespace kel {
namespace {

using namespace test_immo;

// Adds one lookup to the shared maintenance fixture, so that a test can tick or edit a row by
// asset number whatever its place in the list.
class TCessionsLotTest : public TMaintenanceTest {
protected:
  // Returns a reference into the caller's vector, so writes through it change the row that is
  // saved later; it must not be kept across a reload. An absent number throws, which fails the
  // test with that number in the message.
  static TLigneCessionLot& De(std::vector<TLigneCessionLot>& Lignes, const std::string& ImNum) {
    for (TLigneCessionLot& l : Lignes)
      if (l.ImNum == ImNum) return l;
    throw std::runtime_error("absente : " + ImNum);
  }
};

TEST_P(TCessionsLotTest, ListeControlesEtEcriture) {
  // Marked as a structure, yet no asset names A1 in IM_STRUCT, so its Structure comes back empty
  // below.
  Actif("A1", {{"IM_QTE", 4.0}, {"IM_VAL", 1000.0}, {"IM_STRUCT_TYPE", true}});
  Actif("A2", {{"IM_QTE", 3.0}, {"IM_VAL", 300.0}, {"IM_STRUCT_TYPE", true}});
  Actif("A3", {{"IM_QTE", 1.0}, {"IM_STRUCT_TYPE", true}});
  Actif("A4", {{"IM_QTE", 2.0}, {"IM_STRUCT_TYPE", true}});
  // Both of A4's 2 units leave in 2024, so nothing remains to dispose of and the list holds three
  // rows, not four. This row is also the one counted before the batch is saved.
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_CESSION, CE_DEJ_CED, CE_DATE, CE_MON_VAL_VENT, CE_MON_CESSION, "
      "CE_TYPE_CESSION) VALUES ('A4', 'Q', 2, 2, DATESERIAL(2024, 3, 1), 'E', 'E', 'V')");
  std::vector<TLigneCessionLot> l = ChargerCessionsLot(EncodeDate(2024, 12, 31));
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].ImNum + l[1].ImNum + l[2].ImNum, "A1A2A3");
  EXPECT_EQ(l[0].QteRestante, C(4));
  // The proposed amount starts at the whole remaining quantity.
  EXPECT_EQ(l[0].Montant, C(4));
  EXPECT_EQ(l[0].Structure, "");
  // 10 000 over five years, the year's allowance of 2024 taken: 8 000 left at the year's end.
  EXPECT_EQ(De(l, "A3").ValeurVente, C(8000));
  EXPECT_TRUE(l[0].Amortir);

  // The amount's checks, by kind, against what is left.
  const std::string tropGrand = "Par rapport à la valeur d'actif restant à sortir, ";
  const std::string solution = "\r\nSolution préconisée: Modifier la sortie de façon à l'effectuer en valeur pour "
                               "la valeur d'actif restant à sortir.";
  // A null Message means the text is accepted. The limits are tried on both sides: 4 then 4,5
  // units of 4 left, 1 000 then 1000.50 of a value of 1 000, 100 then 101 %. Comma and point both
  // serve as the decimal sign, and a space may group thousands.
  const struct {
    char Code;
    const char* Texte;
    const char* Message;
  } cas[] = {
      {'Q', "", "Aucune quantité n'a été saisie"},
      {'Q', "-1", "La quantité saisie est inférieure à zéro"},
      {'Q', "0", "La quantité saisie ne peut être à zéro"},
      {'Q', "4", nullptr},
      {'Q', "x", "La quantité saisie n'est pas un nombre."},
      {'Q', "4,5", "la quantité à sortir ne peut pas être supérieure à la quantité restante"},
      {'V', "1 000", nullptr},
      {'V', "1000.50", "la valeur saisie est trop grande. Veuillez la modifier."},
      {'P', "100", nullptr},
      {'P', "101", "le pourcentage saisi est trop grand. Veuillez le modifier."},
  };
  for (const auto& c : cas) {
    Messages.clear();
    // A copy, so the kinds tried here do not stay on the row saved further down.
    TLigneCessionLot a1 = l[0];
    a1.Code = c.Code;
    EXPECT_EQ(ControlerMontantCessionLot(a1, c.Texte), c.Message == nullptr) << c.Texte;
    if (c.Message == nullptr) {
      EXPECT_TRUE(Messages.empty()) << c.Texte;
    } else {
      ASSERT_EQ(Messages.size(), 1u) << c.Texte;
      // The case of the first letter decides: a text in lower case is the middle of a longer
      // message and gets the prefix and the solution around it, while "La quantité..." is already
      // complete.
      const std::string attendu = std::string(c.Message).starts_with("la ") || std::string(c.Message).starts_with("le ")
                                      ? tropGrand + c.Message + solution
                                      : std::string(c.Message);
      EXPECT_EQ(Messages[0], attendu) << c.Texte;
    }
  }

  // 250.00 by value of 1 000.00 for 4 units; 50 % of 3 units; a scrapping writes no sale value.
  De(l, "A1").Coche = true;
  De(l, "A1").Code = 'V';
  De(l, "A1").Montant = C(250);
  De(l, "A2").Coche = true;
  De(l, "A2").Code = 'P';
  De(l, "A2").Montant = C(50);
  De(l, "A2").TypeCession = 'M';
  De(l, "A2").Amortir = false;
  // Loading and checking have written nothing: only A4's own row is there.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CESSION"), (std::vector<std::string>{"1"}));
  // Two rows for the two ticked assets; A3, unticked, is passed over. The save takes a date after
  // the exercise without asking, so that question belongs to ControlerDateCessionLot.
  EXPECT_EQ(EnregistrerCessionsLot(l, EncodeDate(2025, 1, 1)), 2);
  // CE_DEJ_CED holds units whatever the kind, and CE_CESSION the amount as entered: 250 / 1000 x 4
  // = 1 unit for A1, 50 % x 3 = 1,5 for A2.
  EXPECT_EQ(Lignes("SELECT IM_NUM, CE_DEJ_CED, CE_CESSION, CE_CODE, CE_VAL_VENT, CE_TYPE_CESSION, CE_MON_VAL_VENT, "
                   "CE_MON_CESSION FROM CESSION WHERE IM_NUM <> 'A4' ORDER BY IM_NUM"),
            (std::vector<std::string>{"A1|1|250|V|8000|V|E|E", "A2|1,5|50|P|0|M|E|E"}));
  EXPECT_EQ(Lignes("SELECT CE_DATE FROM CESSION WHERE IM_NUM = 'A1'")[0].substr(0, 10), "01/01/2025");
}

TEST_P(TCessionsLotTest, StructuresEtDateGlobale) {
  Actif("S1", {{"IM_STRUCT_TYPE", true}, {"IM_LIB", "Immeuble"}});
  Actif("K1", {{"IM_STRUCT", "S1"}, {"IM_STRUCT_TYPE", false}, {"IM_LIB", "Toiture"}});
  Actif("K2", {{"IM_STRUCT", "S1"}, {"IM_STRUCT_TYPE", false}, {"IM_LIB", "Ascenseur"}});
  // S9 exists only as a reference: K9 still shows it as its structure, though no row of that
  // number is listed.
  Actif("K9", {{"IM_STRUCT", "S9"}, {"IM_STRUCT_TYPE", false}});
  std::vector<TLigneCessionLot> l = ChargerCessionsLot(EncodeDate(2024, 12, 31));
  EXPECT_EQ(De(l, "S1").Structure, "S1");
  EXPECT_EQ(De(l, "K1").Structure, "S1");
  EXPECT_EQ(De(l, "K9").Structure, "S9");
  De(l, "S1").Coche = true;
  De(l, "K2").Coche = true;
  // One heading for the ticked structure, then a line for each component left out; K2, already
  // ticked, is not named.
  EXPECT_EQ(VerifierStructures(l),
            (std::vector<std::string>{
                "Vous avez cochez la structure suivante : S1 Toiture mais pas l'un de ses composants ci-dessous :",
                "- K1 Toiture"}));
  // Ticks K1 through its ticked structure S1; K9 stays clear because S9 is not ticked.
  CocherComposants(l);
  EXPECT_TRUE(De(l, "K1").Coche);
  EXPECT_FALSE(De(l, "K9").Coche);
  EXPECT_TRUE(VerifierStructures(l).empty());
  EXPECT_EQ(EnregistrerCessionsLot(l, EncodeDate(2024, 6, 30)), 3);
  EXPECT_EQ(Lignes("SELECT IM_NUM FROM CESSION ORDER BY IM_NUM"), (std::vector<std::string>{"K1", "K2", "S1"}));

  // The global date: invalid, before the exercise, after it (the user's answer decides).
  Messages.clear();
  // A zero date counts as no date. This call and the next each leave one message and are refused
  // outright.
  EXPECT_FALSE(ControlerDateCessionLot(0, Repondre()));
  EXPECT_FALSE(ControlerDateCessionLot(EncodeDate(2023, 12, 31), Repondre()));
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[0], "La date saisie n'est pas valide.");
  EXPECT_EQ(Messages[1], "La date saisie ne peut être antérieure à la date de début d'exercice !");
  // Answers are used in order: the same date is refused on the first, accepted on the second.
  Reponses = {false, true};
  EXPECT_FALSE(ControlerDateCessionLot(EncodeDate(2025, 1, 1), Repondre()));
  EXPECT_TRUE(ControlerDateCessionLot(EncodeDate(2025, 1, 1), Repondre()));
  EXPECT_EQ(Questions[0], "La date saisie est postérieure à la date de fin d'exercice.\r\nEtes-vous sûr?");
  // The last day of the exercise is still within bounds.
  EXPECT_TRUE(ControlerDateCessionLot(EncodeDate(2024, 12, 31), Repondre()));
}

// A TEST_P body runs only for the parameters instantiated here, so without this line neither test
// would run on a store.
KEL_INSTANCIER_MAGASINS(TCessionsLotTest);

}  // namespace
}  // namespace kel
