// The rules of the period edits: which edit is checked, the messages, the edit that takes the focus, and the
// revision date's bold.
#include <gtest/gtest.h>

#include "foundation/Conversions.h"
#include "ui/SaisieDates.h"

namespace kel {
namespace {

TEST(SaisieDates, UneOuDeuxDates) {
  TEtatEditDate d1{"15/03/2024"}, d2{"01/03/2024"}, mauvaise{"32/01/2024"}, autre{"pas une date"};

  TVerificationDates r = VerifierDatesSaisies(nullptr, &d1, &d2);  // no form: the start is under test
  EXPECT_FALSE(r.Resultat);
  EXPECT_EQ(r.Message, "La date est postérieure à la date de fin !");
  EXPECT_EQ(r.Focus, &d1);
  r = VerifierDatesSaisies(&d2, &d1, &d2);
  EXPECT_EQ(r.Message, "La date est antérieure à la date de début !");
  EXPECT_EQ(r.Focus, &d2);

  r = VerifierDatesSaisies(&autre, &d1, &d2);  // another control's event concerns no date
  EXPECT_TRUE(r.Resultat);

  r = VerifierDatesSaisies(&d1, &d1, &mauvaise);  // the start is fine, the end is not
  EXPECT_EQ(r.Message, "Date incorrecte !");
  EXPECT_EQ(r.Focus, &mauvaise);
  r = VerifierDatesSaisies(&mauvaise, &mauvaise, nullptr);
  EXPECT_EQ(r.Message, "Date incorrecte !");

  TEtatEditDate cachee{"xx", true, false};
  r = VerifierDatesSaisies(nullptr, &cachee, nullptr);
  EXPECT_FALSE(r.Resultat);
  EXPECT_EQ(r.Focus, nullptr);  // a hidden edit does not take the focus

  TEtatEditDate inactive{"xx", false};
  r = VerifierDatesSaisies(nullptr, &inactive, &d2);  // a disabled edit is not read
  EXPECT_TRUE(r.Resultat);
  EXPECT_EQ(r.MettreEnEvidence, nullptr);

  r = VerifierDatesSaisies(&d1, &d2, &d1);
  EXPECT_TRUE(r.Resultat);
  EXPECT_EQ(r.MettreEnEvidence, &d1);  // the end edit, after its check
  EXPECT_TRUE(VerifierDatesSaisies(nullptr, nullptr, nullptr).Resultat);
}

TEST(SaisieDates, DateDeRevisionEnEvidence) {
  const TDateTime rev = StrToDate("30/06/2024"), fin = StrToDate("31/12/2024");
  EXPECT_TRUE(DateRevisionEnEvidence("30/06/2024", rev, fin));
  EXPECT_FALSE(DateRevisionEnEvidence("31/12/2024", rev, fin));
  EXPECT_FALSE(DateRevisionEnEvidence("31/12/2024", fin, fin));  // the revision date is the end
  EXPECT_FALSE(DateRevisionEnEvidence("  /  /    ", rev, fin));
}

}  // namespace
}  // namespace kel
