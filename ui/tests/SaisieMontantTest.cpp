// The amount edits' rules: the key filter, the lenient reading of the typed text, the pasted text, the commit
// of a plain text or a calculator formula (a result beyond the amounts' range is an error, never wrapped),
// and the texts shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/KELFormater.h"
#include "ui/SaisieMontant.h"

using namespace kel;

namespace {

// The filter returns the character to insert, or 0 to swallow the key. It may also rewrite the
// edit's text itself, which is why each row gives the text afterwards too.
TEST(SaisieMontant, FiltreDesTouches) {
  struct Cas {
    char32_t Touche;
    const char* Texte;
    int SelStart, SelLength;
    TOptionsMontant Options;
    char32_t Resultat;
    const char* TexteApres;
  };
  // The flags are positional. The first, in lecture, refuses even a digit; the second, in quatre,
  // allows more than two decimals; the third, off in sansCts, hides the cents; the fourth, in
  // calcul, lets the characters of a formula through.
  const TOptionsMontant normal, calcul{false, false, true, true}, sansCts{false, false, false, false},
      quatre{false, true, true, false}, lecture{true, false, true, false};
  // Some rows differ only by the caret or the selection. A third decimal is refused after the
  // separator, accepted before it, and accepted when it replaces a selected character. A minus
  // sign needs the caret at 0, except in a formula, where a second separator is also allowed since
  // several numbers may follow one another. Codes 8 and 27 pass unchanged.
  const std::vector<Cas> cas = {
      {U'1', "", 0, 0, lecture, 0, ""},
      {U'.', "", 0, 0, normal, 0, "0,"},         // empty: "0," written, the key swallowed
      {U',', "12", 0, 2, normal, 0, "0,"},       // wholly selected: the same
      {U'.', "12", 2, 0, normal, U',', "12"},    // "." becomes the separator
      {U',', "12,5", 4, 0, normal, 0, "12,5"},   // a second separator
      // Without cents shown the separator is kept: "1500,50" is not 150050.
      {U',', "12", 2, 0, sansCts, U',', "12"},
      {U'.', "1500", 4, 0, sansCts, U',', "1500"},
      {U',', "12,5", 4, 0, sansCts, 0, "12,5"},
      {U'a', "12", 2, 0, sansCts, 0, "12"},
      {U'.', "12,5", 4, 0, calcul, U',', "12,5"},
      {U'3', "12,50", 5, 0, normal, 0, "12,50"},  // already two decimals after the caret's separator
      {U'3', "12,50", 1, 0, normal, U'3', "12,50"},
      {U'3', "12,50", 5, 1, normal, U'3', "12,50"},
      {U'3', "12,50", 5, 0, quatre, U'3', "12,50"},
      {U'3', "12,5", 4, 0, normal, U'3', "12,5"},
      {U'-', "12", 0, 0, normal, U'-', "12"},
      {U'-', "12", 1, 0, normal, 0, "12"},
      {U'-', "", 0, 0, normal, U'-', ""},
      {U'-', "12", 2, 0, calcul, U'-', "12"},
      {U'+', "12", 2, 0, normal, 0, "12"},
      {U'(', "", 0, 0, calcul, U'(', ""},
      {U'a', "", 0, 0, calcul, 0, ""},
      {8, "12", 2, 0, normal, 8, "12"},
      {27, "12", 2, 0, normal, 27, "12"},
  };
  for (const Cas& c : cas) {
    TEtatEditMontant e{c.Texte, c.SelStart, c.SelLength};
    EXPECT_EQ(FiltrerToucheMontant(c.Touche, e, c.Options), c.Resultat)
        << static_cast<int>(c.Touche) << " dans \"" << c.Texte << "\" à " << c.SelStart;
    EXPECT_EQ(e.Texte, c.TexteApres) << static_cast<int>(c.Touche) << " dans \"" << c.Texte << "\"";
  }
  // After "0," is written the caret must stand at 2, or the next digit would not become the first
  // decimal.
  TEtatEditMontant e{"", 0, 0};
  FiltrerToucheMontant(U'.', e, normal);
  EXPECT_EQ(e.SelStart, 2);
}

TEST(SaisieMontant, LectureDuTexteEnCours) {
  struct Cas {
    const char* Texte;
    int64_t Brut;
    const char* Nettoye;
  };
  // Raw amounts count ten-thousandths, so 1234.5 is 12345000. Half a unit rounds away from zero,
  // "0,00005" giving 1. Letters and signs are dropped instead of refused, and the cleaned text may
  // keep a space, as in " 7".
  for (const Cas& c : std::vector<Cas>{{"1 234,5", 12345000, "1234.5"},
                                       {"1.234,5", 123450000, "12345"},
                                       {"", 0, ""},
                                       {"-3,25", -32500, "-3.25"},
                                       {"12abc,5", 125000, "12.5"},
                                       {"0,00005", 1, "0.00005"},
                                       {"€ 7", 70000, " 7"}}) {
    std::string nettoye;
    EXPECT_EQ(MontantEnCoursSaisie(c.Texte, &nettoye).Brut(), c.Brut) << c.Texte;
    EXPECT_EQ(nettoye, c.Nettoye) << c.Texte;
  }
  // Twenty digits exceed the 64-bit raw value even before the scaling by 10000, so the reading
  // throws instead of returning a wrapped amount.
  EXPECT_THROW(MontantEnCoursSaisie("99999999999999999999"), ERangeError);
}

TEST(SaisieMontant, CollageValidationEtTextes) {
  struct Collage {
    const char* Texte;
    bool AffCentimes, Quatre;
    bool Accepte;
    const char* Resultat;
  };
  // Pasting drops the spaces and turns a point into the comma. Too many decimals are refused,
  // never rounded: "1,234" fails with two allowed. Decimals pasted where cents are not shown are
  // refused with an empty message.
  for (const Collage& c : std::vector<Collage>{
           {" 1 234.56 ", true, false, true, "1234,56"},
           {"1,234", true, false, false, "Trop de décimales dans le montant."},
           {"1,2345", true, true, true, "1,2345"},
           {"1,5", false, false, false, ""},
           {"12", false, false, true, "12"},
           {"abc", true, false, false, "Impossible de coller cette valeur : format numérique invalide."},
       }) {
    const TCollageMontant r = PreparerCollageMontant(c.Texte, c.AffCentimes, c.Quatre);
    EXPECT_EQ(r.Accepte, c.Accepte) << c.Texte;
    // One column serves both outcomes: the text when the paste is accepted, the message when it is
    // refused.
    EXPECT_EQ(r.Accepte ? r.Texte : r.Message, c.Resultat) << c.Texte;
  }

  struct Validation {
    const char* Texte;
    bool ModeOp, Quatre, Vide;
    bool Change;
    int64_t Brut;
    const char* Message;
  };
  // 14 / 3 is rounded to 4.67 or, with Quatre, to 4.6667, while a plain text keeps four decimals
  // even without it. A formula that fails or overflows, such as 10^11 * 10^8, still changes the
  // amount, to 0, and gives a message. A plain text that cannot be read changes nothing. With Vide
  // set, a lone "-" gives INT64_MAX in place of a number.
  for (const Validation& v : std::vector<Validation>{
           {"2*(3+4)/3", true, false, false, true, 46700, ""},
           {"2*(3+4)/3", true, true, false, true, 46667, ""},
           {"", true, false, false, true, 0, ""},
           {"2*", true, false, false, true, 0, "Erreur de syntaxe !"},
           {"100000000000*100000000", true, false, false, true, 0, "Erreur de syntaxe !"},
           {"1 234,56789", false, false, false, true, 12345679, ""},
           {"abc", false, false, false, false, 0, "Attention: montant incorrect !"},
           {"-", false, false, true, true, INT64_MAX, ""},
           {"", false, false, false, true, 0, ""},
       }) {
    const TValidationMontant r = ValiderMontant(v.Texte, v.ModeOp, v.Quatre, v.Vide);
    EXPECT_EQ(r.Change, v.Change) << v.Texte;
    EXPECT_EQ(r.Message, v.Message) << v.Texte;
    // Without a change there is no amount to compare, so the 0 in the "abc" row is only a filler.
    if (r.Change) EXPECT_EQ(r.Montant.Brut(), v.Brut) << v.Texte;
  }

  EXPECT_EQ(TexteMontantSaisie(Currency::DepuisBrut(12345000)), "1234,5");
  EXPECT_EQ(TexteMontantSaisie(Currency()), "0");
  // The sign must survive although the whole part is zero.
  EXPECT_EQ(TexteMontantSaisie(Currency::DepuisBrut(-500)), "-0,05");
  EXPECT_EQ(TexteMontantEdit(MontantVide, true, false, true, false), "");
  EXPECT_EQ(TexteMontantEdit(Currency(), false, true, true, false), "");
  const Currency c = Currency::DepuisBrut(12345678);
  // Hidden cents win over the request for four decimals. The expected texts come from the
  // formatter, so these lines check which format is chosen, not its layout.
  EXPECT_EQ(TexteMontantEdit(c, false, false, false, true), KELFormater::Nombre(c, ktcMonnetaireSansCts));
  EXPECT_EQ(TexteMontantEdit(c, false, false, true, true), KELFormater::Nombre(c, ktc4Decimales));
  EXPECT_EQ(TexteMontantEdit(c, false, false, true, false), KELFormater::Nombre(c, ktcMonnetaire));
}

}  // namespace
