// Names of filed documents: the markers of a naming mask, and the masks of a journal with the firm's
// defaults, on a real dossier.
#include "platformlink/NomDocumentJournal.h"

#include <gtest/gtest.h>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

std::string Nom(const std::string& Masque, const std::string& MasqueDate, Currency Ttc = Currency::DepuisDouble(-1234.5),
                const std::string& NomDoc = "scan.pdf") {
  std::string r = "ancien";
  AppliquerMasqueNomDocument(Masque, MasqueDate, "125", "F-9", "FDUPONT", "AC", "Dupont SA", "D1", 2025, 3, 7, Ttc, 'E',
                             NomDoc, r);
  return r;
}

TEST(NomDocument, MarqueursDuMasque) {
  const struct {
    const char* Masque;
    const char* MasqueDate;
    const char* Attendu;
  } cas[] = {
      {"[JNL]-[DATE]-[PIECE]", "AAAAMMJJ", "AC-20250307-125"},
      {"  [DATE]_[DATE] ", "JJ.MM", "07.03_07.03"},
      {"[NOM_DOC] [FACTURE] [TIERS]", "", "scan.pdf F-9 FDUPONT"},
      {"x[DATE]y", "", "xy"},
      {"[CPT_LIB]/[DOSSIER]/[EXERCICE]/[INCONNU]", "", "Dupont SA/D1/2025/[INCONNU]"},
      {"[TTC]", "", "1 234,50 E"},
      {"", "AAAA", "[NOM_DOC]"},
      {"   ", "AAAA", "[NOM_DOC]"},
  };
  for (const auto& c : cas) EXPECT_EQ(Nom(c.Masque, c.MasqueDate), c.Attendu) << c.Masque;
  // Without a name of its own the marker stays for the store.
  EXPECT_EQ(Nom("[NOM_DOC]-[PIECE]", "", Currency(), ""), "[NOM_DOC]-125");
}

class NomDocumentDossier : public TDossierOuvertTest {};

TEST_F(NomDocumentDossier, MasquesDuJournalOuDuCabinet) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_MASQ_PIECE, JNL_MASQ_DATE) VALUES (\"ZA\", \"[JNL]-[DATE]-[PIECE]\", \"AAAAMMJJ\")");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_MASQ_PIECE, JNL_MASQ_DATE) VALUES (\"ZB\", \"\", \"\")");
  const double date = EncodeDate(2025, 3, 7);
  std::string r;
  ConstruireNomDocument("ZA", "125", "", "", "", date, Currency(), "", "doc.pdf", r);
  EXPECT_EQ(r, "ZA-20250307-125");
  ConstruireNomDocument("ZB", "125", "", "", "", date, Currency(), "", "doc.pdf", r);
  EXPECT_EQ(r, "[NOM_DOC]");  // no mask anywhere, even with a name given
  ConstruireNomDocument("ZZ", "125", "", "", "", date, Currency(), "", "doc.pdf", r);
  EXPECT_EQ(r, "[NOM_DOC]");  // unknown journal

  // The firm's defaults fill what the journal leaves empty.
  ParametreCabinet("CAB_MASQ_PIECE", Variant(std::string("[DOSSIER]_[DATE]_[TTC]")));
  ParametreCabinet("CAB_MASQ_DATE", Variant(std::string("JJMMAAAA")));
  ConstruireNomDocument("ZB", "125", "", "", "", date, Currency::DepuisEntier(-10), "", "doc.pdf", r);
  EXPECT_EQ(r, "D1_07032025_10,00 E");
  ConstruireNomDocument("ZB", "125", "", "", "", date, Currency::DepuisEntier(10), "USD", "doc.pdf", r);
  EXPECT_EQ(r, "D1_07032025_10,00 U");
  std::string piece, masqueDate;
  MasquesNommageJournal("ZZ", piece, masqueDate);
  EXPECT_EQ(piece + masqueDate, "");
}

}  // namespace
}  // namespace kel
