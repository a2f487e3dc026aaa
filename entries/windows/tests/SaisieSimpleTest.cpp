// The simple entry's records, their text form and its free routines: line numbering, totals, the text forms
// read back (labels holding the separators included), the slip transfer text, the piece increment, due dates,
// the debit/credit split and the account prefixes.
#include <gtest/gtest.h>

#include <string>

#include "entries/windows/EcritureSimple.h"
#include "entries/windows/OutilsSaisieSimple.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

// Exercises the entry records and helper routines in memory, with no dossier or base. Entries own
// their lines and number them on insertion, and those numbers serve for lookup, deletion and the
// text form. Text tests write a record and read it back into a fresh one, and compare with literal
// texts that pin the format. The helpers are checked through tables of inputs and expected
// results.
Currency M(double v) { return Currency::DepuisDouble(v); }

// The line is left without a number, so the entry that receives it assigns one.
std::unique_ptr<TLigneEcritureAchatVente> LigneAV(const std::string& Cpt, const std::string& Tva, double Ht, double Tv) {
  auto l = std::make_unique<TLigneEcritureAchatVente>();
  l->CodeCpt = Cpt;
  l->LibLigne = "Lib " + Cpt;
  l->CodeTVA = Tva;
  l->MontantHT = M(Ht);
  l->MontantTVA = M(Tv);
  return l;
}

TEST(EcritureSimple, NumerotationDesLignes) {
  TEcritureAchatVente e;
  EXPECT_TRUE(e.EstVide());
  // Numbers start at 0 and follow the order of insertion.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(e.AjouterLigne(std::make_unique<TLigneEcritureAchatVente>()).NumLigne, i);
  e.SupprimerLigne(2);
  // The hole is taken first.
  EXPECT_EQ(e.AjouterLigne(std::make_unique<TLigneEcritureAchatVente>()).NumLigne, 2);
  // The same object added again stays one line.
  auto* brut = new TLigneEcritureAchatVente;
  e.AjouterLigne(std::unique_ptr<TLigneEcritureSimple>(brut));
  // Two unique_ptr now claim the same object. The entry must recognise the pointer it already owns
  // and let go of the second claim, or the line would be destroyed twice. The count stays at 5:
  // four lines plus this one.
  e.AjouterLigne(std::unique_ptr<TLigneEcritureSimple>(brut));
  EXPECT_EQ(e.Lignes().size(), 5u);
  // A numbered line keeps its number, even one already borne.
  auto l = std::make_unique<TLigneEcritureAchatVente>();
  l->NumLigne = 1;
  // Duplicate numbers are therefore possible, and a lookup by number is unambiguous only if
  // callers avoid them.
  e.AjouterLigne(std::move(l));
  EXPECT_EQ(e.Lignes().size(), 6u);
  try {
    e.RecupererLigne(77);
    FAIL();
  } catch (const EIdxLigneInvalide& x) {
    EXPECT_STREQ(x.what(), "Index 77 inexistant");
  }
  // Deleting an unknown number throws just as looking it up does; it is not silently ignored.
  EXPECT_THROW(e.SupprimerLigne(77), EIdxLigneInvalide);
}

TEST(EcritureSimple, AuDelaDe10000LaLigneEstRefusee) {
  TEcritureTresorerie e;
  // Numbered lines skip the search for a free number, which keeps the fixture quick.
  for (int i = 0; i <= NumLigneMax; ++i) {
    auto l = std::make_unique<TLigneEcritureTresorerie>();
    l->NumLigne = NumLigneMax - i;
    e.AjouterLigne(std::move(l));
  }
  try {
    e.AjouterLigne(std::make_unique<TLigneEcritureTresorerie>());
    FAIL();
  } catch (const EIdxLigneInvalide& x) {
    EXPECT_STREQ(x.what(), "Index 10001 inexistant");
  }
  // The refused line leaves the entry as it was.
  EXPECT_EQ(e.Lignes().size(), static_cast<size_t>(NumLigneMax + 1));
}

