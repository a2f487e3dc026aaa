// The checks of a record before it is posted, on a real dossier (exercise 2024): each refusal with its field, in
// the entry form's order; an unchanged start before N skipping the later checks; the month-long span; the third
// party and journal that are missing; the question of the day; the journals' natures; the VAT codes that allow
// subscriptions.
#include <gtest/gtest.h>

#include "dossier/DataModuleBDDCommun.h"

#include <functional>

#include "yearend/spreadings/tests/AboRepartTest.h"

namespace kel {
namespace {

using namespace test_abo;

using TAboRepartControlesTest = TAboRepartTest;

// Runs in stages on one dossier: a table of single edits to a valid record, then snapshots of
// earlier values, then rows added to the accounts. The order matters, since C0404 and QQ have to
// be absent while the table runs and are created only afterwards.
TEST_P(TAboRepartControlesTest, RefusDansLOrdre) {
  if (!Ouvert()) return;
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"F0001\", \"Fournisseur\", FALSE, \"F\")");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AN\", \"A nouveaux\", 0)");
  // Passes every check as it stands, so a refusal in the table comes from the case's own edit. The
  // spaces around F0001 are deliberate: the unedited record is expected to pass with them.
  const auto base = [] {
    TFicheAboRepart f;
    f.Code = "X";
    f.Lib = "Loyer";
    f.Tiers = " F0001 ";
    f.Type = tarRepartition;
    f.Montant = C(1200);
    f.Deb = D(1, 1, 2024);
    f.Fin = D(31, 12, 2024);
    f.Jnl = "HA";
    return f;
  };
  struct Cas {
    std::function<void(TFicheAboRepart&)> Changer;
    TIssueControleAbo Issue;
    TChampAboRepart Champ;
    const char* Message;
  };
  const TEnregAboRepart vide;  // a new record
  // Two cases carry two faults to pin the order: a blank label wins over an empty third party, a
  // zero amount over a missing start. The span is not a plain day count: 01/01 to 30/01/2024 is
  // refused, while 01/02 to 28/02/2025, shorter but a whole month, passes. The last permitted end
  // is 31/12/2029, five years after the 2024 exercise. With an end on 15/12, day 20 raises the
  // question and day 15 does not.
  for (const Cas& c : std::vector<Cas>{
           {[](TFicheAboRepart&) {}, icaOk, cfaAucun, ""},
           {[](TFicheAboRepart& f) { f.Lib = " "; f.Tiers.clear(); }, icaErreur, cfaLib, "Le libellé doit être renseigné !"},
           {[](TFicheAboRepart& f) { f.Tiers.clear(); }, icaErreur, cfaTiers, "Vous devez renseigner un compte tiers !"},
           {[](TFicheAboRepart& f) { f.Tiers = "40100000"; }, icaErreur, cfaTiers,
            "Type de compte incorrect, seuls les comptes tiers sont autorisés !"},
           {[](TFicheAboRepart& f) { f.Tiers = "C0404"; }, icaTiersAbsent, cfaTiers, ""},
           {[](TFicheAboRepart& f) { f.Montant = C(0); f.Deb = 0; }, icaErreur, cfaMontant, "Le montant doit être renseigné !"},
           {[](TFicheAboRepart& f) { f.Deb = 0; }, icaErreur, cfaDeb, "La date de début doit être renseignée !"},
           {[](TFicheAboRepart& f) { f.Deb = D(31, 12, 2023); }, icaErreur, cfaDeb,
            "La date de début ne peut être antérieure à l'exercice !"},
           {[](TFicheAboRepart& f) { f.Deb = D(1, 1, 2026); }, icaErreur, cfaDeb,
            "La date de début ne peut être postérieur à l'exercice N+1 !"},
           {[](TFicheAboRepart& f) { f.Fin = D(30, 1, 2024); }, icaErreur, cfaFin,
            "Il ne peut y avoir moins de 30 jours entre la date de début et la date de fin !"},
           {[](TFicheAboRepart& f) { f.Deb = D(1, 2, 2025); f.Fin = D(28, 2, 2025); }, icaOk, cfaAucun, ""},
           {[](TFicheAboRepart& f) { f.Deb = D(1, 6, 2024); f.Fin = D(1, 1, 2024); f.Type = tarAbonnement; }, icaErreur, cfaFin,
            "La date de fin ne peut être antérieure à la date de début !"},
           {[](TFicheAboRepart& f) { f.Fin = D(1, 1, 2030); }, icaErreur, cfaFin,
            "La date de fin ne peut être postérieure au 31/12/2029 (fin d'exercice N + 5) !"},
           {[](TFicheAboRepart& f) { f.Fin = 0; }, icaErreur, cfaFin, "La date de fin est obligatoire pour une répartition !"},
           {[](TFicheAboRepart& f) { f.Fin = 0; f.Type = tarAbonnement; f.Jour = "31"; }, icaOk, cfaAucun, ""},
           {[](TFicheAboRepart& f) { f.Jnl = ""; }, icaErreur, cfaJnl, "Le journal doit être renseigné !"},
           {[](TFicheAboRepart& f) { f.Jnl = "QQ"; }, icaJournalAbsent, cfaJnl, ""},
           {[](TFicheAboRepart& f) { f.Jnl = "AN"; }, icaErreur, cfaJnl, "Nature de journal incorrecte !"},
           {[](TFicheAboRepart& f) { f.Jnl = "OD"; }, icaErreur, cfaJnl, "Nature de journal incorrecte !"},
           {[](TFicheAboRepart& f) { f.Jour = "32"; }, icaErreur, cfaJour, "Le jour doit être compris entre 1 et 31 !"},
           {[](TFicheAboRepart& f) { f.Fin = D(15, 12, 2024); f.Jour = "20"; }, icaQuestionJour, cfaJour, ""},
           {[](TFicheAboRepart& f) { f.Fin = D(15, 12, 2024); f.Jour = "15"; }, icaOk, cfaAucun, ""},
       }) {
    // Built afresh for each case, so that one edit does not carry over into the next.
    TFicheAboRepart f = base();
    c.Changer(f);
    const TControleFicheAbo r = ControlerFiche(f, vide);
    EXPECT_EQ(r.Issue, c.Issue) << c.Message;
    EXPECT_EQ(r.Champ, c.Champ) << c.Message;
    // In the table only icaErreur comes with a text; a missing third party, a missing journal and
    // the question of the day are told by the issue and the field alone.
    EXPECT_EQ(r.Message, c.Message);
  }
  // The day confirmed, or unchanged since the snapshot: no question.
  TFicheAboRepart f = base();
  f.Fin = D(15, 12, 2024);
  f.Jour = "20";
  EXPECT_EQ(ControlerFiche(f, vide, true).Issue, icaOk);
  EXPECT_EQ(ControlerFiche(f, MemoriserEnreg(f)).Issue, icaOk);
  // An older record whose start is unchanged: the end, journal and day are not looked at.
  f = base();
  // Against an empty snapshot these values would be refused: the start is before 2024, the span is
  // zero days and the journal is blank.
  f.Deb = D(1, 7, 2022);
  f.Fin = D(1, 7, 2022);
  f.Jnl.clear();
  // Taken after the edits, so that its start equals the record's; that equality is what lets the
  // record through.
  const TEnregAboRepart ancien = MemoriserEnreg(f);
  EXPECT_EQ(ControlerFiche(f, ancien).Issue, icaOk);
  EXPECT_TRUE(FicheCloturee(f));
  // Changed after the snapshot, 1200 against 10, so the two comparisons below have a difference to
  // find.
  f.Montant = C(10);
  EXPECT_TRUE(CalculModifie(ancien, f));
  EXPECT_TRUE(ModifiePortantSurNX(ancien, f));
  f = base();
  EXPECT_FALSE(ModifiePortantSurNX(MemoriserEnreg(f), f));