TEST(EcritureSimple, Totaux) {
  TEcritureAchatVente av;
  av.AjouterLigne(LigneAV("606100", "T20", 100, 20));
  av.AjouterLigne(LigneAV("765000", "", -10, 3));  // a VAT amount without code counts nowhere
  // Negative lines reduce the total: 100 - 10 = 90.
  EXPECT_EQ(av.TotalHT(), M(90));
  EXPECT_EQ(av.TotalTVA(), M(20));

  TEcritureTresorerie t;
  EXPECT_FALSE(t.EstModifiee());
  // An empty slip answers day 1 rather than 0, so the result can be used as a day of the month.
  EXPECT_EQ(t.PlusGrandJour(), 1);
  struct { int Jour; double D, C; TEtatLigneTreso Etat; } lignes[] = {
      {3, 30, 0, etNormal}, {12, 0, 100, etNormal}, {25, 7, 0, etSuppr}};
  for (const auto& c : lignes) {
    auto l = std::make_unique<TLigneEcritureTresorerie>();
    l->Jour = c.Jour;
    l->Debit = M(c.D);
    l->Credit = M(c.C);
    l->EtatLigne = c.Etat;
    t.AjouterLigne(std::move(l));
  }
  // The line marked etSuppr is left out of the totals, so its debit of 7 does not appear.
  EXPECT_EQ(t.TotalDebit(), M(30));
  EXPECT_EQ(t.TotalCredit(), M(100));
  EXPECT_EQ(t.PlusGrandJour(), 25);  // the deleted line counts here
  // One line in a state other than etNormal is enough; here it is the deleted one.
  EXPECT_TRUE(t.EstModifiee());
}

TEST(EcritureSimple, TexteAchatVenteRelu) {
  TEcritureAchatVente e;
  e.CodeJournal = "AC";
  e.DateEcriture = EncodeDate(2024, 1, 31);
  e.CptCodeTiers = "F001";
  // The label includes "%", the escape character itself. It has to be encoded as %25, or a text
  // such as "50%" could not be read back reliably.
  e.LibelleEcriture = "Facture #12 <b> ~50%";
  e.CodePiece = "FA0099";
  e.EstFacture = false;
  // Without lines: the header alone, ending with "~", no due date written as day 0.
  EXPECT_EQ(e.Serialiser(), "AC<31/01/2024<30/12/1899<F001<Facture %2312 %3Cb> %7E50%25<FA0099<0~");
  e.AjouterLigne(LigneAV("606100", "T20", 1234.5, -0.05));
  e.AjouterLigne(LigneAV("601#<", "", 0, 0));
  const std::string texte = e.Serialiser();
  // Fields are separated by "<" and each line ends with "#". Amounts always have two decimals and
  // a comma, whatever their sign.
  EXPECT_NE(texte.find("606100<Lib 606100<T20<1234,50<-0,05#"), std::string::npos);

  TEcritureAchatVente r;
  r.Deserialiser(texte);
  EXPECT_EQ(r.CodeJournal, "AC");
  EXPECT_EQ(r.DateEcriture, EncodeDate(2024, 1, 31));
  // 30/12/1899 is day 0 of TDateTime, so an absent due date survives the round trip as 0.
  EXPECT_EQ(r.DateEcheance, 0);
  EXPECT_EQ(r.LibelleEcriture, "Facture #12 <b> ~50%");
  EXPECT_EQ(r.CodePiece, "FA0099");
  EXPECT_FALSE(r.EstFacture);
  ASSERT_EQ(r.Lignes().size(), 2u);
  EXPECT_EQ(r.RecupererLigne(0).MontantHT, M(1234.5));
  EXPECT_EQ(r.RecupererLigne(0).MontantTVA, M(-0.05));
  EXPECT_EQ(r.RecupererLigne(1).CodeCpt, "601#<");
  EXPECT_EQ(r.RecupererLigne(1).LibLigne, "Lib 601#<");

  TEcritureAchatVente vide;
  // An empty label leaves two "<" in a row; the field must still be counted, or the piece and the
  // invoice flag would shift.
  vide.Deserialiser("AC<31/01/2024<30/12/1899<F001<<P1<1~");
  EXPECT_TRUE(vide.EstVide());
  EXPECT_TRUE(vide.EstFacture);
}