  // The missing third party and journal, created.
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG) VALUES (\"C0404\", \"C\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  CreerJournal("QQ");
  f = base();
  f.Tiers = "C0404";
  f.Jnl = "QQ";
  // Needs both creations: with the account alone, the check would go on to stop at the journal.
  EXPECT_EQ(ControlerFiche(f, vide).Issue, icaOk);
  EXPECT_EQ(Lignes("SELECT JNL_LIB, JNL_NATURE, JNL_TYPE FROM JOURNAL WHERE JNL_CODE = 'QQ'", "DB_D_COMPTA"),
            (std::vector<std::string>{"Journal :QQ|4|B"}));

  // Subscriptions need a VAT code other than "NON_AFFECTE".
  Compta("DELETE FROM TVA");
  // Now the only row of TVA, which shows that this code does not count as a VAT code.
  Compta("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX) VALUES (\"NON_AFFECTE\", \"Non affecté\", 0)");
  EXPECT_FALSE(DossierAvecCodeTVA());
  EXPECT_FALSE(AbonnementPossible());
  // ... unless the dossier is not subject to VAT.
  {
    // A reference into the shared dossier record, so the assignment changes what
    // AbonnementPossible reads. The check inside is an EXPECT, which lets the test go on to
    // restore the value; a failed ASSERT would return before that.
    std::string& regime = DataModuleBDDCommun().EnregDossier().DOS_REG;
    const std::string avant = regime;
    regime = "NI";
    EXPECT_TRUE(AbonnementPossible());
    // Put back before T20 is added, so that the last check depends on the VAT code and not on the
    // regime.
    regime = avant;
  }
  Compta("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX) VALUES (\"T20\", \"Normal\", 20)");
  EXPECT_TRUE(DossierAvecCodeTVA());
  EXPECT_TRUE(AbonnementPossible());
}

KEL_INSTANCIER_MAGASINS(TAboRepartControlesTest);

}  // namespace
}  // namespace kel