TEST(EcritureSimple, TexteTresorerieRelu) {
  TLigneEcritureTresorerie l;
  l.NumLigne = 57;
  l.Jour = 12;
  l.Piece = "P#1";
  l.CodeCpt = "F001";
  l.CptLib = "Facture #12 <b>";
  l.Credit = M(50);
  l.EtatLigne = etModif;
  TLigneEcritureTresorerie r;
  // The state is part of the line's text, so a pending change is not lost in the transfer.
  r.Deserialiser(l.Serialiser());
  EXPECT_EQ(r.NumLigne, 57);
  EXPECT_EQ(r.Jour, 12);
  EXPECT_EQ(r.Piece, "P#1");
  EXPECT_EQ(r.CptLib, "Facture #12 <b>");
  EXPECT_EQ(r.Debit, Currency());
  EXPECT_EQ(r.Credit, M(50));
  EXPECT_EQ(r.EtatLigne, etModif);
  // Integers are read strictly.
  EXPECT_THROW(r.Deserialiser("x<12<P<F001<L<0,00<1,00<0"), EConvertError);
  // 9 is a valid integer but not a known state, and it is refused as well.
  EXPECT_THROW(r.Deserialiser("1<12<P<F001<L<0,00<1,00<9"), EConvertError);

  TEcritureTresorerie e;
  e.CodeJournal = "BQ";
  e.EcrCode = 8;
  e.DateEcriture = EncodeDate(2024, 3, 1);
  // Only year and month are written, without a day, so reading gives back the first of the month.
  EXPECT_EQ(e.Serialiser(), "BQ<8<2024<3");
  TEcritureTresorerie r2;
  r2.Deserialiser("BQ<8<2024<3");
  EXPECT_EQ(r2.EcrCode, 8);
  EXPECT_EQ(r2.DateEcriture, EncodeDate(2024, 3, 1));
  // Unlike a line, the slip header tolerates bad values: an unreadable code becomes -1 and month
  // 13 gives date 0, without an exception.
  r2.Deserialiser("BQ<x<2024<13");
  EXPECT_EQ(r2.EcrCode, -1);
  EXPECT_EQ(r2.DateEcriture, 0);
}

TEST(EcritureSimple, TexteBordereau) {
  TEcritureTresorerie b;
  b.AjouterLigne(std::make_unique<TLigneEcritureTresorerie>());  // emptied by the reading
  LireTexteBordereauTreso("57~", b);
  EXPECT_EQ(b.EcrCode, 57);
  EXPECT_FALSE(b.EstVerouillee);
  EXPECT_TRUE(b.EstVide());
  // "#X" after the code marks the slip as locked.
  LireTexteBordereauTreso("57#X~", b);
  EXPECT_TRUE(b.EstVerouillee);
  LireTexteBordereauTreso("-1~", b);
  EXPECT_EQ(b.EcrCode, -1);

  TLigneEcritureTresorerie l1, l2;
  l1.NumLigne = 40;
  l1.Jour = 3;
  l1.CodeCpt = "F001";
  l1.CptLib = "Facture #12 <b>";
  l1.Debit = M(30);
  l2.NumLigne = 41;
  l2.Jour = 12;
  l2.CodeCpt = "706000";
  l2.CptLib = "Vente";
  l2.Credit = M(100);
  int lues = 0;
  // The lines are passed by address and only read, so these local objects keep their owner. The
  // callback runs once per line read.
  LireTexteBordereauTreso(TexteBordereauTreso(9, false, {&l1, &l2}), b, [&](TLigneEcritureTresorerie&) { ++lues; });
  EXPECT_EQ(lues, 2);
  EXPECT_EQ(b.EcrCode, 9);
  // Lines keep the numbers held in the text, 40 and 41, instead of being renumbered from 0.
  EXPECT_EQ(b.RecupererLigne(40).CptLib, "Facture #12 <b>");
  EXPECT_EQ(b.RecupererLigne(40).Debit, M(30));
  EXPECT_EQ(b.RecupererLigne(41).Credit, M(100));
  // A bad line costs that line and the ones after it; those read before stay.
  EXPECT_THROW(LireTexteBordereauTreso("9~" + l1.Serialiser() + "#x<1#", b), EConvertError);
  EXPECT_EQ(b.Lignes().size(), 1u);
}

TEST(OutilsSaisieSimple, IncrementerPiece) {
  // Only the digits at the end are incremented. Leading zeros keep the width (P007 gives P008)
  // until a carry needs one more digit (A99 gives A100). A piece without digits is returned
  // unchanged, as is " 12" with its leading space. Numbers beyond 32 bits must work too.
  const std::pair<const char*, const char*> cas[] = {
      {"", ""},           {" 12", " 12"}, {"ABC", "ABC"},   {"9", "10"},
      {"P007", "P008"},   {"FA0099", "FA0100"}, {"A99", "A100"}, {"12345678901", "12345678902"},
      {"X99999999", "X100000000"}};
  for (const auto& [piece, attendu] : cas) EXPECT_EQ(IncrementerPiece(piece), attendu) << piece;
}

TEST(OutilsSaisieSimple, CalculerDateEcheance) {
  struct TCas {
    TEcheancePlan E;
    TDateTime Ref, Attendu;
  };
  // The days are added first, then the end of month is applied, then the day of the month. With
  // {30, 10, true}, 15 January becomes 14 February, then 29 February, and the next 10th is 10
  // March. With {45, 0, true}, 20 December leads to 3 February, then 28 February. Day 31 asked for
  // in February 2024 overflows by two days, to 2 March.
  const TCas cas[] = {
      {{0, 0, false}, EncodeDate(2024, 1, 15), EncodeDate(2024, 1, 15)},
      {{30, 10, true}, EncodeDate(2024, 1, 15), EncodeDate(2024, 3, 10)},
      // End of month is the month's last day even when the next month is shorter.
      {{0, 0, true}, EncodeDate(2024, 1, 31), EncodeDate(2024, 1, 31)},
      {{0, 0, true}, EncodeDate(2024, 2, 10), EncodeDate(2024, 2, 29)},
      // A day already past: that day of the next month.
      {{0, 10, false}, EncodeDate(2024, 1, 31), EncodeDate(2024, 2, 10)},
      {{0, 10, false}, EncodeDate(2024, 12, 20), EncodeDate(2025, 1, 10)},
      {{0, 31, false}, EncodeDate(2024, 3, 31), EncodeDate(2024, 3, 31)},
      // A day still to come this month, passing on when the month is shorter.
      {{0, 25, false}, EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 25)},
      {{0, 31, false}, EncodeDate(2024, 2, 15), EncodeDate(2024, 3, 2)},
      {{45, 0, true}, EncodeDate(2024, 12, 20), EncodeDate(2025, 2, 28)},
  };
  for (const auto& c : cas)
    EXPECT_EQ(DateToStr(CalculerDateEcheance(c.E, c.Ref)), DateToStr(c.Attendu)) << DateToStr(c.Ref);
}

TEST(OutilsSaisieSimple, RepartirDebitCredit) {
  // The flag gives the side of a positive amount; a negative one goes to the other side with its
  // sign removed.
  struct { double Montant; bool AuDebit; double D, C; } cas[] = {
      {150, true, 150, 0}, {-150, true, 0, 150}, {150, false, 0, 150}, {-150, false, 150, 0}, {0, false, 0, 0},
      {0, true, 0, 0}};
  for (const auto& c : cas) {
    // Both outputs start at 99 to prove that each is overwritten, including the side that ends at
    // zero and both sides for a zero amount.
    Currency d = M(99), cr = M(99);
    RepartirDebitCredit(M(c.Montant), c.AuDebit, d, cr);
    EXPECT_EQ(d, M(c.D)) << c.Montant << c.AuDebit;
    EXPECT_EQ(cr, M(c.C)) << c.Montant << c.AuDebit;
  }
}

TEST(OutilsSaisieSimple, PrefixesMoisEtCouleurs) {
  EXPECT_TRUE(EstCompteEscompte("665000"));
  EXPECT_TRUE(EstCompteEscompte("765100"));
  EXPECT_FALSE(EstCompteEscompte("706000"));
  // The length of the prefix matters: 4096 and 4196 are without VAT, but 4091 is not, and 475 is
  // while 476 is not. An empty code matches nothing.
  for (const char* c : {"467000", "471", "475999", "4096000", "4196000"}) EXPECT_TRUE(EstCompteSansTVA(c)) << c;
  for (const char* c : {"476000", "409100", "411000", ""}) EXPECT_FALSE(EstCompteSansTVA(c)) << c;
  // An empty prefix in the list is ignored, whereas CommenceParUn accepts an empty prefix for any
  // code. The two cannot be swapped when a prefix may be empty.
  EXPECT_FALSE(CommencePar("606", {"", "7"}));
  EXPECT_TRUE(CommenceParUn("606", ""));
  EXPECT_FALSE(CommenceParUn("606", "7"));
  EXPECT_EQ(NumeroMois("Août"), 8);
  EXPECT_EQ(NumeroMois("Décembre"), 12);
  try {
    // The name must match exactly, capital and accent included; anything else throws instead of
    // returning 0.
    NumeroMois("aout");
    FAIL();
  } catch (const Exception& x) {
    EXPECT_EQ(x.Message(), "Mois inexistant!");
  }
  EXPECT_TRUE(EstVide(" \t\r\n"));
  EXPECT_FALSE(EstVide(" a "));
  EXPECT_EQ(CouleurTypeCompte('C'), 0xFF0000);
  EXPECT_EQ(CouleurTypeCompte('F'), 0x008000);
  EXPECT_EQ(CouleurTypeCompte('G'), clWindowText);
}

}  // namespace
}  // namespace kel
